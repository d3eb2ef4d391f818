#pragma once
// A fresh Graphics and the parts drawn with it (support/DrawnParts.h) on a
// clock at 1000 s, a fake window and a recording device to attach. The
// device-loss waits are counted, not slept.
#include "common/LastError.h"
#include "support/DrawnParts.h"
#include "support/FakeWindow.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class GraphicsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        parts = std::make_unique<DrawnParts>(1000.0, Clock());
        time = parts->time;
        graphics = parts->graphics;
        overlay = parts->overlay;
        presets = parts->presets;
        views = parts->views;
        transitions = parts->transitions;
        graphics->sleep = CountSleep;
        sleeps().clear();
    }

    void TearDown() override
    {
        parts.reset();
        ClearLastError();
    }

    // The clock the parts run on; null for their own.
    virtual AppClock* Clock() { return nullptr; }

    // A device as after start-up, with batch resources.
    void Attach(int width = 800, int height = 500) { AttachRecordingDevice(graphics, &log, width, height); }

    static std::vector<unsigned>& sleeps()
    {
        static std::vector<unsigned> list;
        return list;
    }
    static void CountSleep(unsigned ms) { sleeps().push_back(ms); }

    FrameContext Frame() const { return parts->Frame(); }
    std::u16string LastError() const { return ::LastError().Text(); }
    std::vector<std::u16string> Messages() const { return MessageTexts(*overlay); }
    std::vector<std::u16string> MessagesSince(std::size_t first) const { return MessageTexts(*overlay, first); }

    DeviceLog log;
    FakeWindow window;
    std::unique_ptr<DrawnParts> parts;
    AppClock* time = nullptr;
    Graphics* graphics = nullptr;
    Overlay* overlay = nullptr;
    PresetList* presets = nullptr;
    VisualizationList* views = nullptr;
    TransitionList* transitions = nullptr;
};
