#pragma once
// A widget tree over the parts of GraphicsFixture: a Graphics with the built-in
// presets and an 800 x 500 back buffer, a fresh root, and a main window that
// counts mouse captures. No application: the root is given what it draws with.
#include "support/CaptureCountingWindow.h"
#include "support/GraphicsFixture.h"
#include "ui/UserInterface.h"

class ToolkitFixture : public GraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        graphics->presentParameters.backBufferWidth = 800;
        graphics->presentParameters.backBufferHeight = 500;
        root = new UserInterface();
        root->graphics = graphics;
        root->mainWindow = &mainWindow;
        root->Update(); // the root takes the back-buffer size
    }
    void TearDown() override
    {
        delete root;
        GraphicsFixture::TearDown();
    }

    // Sends an event into the tree as the main window does.
    bool Send(uint32_t code, Point point) { return root->HandleEvent(code, intptr_t(&point), 0); }
    bool Key(uint32_t code, uint32_t key) { return root->HandleEvent(code, intptr_t(key), 0); }
    bool Click(Point point) { return Send(ev::LeftDown, point) | Send(ev::LeftUp, point); }

    UserInterface* root = nullptr;
    CaptureCountingWindow mainWindow;
};
