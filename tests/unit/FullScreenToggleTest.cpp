/*
 * Drives switches between window and full screen, and changes of window size, through the graphics
 * device, then checks the resets that a recording device system logs. The fake window notes the
 * full-screen requests it gets, so the tests can compare what was asked of the window with what
 * was asked of the device. Alt+Enter arrives as a window message and switches at once. A size
 * message leads to a reset only when FollowWindowSize runs at the start of a frame, and only if
 * the application's options allow resizing.
 */
#include "app/CommandLine.h"
#include "platform/Window.h"
#include "support/FrameFixture.h"
#include "ui/UserInterface.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using Request = FakeWindow::FullScreenRequest;

// A started device (800 x 500 window, 1024 x 768 display) with everything a
// reset has to release and make again.
class FullScreenToggle : public FrameFixture {
protected:
    // Creates everything in one go so that a reset has fonts, targets, textures and batch
    // resources to deal with. A failed ASSERT returns from this helper only, and the test body
    // still goes on.
    void Start(const char16_t* commandLine = u"k.exe")
    {
        ASSERT_TRUE(graphics->Initialize(new RecordingSystem(&log), &window, CommandLine::OptionsFrom(commandLine)));
        ASSERT_TRUE(graphics->LoadFonts());
        ASSERT_TRUE(graphics->CreateRenderTargets());
        ASSERT_TRUE(graphics->LoadTextures());
        ASSERT_TRUE(graphics->CreateBatchResources());
    }
    // Looked up anew for each check, because a reset replaces the textures and an earlier pointer
    // would be stale.
    const RecordedTexture* Target(int i) const
    {
        return static_cast<const RecordedTexture*>(graphics->renderTargets[i].texture);
    }
    // Gives an empty text when there is no message, so a comparison fails cleanly instead of
    // indexing at -1.
    std::u16string NewestMessage() const
    {
        int n = overlay->messages.Count();
        return n ? overlay->messages.At<OutputMessage>(n - 1)->text.Text() : u"";
    }
    bool AltEnter(uint32_t message = platform::msg::SysKeyDown, intptr_t lParam = 0)
    {
        // Starts at a value the handler must overwrite, so the check for 0 proves that the result
        // was set and not just left alone.
        intptr_t result = -1;
        bool handled = app->OnWindowMessage(message, platform::vk::Return, lParam, &result);
        EXPECT_EQ(result, 0);
        return handled;
    }
};

TEST_F(FullScreenToggle, GoesToTheDisplaySizeAndBackToTheWindowSize)
{
    Start();
    ASSERT_TRUE(graphics->SetFullScreen(true, &window));
    EXPECT_EQ(window.fullScreenRequests, (std::vector<Request>{{true, 1024, 768}}));
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(log.resets.size(), 1u);
    EXPECT_FALSE(log.resets[0].windowed);
    EXPECT_EQ(log.resets[0].backBufferWidth, 1024);
    EXPECT_EQ(log.resets[0].backBufferHeight, 768);
    EXPECT_TRUE(graphics->IsFullScreen());
    EXPECT_EQ(graphics->Width(), 1024);
    EXPECT_EQ(Target(0)->width, 1024) << "the render targets follow the back buffer";
    EXPECT_EQ(Target(1)->height, 768);
    EXPECT_EQ(NewestMessage(), u"full screen: \x02on\x01");

    // Set by hand so that the two sizes differ: taking the window's present size on the way back
    // would give 1024 x 768, not the 800 x 500 to be restored.
    window.width = 1024; // the window covers the screen now
    window.height = 768;
    ASSERT_TRUE(graphics->SetFullScreen(false, &window));
    ASSERT_EQ(log.resets.size(), 2u);
    EXPECT_TRUE(log.resets[1].windowed);
    EXPECT_EQ(log.resets[1].backBufferWidth, 800) << "the size the window had before, not its current one";
    EXPECT_EQ(log.resets[1].backBufferHeight, 500);
    EXPECT_EQ(window.fullScreenRequests, (std::vector<Request>{{true, 1024, 768}, {false, 0, 0}}));
    EXPECT_EQ(Target(0)->width, 800);
    EXPECT_EQ(NewestMessage(), u"full screen: \x02off\x01");
    // All three flags must be up again after two resets, or later frames would draw without these
    // resources.
    EXPECT_TRUE(graphics->texturesLoaded && graphics->batchReady && graphics->renderTargetsReady);
}

