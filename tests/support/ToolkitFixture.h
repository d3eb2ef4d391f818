#pragma once
// A widget tree on the application singleton: a Graphics object with the
// built-in presets and an 800 x 500 back buffer, a fresh root, and a main
// window that counts mouse captures.
#include "app/Application.h"
#include "graphics/Graphics.h"
#include "support/CaptureCountingWindow.h"
#include "overlay/Overlay.h"
#include "presets/PresetList.h"
#include "transitions/TransitionList.h"
#include "visualizations/VisualizationList.h"
#include "ui/UserInterface.h"

#include <gtest/gtest.h>

class ToolkitFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = Application::Instance();
        app->graphics = graphics = new Graphics();
        graphics->presentParameters.backBufferWidth = 800;
        graphics->presentParameters.backBufferHeight = 500;
        app->userInterface = root = new UserInterface();
        app->window = &mainWindow;
        app->CreateDrawnSubsystems();
        app->ConnectSubsystems();
        overlay = app->overlay;
        presets = app->presetList;
        views = app->visualizationList;
        transitions = app->transitionList;

        root->Update(); // the root takes the back-buffer size
    }
    void TearDown() override
    {
        delete root;
        delete graphics;
        app->DeleteDrawnSubsystems();
        app->userInterface = nullptr;
        app->graphics = nullptr;
        app->window = nullptr;
    }

    // Sends an event into the tree as the main window does.
    bool Send(uint32_t code, Point point) { return root->HandleEvent(code, intptr_t(&point), 0); }
    bool Key(uint32_t code, uint32_t key) { return root->HandleEvent(code, intptr_t(key), 0); }
    bool Click(Point point) { return Send(ev::LeftDown, point) | Send(ev::LeftUp, point); }

    Application* app = nullptr;
    Graphics* graphics = nullptr;
    Overlay* overlay = nullptr;
    PresetList* presets = nullptr;
    VisualizationList* views = nullptr;
    TransitionList* transitions = nullptr;
    UserInterface* root = nullptr;
    CaptureCountingWindow mainWindow;
};
