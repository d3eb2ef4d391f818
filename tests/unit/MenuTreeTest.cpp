/*
 * Builds the seven menus and compares their rows with tables of expected text, then activates
 * entries and checks what changed. SetUp puts the fixture's graphics, overlay, presets, views and
 * clock into a MenuHost, together with an AudioSystem and a recording MenuActions, and initialises
 * the MenuSystem from it. A test activates an entry by id or calls a handler directly, then reads
 * the outcome from the entry's text, the last message, the view list, menus.current or the
 * recorder. Derived fixtures swap the views or add table parameters. Activations change the menus'
 * state, so tests that loop over several menus put it back on each pass.
 */
#include "audio/AudioSystem.h"
#include "menus/MenuCommands.h"
#include "menus/MenuHost.h"
#include "menus/MenuSystem.h"
#include "support/GraphicsFixture.h"
#include "support/MenuEntries.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace menu_commands;

// A view that has a name and nothing else: Render ignores the frame and reports success, because
// these tests read the name but draw no view.
class NamedView : public Visualization {
public:
    explicit NamedView(const char16_t* name) { SetName(name); }
    bool Render(const FrameContext&) override { return true; }
};

std::u16string Text(TextMenuItem* item)
{
    // Gaps and separators may have no text. Null becomes an empty string here, so that Lines can
    // append the result and tests can compare it by value.
    const char16_t* text = item->GetText();
    return text ? text : u"";
}

// One line as "kind:id:text", kind T title, g gap, s separator, e entry, d
// disabled entry.
std::vector<std::u16string> Lines(Menu* menu)
{
    std::vector<std::u16string> lines;
    for (int i = 0; i < menu->ItemCount(); ++i) {
        TextMenuItem* item = menu->Item(i);
        // The kind is tested before the disabled flag, so the flag shows up for entries alone: a
        // disabled title still reads "T", while a disabled entry reads "d" instead of "e".
        char16_t kind = item->kind == TextMenuItem::Title       ? u'T'
                        : item->kind == TextMenuItem::Gap       ? u'g'
                        : item->kind == TextMenuItem::Separator ? u's'
                        : item->disabled                        ? u'd'
                                                                : u'e';
        std::string id = std::to_string(item->id);
        std::u16string line(1, kind);
        // The decimal digits are plain ASCII, so widening them one char at a time gives the right
        // UTF-16 text. An entry with id 3 and text "options" becomes "e:3:options".
        line += u':' + std::u16string(id.begin(), id.end()) + u':' + Text(item);
        lines.push_back(line);
    }
    return lines;
}

// The program's side of the options menu, recorded.
struct RecordedActions : MenuActions {
    // Off by default, so the menu is built in the "unavailable" state unless a test sets
    // lampsAvailable.
    bool KeyboardLedAvailable() const override { return lampsAvailable; }
    bool KeyboardLedEnabled() const override { return ledOn; }
    // Flips the flag whether or not lamps are available; the availability answer is separate, and
    // the menu text has to take it into account.
    void ToggleKeyboardLed() override { ledOn = !ledOn; }
    void WriteConfig() override { ++writes; }
    void ReadConfig() override { ++reads; }

    bool lampsAvailable = false;
    bool ledOn = false;
    int writes = 0;
    int reads = 0;
};

// The menus over the drawn parts, an analysis and three views, as start-up
// builds them, with actions of the test's own.
class MenuTreeTest : public GraphicsFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use its time, overlay,
        // presets and views.
        GraphicsFixture::SetUp();
        time->clock = 7000.0;
        // Lets messages raised by the audio side reach the overlay, where LastMessage can find
        // them.
        audio.messageSink = overlay;
        // The views must be in the list before Initialize, since the visualizations menu takes its
        // entries at that moment and does not pick up later additions.
        AddViews();
        MenuHost host;
        host.graphics = graphics;
        host.audio = &audio;
        host.overlay = overlay;
        host.presetList = presets;
        host.visualizationList = views;
        host.time = time;
        host.actions = &actions;
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on half-built
        // menus.
        ASSERT_TRUE(menus.Initialize(host));
    }

    // Hook for derived fixtures. SetUp calls it after construction has finished, so an override
    // takes effect. The order of the calls fixes the ids in the menu: the first view gets id 1,
    // the third id 3.
    virtual void AddViews()
    {
        views->AddVisualization(new NamedView(u"Power Spectrum"));
        views->AddVisualization(new NamedView(u"Lazy Spectrum A"));
        views->AddVisualization(new NamedView(u"Vu Meter"));
    }

    Menu* MenuAt(uint32_t index) { return menus.At(index); }
    TextMenuItem* Selected(uint32_t index) { return MenuAt(index)->Item(int(MenuAt(index)->selected)); }
    bool Activate(uint32_t menu, int32_t id) { return ActivateEntry(MenuAt(menu), id); }
    // Searches by id because ids and rows differ: title, gap and separators take up rows too.
    // "keyboard LED", for example, has id 8 but sits on row 10. Returns null when no row carries
    // the id, so callers check before using the result.
    TextMenuItem* OptionItem(int32_t id)
    {
        Menu* options = MenuAt(MenuSystem::OptionsMenu);
        for (int i = 0; i < options->ItemCount(); ++i)
            if (options->Item(i)->id == id)
                return options->Item(i);
        return nullptr;
    }
    std::u16string LastMessage() const
    {
        // Returns an empty string when no message exists, so a missing message fails the
        // comparison instead of reading past an empty vector.
        const std::vector<std::u16string> texts = Messages();
        return texts.empty() ? u"" : texts.back();
    }

    // Members are destroyed in reverse order, so menus goes before audio and actions, whose
    // addresses it was given through the host. Keep menus last.
    RecordedActions actions;
    AudioSystem audio;
    MenuSystem menus;
};

