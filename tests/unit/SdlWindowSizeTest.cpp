// The SDL main window on the X server: its size limits with and without
// /resizable, and its size changes reaching the core as Size messages.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/Window.h"
#include "platform/linux/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// SDL's video start-up opens a D-Bus connection whose buffers libdbus frees
// only in dbus_shutdown, which SDL 2.26 never calls: not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

struct LimitCase {
    const char16_t* commandLine;
    int width, height;
    bool resizable;
    int minWidth, minHeight; // SDL's limits of a resizable window
};

void PrintTo(const LimitCase& c, std::ostream* out)
{
    *out << c.width << "x" << c.height << (c.resizable ? "_resizable" : "_fixed");
}

class SdlWindowLimits : public ::testing::TestWithParam<LimitCase> {
protected:
    void TearDown() override
    {
        platform::DestroyMainWindow(app->window);
        app->window = nullptr;
        app->options = ProgramOptions();
    }
    Application* app = Application::Instance();
};

TEST_P(SdlWindowLimits, FollowResizable)
{
    const LimitCase& c = GetParam();
    app->options = CommandLine::OptionsFrom(c.commandLine);
    ASSERT_TRUE(app->CreateMainWindow(c.width, c.height, platform::WindowStyle::Framed)) << "needs an X server";
    SDL_Window* window = static_cast<SDL_Window*>(app->window->NativeHandle());
    int w = 0, h = 0;
    app->window->ClientSize(&w, &h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE) != 0, c.resizable);
    if (c.resizable) {
        SDL_GetWindowMinimumSize(window, &w, &h);
        EXPECT_EQ(w, c.minWidth);
        EXPECT_EQ(h, c.minHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SdlWindowLimits,
                         ::testing::Values(LimitCase{u"k", 800, 500, false, 0, 0},
                                           LimitCase{u"k /resizable=1", 1280, 720, true, 320, 200},
                                           // A window opened smaller may stay that small.
                                           LimitCase{u"k /resizable=1", 200, 150, true, 200, 150},
                                           LimitCase{u"k /resizable=1", 640, 160, true, 320, 160}));

class RecordSizes : public platform::WindowHandler {
public:
    bool OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t*) override
    {
        if (message == platform::msg::Size)
            sizes.push_back({wParam, lParam});
        return false;
    }
    bool IsDragArea(int, int) const override { return false; }
    std::vector<std::pair<uintptr_t, intptr_t>> sizes;
};

TEST(SdlWindowSize, AChangedSizeIsASizeMessageWithWidthAndHeightInItsWords)
{
    RecordSizes handler;
    platform::Window* window = platform::CreateMainWindow(800, 500, platform::WindowStyle::Framed, false, &handler,
                                                          [](const char16_t*) {});
    ASSERT_NE(window, nullptr) << "needs an X server";
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 1000;
    e.window.data2 = 600;
    static_cast<platform::SdlWindow*>(window)->Dispatch(e);
    e.window.event = SDL_WINDOWEVENT_MOVED; // not a size
    static_cast<platform::SdlWindow*>(window)->Dispatch(e);
    platform::DestroyMainWindow(window);
    ASSERT_EQ(handler.sizes.size(), 1u);
    EXPECT_EQ(handler.sizes[0].first, 0u) << "restored, as WM_SIZE says";
    EXPECT_EQ(handler.sizes[0].second, intptr_t(1000 | (600 << 16)));
}

} // namespace
