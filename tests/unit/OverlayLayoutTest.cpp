/*
 * Checks four free functions that place and animate text drawn over the screen: the block origin,
 * the typing position, the cursor opacity and the timer text. Three of them run from tables of
 * cases, with one parameterised test body per table. The typing and cursor tests build a TimedFlag
 * by hand and pass the clock in as a plain number, so no test waits for real time. Each result is
 * a pure number or string, and no state is carried from one test to the next.
 */
#include "overlay/OverlayLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct BlockCase {
    int width, height;
    Point title, body;
    Point origin;
};

class OverlayBlock : public ::testing::TestWithParam<BlockCase> {};

// The x origin centres the wider of the title and the body plus 20: in the first case 400 + 20 =
// 420 beats 300, and (800 - 420) / 2 = 190. For y, the left-over height is 355 both in the first
// case (500 - 15 - 130) and in the odd one (501 - 15 - 131), yet 177 and 176 are expected. The
// rounding therefore can't be replaced by one halving of that difference.
TEST_P(OverlayBlock, CentresTitleAndIndentedBody)
{
    const BlockCase& c = GetParam();
    Point got = ScreenBlockOrigin(c.width, c.height, c.title, c.body);
    EXPECT_EQ(got.x, c.origin.x);
    EXPECT_EQ(got.y, c.origin.y);
}

INSTANTIATE_TEST_SUITE_P(Table, OverlayBlock,
                         ::testing::Values(
                             // The body with its 20-pixel indent margin is the wider part.
                             BlockCase{800, 500, Point(300, 15), Point(400, 130), Point(190, 177)},
                             // The title is wider than body + 20.
                             BlockCase{800, 500, Point(500, 15), Point(400, 130), Point(150, 177)},
                             // Exactly equal widths: either choice gives the same block.
                             BlockCase{800, 500, Point(420, 15), Point(400, 130), Point(190, 177)},
                             // Odd sizes: every half rounds down.
                             BlockCase{801, 501, Point(301, 15), Point(401, 131), Point(190, 176)},
                             // A block wider than the screen starts left of it.
                             BlockCase{200, 100, Point(100, 15), Point(400, 130), Point(-110, -23)}));

TEST(OverlayTyping, TypesInAfterSwitchingOnAndErasesAfterSwitchingOff)
{
    // Typing runs at 100 characters a second. Switched on, the position is the elapsed time alone:
    // 0.5 s gives 50, past the length of 30. Switched off, it counts down from the length: 30 - 10
    // = 20 after 0.1 s and 30 - 100 = -70 after 1 s. Neither end is clamped, so callers get values
    // outside 0 to 30.
    TimedFlag flag;
    flag.on = true;
    flag.changeTime = 1000.0;
    EXPECT_FLOAT_EQ(TypingTime(flag, 30, 1000.5), 50.0f);
    flag.on = false;
    EXPECT_FLOAT_EQ(TypingTime(flag, 30, 1000.1), 20.0f);
    EXPECT_FLOAT_EQ(TypingTime(flag, 30, 1001.0), -70.0f);
}

TEST(OverlayTyping, AtStartUpEverySwitchedOnTextIsComplete)
{
    // The clock starts at the absolute timer reading; change times start at 0.
    TimedFlag flag;
    flag.on = true;
    EXPECT_GT(TypingTime(flag, 80, 86400.0), 80.0f + 50.0f);
    flag.on = false;
    EXPECT_LT(TypingTime(flag, 80, 86400.0), -50.0f);
}

struct CursorCase {
    const char* name;
    bool on;
    double sinceChange;
    double idle;
    double hideDelay;
    float factor;
};

class OverlayCursorAlpha : public ::testing::TestWithParam<CursorCase> {};

TEST_P(OverlayCursorAlpha, FollowsTheSwitchAndTheMouse)
{
    const CursorCase& c = GetParam();
    const double clock = 5000.0;
    TimedFlag flag;
    flag.on = c.on;
    // Both times are stored as absolute clock readings, so the ages in the table are subtracted
    // from the clock.
    flag.changeTime = clock - c.sinceChange;
    EXPECT_NEAR(CursorAlphaFactor(flag, clock, clock - c.idle, c.hideDelay), c.factor, 1e-6);
}

// Switching fades over one second: on for 0.5 s gives 0.5, off for 0.25 s gives 0.75. Once fully
// on, the mouse decides: the cursor stays whole up to 1.8 s of rest and is gone at 2 s, so 1.9 s
// gives 0.5. A hide delay of 0 turns the hiding off.
INSTANTIATE_TEST_SUITE_P(Table, OverlayCursorAlpha,
                         ::testing::Values(CursorCase{"FadingInIgnoresIdleTime", true, 0.5, 100.0, 10, 0.5f},
                                           CursorCase{"MovedRecently", true, 50.0, 1.0, 10, 1.0f},
                                           CursorCase{"StillFor1_8Seconds", true, 50.0, 1.8, 10, 1.0f},
                                           CursorCase{"FadingAfterStop", true, 50.0, 1.9, 10, 0.5f},
                                           CursorCase{"GoneAfterTwoSeconds", true, 50.0, 2.5, 10, 0.0f},
                                           // Outside the window the move time is 0, so idle is the whole clock.
                                           CursorCase{"OutsideTheWindow", true, 50.0, 5000.0, 10, 0.0f},
                                           CursorCase{"NoHideDelayStays", true, 50.0, 100.0, 0, 1.0f},
                                           CursorCase{"SwitchedOffFading", false, 0.25, 0.0, 10, 0.75f},
                                           CursorCase{"SwitchedOffGone", false, 3.0, 0.0, 10, 0.0f}),
                         [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

struct TimerCase {
    long milliseconds;
    const char16_t* text;
};

class OverlayTimer : public ::testing::TestWithParam<TimerCase> {};

TEST_P(OverlayTimer, ShowsHoursMinutesSecondsAndHundredths)
{
    char16_t text[64];
    // The return value counts the characters written without the terminator, 21 for two-digit
    // hours.
    int n = FormatTimerText(text, 64, GetParam().milliseconds);
    EXPECT_EQ(std::u16string(text), std::u16string(GetParam().text));
    EXPECT_EQ(n, int(std::u16string(GetParam().text).size()));
}

// Hundredths are cut, not rounded: 3723456 ms is 1 h 2 min 3 s and 456 ms, shown as 45. The
// literals are split after \x02 because a hex escape takes in every hex digit that follows, so the
// digits of the number would become part of it.
INSTANTIATE_TEST_SUITE_P(Table, OverlayTimer,
                         ::testing::Values(TimerCase{0, u"|\x02"
                                                        u"00\x01:\x02"
                                                        u"00\x01:\x02"
                                                        u"00\x01:\x02"
                                                        u"00\x01|"},
                                           TimerCase{3723456, u"|\x02"
                                                              u"01\x01:\x02"
                                                              u"02\x01:\x02"
                                                              u"03\x01:\x02"
                                                              u"45\x01|"},
                                           TimerCase{86399999, u"|\x02"
                                                               u"23\x01:\x02"
                                                               u"59\x01:\x02"
                                                               u"59\x01:\x02"
                                                               u"99\x01|"},
                                           // The hour field is not limited to 24 and grows to three digits.
                                           TimerCase{360000000, u"|\x02"
                                                                u"100\x01:\x02"
                                                                u"00\x01:\x02"
                                                                u"00\x01:\x02"
                                                                u"00\x01|"}));

} // namespace