TEST_F(FullScreenToggle, AStartInFullScreenLeavesToTheStartingWindowSize)
{
    Start(u"k.exe /windowed=0");
    EXPECT_EQ(graphics->Width(), 1024);
    // A refused switch must not reset either; the single reset counted below belongs to leaving.
    EXPECT_FALSE(graphics->SetFullScreen(true, &window)) << "already full screen";
    ASSERT_TRUE(graphics->SetFullScreen(false, &window));
    ASSERT_EQ(log.resets.size(), 1u);
    EXPECT_EQ(log.resets[0].backBufferWidth, 800);
    EXPECT_EQ(log.resets[0].backBufferHeight, 500);
}

TEST_F(FullScreenToggle, AWindowThatCannotCoverTheScreenChangesNothing)
{
    Start();
    window.failFullScreen = true;
    EXPECT_FALSE(graphics->SetFullScreen(true, &window));
    // No reset at all shows that the window is asked first and the device follows only if it
    // agreed.
    EXPECT_TRUE(log.resets.empty());
    EXPECT_FALSE(graphics->IsFullScreen());
    EXPECT_EQ(graphics->Width(), 800);
}

TEST_F(FullScreenToggle, AResetThatFailsPutsTheWindowBack)
{
    Start();
    // The window has already covered the screen when the device fails, so a second request has to
    // undo the first, and the present parameters have to return to 800 as well.
    log.resetResult = platform::DeviceResult::DeviceLost;
    EXPECT_FALSE(graphics->SetFullScreen(true, &window));
    EXPECT_EQ(window.fullScreenRequests, (std::vector<Request>{{true, 1024, 768}, {false, 0, 0}}));
    EXPECT_FALSE(graphics->IsFullScreen()) << "the next frames reset to the windowed mode again";
    EXPECT_EQ(graphics->presentParameters.backBufferWidth, 800);
}

TEST_F(FullScreenToggle, AltEnterTogglesOncePerPressAndItsCharacterIsSwallowed)
{
    Start();
    EXPECT_TRUE(AltEnter());
    EXPECT_TRUE(graphics->IsFullScreen());
    // Bit 30 of lParam says the key was already down. The repeat is still handled, but must not
    // toggle, or holding the keys would flicker between the modes.
    EXPECT_TRUE(AltEnter(platform::msg::SysKeyDown, intptr_t(1) << 30)) << "a held key repeats";
    // The character message that comes with the key press is taken too, and changes nothing.
    EXPECT_TRUE(AltEnter(platform::msg::SysChar));
    EXPECT_TRUE(graphics->IsFullScreen());
    EXPECT_EQ(log.resets.size(), 1u);
    EXPECT_TRUE(AltEnter());
    EXPECT_FALSE(graphics->IsFullScreen());
    EXPECT_EQ(log.resets.size(), 2u);

    // Other Alt combinations keep their default handling.
    intptr_t result = 0;
    // Returning false leaves the message to the system, which keeps shortcuts such as Alt+F4
    // working.
    EXPECT_FALSE(app->OnWindowMessage(platform::msg::SysKeyDown, platform::vk::F1, 0, &result));
    EXPECT_FALSE(app->OnWindowMessage(platform::msg::SysChar, 'x', 0, &result));
}

// --- A window the user sizes (/resizable) ----------------------------------------

intptr_t SizeParam(int width, int height) { return intptr_t(uint32_t(width) | (uint32_t(height) << 16)); }

class WindowResize : public FullScreenToggle {
protected:
    // The window takes a new client size and says so, then a frame begins.
    void Resize(int width, int height, uintptr_t kind = 0)
    {
        // The fake window does not follow the message, so its size is set to match before the
        // message is sent.
        window.width = width;
        window.height = height;
        intptr_t result = 0;
        // lParam carries the width in its low 16 bits and the height in the high 16. The handler
        // takes note of the size yet reports the message as not handled.
        EXPECT_FALSE(app->OnWindowMessage(platform::msg::Size, kind, SizeParam(width, height), &result))
            << "the system's own handling goes on";
        app->FollowWindowSize();
    }
};

