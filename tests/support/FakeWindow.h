/*
 * Answers window queries from plain public fields that a test can set beforehand, and records the
 * requests made of it in other fields for the test to read back.
 */
#pragma once
#include "platform/Window.h"

#include <cstdint>
#include <vector>

// A main window that is only its size, style and visibility.
class FakeWindow : public platform::Window {
public:
    bool Show() override
    {
        ++shows;
        visible = true;
        return true;
    }
    bool IsVisible() const override { return visible; }
    void ClientSize(int* w, int* h) const override
    {
        *w = width;
        *h = height;
    }
    platform::WindowStyle Style() const override { return style; }
    // The pointer always counts as outside the client area, so the 0, 0 is only a filler.
    platform::ClientPoint CursorPosition(bool* inside) const override
    {
        *inside = false;
        return platform::ClientPoint{0, 0};
    }
    void SetCapture() override {}
    void ReleaseCapture() override {}
    void BeginDrag(intptr_t) override {}
    bool SetFullScreen(bool on, int w, int h) override
    {
        // Listed before the outcome is decided, so a refused request shows up too. Size and style
        // stay as they were: after a request for 1024 x 768, ClientSize still reports 800 x 500 by
        // default.
        fullScreenRequests.push_back({on, w, h});
        return !failFullScreen;
    }
    void AllowResizing(int w, int h) override
    {
        resizable = true;
        minimumWidth = w;
        minimumHeight = h;
    }
    void* NativeHandle() const override { return nullptr; }

    struct FullScreenRequest {
        bool on;
        int width, height;
        bool operator==(const FullScreenRequest& o) const
        {
            return on == o.on && width == o.width && height == o.height;
        }
    };
    std::vector<FullScreenRequest> fullScreenRequests;
    bool failFullScreen = false;
    int width = 800, height = 500;
    platform::WindowStyle style = platform::WindowStyle::Framed;
    bool visible = false;
    // Counts every Show call, including those made while already visible.
    int shows = 0;
    bool resizable = false;
    int minimumWidth = 0, minimumHeight = 0;
};
