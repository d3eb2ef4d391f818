/*
 * SetUp puts a new Graphics and the fake window into the shared Application instance, has it
 * create and connect its subsystems, and keeps pointers to them for the tests. The device is still
 * missing then: a test calls Attach when it needs one. TearDown takes everything out again,
 * because the instance lives on into the next test.
 */
#pragma once
// The application with a fresh Graphics on a recording device, a fake window
// and a clock at 1000 s. The device-loss waits are counted, not slept.
#include "app/Application.h"
#include "common/LastError.h"
#include "graphics/Graphics.h"
#include "overlay/Overlay.h"
#include "presets/PresetList.h"
#include "support/FakeWindow.h"
#include "transitions/TransitionList.h"
#include "visualizations/VisualizationList.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <vector>

class GraphicsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        app = Application::Instance();
        app->time.clock = 1000.0;
        app->window = &window;
        app->graphics = graphics = new Graphics();
        app->CreateDrawnSubsystems();
        app->ConnectSubsystems();
        overlay = app->overlay;
        presets = app->presetList;
        views = app->visualizationList;
        transitions = app->transitionList;
        graphics->sleep = CountSleep;
        // The list is static and outlives the fixture, so waits of an earlier test are dropped
        // here.
        sleeps().clear();
    }

    void TearDown() override
    {
        // Deleting the device still writes to log, which as a member outlives TearDown.
        delete app->graphics;
        app->graphics = nullptr;
        app->DeleteDrawnSubsystems();
        app->window = nullptr;
        ClearLastError();
        app->options = ProgramOptions();
    }

    // A device as after start-up, with batch resources.
    void Attach(int width = 800, int height = 500) { AttachRecordingDevice(graphics, &log, width, height); }

    static std::vector<unsigned>& sleeps()
    {
        static std::vector<unsigned> list;
        return list;
    }
    static void CountSleep(unsigned ms) { sleeps().push_back(ms); }

    // The leading :: reaches the global function; without it the name would find this member.
    std::u16string LastError() const { return ::LastError().Text(); }

    DeviceLog log;
    FakeWindow window;
    Application* app = nullptr;
    Graphics* graphics = nullptr;
    Overlay* overlay = nullptr;
    PresetList* presets = nullptr;
    VisualizationList* views = nullptr;
    TransitionList* transitions = nullptr;
};
