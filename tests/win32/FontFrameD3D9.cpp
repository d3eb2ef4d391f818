// Loads the three fonts from this program's own resources, draws the font
// scene through Direct3D 9 in a hidden window and writes the read-back back
// buffer to the PPM file named on the command line, for the Linux side to
// compare with the reference picture. Errors go to standard error, status 1.
#include "common/LastError.h"
#include "graphics/Graphics.h"
#include "platform/OffscreenRendering.h"
#include "platform/RenderDevice.h"
#include "platform/Window.h"
#include "support/FontScene.h"
#include "support/ProbeWindow.h"
#include "support/PixelFile.h"

#include <cstdio>
#include <vector>

using probe::Fail;

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return Fail("usage: FontFrameD3D9 OUTPUT.ppm");
    char path[260];
    std::snprintf(path, sizeof(path), "%ls", argv[1]);

    platform::Window* window = probe::CreateWindowOfSize(scenes::FontSceneWidth, scenes::FontSceneHeight);
    if (!window)
        return 1;
    Graphics* graphics = new Graphics();
    graphics->direct3D = platform::CreateRenderSystem();
    if (!graphics->direct3D)
        return Fail("Direct3DCreate9 failed");
    const int width = scenes::FontSceneWidth, height = scenes::FontSceneHeight;
    graphics->presentParameters.backBufferWidth = width;
    graphics->presentParameters.backBufferHeight = height;
    graphics->device = graphics->direct3D->CreateDevice(window, false, false, graphics->presentParameters);
    if (!graphics->device)
        return Fail("CreateDevice failed");
    graphics->device->SetDeviceStates(false);
    if (!graphics->CreateBatchResources())
        return Fail("the batch resources failed");
    if (!graphics->LoadFonts()) {
        probe::ReportError(LastError().Text());
        return 1;
    }
    scenes::DrawFontScene(*graphics);

    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    auto* readback = dynamic_cast<platform::PixelReadback*>(graphics->device);
    if (!readback || !readback->ReadPixels(nullptr, pixels.data()))
        return Fail("GetRenderTargetData failed");
    if (!WritePixelFile(path, pixels.data(), width, height))
        return Fail("cannot write the output file");
    delete graphics;
    platform::DestroyMainWindow(window);
    return 0;
}
