/*
 * Sends window messages straight to the application's handler and checks who takes each one: the
 * colour editor, the current menu, the key table or the window drag. InputTest builds the
 * application with three named views, the menus and a window that only counts requests; Send
 * returns whether the message was handled and stores its result. The colour editor is asked first,
 * and what it consumes reaches neither menus nor keys. An unhandled message returns false and is
 * left to the default handling. The application is a single shared instance, so every test deletes
 * it at the end.
 */
#include "app/Application.h"
#include "overlay/Overlay.h"
#include "presets/PresetList.h"
#include "transitions/TransitionList.h"
#include "visualizations/VisualizationList.h"
#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "menus/MenuSystem.h"
#include "platform/Window.h"
#include "support/ProbeWidget.h"
#include "ui/UserInterface.h"
#include "ui/Window.h"
#include "ui/WidgetEvents.h"
#include "visualizations/Visualization.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

// Draws nothing; the tests need only its name and its place in the list.
class NamedView : public Visualization {
public:
    explicit NamedView(const char16_t* name) { SetName(name); }
    bool Render(const FrameContext&) override { return true; }
};

// Records what the input handling asks of the window.
class FakeWindow : public platform::Window {
public:
    bool Show() override { return true; }
    bool IsVisible() const override { return true; }
    // The toolkit tests set the back buffer to the same 800 by 500, so window and back buffer
    // positions match.
    void ClientSize(int* width, int* height) const override { *width = 800, *height = 500; }
    WindowStyle Style() const override { return WindowStyle::Framed; }
    ClientPoint CursorPosition(bool* inside) const override
    {
        *inside = true;
        return ClientPoint{0, 0};
    }
    void SetCapture() override { ++captures; }
    void ReleaseCapture() override { ++releases; }
    void BeginDrag(intptr_t) override { ++drags; }
    bool SetFullScreen(bool, int, int) override { return true; }
    void AllowResizing(int, int) override {}
    void* NativeHandle() const override { return nullptr; }

    // Counts rather than flags, so a test can also notice a request made twice.
    int captures = 0, releases = 0, drags = 0;
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = Application::Instance();
        // A fixed time, so the tests can check stored times exactly.
        app->time.clock = 6000.0;
        app->window = &window;
        // No device is attached to it, which is why the toolkit tests fill in the back buffer size
        // themselves.
        app->graphics = graphics = new Graphics();
        app->CreateDrawnSubsystems();
        app->audio = new AudioSystem();
        app->menus = menus = new MenuSystem();
        // The order gives the views the indices 0 to 2 that the page key tests check.
        for (const char16_t* name : {u"Power Spectrum", u"Scope", u"Vu Meter"})
            app->visualizationList->AddVisualization(new NamedView(name));
        app->ConnectSubsystems();
        ASSERT_TRUE(app->InitializeMenus());
    }
    void TearDown() override
    {
        // Has to come before DeleteInstance, because the window is a member of this fixture and
        // does not belong to the application.
        app->window = nullptr; // not the platform's window
        Application::DeleteInstance();
    }

    bool Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0)
    {
        // A value no test expects, so a handler that claims a message without setting the result
        // is noticed, and so is a result left from an earlier message.
        result = -7;
        return app->OnWindowMessage(message, wParam, lParam, &result);
    }
    bool Key(uint32_t key) { return Send(msg::KeyDown, key); }
    Menu* Current() { return menus->Current(); }

    FakeWindow window;
    Application* app = nullptr;
    Graphics* graphics = nullptr;
    MenuSystem* menus = nullptr;
    intptr_t result = 0;
};

// One row sets a starting menu, sends one message and lists the state afterwards. In
// EnterRunsTheSelectedEntry, Return arrives while menu 0 is shown on entry 2; it is handled with
// result 1 and leaves menu 5 shown on its entry 2.
struct MenuInputCase {
    const char* name;
    uint32_t message;
    uintptr_t wParam;
    uint32_t startMenu; // current menu, shown when startShown
    bool startShown;
    // Separate from the result: Up at the top of a menu is handled, yet its result is 0 because
    // the selection did not move.
    bool handled;
    intptr_t result; // checked when handled
    uint32_t menu;   // current menu afterwards
    bool shown;
    uint32_t selected; // of the current menu afterwards
};

