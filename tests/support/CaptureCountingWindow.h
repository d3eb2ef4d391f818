#pragma once
// A main window for toolkit tests: no system window, an 800 x 500 client area,
// and counters of the mouse captures the toolkit asks for.
#include "platform/Window.h"

class CaptureCountingWindow : public platform::Window {
public:
    bool Show() override { return true; }
    bool IsVisible() const override { return true; }
    void ClientSize(int* width, int* height) const override { *width = 800, *height = 500; }
    platform::WindowStyle Style() const override { return platform::WindowStyle::Borderless; }
    platform::ClientPoint CursorPosition(bool* inside) const override
    {
        *inside = true;
        return {0, 0};
    }
    void SetCapture() override { ++captures; }
    void ReleaseCapture() override { ++releases; }
    void BeginDrag(intptr_t) override {}
    bool SetFullScreen(bool, int, int) override { return true; }
    void AllowResizing(int, int) override {}
    void* NativeHandle() const override { return nullptr; }

    int captures = 0;
    int releases = 0;
};
