/*
 * Tests the rule that picks which audio source to record, and the watch that notices when a sink
 * recorded as the default has come back but the server still names another. ChooseSource works on
 * one look at the server: its list of sources and the names of its defaults. ReturningDefault is
 * fed a series of such looks through Note, together with the source the rule chose, and carries
 * what it awaits from one look to the next. The order of the calls is therefore what the later
 * tests are about. StillPassedOver gives the final answer and ends the wait.
 */
#include "platform/linux/SourceChoice.h"

#include <gtest/gtest.h>

namespace {

using platform::ChooseSource;
using platform::ReturningDefault;
using platform::ServerSources;
using platform::SourceEntry;

const std::vector<SourceEntry> sources = {{"mic", "Microphone"},
                                          {"speakers.monitor", "Monitor of Speakers"},
                                          {"headphones.monitor", "Monitor of Headphones"}};

struct ChoiceCase {
    const char* what;
    // Empty when the user has made no choice.
    std::string chosen;
    // The name of the sink's monitor source, not of the sink, so it can be looked up in the list
    // directly.
    std::string defaultSinkMonitor;
    std::string defaultSource;
    const char* recorded; // null: nothing
};

class SourceChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// The first of these names found in the list wins: the user's choice, the default sink's monitor,
// the default source. A name that is not listed is passed over, so "usb-headset" with
// "speakers.monitor" as the default records the speakers.
TEST_P(SourceChoiceTest, PicksByTheRule)
{
    const ChoiceCase& c = GetParam();
    ServerSources server{sources, c.defaultSinkMonitor, c.defaultSource};
    const SourceEntry* source = ChooseSource(c.chosen, server);
    // A null expectation cannot be compared as a string, so it is checked as a pointer. In the
    // other branch a null result becomes "(none)", and the test fails with a message instead of
    // reading through null.
    if (!c.recorded)
        EXPECT_EQ(source, nullptr) << c.what;
    else
        EXPECT_EQ(source ? source->name : "(none)", c.recorded) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SourceChoiceTest,
    ::testing::Values(
        ChoiceCase{"nothing chosen: what plays", "", "speakers.monitor", "mic", "speakers.monitor"},
        ChoiceCase{"the default sink moved", "", "headphones.monitor", "mic", "headphones.monitor"},
        ChoiceCase{"a choice beats the default sink", "mic", "speakers.monitor", "mic", "mic"},
        ChoiceCase{"a chosen monitor stays", "headphones.monitor", "speakers.monitor", "mic", "headphones.monitor"},
        ChoiceCase{"a chosen source that is gone", "usb-headset", "speakers.monitor", "mic", "speakers.monitor"},
        ChoiceCase{"no sinks: the default source", "", "", "mic", "mic"},
        ChoiceCase{"a default sink whose monitor is not listed", "", "gone.monitor", "mic", "mic"},
        ChoiceCase{"nothing at all", "", "", "", nullptr},
        ChoiceCase{"defaults that name nothing listed", "usb-headset", "gone.monitor", "gone", nullptr}));

TEST(SourceChoice, EmptyServerHasNothingToRecord)
{
    EXPECT_EQ(ChooseSource("", ServerSources{}), nullptr);
    // Names alone are not enough: with an empty list even a choice that equals the default source
    // finds nothing.
    EXPECT_EQ(ChooseSource("mic", ServerSources{{}, "mic", "mic"}), nullptr);
}

// One look at the server: its default sink's monitor, and whether the
// speakers are plugged in.
ServerSources Server(const std::string& defaultSinkMonitor, bool speakers)
{
    // The headphones and the microphone are present at each look; just the speakers come and go.
    ServerSources server{
        {{"mic", "Microphone"}, {"headphones.monitor", "Monitor of Headphones"}}, defaultSinkMonitor, "mic"};
    if (speakers)
        server.sources.push_back({"speakers.monitor", "Monitor of Speakers"});
    return server;
}

// Notes a look as the capture does: with the source the rule chooses.
bool Note(ReturningDefault& watch, const ServerSources& server, const std::string& chosen = "")
{
    // The source is chosen from the same look that is noted, so the two cannot disagree.
    return watch.Note(ChooseSource(chosen, server), chosen, server);
}

TEST(ReturningDefault, ASinkBackAsTheDefaultIsNotAskedAbout)
{
    ReturningDefault watch;
    EXPECT_FALSE(Note(watch, Server("speakers.monitor", true)));
    // The speakers are not listed, so there is nothing to return to yet.
    EXPECT_FALSE(Note(watch, Server("headphones.monitor", false))) << "unplugged: the fallback";
    EXPECT_FALSE(Note(watch, Server("speakers.monitor", true))) << "back, and the default again";
    EXPECT_FALSE(watch.StillPassedOver("", Server("speakers.monitor", true)));
}

TEST(ReturningDefault, ASinkBackButPassedOverIsAskedAboutOnce)
{
    ReturningDefault watch;
    Note(watch, Server("speakers.monitor", true));
    Note(watch, Server("headphones.monitor", false));
    EXPECT_TRUE(Note(watch, Server("headphones.monitor", true))) << "back, the server still names the fallback";
    EXPECT_TRUE(Note(watch, Server("headphones.monitor", true))) << "still so at the next look";
    // The first true answer uses up the wait. The same question then gives false, and so does a
    // further look at the unchanged server.
    EXPECT_TRUE(watch.StillPassedOver("", Server("headphones.monitor", true)));
    EXPECT_FALSE(watch.StillPassedOver("", Server("headphones.monitor", true))) << "asked about once";
    EXPECT_FALSE(Note(watch, Server("headphones.monitor", true)));
}

TEST(ReturningDefault, TheServerCatchingUpMeanwhileEndsTheWait)
{
    ReturningDefault watch;
    Note(watch, Server("speakers.monitor", true));
    Note(watch, Server("headphones.monitor", false));
    EXPECT_TRUE(Note(watch, Server("headphones.monitor", true)));
    // The server names the speakers again, so the rule already picks them and the wait is over.
    EXPECT_FALSE(Note(watch, Server("speakers.monitor", true)));
    EXPECT_FALSE(watch.StillPassedOver("", Server("speakers.monitor", true)));
}

TEST(ReturningDefault, ALostConnectionAwaitsTheSinkItRecorded)
{
    ReturningDefault watch;
    Note(watch, Server("speakers.monitor", true));
    // Losing the connection keeps the speakers as the sink to wait for, so the headphones at the
    // next look count as a fallback and not as a fresh start.
    watch.ConnectionLost();
    EXPECT_FALSE(Note(watch, Server("headphones.monitor", false))) << "the server back, the speakers not yet";
    EXPECT_TRUE(Note(watch, Server("headphones.monitor", true)));
    EXPECT_TRUE(watch.StillPassedOver("", Server("headphones.monitor", true)));
}

TEST(ReturningDefault, AChosenSourceAwaitsNothing)
{
    ReturningDefault watch;
    // With a choice set there is nothing to await, since the rule returns to the chosen source by
    // itself once it is listed again.
    Note(watch, Server("speakers.monitor", true), "speakers.monitor");
    EXPECT_FALSE(Note(watch, Server("headphones.monitor", false), "speakers.monitor"));
    EXPECT_FALSE(Note(watch, Server("headphones.monitor", true), "speakers.monitor"));

    // The same watch goes on without a choice and starts waiting for the speakers; choosing the
    // microphone then cancels that wait.
    Note(watch, Server("speakers.monitor", true));
    Note(watch, Server("headphones.monitor", false));
    EXPECT_FALSE(Note(watch, Server("headphones.monitor", true), "mic")) << "the user chose while it was gone";
    EXPECT_FALSE(watch.StillPassedOver("mic", Server("headphones.monitor", true)));
}

TEST(ReturningDefault, RecordingTheDefaultSourceFollowsNoSink)
{
    ReturningDefault watch;
    // The microphone is recorded as the default source here, not through a sink, so a sink that
    // turns up later is no return.
    Note(watch, Server("", false)); // no sinks at all: the microphone
    watch.ConnectionLost();
    EXPECT_FALSE(Note(watch, Server("headphones.monitor", true)));
}

} // namespace