class InputMenuBinding : public InputTest, public ::testing::WithParamInterface<MenuInputCase> {};

TEST_P(InputMenuBinding, ReachesTheCurrentMenu)
{
    const MenuInputCase& c = GetParam();
    // Menu 0 closed is the state SetUp leaves, so rows starting there also test the untouched
    // menus.
    if (c.startMenu != 0 || c.startShown) {
        // The current menu has to be set before Show, since Current() looks it up.
        menus->current = c.startMenu;
        Current()->Show(c.startShown);
    }
    EXPECT_EQ(Send(c.message, c.wParam), c.handled);
    // For an unhandled message the result comes from the default handling, so it is not compared.
    if (c.handled) {
        EXPECT_EQ(result, c.result);
    }
    EXPECT_EQ(menus->current, c.menu);
    EXPECT_EQ(Current()->shown, c.shown);
    EXPECT_EQ(Current()->selected, c.selected);
}

// The wheel distance is a signed 16-bit value in the high word: -120 is 0xFF88, giving 0xFF880000.
// Without the 16-bit cast the sign would also fill the bits above that word on a 64-bit build.
const uintptr_t wheelTowardsUser = uintptr_t(uint16_t(-120)) << 16;
const uintptr_t wheelAway = uintptr_t(120) << 16;

// The main menu (0) opens on "visualizations" (2); the visualizations menu is 5.
INSTANTIATE_TEST_SUITE_P(
    Table, InputMenuBinding,
    ::testing::Values(
        MenuInputCase{"EnterOpensTheMainMenu", msg::KeyDown, vk::Return, 0, false, true, 1, 0, true, 2},
        MenuInputCase{"EnterRunsTheSelectedEntry", msg::KeyDown, vk::Return, 0, true, true, 1, 5, true, 2},
        MenuInputCase{"BackspaceGoesBackToTheMainMenu", msg::KeyDown, vk::Back, 5, true, true, 1, 0, true, 2},
        MenuInputCase{"BackspaceClosesTheMainMenu", msg::KeyDown, vk::Back, 0, true, true, 1, 0, false, 2},
        MenuInputCase{"DownMovesTheSelection", msg::KeyDown, vk::Down, 0, true, true, 1, 0, true, 3},
        MenuInputCase{"UpAtTheTopReportsNothingDone", msg::KeyDown, vk::Up, 0, true, true, 0, 0, true, 2},
        MenuInputCase{"DownIgnoredWhileClosed", msg::KeyDown, vk::Down, 0, false, false, 0, 0, false, 2},
        MenuInputCase{"LeftReleaseRunsTheEntry", msg::LButtonUp, 0, 0, true, true, 0, 5, true, 2},
        MenuInputCase{"LeftReleaseWithoutMenuIsDefault", msg::LButtonUp, 0, 0, false, false, 0, 0, false, 2},
        MenuInputCase{"RightReleaseGoesBack", msg::RButtonUp, 0, 5, true, true, 1, 0, true, 2},
        MenuInputCase{"RightReleaseClosesTheMainMenu", msg::RButtonUp, 0, 0, true, true, 1, 0, false, 2},
        MenuInputCase{"MiddleReleaseOpens", msg::MButtonUp, 0, 0, false, true, 1, 0, true, 2},
        MenuInputCase{"MiddleReleaseNeverCloses", msg::MButtonUp, 0, 0, true, true, 1, 0, true, 2},
        MenuInputCase{"WheelTowardsTheUserMovesDown", msg::MouseWheel, wheelTowardsUser, 0, true, true, 0, 0, true, 3},
        MenuInputCase{"WheelAwayAtTheTopStays", msg::MouseWheel, wheelAway, 0, true, true, 0, 0, true, 2},
        MenuInputCase{"WheelDoesNothingWhileClosed", msg::MouseWheel, wheelTowardsUser, 0, false, false, 0, 0, false,
                      2},
        MenuInputCase{"RightPressClaimedByTheOpenMenu", msg::RButtonDown, 0, 0, true, true, 0, 0, true, 2},
        MenuInputCase{"DoubleClickIsDefault", msg::LButtonDblClk, 0, 0, true, false, 0, 0, true, 2},
        // Esc: the close menu (1) opens on "yes" (2); an open menu closes and the main menu is current again.
        MenuInputCase{"EscWithNoMenuOpenAsksToQuitOnYes", msg::KeyDown, vk::Escape, 0, false, true, 1, 1, true, 2},
        MenuInputCase{"EscFromAClosedSubmenuAsksToQuit", msg::KeyDown, vk::Escape, 5, false, true, 1, 1, true, 2},
        MenuInputCase{"EscClosesTheMainMenu", msg::KeyDown, vk::Escape, 0, true, true, 1, 0, false, 2},
        MenuInputCase{"EscClosesAnOpenSubmenu", msg::KeyDown, vk::Escape, 5, true, true, 1, 0, false, 2},
        MenuInputCase{"EscBacksOutOfTheCloseMenu", msg::KeyDown, vk::Escape, 1, true, true, 1, 0, false, 2},
        // Alt+Enter is a system key: the menus never see it.
        MenuInputCase{"AltEnterLeavesTheMenuAlone", msg::SysKeyDown, vk::Return, 0, true, true, 0, 0, true, 2}),
    [](const ::testing::TestParamInfo<MenuInputCase>& info) { return std::string(info.param.name); });

