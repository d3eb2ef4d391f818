// The program's graphics on a real Direct3D 9 device: start-up, two frames of
// a view that draws a red square, a device reset (Direct3D refuses it while
// any default-pool resource is still alive), and the render targets read back
// as the plain background afterwards, until the next frame draws the square
// again. Errors go to standard error with exit status 1.
#include "app/Application.h"
#include "common/LastError.h"
#include "graphics/Graphics.h"
#include "transitions/TransitionList.h"
#include "visualizations/VisualizationList.h"
#include "platform/OffscreenRendering.h"
#include "platform/Window.h"
#include "support/ProbeWindow.h"
#include "visualizations/Visualization.h"

#include <cstdio>
#include <vector>

namespace {

class SquareView : public Visualization {
public:
    bool Render(const FrameContext& frame) override
    {
        frame.graphics->FillRect(Rect(300, 200, 340, 240), Color(1, 1, 0, 0));
        return true;
    }
};

int Fail(const char* what)
{
    std::fprintf(stderr, "%s: ", what);
    probe::ReportError(LastError().Text());
    return 1;
}

// The pixel at (320, 220) of a render target.
bool TargetPixel(Graphics* graphics, int index, uint32_t* pixel)
{
    auto* readback = dynamic_cast<platform::PixelReadback*>(graphics->device);
    std::vector<uint32_t> pixels(size_t(graphics->Width() * graphics->Height()));
    if (!readback || !readback->ReadPixels(graphics->renderTargets[index].texture, pixels.data()))
        return false;
    *pixel = pixels[size_t(220 * graphics->Width() + 320)] & 0xFFFFFFu;
    return true;
}

int Run(Graphics* graphics)
{
    Application* app = Application::Instance();
    if (!graphics->Initialize(app->window, app->options) || !graphics->LoadFonts() ||
        !graphics->CreateRenderTargets() || !graphics->LoadTextures() || !graphics->CreateBatchResources())
        return Fail("start-up");
    app->visualizationList->AddVisualization(new SquareView());
    RegisterTransitions(app->transitionList);
    const uint32_t background = Graphics::ColorToD3D(graphics->activeColors.background) & 0xFFFFFFu;
    const uint32_t red = 0xFF0000u;

    uint32_t pixel = 0;
    // The first frame leaves its picture in what becomes the old target.
    app->time.clock += 1;
    app->RenderFrame();
    const int target = 1 - app->transitionList->currentTarget;
    if (!TargetPixel(graphics, target, &pixel) || pixel != red)
        return Fail("the view's square is not in its target before the reset");

    if (!graphics->ResetDevice(graphics->presentParameters))
        return Fail("ResetDevice");
    if (!graphics->batchReady || !graphics->renderTargetsReady || !graphics->texturesLoaded ||
        !graphics->boldFont.atlas.texture)
        return Fail("resources missing after the reset");
    for (int i = 0; i < 2; ++i) {
        if (!TargetPixel(graphics, i, &pixel) || pixel != background) {
            std::fprintf(stderr, "target %d holds %06x after the reset, not the background %06x\n", i, unsigned(pixel),
                         unsigned(background));
            return 1;
        }
    }
    // Early in the transition: the view draws into its target again.
    app->time.clock += 0.05;
    app->RenderFrame();
    if (!TargetPixel(graphics, app->transitionList->currentTarget, &pixel) || pixel != red)
        return Fail("the view's square is not drawn after the reset");
    std::printf("reset ok\n");
    return 0;
}

} // namespace

int wmain()
{
    Application* app = Application::Instance();
    probe::IgnoreMessages handler;
    app->window = platform::CreateMainWindow(800, 500, platform::WindowStyle::Framed, false, &handler,
                                             probe::ReportError);
    if (!app->window)
        return Fail("no window");
    app->time.clock = 1000;
    app->graphics = new Graphics();
    app->CreateDrawnSubsystems();
    int status = Run(app->graphics);
    delete app->graphics;
    app->graphics = nullptr;
    platform::DestroyMainWindow(app->window);
    app->window = nullptr;
    return status;
}