// One menu's expected rows. The field selected is a row number, not an id: in the main menu row 2
// holds the entry with id 1.
struct TreeCase {
    uint32_t index;
    std::vector<std::u16string> lines;
    uint32_t selected;
};

class MenuTreeLayout : public MenuTreeTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(MenuTreeLayout, BuildsEveryEntryAndSelectsTheFirstUsableOne)
{
    const TreeCase& c = GetParam();
    // Asserted first, because the lines below index into the list of menus.
    ASSERT_EQ(menus.menus.Count(), 7);
    EXPECT_EQ(Lines(MenuAt(c.index)), c.lines);
    EXPECT_EQ(MenuAt(c.index)->selected, c.selected);
    EXPECT_FALSE(MenuAt(c.index)->shown);
}

// The selection skips rows that cannot be used: the capture source menu starts on row 4, past a
// disabled line and a separator, and the info menu on row 8. The close menu starts on row 3, "no",
// although "yes" on row 2 is enabled. The version literal is split after \x02 because a hex escape
// swallows every hex digit that follows it, so an unsplit "\x022" would be one character.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuTreeLayout,
    ::testing::Values(TreeCase{MenuSystem::MainMenu,
                               {u"T:0:main menu", u"g:0:", u"e:1:visualizations", u"e:2:color presets", u"s:0:",
                                u"e:3:options", u"e:4:capture source", u"s:0:", u"e:5:info", u"s:0:", u"e:6:close"},
                               2},
                      TreeCase{MenuSystem::CloseMenu, {u"T:0:close", u"g:0:", u"e:1:yes", u"e:2:no"}, 3},
                      // No capture sources: the information line is greyed and "back" takes id 1.
                      TreeCase{MenuSystem::CaptureSourceMenu,
                               {u"T:0:capture source menu", u"g:0:", u"d:1:no capture sources", u"s:0:", u"e:1:back"},
                               4},
                      TreeCase{MenuSystem::InfoMenu,
                               {u"T:0:info menu", u"g:0:", u"d:1:power spectrum", u"d:2:default", u"g:0:",
                                u"d:0:korvanta v\x02"
                                u"2.7\x01",
                                u"d:0:selanvik", u"g:0:", u"e:6:back"},
                               8},
                      TreeCase{MenuSystem::VisualizationsMenu,
                               {u"T:0:visualizations menu", u"g:0:", u"e:1:Power Spectrum", u"e:2:Lazy Spectrum A",
                                u"e:3:Vu Meter", u"s:0:", u"e:4:back"},
                               2},
                      TreeCase{MenuSystem::ColorPresetsMenu,
                               {u"T:0:color presets menu", u"g:0:", u"e:1:Default", u"s:0:", u"e:2:back"},
                               2}));

// The menus over the program's own views, registered as start-up does.
class MenuTreeOfTheProgramViews : public MenuTreeTest {
protected:
    // Replaces the three named views; the base SetUp still does the rest of the wiring.
    void AddViews() override { RegisterVisualizations(views); }
};

