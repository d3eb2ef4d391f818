// The overlay switch setters: a change is announced and time-stamped, a
// request for the current state does nothing.
#include "support/AppFixture.h"

namespace {

// One row of the table: a setter, the flag it should change and the texts it should announce. The
// pointer to member lets a single test body reach a different flag of the overlay in each row.
struct SwitchCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*set)(Overlay*, bool);
    TimedFlag Overlay::*flag;
    bool initially;
    const char16_t* offMessage;
    const char16_t* onMessage;
};

// The test framework prints the row with this when a check fails, instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const SwitchCase& c) { return out << c.name; }

class ConfigSwitchTest : public AppFixture, public testing::WithParamInterface<SwitchCase> {};

TEST_P(ConfigSwitchTest, AnnouncesOnlyChanges)
{
    const SwitchCase& c = GetParam();
    // A reference, so the later checks see what the setter has done to the flag.
    TimedFlag& flag = overlay->*c.flag;
    EXPECT_EQ(c.initially, flag.on);
    EXPECT_EQ(0.0, flag.changeTime);
    std::size_t before = Messages().size();

    // The clock moves before the redundant request; a setter that stamped the time regardless
    // would leave 1001 here instead of 0.
    app->time.clock = 1001.0;
    c.set(overlay, c.initially);
    EXPECT_EQ(0.0, flag.changeTime);
    EXPECT_TRUE(MessagesSince(before).empty());

    // The two real changes happen at different clock values, 1001 and 1002, so a stamp left over
    // from the first cannot pass for the second.
    c.set(overlay, !c.initially);
    EXPECT_EQ(!c.initially, flag.on);
    EXPECT_EQ(1001.0, flag.changeTime);
    app->time.clock = 1002.0;
    c.set(overlay, c.initially);
    EXPECT_EQ(c.initially, flag.on);
    EXPECT_EQ(1002.0, flag.changeTime);
    // The first change leaves the starting state, so the order of the messages depends on it: Fps
    // starts on and announces off, then on; Help starts off and announces on, then off.
    std::vector<std::u16string> expected = c.initially ? std::vector<std::u16string>{c.offMessage, c.onMessage}
                                                       : std::vector<std::u16string>{c.onMessage, c.offMessage};
    EXPECT_EQ(expected, MessagesSince(before));
}

// The last argument names each test after its row. Such names must be unique and may hold only
// letters, digits and underscores, which is why the rows use single words.
INSTANTIATE_TEST_SUITE_P(
    Switches, ConfigSwitchTest,
    testing::Values(SwitchCase{"Fps", [](Overlay* g, bool on) { g->SetShowFps(on); }, &Overlay::showFps, true,
                               u"fps: \x02off\x01", u"fps: \x02on\x01"},
                    SwitchCase{"Timer", [](Overlay* g, bool on) { g->SetShowTimer(on); }, &Overlay::showTimer, true,
                               u"timer: \x02off\x01", u"timer: \x02on\x01"},
                    SwitchCase{"Peaks", [](Overlay* g, bool on) { g->SetShowPeaks(on); }, &Overlay::showPeaks, true,
                               u"peaks: \x02off\x01", u"peaks: \x02on\x01"},
                    SwitchCase{"Name", [](Overlay* g, bool on) { g->SetShowVisualizationName(on); },
                               &Overlay::showVisualizationName, true, u"visualization name: \x02off\x01",
                               u"visualization name: \x02on\x01"},
                    SwitchCase{"Help", [](Overlay* g, bool on) { g->SetShowHelp(on); }, &Overlay::showHelp, false,
                               u"help: \x02off\x01", u"help: \x02on\x01"},
                    SwitchCase{"About", [](Overlay* g, bool on) { g->SetShowAbout(on); }, &Overlay::showAbout, false,
                               u"about screen: \x02off\x01", u"about screen: \x02on\x01"},
                    SwitchCase{"Cursor", [](Overlay* g, bool on) { g->SetShowCursor(on); }, &Overlay::showCursor, true,
                               u"cursor: \x02off\x01", u"cursor: \x02on\x01"}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

} // namespace