TEST_F(WindowResize, TheDeviceResetsToTheNewClientSizeAndFullScreenReturnsToIt)
{
    // The switch is set on the application; Start passes a plain command line to the device.
    app->options = CommandLine::OptionsFrom(u"k.exe /resizable=1");
    Start();
    Resize(1280, 720);
    ASSERT_EQ(log.resets.size(), 1u);
    EXPECT_TRUE(log.resets[0].windowed);
    EXPECT_EQ(log.resets[0].backBufferWidth, 1280);
    EXPECT_EQ(log.resets[0].backBufferHeight, 720);
    EXPECT_EQ(graphics->Width(), 1280);
    EXPECT_EQ(Target(0)->width, 1280) << "the render targets follow the back buffer";
    EXPECT_EQ(Target(1)->height, 720);
    EXPECT_TRUE(graphics->texturesLoaded && graphics->batchReady && graphics->renderTargetsReady);

    ASSERT_TRUE(graphics->SetFullScreen(true, &window));
    // The size equals the back buffer's, so the count stays at 2: one reset for the resize and one
    // for full screen. This size must not replace the remembered 1280 x 720 either.
    Resize(1024, 768); // the window covers the display: nothing more to reset
    EXPECT_EQ(log.resets.size(), 2u);
    EXPECT_EQ(graphics->Width(), 1024);
    ASSERT_TRUE(graphics->SetFullScreen(false, &window));
    ASSERT_EQ(log.resets.size(), 3u);
    EXPECT_EQ(log.resets[2].backBufferWidth, 1280) << "back to the size the user gave the window";
    EXPECT_EQ(log.resets[2].backBufferHeight, 720);

    // Resizing goes on working after the return to a window, also to a size smaller than the
    // first.
    Resize(320, 200);
    ASSERT_EQ(log.resets.size(), 4u);
    EXPECT_EQ(graphics->Width(), 320);
    EXPECT_EQ(graphics->Height(), 200);
}

struct IgnoredSize {
    const char16_t* commandLine;
    int width, height;
    uintptr_t kind; // wParam of the message
    const char* why;
};

// GoogleTest prints the parameter with this, so the first row reads 1280x720_0.
void PrintTo(const IgnoredSize& c, std::ostream* out) { *out << c.width << "x" << c.height << "_" << c.kind; }

// Takes the parameter through the interface class because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class WindowResizeIgnored : public WindowResize, public ::testing::WithParamInterface<IgnoredSize> {};

TEST_P(WindowResizeIgnored, LeavesTheDeviceAlone)
{
    const IgnoredSize& c = GetParam();
    app->options = CommandLine::OptionsFrom(c.commandLine);
    Start();
    Resize(c.width, c.height, c.kind);
    EXPECT_TRUE(log.resets.empty()) << c.why;
    EXPECT_EQ(graphics->Width(), 800) << c.why;
    EXPECT_EQ(graphics->Height(), 500) << c.why;
}

// Each row has its own reason to be ignored. The last two differ in the message kind, so a zero
// size has to be refused even when the window does not report itself minimised.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowResizeIgnored,
    ::testing::Values(IgnoredSize{u"k.exe", 1280, 720, 0, "without /resizable the back buffer keeps its size"},
                      IgnoredSize{u"k.exe /resizable=1", 800, 500, 0, "the same size"},
                      IgnoredSize{u"k.exe /resizable=1", 0, 0, platform::SizeMinimized, "minimised"},
                      IgnoredSize{u"k.exe /resizable=1", 0, 0, 0, "an empty client area"}));

TEST_F(WindowResize, ManySizesBeforeAFrameResetOnceToTheLast)
{
    app->options = CommandLine::OptionsFrom(u"k.exe /resizable=1");
    Start();
    intptr_t result = 0;
    // Sends widths 700, 800, 900 and 1000 with no frame between them, as dragging a border does;
    // the last one counts.
    for (int w = 700; w <= 1000; w += 100)
        app->OnWindowMessage(platform::msg::Size, 0, SizeParam(w, 600), &result);
    // Carries size 0 x 0 and must not wipe out the 1000 x 600 still waiting.
    app->OnWindowMessage(platform::msg::Size, platform::SizeMinimized, 0, &result); // and minimised meanwhile
    window.width = 1000;
    window.height = 600;
    app->FollowWindowSize();
    // The first call used up the waiting size, so this one must find nothing to do.
    app->FollowWindowSize();
    ASSERT_EQ(log.resets.size(), 1u);
    EXPECT_EQ(log.resets[0].backBufferWidth, 1000);
    EXPECT_EQ(log.resets[0].backBufferHeight, 600);
}

TEST_F(WindowResize, TheToolkitRootFollowsAChangeOfOneSideOnly)
{
    app->options = CommandLine::OptionsFrom(u"k.exe /resizable=1");
    Start();
    UserInterface root;
    app->userInterface = &root;
    app->ConnectSubsystems();
    // The root keeps following the size after this, so the link must come from ConnectSubsystems
    // and not from this pointer.
    app->userInterface = nullptr;
    root.Update();
    ASSERT_EQ(root.GetSize(), Point(800, 500));
    Resize(1000, 500);
    root.Update();
    EXPECT_EQ(root.GetSize(), Point(1000, 500));
    // Only the height changes here and only the width above, so comparing just one side would miss
    // one of the two.
    Resize(1000, 300);
    root.Update();
    EXPECT_EQ(root.GetSize(), Point(1000, 300));
}

} // namespace
