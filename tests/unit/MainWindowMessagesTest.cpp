// What the main window's messages do to the application: pausing and resuming
// the frames, closing, the cursor over the client area, the keyboard lamps on
// focus loss, and the clamping of the cursor position. Windows says a window
// is minimised with the flag of Activate; Wine only with a Size of that kind.
#include "app/Application.h"
#include "app/KeyboardLeds.h"
#include "app/PerformanceTimer.h"
#include "graphics/Graphics.h"
#include "menus/MenuCommands.h"
#include "menus/MenuSystem.h"
#include "overlay/Overlay.h"
#include "platform/LockLamps.h"
#include "platform/System.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

constexpr uintptr_t sizeRestored = 0, sizeMinimized = 1, sizeMaximized = 2;
constexpr uintptr_t inactive = 0, active = 1, minimizedFlag = uintptr_t(1) << 16;
constexpr intptr_t hitCaption = 2;

class MainWindowMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = Application::Instance();
        app->time.clock = 9000;
        timer = PerformanceTimer::Instance();
        timer->Reset();
        timer->Start();
    }
    void TearDown() override
    {
        Application::DeleteInstance();
        PerformanceTimer::DeleteInstance();
    }
    // Whether the application handled the message itself; result holds its answer.
    bool Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0)
    {
        result = -7;
        return app->OnWindowMessage(message, wParam, lParam, &result);
    }
    std::u16string LastMessage() const
    {
        const int n = app->overlay ? app->overlay->messages.Count() : 0;
        return n ? app->overlay->messages.At<OutputMessage>(n - 1)->text.Text() : u"";
    }
    static bool QuitPosted(int* code)
    {
        bool quit = false;
        *code = -1;
        PumpOneMessage(&quit, code);
        return quit;
    }

    Application* app = nullptr;
    PerformanceTimer* timer = nullptr;
    intptr_t result = 0;
};

TEST_F(MainWindowMessages, ActivationEitherWayResumesTheFramesUnlessMinimised)
{
    timer->Stop();
    EXPECT_FALSE(Send(msg::Activate, active)); // the system's handling goes on
    EXPECT_FALSE(timer->IsStopped());
    timer->Stop();
    EXPECT_FALSE(Send(msg::Activate, inactive)); // a window in the background still draws
    EXPECT_FALSE(timer->IsStopped());
    EXPECT_FALSE(Send(msg::Activate, inactive | minimizedFlag));
    EXPECT_TRUE(timer->IsStopped());
}

TEST_F(MainWindowMessages, ActivationRestartsTheClockFromNow)
{
    timer->Stop();
    timer->stopTime = 12345; // as if stopped long ago
    Send(msg::Activate, active);
    EXPECT_EQ(timer->stopTime, 0) << "reset";
    EXPECT_LT(timer->GetElapsedTime(), 1.0);
}

struct PauseCase {
    const char* name;
    uint32_t enter, exit;
};

class MainWindowPause : public MainWindowMessages, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(MainWindowPause, StopsTheFramesUntilTheModalLoopEnds)
{
    EXPECT_FALSE(Send(GetParam().enter));
    EXPECT_TRUE(timer->IsStopped());
    EXPECT_FALSE(Send(msg::Activate, active)) << "activation during the loop";
    Send(msg::EnterSizeMove == GetParam().enter ? msg::EnterMenuLoop : msg::EnterSizeMove);
    EXPECT_TRUE(timer->IsStopped());
    EXPECT_FALSE(Send(GetParam().exit));
    EXPECT_FALSE(timer->IsStopped());
}

