#include "app/Application.h"
#include "overlay/Overlay.h"
#include "presets/PresetList.h"
#include "transitions/TransitionList.h"
#include "visualizations/VisualizationList.h"
#include "app/KeyboardLeds.h"
#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "menus/MenuCommands.h"
#include "menus/MenuSystem.h"
#include "visualizations/Visualization.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace menu_commands;

class NamedView : public Visualization {
public:
    explicit NamedView(const char16_t* name) { SetName(name); }
    bool Render(const FrameContext&) override { return true; }
};

std::u16string Text(TextMenuItem* item)
{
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
        char16_t kind = item->kind == TextMenuItem::Title       ? u'T'
                        : item->kind == TextMenuItem::Gap       ? u'g'
                        : item->kind == TextMenuItem::Separator ? u's'
                        : item->disabled                        ? u'd'
                                                                : u'e';
        std::string id = std::to_string(item->id);
        std::u16string line(1, kind);
        line += u':' + std::u16string(id.begin(), id.end()) + u':' + Text(item);
        lines.push_back(line);
    }
    return lines;
}

class MenuTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = Application::Instance();
        app->time.clock = 7000.0;
        app->graphics = new Graphics();
        app->CreateDrawnSubsystems();
        app->audio = new AudioSystem();
        app->menus = new MenuSystem();
        graphics = app->graphics;
        app->visualizationList->AddVisualization(new NamedView(u"Power Spectrum"));
        app->visualizationList->AddVisualization(new NamedView(u"Lazy Spectrum A"));
        app->visualizationList->AddVisualization(new NamedView(u"Vu Meter"));
        app->ConnectSubsystems();
        ASSERT_TRUE(app->InitializeMenus());
    }
    void TearDown() override { Application::DeleteInstance(); }

    Menu* MenuAt(uint32_t index) { return app->menus->At(index); }
    TextMenuItem* Selected(uint32_t index) { return MenuAt(index)->Item(int(MenuAt(index)->selected)); }
    bool Activate(uint32_t menu, int32_t id)
    {
        Menu* m = MenuAt(menu);
        for (int i = 0; i < m->ItemCount(); ++i) {
            if (m->Item(i)->id == id && !m->Item(i)->disabled)
                return m->handler(m->Item(i));
        }
        ADD_FAILURE() << "no entry " << id;
        return false;
    }
    std::u16string LastMessage()
    {
        int n = app->overlay->messages.Count();
        return n ? app->overlay->messages.At<OutputMessage>(n - 1)->text.Text() : u"";
    }

    Application* app = nullptr;
    Graphics* graphics = nullptr;
};

struct TreeCase {
    uint32_t index;
    std::vector<std::u16string> lines;
    uint32_t selected;
};

class MenuTreeLayout : public MenuTreeTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(MenuTreeLayout, BuildsEveryEntryAndSelectsTheFirstUsableOne)
{
    const TreeCase& c = GetParam();
    ASSERT_EQ(app->menus->menus.Count(), 7);
    EXPECT_EQ(Lines(MenuAt(c.index)), c.lines);
    EXPECT_EQ(MenuAt(c.index)->selected, c.selected);
    EXPECT_FALSE(MenuAt(c.index)->shown);
}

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

