/*
 * Checks how the overlay stores, ages, fades and drops its output messages, with the test moving
 * the clock by hand. A message carries the time it was added, and fading it early means setting
 * that time back to 3.8 s ago, which leaves 0.2 s of the 4 s it may show. Visible counts what
 * would be drawn from those times and from the state of the output switch.
 */
#include "support/GraphicsFixture.h"

#include <string>

namespace {

class MessageList : public GraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        overlay->ClearMessages();
        // ClearMessages only sets times back, so the list must be emptied as well for index 0 to
        // be a test's own first message.
        overlay->messages.DeleteAll(); // the Default preset's own message
    }
    OutputMessage* At(int i) const { return overlay->messages.At<OutputMessage>(i); }
    double Age(int i) const { return time->clock - At(i)->time; }
    // Mirrors the drawing rule: among the eight newest, not older than 4 s.
    int Visible() const
    {
        int n = 0, count = overlay->messages.Count();
        // With nine messages the count starts at index 1. While output is off, a message counts
        // only if it is no later than the switch, which lets the "off" message itself through
        // because its time equals changeTime.
        for (int i = count > 8 ? count - 8 : 0; i < count; ++i)
            n += Age(i) <= 4.0 && (overlay->showOutput.on || At(i)->time <= overlay->showOutput.changeTime);
        return n;
    }
};

TEST_F(MessageList, AMessageKeepsItsFormattedTextAndTheClock)
{
    overlay->AddMessage(u"visualization: \x02%s\x01 %d", u"Scope", 7);
    ASSERT_EQ(overlay->messages.Count(), 1);
    EXPECT_EQ(std::u16string(At(0)->text.Text()), u"visualization: \x02Scope\x01 7");
    EXPECT_EQ(At(0)->time, 1000.0);
}

TEST_F(MessageList, TheNinthMessageInASecondMakesTheEighthNewestFadeAtOnce)
{
    for (int i = 0; i < 9; ++i) {
        time->clock = 1000.0 + i * 0.1;
        overlay->AddMessage(u"message %d", i);
    }
    ASSERT_EQ(overlay->messages.Count(), 9);
    // The ninth message is added at 1000.8, so index 9 - 8 = 1 moves from 1000.1 back to 997.0.
    EXPECT_EQ(At(1)->time, time->clock - 3.8) << "index count - 8 starts its last 0.2 s";
    for (int i = 2; i < 9; ++i)
        EXPECT_LT(Age(i), 1.0) << i;
    EXPECT_EQ(At(0)->time, 1000.0) << "no longer among the eight newest";
    // Index 1 is now 3.8 + 0.25 = 4.05 s old and drops out, leaving indices 2 to 8.
    time->clock += 0.25;
    EXPECT_EQ(Visible(), 7);
}

TEST_F(MessageList, AnOldMessageIsNotMadeYounger)
{
    for (int i = 0; i < 8; ++i)
        overlay->AddMessage(u"old");
    // Ten seconds old already. The ninth message would set this one to 996.2, which is later than
    // 990, so its time must stay.
    At(1)->time = 990.0;
    overlay->AddMessage(u"new");
    EXPECT_EQ(At(1)->time, 990.0);
}

TEST_F(MessageList, TheListKeepsAtMost257AndDropsTheOldestFirst)
{
    for (int i = 0; i < 300; ++i)
        overlay->AddMessage(u"%d", i);
    // 300 - 257 = 43 messages are dropped, numbers 0 to 42.
    EXPECT_EQ(overlay->messages.Count(), 257);
    EXPECT_EQ(std::u16string(At(0)->text.Text()), u"43");
    EXPECT_EQ(std::u16string(At(256)->text.Text()), u"299");
}

TEST_F(MessageList, LongTextsAreCutTo1023Characters)
{
    std::u16string big(2000, u'x');
    // The format itself is two characters long, so the limit is seen to act on the expanded text.
    overlay->AddMessage(u"%s", big.c_str());
    EXPECT_EQ(At(0)->text.Length(), 1023);
}

TEST_F(MessageList, ClearingFadesEveryVisibleMessageAndLaterOnesShowNormally)
{
    overlay->AddMessage(u"a");
    overlay->AddMessage(u"b");
    time->clock += 1;
    overlay->AddMessage(u"c");
    At(0)->time = 900.0; // long gone
    overlay->ClearMessages();
    EXPECT_EQ(At(0)->time, 900.0);
    EXPECT_EQ(At(1)->time, time->clock - 3.8);
    EXPECT_EQ(At(2)->time, time->clock - 3.8);
    EXPECT_EQ(overlay->messages.Count(), 3) << "nothing is removed";
    // 3.8 + 0.21 = 4.01 s, just past the limit for both faded messages.
    time->clock += 0.21;
    EXPECT_EQ(Visible(), 0);
    overlay->AddMessage(u"d");
    EXPECT_EQ(Visible(), 1);
}

TEST_F(MessageList, OutputOffShowsItsOwnMessageButNoLaterOne)
{
    overlay->AddMessage(u"before");
    time->clock += 1;
    overlay->SetShowOutput(false);
    ASSERT_EQ(overlay->messages.Count(), 2);
    EXPECT_EQ(std::u16string(At(1)->text.Text()), u"output strings: \x02off\x01");
    EXPECT_EQ(At(0)->time, time->clock - 3.8) << "switching off clears the list";
    EXPECT_EQ(overlay->showOutput.changeTime, time->clock);
    EXPECT_FALSE(overlay->showOutput.on);
    // "before" has 0.2 s left, and the off message was added at the moment of the switch.
    EXPECT_EQ(Visible(), 2);

    time->clock += 0.5;
    overlay->AddMessage(u"peaks: \x02on\x01");
    EXPECT_EQ(Visible(), 1) << "only the off message";

    overlay->SetShowOutput(false);
    EXPECT_EQ(overlay->messages.Count(), 3) << "no change, no message";

    time->clock += 0.5;
    overlay->SetShowOutput(true);
    EXPECT_EQ(std::u16string(At(3)->text.Text()), u"output strings: \x02on\x01");
    EXPECT_TRUE(overlay->showOutput.on);
    // Counts the off message at 1.0 s, the peaks message at 0.5 s and the new one; "before" is 4.8
    // s old.
    EXPECT_EQ(Visible(), 3) << "the peaks message is younger than 4 s and shows again";
}

} // namespace