// Esc, Enter quits; Esc, Esc, Enter opens the main menu instead.
TEST_F(InputTest, EscThenEnterQuitsAndASecondEscBacksOut)
{
    bool quit = false;
    // Starts at a value other than the expected 0, so the later check shows that the quit message
    // supplied the code.
    int code = -1;
    // The first Esc opens the close menu on "yes" and the second closes it and makes the main menu
    // current, so Return opens the main menu instead of confirming.
    ASSERT_TRUE(Key(vk::Escape));
    ASSERT_TRUE(Key(vk::Escape));
    ASSERT_TRUE(Key(vk::Return));
    EXPECT_EQ(menus->current, uint32_t(MenuSystem::MainMenu));
    EXPECT_TRUE(Current()->shown);
    // Another kind of message may be waiting; only a quit message fails the check.
    EXPECT_FALSE(platform::PumpOneMessage(&quit, &code) && quit) << "nothing asked to quit";

    // Closes the main menu first, because Esc with a menu open would only close that menu and not
    // ask to quit.
    ASSERT_TRUE(Key(vk::Back));
    ASSERT_TRUE(Key(vk::Escape));
    ASSERT_TRUE(Key(vk::Return));
    // Asserted, since quit and code mean nothing unless a message was taken from the queue.
    ASSERT_TRUE(platform::PumpOneMessage(&quit, &code));
    EXPECT_TRUE(quit);
    EXPECT_EQ(code, 0);
}

// After Esc left "yes" selected, the way through the main menu still offers "no" first.
TEST_F(InputTest, TheCloseMenuReachedFromTheMainMenuSelectsNo)
{
    // Opens and closes the close menu, which leaves "yes" selected in it.
    Key(vk::Escape);
    Key(vk::Escape);
    menus->At(MenuSystem::MainMenu)->SelectItem(10); // "close"
    // The first Return only opens the main menu; the second runs its selected entry.
    Key(vk::Return);
    Key(vk::Return);
    EXPECT_EQ(menus->current, uint32_t(MenuSystem::CloseMenu));
    EXPECT_TRUE(Current()->shown);
    EXPECT_EQ(Current()->selected, uint32_t(MenuSystem::CloseNo));
    // Ties the two indices to their captions, so swapping the entries without their constants
    // would be noticed.
    EXPECT_EQ(Current()->Item(int(Current()->selected))->caption.Text(), std::u16string(u"no"));
    EXPECT_EQ(Current()->Item(int(MenuSystem::CloseYes))->caption.Text(), std::u16string(u"yes"));
}

