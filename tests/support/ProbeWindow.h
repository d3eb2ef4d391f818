#pragma once
// The window of the test programs that draw a scene through a real device and
// read it back: its messages are ignored and failures go to standard error.
#include "platform/Window.h"

#include <cstdio>

namespace probe {

class IgnoreMessages : public platform::WindowHandler {
public:
    bool OnWindowMessage(uint32_t, uintptr_t, intptr_t, intptr_t*) override { return false; }
    bool IsDragArea(int, int) const override { return false; }
};

inline void ReportError(const char16_t* text)
{
    for (; *text; ++text)
        std::fputc(*text < 128 ? char(*text) : '?', stderr);
    std::fputc('\n', stderr);
}

inline int Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

// A hidden framed window with exactly this client size; null, with the reason
// on standard error, when there is none.
inline platform::Window* CreateWindowOfSize(int width, int height)
{
    static IgnoreMessages handler;
    platform::Window* window = platform::CreateMainWindow(width, height, platform::WindowStyle::Framed, false, &handler,
                                                          ReportError);
    if (!window) {
        Fail("no window");
        return nullptr;
    }
    int w = 0, h = 0;
    window->ClientSize(&w, &h);
    if (w != width || h != height) {
        Fail("the client area is not the scene's size");
        platform::DestroyMainWindow(window);
        return nullptr;
    }
    return window;
}

} // namespace probe
