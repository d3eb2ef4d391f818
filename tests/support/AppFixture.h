#pragma once
// The application object with a fresh Graphics and AudioSystem (no device, no
// window) and a temporary folder for its files. Messages are read back from
// the on-screen list.
#include "app/Application.h"
#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "overlay/Overlay.h"
#include "presets/PresetList.h"
#include "support/DrawnParts.h"
#include "support/TempFolder.h"
#include "transitions/TransitionList.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A view that only has a name, for code that selects views by name.
class NamedView : public Visualization {
public:
    explicit NamedView(const char16_t* text) { SetName(text); }
    bool Render(const FrameContext&) override { return true; }
};

class AppFixture : public testing::Test {
protected:
    void SetUp() override
    {
        app = Application::Instance();
        app->time.clock = 1000.0;
        app->exeDirectory = Wide(folder.path + "/").c_str();
        Attach();
    }

    // The subsystems wired to the application as start-up wires them.
    void Attach()
    {
        app->graphics = graphics = new Graphics();
        app->audio = audio = new AudioSystem();
        app->CreateDrawnSubsystems();
        app->ConnectSubsystems();
        overlay = app->overlay;
        presets = app->presetList;
        views = app->visualizationList;
        transitions = app->transitionList;
    }

    void TearDown() override
    {
        delete app->graphics;
        delete app->audio;
        app->DeleteDrawnSubsystems();
        app->graphics = nullptr;
        app->audio = nullptr;
        app->exeDirectory = u"";
    }

    // A new Graphics and AudioSystem with every built-in setting, as after start-up.
    void Restart()
    {
        TearDown();
        Attach();
    }

    std::vector<std::u16string> Messages() const { return MessageTexts(*overlay); }
    std::vector<std::u16string> MessagesSince(std::size_t first) const { return MessageTexts(*overlay, first); }

    static std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

    TempFolder folder;
    Application* app = nullptr;
    Graphics* graphics = nullptr;
    AudioSystem* audio = nullptr;
    Overlay* overlay = nullptr;
    PresetList* presets = nullptr;
    VisualizationList* views = nullptr;
    TransitionList* transitions = nullptr;
};