TEST_F(MenuTreeTest, OptionsMenuShowsTheCurrentStateOfEverySetting)
{
    std::u16string led = KeyboardLedsAvailable() ? u"keyboard LED: \x02off\x01" : u"keyboard LED: \x02unavailable\x01";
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

struct OptionCase {
    int32_t id;
    const char16_t* textAfter;
    const char16_t* message;
};

class MenuOptionCommand : public MenuTreeTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(MenuOptionCommand, ChangesTheSettingAndItsTextAtOnce)
{
    const OptionCase& c = GetParam();
    EXPECT_TRUE(Activate(MenuSystem::OptionsMenu, c.id));
    TextMenuItem* item = nullptr;
    Menu* options = MenuAt(MenuSystem::OptionsMenu);
    for (int i = 0; i < options->ItemCount(); ++i)
        if (options->Item(i)->id == c.id)
            item = options->Item(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Text(item), std::u16string(c.textAfter));
    EXPECT_EQ(LastMessage(), std::u16string(c.message));
}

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

struct CycleCase {
    int32_t id;
    std::vector<std::u16string> texts;
};

class MenuLevelCycle : public MenuTreeTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(MenuLevelCycle, GoesNormalFastSlowNormal)
{
    const CycleCase& c = GetParam();
    Menu* options = MenuAt(MenuSystem::OptionsMenu);
    TextMenuItem* item = nullptr;
    for (int i = 0; i < options->ItemCount(); ++i)
        if (options->Item(i)->id == c.id)
            item = options->Item(i);
    ASSERT_NE(item, nullptr);
    for (const std::u16string& want : c.texts) {
        EXPECT_TRUE(options->handler(item));
        EXPECT_EQ(Text(item), want);
        EXPECT_EQ(LastMessage(), want); // every step is announced with the same words
    }
}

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

TEST_F(MenuTreeTest, NextLevelStepsThroughTheThreeLevels)
{
    EXPECT_EQ(NextLevel(0), 1);
    EXPECT_EQ(NextLevel(1), -1);
    EXPECT_EQ(NextLevel(-1), 0);
}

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
    for (Case c : {Case{MenuSystem::OptionsMenu, OptionsBack}, Case{MenuSystem::InfoMenu, 6},
                   Case{MenuSystem::VisualizationsMenu, 4}, Case{MenuSystem::ColorPresetsMenu, 2},
                   Case{MenuSystem::CaptureSourceMenu, 1}}) {
        app->menus->current = 0;
        MenuAt(0)->Show(true);
        app->menus->Select(c.menu);
        ASSERT_TRUE(MenuAt(c.menu)->shown);
        EXPECT_TRUE(Activate(c.menu, c.backId)) << c.menu;
        EXPECT_EQ(app->menus->current, 0u) << c.menu;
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
    for (Case c : {Case{1, 5u}, Case{2, 6u}, Case{3, 3u}, Case{4, 2u}, Case{5, 4u}, Case{6, 1u}}) {
        app->menus->current = 0;
        MenuAt(0)->Show(true);
        EXPECT_TRUE(Activate(MenuSystem::MainMenu, c.id));
        EXPECT_EQ(app->menus->current, c.menu) << c.id;
        EXPECT_TRUE(MenuAt(c.menu)->shown) << c.id;
        MenuAt(c.menu)->Show(false);
    }
}

TEST_F(MenuTreeTest, CloseMenuNoGoesBack)
{
    app->menus->current = MenuSystem::CloseMenu;
    MenuAt(MenuSystem::CloseMenu)->Show(true);
    EXPECT_TRUE(MenuAt(MenuSystem::CloseMenu)->OnKey(platform::vk::Return)); // "no" is selected
    EXPECT_EQ(app->menus->current, 0u);
}

TEST_F(MenuTreeTest, VisualizationEntrySelectsItsViewAndInfoFollows)
{
    TextMenuItem* info = MenuAt(MenuSystem::InfoMenu)->Item(2);
    EXPECT_EQ(Text(info), u"power spectrum");
    EXPECT_TRUE(Activate(MenuSystem::VisualizationsMenu, 3));
    EXPECT_EQ(app->visualizationList->currentVisualization, 2u);
    EXPECT_EQ(LastMessage(), u"visualization: \x02Vu Meter\x01");
    EXPECT_EQ(Text(info), u"vu meter");
}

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
    app->visualizationList->AddVisualization(new NamedView(u"Scope"));
    EXPECT_EQ(MenuAt(MenuSystem::VisualizationsMenu)->ItemCount(), 7);
    app->menus->current = MenuSystem::VisualizationsMenu;
    MenuAt(MenuSystem::VisualizationsMenu)->Show(true);
    EXPECT_TRUE(Activate(MenuSystem::VisualizationsMenu, 4));
    EXPECT_EQ(app->menus->current, 0u);
    EXPECT_EQ(app->visualizationList->currentVisualization, 0u);
}

TEST_F(MenuTreeTest, KeyboardLedWithoutLampsSaysSoAndStaysOff)
{
    if (KeyboardLedsAvailable())
        GTEST_SKIP() << "this system has lock lamps; the test leaves them alone";
    EXPECT_TRUE(Activate(MenuSystem::OptionsMenu, KeyboardLed));
    EXPECT_FALSE(app->keyboardLedEnabled);
    EXPECT_EQ(LastMessage(), u"keyboard LED: \x02unavailable\x01");
}

TEST_F(MenuTreeTest, WriteThenReadConfigRestoresTheSettings)
{
    char folder[] = "/tmp/korvanta-menus-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string dir = std::string(folder) + "/";
    app->exeDirectory = std::u16string(dir.begin(), dir.end()).c_str();

    Activate(MenuSystem::OptionsMenu, EqFalloff); // fast
    Activate(MenuSystem::OptionsMenu, DrawTimer); // off
    EXPECT_TRUE(Activate(MenuSystem::OptionsMenu, WriteConfig));
    EXPECT_EQ(LastMessage(), u"configuration saved: \x02"
                             u"Config.ini\x01");

    Activate(MenuSystem::OptionsMenu, EqFalloff); // slow
    Activate(MenuSystem::OptionsMenu, DrawTimer); // on
    EXPECT_TRUE(Activate(MenuSystem::OptionsMenu, ReadConfig));
    EXPECT_EQ(LastMessage(), u"configuration loaded: \x02"
                             u"Config.ini\x01");
    EXPECT_EQ(app->audio->GetEqFalloffLevel(), 1);
    EXPECT_FALSE(app->overlay->showTimer.on);

    std::remove((dir + "Config.ini").c_str());
    rmdir(folder);
}

} // namespace