INSTANTIATE_TEST_SUITE_P(Loops, MainWindowPause,
                         ::testing::Values(PauseCase{"SizeMove", msg::EnterSizeMove, msg::ExitSizeMove},
                                           PauseCase{"MenuLoop", msg::EnterMenuLoop, msg::ExitMenuLoop}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowMessages, CloseAndDestroyPostQuitWithExitCodeZero)
{
    int code = -1;
    EXPECT_FALSE(QuitPosted(&code));
    for (uint32_t message : {msg::Close, msg::Destroy}) {
        EXPECT_TRUE(Send(message)) << message;
        EXPECT_EQ(result, 1) << message;
        EXPECT_TRUE(QuitPosted(&code)) << message;
        EXPECT_EQ(code, 0) << message;
    }
}

TEST_F(MainWindowMessages, SetCursorIsClaimedOnlyOverTheClientArea)
{
    EXPECT_TRUE(Send(msg::SetCursor, 0, intptr_t(HitClient)));
    EXPECT_EQ(result, 1);
    // The hit code is the low word; the high word carries the mouse message.
    EXPECT_TRUE(Send(msg::SetCursor, 0, intptr_t(HitClient) | intptr_t(0x0200) << 16));
    EXPECT_FALSE(Send(msg::SetCursor, 0, hitCaption));
    EXPECT_EQ(result, -7) << "left to the system";
}

// Focus loss or closing with the lamp switch on puts the lamps out; focus loss
// also turns the switch off with its message. Where the system has lamps (an
// X server) they are the real ones, so one test does both, one after the other.
TEST_F(MainWindowMessages, FocusLossAndClosingPutTheKeyboardLampsOut)
{
    app->graphics = new Graphics();
    app->CreateDrawnSubsystems();
    LockLamps* lamps = SystemLockLamps();
    auto lampsAre = [lamps](bool on) {
        bool states[3];
        lamps->Read(states);
        return states[0] == on && states[1] == on && states[2] == on;
    };
    // The server handles a faked key press when it next processes input, so
    // the lamps are polled until they show it (or a second has passed).
    auto settlesAt = [&lampsAre](bool on) {
        for (int i = 0; i < 100 && !lampsAre(on); ++i)
            SleepMilliseconds(10);
        return lampsAre(on);
    };
    auto lightAll = [lamps, &settlesAt] {
        bool states[3];
        lamps->Read(states);
        for (int k = 0; k < 3; ++k)
            if (!states[k])
                lamps->Toggle(LockKey(k));
        ASSERT_TRUE(settlesAt(true)) << "the lamps could not be lit";
    };
    auto allOut = [&settlesAt] { return settlesAt(false); };
    if (lamps)
        lightAll();
    app->keyboardLedEnabled = true;
    const int messages = app->overlay->messages.Count();
    EXPECT_FALSE(Send(msg::KillFocus));
    EXPECT_FALSE(app->keyboardLedEnabled);
    ASSERT_EQ(app->overlay->messages.Count(), messages + 1);
    EXPECT_EQ(LastMessage(), u"keyboard LED: \x02off\x01");
    if (lamps) {
        EXPECT_TRUE(allOut()) << "after the focus loss";
    }
    // Switched off already: a second loss says nothing.
    EXPECT_FALSE(Send(msg::KillFocus));
    EXPECT_EQ(app->overlay->messages.Count(), messages + 1);

    if (!lamps)
        return;
    lightAll();
    app->keyboardLedEnabled = true;
    EXPECT_TRUE(Send(msg::Close));
    EXPECT_TRUE(allOut()) << "after closing";
    int code;
    EXPECT_TRUE(QuitPosted(&code));
}

TEST_F(MainWindowMessages, TheOptionsEntrySwitchesTheLampsOnAndOffWithAMessage)
{
    if (!KeyboardLedsAvailable())
        GTEST_SKIP() << "no lock lamps here";
    app->graphics = new Graphics();
    app->CreateDrawnSubsystems();
    app->menus = new MenuSystem();
    ASSERT_TRUE(app->InitializeMenus());
    Menu* options = app->menus->At(MenuSystem::OptionsMenu);
    TextMenuItem* entry = nullptr;
    for (int i = 0; i < options->ItemCount(); ++i)
        if (options->Item(i)->id == menu_commands::KeyboardLed)
            entry = options->Item(i);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::u16string(entry->GetText()), u"keyboard LED: \x02off\x01");
    EXPECT_TRUE(options->handler(entry));
    EXPECT_TRUE(app->keyboardLedEnabled);
    EXPECT_EQ(LastMessage(), u"keyboard LED: \x02on\x01");
    EXPECT_EQ(std::u16string(entry->GetText()), u"keyboard LED: \x02on\x01");
    EXPECT_TRUE(options->handler(entry));
    EXPECT_FALSE(app->keyboardLedEnabled);
    EXPECT_EQ(LastMessage(), u"keyboard LED: \x02off\x01");
}