TEST_F(InputTest, AnUnclaimedLeftPressDragsTheWindow)
{
    // The position is packed with y in the high word and x in the low one: 0x00200010 is (16, 32).
    EXPECT_FALSE(Send(msg::LButtonDown, 0, 0x00200010));
    // The press takes the mouse capture and, as nothing claims it, gives it back for the drag.
    EXPECT_EQ(window.captures, 1);
    EXPECT_EQ(window.releases, 1);
    EXPECT_EQ(window.drags, 1);
}

TEST_F(InputTest, AnOpenMenuClaimsTheLeftPressInsteadOfDragging)
{
    Current()->Show(true);
    EXPECT_TRUE(Send(msg::LButtonDown, 0, 0x00200010));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(window.drags, 0);
    EXPECT_EQ(window.captures, 1);
    // A claimed press keeps the capture, so no release is counted while the button is still down.
    EXPECT_EQ(window.releases, 0);
}

TEST_F(InputTest, MouseMovesKeepTheCursorPositionAndNeverChangeTheSelection)
{
    Current()->Show(true);
    // Signed 16-bit words: (-3, 40) is clamped to the client area.
    EXPECT_TRUE(Send(msg::MouseMove, 0, intptr_t(uint32_t(40) << 16 | uint16_t(-3))));
    EXPECT_EQ(result, 0);
    // The low word is 0xFFFD; read as unsigned it would be 65533 and end up at the right edge
    // instead of at 0.
    EXPECT_EQ(app->cursorPos, Point(0, 40));
    EXPECT_EQ(app->cursorMoveTime, 6000.0);
    EXPECT_EQ(Current()->selected, 2u);
    Current()->Show(false);
    // With the menu closed the move is not claimed, but the cursor position is still updated.
    EXPECT_FALSE(Send(msg::MouseMove, 0, intptr_t(uint32_t(60) << 16 | 70)));
    EXPECT_EQ(app->cursorPos, Point(70, 60));
}

TEST_F(InputTest, PageKeysStepThroughTheViewsWithoutWrapping)
{
    // The first view is current, so there is nothing before it and the key counts as unhandled.
    EXPECT_FALSE(Key(vk::Prior));
    EXPECT_TRUE(Key(vk::Next));
    EXPECT_TRUE(Key(vk::Next));
    EXPECT_EQ(app->visualizationList->currentVisualization, 2u);
    // Index 2 is the last of three views; a list that wrapped would go to 0 and report success.
    EXPECT_FALSE(Key(vk::Next));
    EXPECT_EQ(app->visualizationList->currentVisualization, 2u);
    EXPECT_TRUE(Key(vk::Prior));
    EXPECT_EQ(app->visualizationList->currentVisualization, 1u);
    // Belongs to the last key sent, the Page Up that moved.
    EXPECT_EQ(result, 1);
}

TEST_F(InputTest, HomeAndEndStopAtTheEndsOfThePresetList)
{
    // Only "Default": neither key has anywhere to go.
    EXPECT_FALSE(Key(vk::Home));
    EXPECT_FALSE(Key(vk::End));
    EXPECT_EQ(app->presetList->currentPreset, 0u);
}

