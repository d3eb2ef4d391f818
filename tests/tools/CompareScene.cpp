// Compares a frame of the devices' feature scene read back elsewhere (the
// Windows program under Wine, an SDL window) with the software rasterizer's.
// Exit status 0 when they agree within rounding; the worst pixel is printed.
#include "platform/OffscreenRendering.h"
#include "support/DeviceScenes.h"
#include "support/PixelFile.h"
#include "support/PictureAgreement.h"

#include <cstdio>
#include <memory>

// Exit status 1 means the frame differs, in size or in pixels; 2 means no comparison took place,
// because of the arguments, an unreadable frame or a failed software device.
int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: compare_scene FRAME.ppm [SOFTWARE-OUT.ppm]\n");
        return 2;
    }
    std::vector<uint32_t> other;
    int width = 0, height = 0;
    if (!ReadPixelFile(argv[1], &other, &width, &height)) {
        std::fprintf(stderr, "%s: not a P6 frame\n", argv[1]);
        return 2;
    }
    // The size has to match before anything is drawn: the device's back buffer and the own vector
    // both take their size from the frame that was read.
    if (width != scenes::SceneWidth || height != scenes::SceneHeight) {
        std::fprintf(stderr, "%s: %dx%d, the scene is %dx%d\n", argv[1], width, height, scenes::SceneWidth,
                     scenes::SceneHeight);
        return 1;
    }
    std::unique_ptr<platform::RenderSystem> system(platform::CreateSoftwareRenderSystem(width, height));
    platform::PresentParameters parameters;
    parameters.backBufferWidth = width;
    parameters.backBufferHeight = height;
    std::unique_ptr<platform::RenderDevice> device(system->CreateDevice(nullptr, false, false, parameters));
    // The cast of a null device gives null, so the !readback test below also catches a failed
    // CreateDevice before device is dereferenced.
    auto* readback = dynamic_cast<platform::PixelReadback*>(device.get());
    std::vector<uint32_t> own(other.size());
    if (!readback || !device->CreateVertexBuffer(1 << 20) || !scenes::DrawFeatureScene(device.get()) ||
        !readback->ReadPixels(nullptr, own.data())) {
        std::fprintf(stderr, "the software device failed to draw the scene\n");
        return 2;
    }
    // Written ahead of the comparison, so the software picture is there to look at even when the
    // frames disagree.
    if (argc == 3)
        WritePixelFile(argv[2], own.data(), width, height);
    // The software picture goes first, as the reference.
    const PictureAgreement agreement = ComparePictures(own, other, width);
    std::printf("%s\n", agreement.Describe().c_str());
    return agreement.Holds() ? 0 : 1;
}