struct ClampCase {
    const char* name;
    Point to, expected;
};

class CursorClamp : public MainWindowMessages, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(CursorClamp, KeepsTheCursorOnTheBackBuffer)
{
    Graphics graphics;
    graphics.presentParameters.backBufferWidth = 800;
    graphics.presentParameters.backBufferHeight = 500;
    graphics.initialized = true; // as far as the clamp looks
    app->graphics = &graphics;
    app->SetCursorPosition(GetParam().to);
    app->graphics = nullptr;
    graphics.initialized = false;
    EXPECT_EQ(app->cursorPos, GetParam().expected);
    EXPECT_EQ(app->cursorMoveTime, 9000.0);
}

INSTANTIATE_TEST_SUITE_P(Table, CursorClamp,
                         ::testing::Values(ClampCase{"Inside", Point(120, 45), Point(120, 45)},
                                           ClampCase{"WiderThanTall", Point(700, 10), Point(700, 10)},
                                           ClampCase{"LeftAndAbove", Point(-3, -40), Point(0, 0)},
                                           ClampCase{"RightAndBelow", Point(801, 900), Point(800, 500)},
                                           ClampCase{"OnTheFarEdges", Point(800, 500), Point(800, 500)},
                                           ClampCase{"BelowOnly", Point(10, 501), Point(10, 500)}),
                         [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowMessages, CursorIsClampedOnlyAtZeroWithoutGraphics)
{
    app->SetCursorPosition(Point(-5, 2000));
    EXPECT_EQ(app->cursorPos, Point(0, 2000));
}

TEST_F(MainWindowMessages, AnUnchangedCursorPositionKeepsItsMoveTime)
{
    app->SetCursorPosition(Point(30, 40));
    app->time.clock = 9005;
    app->SetCursorPosition(Point(30, 40));
    EXPECT_EQ(app->cursorMoveTime, 9000.0);
    // A point outside that clamps back to the same place still counts as a move.
    app->SetCursorPosition(Point(-1, 40));
    EXPECT_EQ(app->cursorPos, Point(0, 40));
    EXPECT_EQ(app->cursorMoveTime, 9005.0);
}

TEST_F(MainWindowMessages, SizeMinimizedPausesUntilTheWindowComesBack)
{
    Send(msg::Size, sizeMinimized);
    EXPECT_TRUE(timer->IsStopped());
    Send(msg::Activate, 0); // losing the focus while minimised is no reason to draw
    EXPECT_TRUE(timer->IsStopped());
    Send(msg::Size, sizeRestored);
    EXPECT_FALSE(timer->IsStopped());

    Send(msg::Size, sizeMinimized);
    Send(msg::Size, sizeMaximized);
    EXPECT_FALSE(timer->IsStopped());
}

TEST_F(MainWindowMessages, ActivateWithTheMinimizedFlagStillPauses)
{
    Send(msg::Activate, minimizedFlag);
    EXPECT_TRUE(timer->IsStopped());
    Send(msg::Activate, active);
    EXPECT_FALSE(timer->IsStopped());

    // Windows' order on restoring: still flagged minimised, then the new size.
    Send(msg::Size, sizeMinimized);
    Send(msg::Activate, active | minimizedFlag);
    Send(msg::Size, sizeRestored);
    EXPECT_FALSE(timer->IsStopped());
}

TEST_F(MainWindowMessages, ResizingAWindowThatIsShownDoesNotRestartAMoveInProgress)
{
    Send(msg::EnterSizeMove, 0);
    Send(msg::Size, sizeRestored);
    EXPECT_TRUE(timer->IsStopped());
    Send(msg::ExitSizeMove, 0);
    EXPECT_FALSE(timer->IsStopped());
}

} // namespace