TEST_F(InputTest, HomeAndEndStepOnePresetAtATimeThroughThree)
{
    // The list becomes Default, Ocean, Ember with indices 0, 1 and 2.
    for (const char16_t* name : {u"Ocean", u"Ember"}) {
        ColorPreset* preset = CreateDefaultPreset();
        preset->name = name;
        ASSERT_TRUE(app->presetList->AddColorPreset(preset));
    }
    // Earlier steps may have left messages of their own, so only those added after this point are
    // counted.
    const int messages = app->overlay->messages.Count();
    struct Step {
        uint32_t key;
        bool moves;
        uint32_t preset; // selected afterwards
    };
    // Each direction ends with a key press that has nowhere to go, which must leave the selection
    // alone.
    const Step steps[] = {{vk::End, true, 1},  {vk::End, true, 2},  {vk::End, false, 2},
                          {vk::Home, true, 1}, {vk::Home, true, 0}, {vk::Home, false, 0}};
    for (const Step& step : steps) {
        EXPECT_EQ(Key(step.key), step.moves) << step.key;
        EXPECT_EQ(app->presetList->currentPreset, step.preset) << step.key;
    }
    // One message per change, naming the preset reached.
    const char16_t* expected[] = {u"Ocean", u"Ember", u"Ocean", u"Default"};
    // Six presses but four messages, since the two blocked ones add none.
    ASSERT_EQ(app->overlay->messages.Count(), messages + 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::u16string(app->overlay->messages.At<OutputMessage>(messages + i)->text.Text()),
                  u"color preset: \x02" + std::u16string(expected[i]) + u"\x01")
            << "message " << i;
}

TEST_F(InputTest, SwitchKeysToggleTheirDisplays)
{
    EXPECT_TRUE(Key(vk::Insert));
    // The peaks start switched on, so the first press turns them off, while help and about start
    // off.
    EXPECT_FALSE(app->overlay->showPeaks.on);
    EXPECT_TRUE(Key(vk::F1));
    EXPECT_TRUE(app->overlay->showHelp.on);
    EXPECT_TRUE(Key(vk::F12));
    EXPECT_TRUE(app->overlay->showAbout.on);
    // A second press undoes the first, with the about text opened in between left as it is.
    EXPECT_TRUE(Key(vk::F1));
    EXPECT_FALSE(app->overlay->showHelp.on);
    EXPECT_EQ(result, 1);
}

TEST_F(InputTest, DeleteClearsTheMessages)
{
    app->overlay->AddMessage(u"one");
    EXPECT_TRUE(Key(vk::Delete));
    // The newest message is last in the list, whatever was added before it.
    OutputMessage* message = app->overlay->messages.At<OutputMessage>(app->overlay->messages.Count() - 1);
    // Clearing fades and does not remove: the time goes back to 6000 - 3.8 = 5996.2, while the
    // message stays in the list.
    EXPECT_DOUBLE_EQ(message->time, app->time.clock - 3.8);
}

TEST_F(InputTest, KeysWithoutTheirSubsystemFallThrough)
{
    // No colour editor: F8, F9 and F11 go to the default handling, as do keys
    // nobody binds.
    for (uint32_t key : {uint32_t(vk::F8), uint32_t(vk::F9), uint32_t(vk::F11), uint32_t('A'), uint32_t(vk::NumLock)})
        EXPECT_FALSE(Key(key)) << key;
    delete app->graphics;
    // Cleared so that the handler sees no graphics and the application's teardown does not delete
    // it twice. The fixture's own graphics pointer must not be used from here on.
    app->graphics = nullptr;
    // Without graphics the menus take no keys either.
    for (uint32_t key : {uint32_t(vk::Return), uint32_t(vk::Back), uint32_t(vk::Next), uint32_t(vk::F1)})
        EXPECT_FALSE(Key(key)) << key;
}