// The id of "back" is one more than the number of views, hence 10 here and 4 with the three test
// views. The list also pins the registration order, on which the ids depend.
TEST_F(MenuTreeOfTheProgramViews, VisualizationsMenuListsTheNineViewsEndingWithLogSpectrum)
{
    const std::vector<std::u16string> want = {u"T:0:visualizations menu",
                                              u"g:0:",
                                              u"e:1:Power Spectrum",
                                              u"e:2:Lazy Spectrum A",
                                              u"e:3:Lazy Spectrum B",
                                              u"e:4:Digital Analyzer Redesigned",
                                              u"e:5:Scope",
                                              u"e:6:Double Scope",
                                              u"e:7:Vu Meter",
                                              u"e:8:Amoeba Scope",
                                              u"e:9:Log Spectrum",
                                              u"s:0:",
                                              u"e:10:back"};
    EXPECT_EQ(Lines(MenuAt(MenuSystem::VisualizationsMenu)), want);
}

TEST_F(MenuTreeTest, OptionsMenuShowsTheCurrentStateOfEverySetting)
{
    const std::u16string led = u"keyboard LED: \x02unavailable\x01"; // the recorded actions have no lamps
    // These are the states straight after set-up, and the option tables below count their first
    // step from them. Separators carry id 0 and do not interrupt the numbering, which runs from 1
    // to 15.
    std::vector<std::u16string> want = {u"T:0:options menu",
                                        u"g:0:",
                                        u"e:1:draw peaks: \x02on\x01",
                                        u"e:2:draw help text: \x02off\x01",
                                        u"e:3:draw about text: \x02off\x01",
                                        u"e:4:draw output: \x02on\x01",
                                        u"e:5:draw fps: \x02on\x01",
                                        u"e:6:draw visualization name: \x02on\x01",
                                        u"e:7:draw timer: \x02on\x01",
                                        u"s:0:",
                                        u"e:8:" + led,
                                        u"s:0:",
                                        u"e:9:eq falloff: \x02normal\x01",
                                        u"e:10:peak falloff: \x02normal\x01",
                                        u"e:11:peak delay: \x02normal\x01",
                                        u"e:12:auto gain: \x02off\x01",
                                        u"s:0:",
                                        u"e:13:write config",
                                        u"e:14:read config",
                                        u"s:0:",
                                        u"e:15:back"};
    EXPECT_EQ(Lines(MenuAt(MenuSystem::OptionsMenu)), want);
    EXPECT_EQ(MenuAt(MenuSystem::OptionsMenu)->selected, 2u);
}

// The entry's text and the message are stored separately because the wording can differ: "draw
// peaks" in the menu is announced as "peaks".
struct OptionCase {
    int32_t id;
    const char16_t* textAfter;
    const char16_t* message;
};

class MenuOptionCommand : public MenuTreeTest, public ::testing::WithParamInterface<OptionCase> {};

// Each case gets a fresh fixture, so a single activation is the first step away from the default:
// "on" turns "off", and "normal" turns "fast" or "high".
TEST_P(MenuOptionCommand, ChangesTheSettingAndItsTextAtOnce)
{
    const OptionCase& c = GetParam();
    EXPECT_TRUE(Activate(MenuSystem::OptionsMenu, c.id));
    TextMenuItem* item = OptionItem(c.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Text(item), std::u16string(c.textAfter));
    EXPECT_EQ(LastMessage(), std::u16string(c.message));
}

// The keyboard LED and config entries are absent because they go through MenuActions;
// MenuProgramAction covers them. "fast" stands in its own literal since "f" and "a" are hex digits
// and would join the \x02 escape; "off" and "high" start with letters that end it.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuOptionCommand,
    ::testing::Values(OptionCase{DrawPeaks, u"draw peaks: \x02off\x01", u"peaks: \x02off\x01"},
                      OptionCase{DrawHelp, u"draw help text: \x02on\x01", u"help: \x02on\x01"},
                      OptionCase{DrawAbout, u"draw about text: \x02on\x01", u"about screen: \x02on\x01"},
                      OptionCase{DrawOutput, u"draw output: \x02off\x01", u"output strings: \x02off\x01"},
                      OptionCase{DrawFps, u"draw fps: \x02off\x01", u"fps: \x02off\x01"},
                      OptionCase{DrawVisualizationName, u"draw visualization name: \x02off\x01",
                                 u"visualization name: \x02off\x01"},
                      OptionCase{DrawTimer, u"draw timer: \x02off\x01", u"timer: \x02off\x01"},
                      OptionCase{EqFalloff,
                                 u"eq falloff: \x02"
                                 u"fast\x01",
                                 u"eq falloff: \x02"
                                 u"fast\x01"},
                      OptionCase{PeakFalloff,
                                 u"peak falloff: \x02"
                                 u"fast\x01",
                                 u"peak falloff: \x02"
                                 u"fast\x01"},
                      OptionCase{PeakDelay, u"peak delay: \x02high\x01", u"peak delay: \x02high\x01"},
                      OptionCase{AutomaticGain, u"auto gain: \x02on\x01", u"auto gain: \x02on\x01"}));

