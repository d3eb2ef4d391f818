#include "platform/OffscreenRendering.h"
#include "platform/software/SoftwareDevice.h"

namespace platform {

namespace {

// Reports what the rasterizer does in Direct3D's terms: it filters bilinearly,
// takes any texture shape and presents at once; it has no hardware transform,
// no multisampling and no gamma ramp. The device interface has no scissor
// state at all, so that requirement is met trivially.
class SoftwareRenderSystem : public RenderSystem {
public:
    SoftwareRenderSystem(int width, int height, ParallelRunner* runner) : width(width), height(height), runner(runner)
    {
    }

    bool GetDeviceCaps(DeviceCaps* caps) override
    {
        *caps = DeviceCaps();
        caps->halDevice = true;
        caps->linearMagFilter = true;
        caps->linearMinFilter = true;
        caps->squareOnlyTextures = false;
        caps->scissorTest = true;
        caps->immediatePresentation = true;
        return true;
    }
    bool GetAdapterIdentifier() override { return true; }
    bool CheckTextureFormat(bool) override { return true; }
    bool CheckMultiSample(bool, uint32_t*) override { return false; }
    bool GetDisplayMode(DisplayMode* mode) override
    {
        mode->width = width;
        mode->height = height;
        return true;
    }
    RenderDevice* CreateDevice(Window*, bool, bool, const PresentParameters& parameters) override
    {
        if (parameters.backBufferWidth <= 0 || parameters.backBufferHeight <= 0 ||
            parameters.backBufferWidth > SoftwareDevice::MaxTextureSize ||
            parameters.backBufferHeight > SoftwareDevice::MaxTextureSize)
            return nullptr;
        return new SoftwareDevice(parameters, runner);
    }

private:
    int width, height;
    ParallelRunner* runner;
};

} // namespace

RenderSystem* CreateSoftwareRenderSystem(int width, int height)
{
    return CreateSoftwareRenderSystem(width, height, nullptr);
}

RenderSystem* CreateSoftwareRenderSystem(int width, int height, ParallelRunner* runner)
{
    return new SoftwareRenderSystem(width, height, runner);
}

} // namespace platform
