// Placeholder for the graphics work: enough for the shell to run.
#include "app/Application.h"
#include "graphics/Graphics.h"

Texture::~Texture() {}

Graphics::Graphics()
{
    // The chained assignment switches on all six overlay items at once.
    showVisualizationName.on = showTimer.on = showFps.on = showPeaks.on = showOutput.on = showCursor.on = true;
    AddDefaultPreset();
}

Graphics::~Graphics()
{
    // The messages were made with new in AddMessageArgs and the list holds plain pointers, so each
    // one is deleted here.
    DeleteColorPresets();
    for (int i = 0; i < messages.Count(); ++i)
        delete messages.At<OutputMessage>(i);
}

// Takes the window's client size as the back buffer size and reports success without creating a
// device.
bool Graphics::Initialize()
{
    int w = 0, h = 0;
    Application::Instance()->window->ClientSize(&w, &h);
    presentParameters.backBufferWidth = w;
    presentParameters.backBufferHeight = h;
    initialized = true;
    return true;
}

// These steps report success without making anything, so a caller that checks them carries on.
bool Graphics::LoadFonts() { return true; }
bool Graphics::CreateRenderTargets() { return true; }
bool Graphics::LoadTextures() { return true; }
bool Graphics::CreateBatchResources() { return true; }

// Draws nothing; it only brings up the main window if that is not yet visible.
void Graphics::RenderFrame()
{
    Application* app = Application::Instance();
    if (!app->IsMainWindowVisible())
        app->ShowMainWindow();
}

// Keeps the texts, unbounded and undrawn, so that callers can be checked.
void Graphics::AddMessageArgs(const char16_t* format, const FormatArg* args, int count)
{
    // The buffer is static, so each call overwrites the text of the one before and two calls must
    // not overlap.
    static char16_t text[1024];
    FormatWide(text, 1024, format, args, std::size_t(count));
    OutputMessage* message = new OutputMessage();
    message->text = text;
    message->time = Application::Instance()->clock;
    messages.Add(message);
}
void Graphics::ClearMessages() {}
void Graphics::SetShowOutput(bool on) { showOutput.on = on; }