// The texts are listed in the order of the steps, starting after the first one; the last entry is
// the starting state again.
struct CycleCase {
    int32_t id;
    std::vector<std::u16string> texts;
};

class MenuLevelCycle : public MenuTreeTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(MenuLevelCycle, GoesNormalFastSlowNormal)
{
    const CycleCase& c = GetParam();
    Menu* options = MenuAt(MenuSystem::OptionsMenu);
    // The pointer is fetched once and used for the whole cycle, so this also checks that the
    // handler rewrites the existing item's text in place.
    TextMenuItem* item = OptionItem(c.id);
    ASSERT_NE(item, nullptr);
    for (const std::u16string& want : c.texts) {
        // Calls the menu's handler itself, without going through ActivateEntry.
        EXPECT_TRUE(options->handler(item));
        EXPECT_EQ(Text(item), want);
        EXPECT_EQ(LastMessage(), want); // every step is announced with the same words
    }
}

// Peak delay runs through the same three steps as the falloffs but words them "high" and "low" in
// place of "fast" and "slow".
INSTANTIATE_TEST_SUITE_P(Table, MenuLevelCycle,
                         ::testing::Values(CycleCase{EqFalloff,
                                                     {u"eq falloff: \x02"
                                                      u"fast\x01",
                                                      u"eq falloff: \x02slow\x01", u"eq falloff: \x02normal\x01"}},
                                           CycleCase{PeakFalloff,
                                                     {u"peak falloff: \x02"
                                                      u"fast\x01",
                                                      u"peak falloff: \x02slow\x01", u"peak falloff: \x02normal\x01"}},
                                           CycleCase{PeakDelay,
                                                     {u"peak delay: \x02high\x01", u"peak delay: \x02low\x01",
                                                      u"peak delay: \x02normal\x01"}}));

// The cycle is 0, 1, -1 and back to 0, so three steps from any level return to it.
TEST_F(MenuTreeTest, NextLevelStepsThroughTheThreeLevels)
{
    EXPECT_EQ(NextLevel(0), 1);
    EXPECT_EQ(NextLevel(1), -1);
    EXPECT_EQ(NextLevel(-1), 0);
}

// Tries an id below the range (the title's 0), one just past its end (OptionsBack + 1, which is
// 16) and a null item. Each must be refused with false.
TEST_F(MenuTreeTest, OptionsHandlerAcceptsOnlyItsOwnIds)
{
    TextMenuItem title(TextMenuItem::Title, u"options menu", 0, true, nullptr);
    TextMenuItem beyond(TextMenuItem::Entry, u"x", OptionsBack + 1, false, nullptr);
    EXPECT_FALSE(Options(&title));
    EXPECT_FALSE(Options(&beyond));
    EXPECT_FALSE(Options(nullptr));
}

TEST_F(MenuTreeTest, BackEntriesReturnToTheMainMenu)
{
    struct Case {
        uint32_t menu;
        int32_t backId;
    };
    // Outside the options menu, the id of "back" follows from the rows before it: 4 after three
    // views, 2 after one preset, and 1 with no capture source.
    for (Case c : {Case{MenuSystem::OptionsMenu, OptionsBack}, Case{MenuSystem::InfoMenu, 6},
                   Case{MenuSystem::VisualizationsMenu, 4}, Case{MenuSystem::ColorPresetsMenu, 2},
                   Case{MenuSystem::CaptureSourceMenu, 1}}) {
        // The menus are shared by all passes, so each one starts again from a visible main menu.
        menus.current = 0;
        MenuAt(0)->Show(true);
        menus.Select(c.menu);
        // Without this check, the later test that the menu is hidden would also pass for a menu
        // that had never opened.
        ASSERT_TRUE(MenuAt(c.menu)->shown);
        EXPECT_TRUE(Activate(c.menu, c.backId)) << c.menu;
        EXPECT_EQ(menus.current, 0u) << c.menu;
        EXPECT_TRUE(MenuAt(0)->shown) << c.menu;
        EXPECT_FALSE(MenuAt(c.menu)->shown) << c.menu;
    }
}

TEST_F(MenuTreeTest, MainMenuEntriesOpenTheirMenus)
{
    struct Case {
        int32_t id;
        uint32_t menu;
    };
    // The second number is the menu's index, which does not follow the order of the entries:
    // "visualizations" is entry 1 but menu 5, and "close" is entry 6 but menu 1.
    for (Case c : {Case{1, 5u}, Case{2, 6u}, Case{3, 3u}, Case{4, 2u}, Case{5, 4u}, Case{6, 1u}}) {
        menus.current = 0;
        MenuAt(0)->Show(true);
        EXPECT_TRUE(Activate(MenuSystem::MainMenu, c.id));
        EXPECT_EQ(menus.current, c.menu) << c.id;
        EXPECT_TRUE(MenuAt(c.menu)->shown) << c.id;
        // Hides the opened menu by hand, as this test does not go through its "back" entry.
        MenuAt(c.menu)->Show(false);
    }
}