// On Wayland the hit test answers before the press arrives; where it says
// "drag", the press itself would have dragged, and where it says "keep", the
// press would have been claimed.
TEST_F(InputTest, TheHitTestAnswersAsTheLeftPressWould)
{
    app->userInterface = new UserInterface();
    graphics->presentParameters.backBufferWidth = 800;
    graphics->presentParameters.backBufferHeight = 500;
    app->userInterface->Update();
    ::Window* editor = app->userInterface->CreateWindow(Point(100, 100), Point(200, 150), Point(), Point(), u"Probe");

    // The cases run in order and share one editor, so changes carry over: the last case has to
    // show the editor again that the one before it hid.
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and receive what they change as
        // arguments.
        void (*setUp)(Application* app, ::Window* editor);
        Point point;
        bool drags;
    };
    const Case cases[] = {
        {"beside the editor", [](Application*, ::Window*) {}, Point(50, 50), true},
        {"on the editor's title bar", [](Application*, ::Window*) {}, Point(150, 104), false},
        {"with the menu open", [](Application* a, ::Window*) { a->menus->Current()->Show(true); }, Point(50, 50),
         false},
        {"on the hidden editor",
         [](Application* a, ::Window* e) {
             a->menus->Current()->Show(false);
             e->SetVisible(false);
         },
         Point(150, 104), true},
        {"on the disabled toolkit",
         [](Application* a, ::Window* e) {
             e->SetVisible(true);
             a->userInterface->SetEnabled(false);
         },
         Point(150, 104), true},
    };
    for (const Case& c : cases) {
        c.setUp(app, editor);
        // Asked before any mouse message, as the answer has to match the press that follows. The
        // editor covers x 100 to 300 and y 100 to 250, so (150, 104) is on it and (50, 50) is not.
        EXPECT_EQ(app->IsDragArea(c.point.x, c.point.y), c.drags) << c.what;
        // The window's counter runs on through all cases, so only the difference belongs to this
        // one.
        int drags = window.drags;
        intptr_t at = intptr_t(uint32_t(c.point.y) << 16 | uint32_t(c.point.x));
        // Moves the cursor to the point first, as a real mouse would, so the stored position
        // agrees with the press.
        Send(msg::MouseMove, 0, at);
        Send(msg::LButtonDown, 0, at);
        Send(msg::LButtonUp, 0, at);
        EXPECT_EQ(window.drags - drags, c.drags ? 1 : 0) << c.what << ": the press itself";
        // With a menu open, the release above runs its selected entry and may leave a submenu
        // showing, so the main menu is made current and closed again for the next case.
        Current()->Show(false);
        menus->current = MenuSystem::MainMenu;
    }
}

TEST_F(InputTest, WhatTheColourEditorConsumesReachesNeitherMenuNorKeys)
{
    std::vector<std::string> log;
    app->userInterface = new UserInterface();
    // Repeated because SetUp connected the subsystems before the user interface existed.
    app->ConnectSubsystems();
    graphics->presentParameters.backBufferWidth = 800;
    graphics->presentParameters.backBufferHeight = 500;
    ::Window* editor = app->userInterface->CreateWindow(Point(100, 100), Point(200, 150), Point(), Point(), u"Probe");
    ProbeWidget* control = new ProbeWidget("control", &log);
    control->SetPosition(Point(10, 30));
    control->SetSize(Point(50, 20));
    editor->AddChild(control);
    // Keys go to the focused control, so without this the probe would not get the chance to
    // consume them.
    control->SetFocus();
    control->consumeKey = ev::KeyDown;
    log.clear(); // the focus and attachment notices

    // Would open the main menu if the probe let it through; the next key would move to view 1.
    EXPECT_TRUE(Key(vk::Return));
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(Current()->shown);
    EXPECT_TRUE(Key(vk::Next));
    EXPECT_EQ(app->visualizationList->currentVisualization, 0u);
    // Two log lines for each of the two keys, so the probe saw both exactly once.
    EXPECT_EQ(log, (std::vector<std::string>{"control.event(14)", "control.key(14)", "control.event(14)",
                                             "control.key(14)"}));

    // A key it leaves alone goes on to the key table.
    control->consumeKey = -1;
    EXPECT_TRUE(Key(vk::Next));
    EXPECT_EQ(app->visualizationList->currentVisualization, 1u);
}

} // namespace
