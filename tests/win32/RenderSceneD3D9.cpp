// Draws the devices' feature scene through Direct3D 9 in a hidden window,
// again after a device reset, and writes the read-back back buffer to the PPM
// file named on the command line, for the Linux side to compare with the
// software rasterizer. The capabilities the program checks go to standard
// output; errors go to standard error with exit status 1.
#include "platform/OffscreenRendering.h"
#include "platform/RenderDevice.h"
#include "platform/Window.h"
#include "support/DeviceScenes.h"
#include "support/PixelFile.h"
#include "support/ProbeWindow.h"

#include <cstdio>
#include <vector>

using probe::Fail;

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return Fail("usage: RenderSceneD3D9 OUTPUT.ppm");
    char path[260];
    std::snprintf(path, sizeof(path), "%ls", argv[1]);

    platform::Window* window = probe::CreateWindowOfSize(scenes::SceneWidth, scenes::SceneHeight);
    if (!window)
        return 1;
    platform::RenderSystem* system = platform::CreateRenderSystem();
    if (!system)
        return Fail("Direct3DCreate9 failed");
    platform::DeviceCaps caps;
    if (!system->GetDeviceCaps(&caps) || !system->GetAdapterIdentifier())
        return Fail("GetDeviceCaps or GetAdapterIdentifier failed");
    uint32_t qualityLevels = 0;
    const bool multisample = system->CheckMultiSample(true, &qualityLevels);
    platform::DisplayMode mode;
    // What the program's capability checks read, for the end-to-end test.
    std::printf("hal %d linear %d %d squareonly %d scissor %d textures %d targets %d multisample %d %u "
                "display %d\n",
                caps.halDevice, caps.linearMagFilter, caps.linearMinFilter, caps.squareOnlyTextures, caps.scissorTest,
                system->CheckTextureFormat(false), system->CheckTextureFormat(true), multisample,
                unsigned(qualityLevels), system->GetDisplayMode(&mode) && mode.width > 0 && mode.height > 0);
    const int width = scenes::SceneWidth, height = scenes::SceneHeight;
    platform::PresentParameters parameters;
    parameters.backBufferWidth = width;
    parameters.backBufferHeight = height;
    parameters.immediatePresentation = caps.immediatePresentation;
    platform::RenderDevice* device = system->CreateDevice(window, caps.pureDevice, caps.hardwareTransformAndLighting,
                                                          parameters);
    if (!device)
        return Fail("CreateDevice failed");
    device->SetDeviceStates(caps.dither);
    if (!device->CreateVertexBuffer(1 << 20) || !scenes::DrawFeatureScene(device))
        return Fail("drawing the scene failed");

    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    auto* readback = dynamic_cast<platform::PixelReadback*>(device);
    if (!readback || !readback->ReadPixels(nullptr, pixels.data()))
        return Fail("GetRenderTargetData failed");
    device->Present();

    // Everything in the default pool released, the device reset, the scene
    // drawn again: the same frame.
    device->ReleaseVertexBuffer();
    if (device->Reset(parameters) != platform::DeviceResult::Ok ||
        device->TestCooperativeLevel() != platform::DeviceResult::Ok)
        return Fail("Reset failed");
    device->SetDeviceStates(caps.dither);
    std::vector<uint32_t> again(pixels.size());
    if (!device->CreateVertexBuffer(1 << 20) || !scenes::DrawFeatureScene(device) ||
        !readback->ReadPixels(nullptr, again.data()))
        return Fail("drawing the scene after the reset failed");
    if (again != pixels)
        return Fail("the frame after the reset differs");
    if (!WritePixelFile(path, pixels.data(), width, height))
        return Fail("cannot write the output file");
    device->ReleaseVertexBuffer();
    delete device;
    delete system;
    platform::DestroyMainWindow(window);
    return 0;
}