TEST_F(MenuTreeTest, CloseMenuNoGoesBack)
{
    menus.current = MenuSystem::CloseMenu;
    MenuAt(MenuSystem::CloseMenu)->Show(true);
    // Goes through the key handler, so the outcome depends on the selected row as well as on the
    // entry's action.
    EXPECT_TRUE(MenuAt(MenuSystem::CloseMenu)->OnKey(platform::vk::Return)); // "no" is selected
    EXPECT_EQ(menus.current, 0u);
}

TEST_F(MenuTreeTest, VisualizationEntrySelectsItsViewAndInfoFollows)
{
    // Row 2 of the info menu names the current view in lower case. The item is fetched once and
    // read again after the change, so its text must be updated in place.
    TextMenuItem* info = MenuAt(MenuSystem::InfoMenu)->Item(2);
    EXPECT_EQ(Text(info), u"power spectrum");
    EXPECT_TRUE(Activate(MenuSystem::VisualizationsMenu, 3));
    // Entry ids count from 1 and view indexes from 0, so id 3 selects index 2, "Vu Meter".
    EXPECT_EQ(views->currentVisualization, 2u);
    EXPECT_EQ(LastMessage(), u"visualization: \x02Vu Meter\x01");
    EXPECT_EQ(Text(info), u"vu meter");
}

// List entries are numbered from 1; id 0 belongs to titles, gaps and separators and matches no
// view, preset or source. It must be refused rather than turned into an index.
TEST_F(MenuTreeTest, ListHandlersRefuseIdZero)
{
    TextMenuItem none(TextMenuItem::Entry, u"", 0, false, nullptr);
    EXPECT_FALSE(Visualizations(&none));
    EXPECT_FALSE(ColorPresets(&none));
    EXPECT_FALSE(CaptureSources(&none));
    EXPECT_FALSE(Visualizations(nullptr));
}

TEST_F(MenuTreeTest, BackStaysBackWhenTheListGrowsAfterStartUp)
{
    // The menu keeps its three views; "back" carries id 4, now also the id of
    // the fourth view's entry had it been listed.
    views->AddVisualization(new NamedView(u"Scope"));
    // Title, gap, three views, separator and "back" make seven rows, the same as before the fourth
    // view was added.
    EXPECT_EQ(MenuAt(MenuSystem::VisualizationsMenu)->ItemCount(), 7);
    menus.current = MenuSystem::VisualizationsMenu;
    MenuAt(MenuSystem::VisualizationsMenu)->Show(true);
    EXPECT_TRUE(Activate(MenuSystem::VisualizationsMenu, 4));
    EXPECT_EQ(menus.current, 0u);
    // Had id 4 been taken for a view, the index would now be 3.
    EXPECT_EQ(views->currentVisualization, 0u);
}

// The expected writes and reads are the recorder's totals after one activation.
struct ActionCase {
    bool lampsAvailable;
    int32_t id;
    const char16_t* textAfter;
    int writes, reads;
};

class MenuProgramAction : public MenuTreeTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(MenuProgramAction, AsksTheProgramAndShowsWhatItSays)
{
    const ActionCase& c = GetParam();
    // Set after the menus were built with lamps unavailable, so the "on" case passes only if the
    // handler asks again when the entry is activated.
    actions.lampsAvailable = c.lampsAvailable;
    ASSERT_TRUE(Activate(MenuSystem::OptionsMenu, c.id));
    TextMenuItem* item = OptionItem(c.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Text(item), std::u16string(c.textAfter));
    EXPECT_EQ(actions.writes, c.writes);
    EXPECT_EQ(actions.reads, c.reads);
}

// Writing and reading leave their entry's text alone and raise just their own counter; the LED
// cases touch neither.
INSTANTIATE_TEST_SUITE_P(Table, MenuProgramAction,
                         ::testing::Values(ActionCase{false, KeyboardLed, u"keyboard LED: \x02unavailable\x01", 0, 0},
                                           ActionCase{true, KeyboardLed, u"keyboard LED: \x02on\x01", 0, 0},
                                           ActionCase{false, WriteConfig, u"write config", 1, 0},
                                           ActionCase{false, ReadConfig, u"read config", 0, 1}));

} // namespace
