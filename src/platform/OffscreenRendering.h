#pragma once
#include "platform/RenderDevice.h"

#include <cstdint>

// Drawing without a display: golden test frames and offline rendering.
namespace platform {

// Devices whose surfaces can be read back to the CPU also implement this.
class PixelReadback {
public:
    // Copies the back buffer (target null) or a render target as A8R8G8B8
    // words, top row first, width words per row. The back buffer has no alpha
    // channel and reads as opaque.
    virtual bool ReadPixels(DeviceTexture* target, uint32_t* pixels) = 0;

protected:
    ~PixelReadback() = default;
};

// Devices that apply the gamma ramp themselves when presenting (OpenGL and the
// software device) can show the frame as the display gets it.
class PresentedFrameReadback {
public:
    // The last presented frame through the gamma ramp, like ReadPixels of the
    // back buffer; black before the first Present.
    virtual bool ReadPresentedPixels(uint32_t* pixels) = 0;

protected:
    ~PresentedFrameReadback() = default;
};

class ParallelRunner;

// The portable rasterizer as a render system; its devices ignore the window
// and draw into memory. width and height are the reported display mode. With
// a runner (kept by the caller) its devices draw on the runner's threads.
RenderSystem* CreateSoftwareRenderSystem(int width, int height);
RenderSystem* CreateSoftwareRenderSystem(int width, int height, ParallelRunner* runner);

} // namespace platform
