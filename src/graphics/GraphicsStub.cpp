// Placeholder for the graphics work: enough for the shell to run.
#include "app/Application.h"
#include "graphics/Graphics.h"

Texture::~Texture() {}

Graphics::Graphics()
{
    showVisualizationName.on = showTimer.on = showFps.on = showPeaks.on = showOutput.on = showCursor.on = true;
    AddDefaultPreset();
}

Graphics::~Graphics()
{
    DeleteColorPresets();
}

bool Graphics::Initialize()
{
    int w = 0, h = 0;
    Application::Instance()->window->ClientSize(&w, &h);
    presentParameters.backBufferWidth = w;
    presentParameters.backBufferHeight = h;
    initialized = true;
    return true;
}

bool Graphics::LoadFonts() { return true; }
bool Graphics::CreateRenderTargets() { return true; }
bool Graphics::LoadTextures() { return true; }
bool Graphics::CreateBatchResources() { return true; }

void Graphics::RenderFrame()
{
    Application* app = Application::Instance();
    if (!app->IsMainWindowVisible())
        app->ShowMainWindow();
}

void Graphics::AddMessageArgs(const char16_t*, const FormatArg*, int) {}
void Graphics::ClearMessages() {}
void Graphics::SetShowOutput(bool on) { showOutput.on = on; }
