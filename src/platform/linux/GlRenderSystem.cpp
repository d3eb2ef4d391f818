#include "platform/Window.h"
#include "platform/linux/GlDevice.h"
#include "platform/linux/GlHeadless.h"

#include <SDL.h>

namespace platform {

namespace {

// OpenGL 3.3 in Direct3D's terms. The core profile guarantees bilinear
// filtering, textures of any shape, RGBA8 textures and render targets, the
// scissor test and 4-sample framebuffers (offered as the one quality level of
// non-maskable multisampling); vertices run through shaders on the device;
// swap interval 0 presents immediately; the ramp is our own lookup, so it
// works full screen as well.
void FillCaps(DeviceCaps* caps)
{
    *caps = DeviceCaps();
    caps->halDevice = true;
    caps->linearMagFilter = true;
    caps->linearMinFilter = true;
    caps->squareOnlyTextures = false;
    caps->scissorTest = true;
    caps->hardwareTransformAndLighting = true;
    caps->immediatePresentation = true;
    caps->fullscreenGamma = true;
}

RenderDevice* MakeDevice(GlContext* context, const PresentParameters& parameters)
{
    if (!context)
        return nullptr;
    GlDevice* device = new GlDevice(context);
    if (!device->Initialize(parameters)) {
        delete device;
        return nullptr;
    }
    return device;
}

class GlRenderSystem : public RenderSystem {
public:
    bool GetDeviceCaps(DeviceCaps* caps) override
    {
        FillCaps(caps);
        return true;
    }
    bool GetAdapterIdentifier() override { return SDL_GetCurrentVideoDriver() != nullptr; }
    bool CheckTextureFormat(bool) override { return true; }
    bool CheckMultiSample(bool, uint32_t* qualityLevels) override
    {
        *qualityLevels = 1;
        return true;
    }
    bool GetDisplayMode(DisplayMode* mode) override
    {
        SDL_DisplayMode current;
        if (SDL_GetCurrentDisplayMode(0, &current) != 0)
            return false;
        mode->width = current.w;
        mode->height = current.h;
        mode->refreshRate = current.refresh_rate;
        return true;
    }
    RenderDevice* CreateDevice(Window* window, bool, bool, const PresentParameters& parameters) override
    {
        if (!window)
            return nullptr;
        // Full screen: the window covers the display at the display's own mode.
        if (!parameters.windowed &&
            !window->SetFullScreen(true, parameters.backBufferWidth, parameters.backBufferHeight))
            return nullptr;
        return MakeDevice(CreateSdlGlContext(window->NativeHandle()), parameters);
    }
};

class HeadlessRenderSystem : public RenderSystem {
public:
    HeadlessRenderSystem(int width, int height) : width(width), height(height) {}
    bool GetDeviceCaps(DeviceCaps* caps) override
    {
        FillCaps(caps);
        return true;
    }
    bool GetAdapterIdentifier() override { return true; }
    bool CheckTextureFormat(bool) override { return true; }
    bool CheckMultiSample(bool, uint32_t* qualityLevels) override
    {
        *qualityLevels = 1;
        return true;
    }
    bool GetDisplayMode(DisplayMode* mode) override
    {
        mode->width = width;
        mode->height = height;
        return true;
    }
    RenderDevice* CreateDevice(Window*, bool, bool, const PresentParameters& parameters) override
    {
        const long pixels = long(parameters.backBufferWidth) * long(parameters.backBufferHeight);
        return MakeDevice(CreateSurfacelessGlContext(pixels), parameters);
    }

private:
    int width, height;
};

} // namespace

RenderSystem* CreateRenderSystem() { return new GlRenderSystem; }

RenderSystem* CreateHeadlessRenderSystem(int width, int height) { return new HeadlessRenderSystem(width, height); }

} // namespace platform
