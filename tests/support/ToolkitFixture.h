#pragma once
// A widget tree on the application singleton: a Graphics object with the
// built-in presets and an 800 x 500 back buffer, a fresh root, and a main
// window that counts mouse captures.
#include "app/Application.h"
#include "graphics/Graphics.h"
#include "platform/Window.h"
#include "ui/UserInterface.h"

#include <gtest/gtest.h>

class CaptureCountingWindow : public platform::Window {
public:
    bool Show() override { return true; }
    bool IsVisible() const override { return true; }
    void ClientSize(int* width, int* height) const override { *width = 800, *height = 500; }
    uint32_t Style() const override { return 0; }
    platform::ClientPoint CursorPosition(bool* inside) const override
    {
        *inside = true;
        return {0, 0};
    }
    void SetCapture() override { ++captures; }
    void ReleaseCapture() override { ++releases; }
    void BeginDrag(intptr_t) override {}
    void* NativeHandle() const override { return nullptr; }

    int captures = 0;
    int releases = 0;
};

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
        root->Update(); // the root takes the back-buffer size
    }
    void TearDown() override
    {
        delete root;
        delete graphics;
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
    UserInterface* root = nullptr;
    CaptureCountingWindow mainWindow;
};
