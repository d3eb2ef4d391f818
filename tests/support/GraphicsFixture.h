#pragma once
// The application with a fresh Graphics on a recording device, a fake window
// and a clock at 1000 s. The device-loss waits are counted, not slept.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "graphics/Graphics.h"
#include "platform/Window.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <vector>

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
    uint32_t Style() const override { return style; }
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
        fullScreenRequests.push_back({on, w, h});
        return !failFullScreen;
    }
    void* NativeHandle() const override { return nullptr; }

    struct FullScreenRequest {
        bool on;
        int width, height;
        bool operator==(const FullScreenRequest& o) const { return on == o.on && width == o.width && height == o.height; }
    };
    std::vector<FullScreenRequest> fullScreenRequests;
    bool failFullScreen = false;
    int width = 800, height = 500;
    uint32_t style = platform::StyleFramed;
    bool visible = false;
    int shows = 0;
};

class GraphicsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        app = Application::Instance();
        app->clock = 1000.0;
        app->window = &window;
        app->graphics = graphics = new Graphics();
        graphics->sleep = CountSleep;
        sleeps().clear();
        CommandLine::Instance()->Parse(u"k.exe");
    }

    void TearDown() override
    {
        delete app->graphics;
        app->graphics = nullptr;
        app->window = nullptr;
        app->lastError = u"";
        CommandLine::Instance()->Parse(u"k.exe");
    }

    // A device as after start-up, with batch resources.
    void Attach(int width = 800, int height = 500) { AttachRecordingDevice(graphics, &log, width, height); }

    static std::vector<unsigned>& sleeps()
    {
        static std::vector<unsigned> list;
        return list;
    }
    static void CountSleep(unsigned ms) { sleeps().push_back(ms); }

    std::u16string LastError() const { return app->lastError.Text(); }

    DeviceLog log;
    FakeWindow window;
    Application* app = nullptr;
    Graphics* graphics = nullptr;
};
