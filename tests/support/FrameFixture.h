#pragma once
// The application's frame over the parts of GraphicsFixture: the application
// draws with them on its own clock and the fake window. Each test gets a new
// application.
#include "app/Application.h"
#include "support/GraphicsFixture.h"

class FrameFixture : public GraphicsFixture {
protected:
    void SetUp() override
    {
        app = Application::Instance();
        GraphicsFixture::SetUp();
        app->window = &window;
        app->graphics = graphics;
        app->overlay = overlay;
        app->presetList = presets;
        app->transitionList = transitions;
        app->visualizationList = views;
    }

    void TearDown() override
    {
        // The parts are the fixture's: the application lets go of them first.
        app->window = nullptr;
        app->graphics = nullptr;
        app->overlay = nullptr;
        app->presetList = nullptr;
        app->transitionList = nullptr;
        app->visualizationList = nullptr;
        GraphicsFixture::TearDown();
        Application::DeleteInstance();
    }

    AppClock* Clock() override { return &app->time; }

    Application* app = nullptr;
};
