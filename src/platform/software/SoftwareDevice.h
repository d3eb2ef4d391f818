#pragma once
#include "platform/OffscreenRendering.h"
#include "platform/RenderDevice.h"
#include "platform/software/DeferredDraws.h"
#include "platform/software/PixelBuffer.h"
#include "platform/software/Rasterizer.h"

#include <vector>

namespace platform {

// A render device that rasterizes into memory, bit for bit the same on every
// run. Presenting puts the back buffer through the gamma ramp into a frame
// that is read back instead of shown.
class SoftwareDevice : public RenderDevice, public PixelReadback, public PresentedFrameReadback {
public:
    // With a runner, drawing waits until its pixels are needed and then runs
    // in bands of rows on the runner's threads, with the same result.
    explicit SoftwareDevice(const PresentParameters& parameters, ParallelRunner* runner = nullptr);
    ~SoftwareDevice() override;
    SoftwareDevice(const SoftwareDevice&) = delete;
    SoftwareDevice& operator=(const SoftwareDevice&) = delete;

    DeviceResult TestCooperativeLevel() override;
    DeviceResult Reset(const PresentParameters& parameters) override;

    DeviceTexture* CreateTexture(int width, int height, int levels, TextureUsage usage, TexturePool pool) override;
    void ReleaseTexture(DeviceTexture* texture) override;
    void GetTextureSize(DeviceTexture* texture, int* width, int* height) override;
    bool LockTexture(DeviceTexture* texture, LockedRect* locked) override;
    void UnlockTexture(DeviceTexture* texture) override;
    bool ColorFill(DeviceTexture* target, uint32_t color) override;

    bool SetRenderTarget(DeviceTexture* target) override;
    bool CopyRenderTarget(DeviceTexture* source) override;
    bool Clear(uint32_t color) override;
    bool BeginScene() override { return scene.Begin(); }
    bool EndScene() override { return scene.End(); }
    bool Present() override;

    void SetDeviceStates(bool dither) override;
    void SetBatchStates() override;
    void SetAlphaBlendEnable(bool enabled) override;
    void SetBlendMode(BlendMode mode) override;
    void SetTexture(DeviceTexture* texture) override;

    bool CreateVertexBuffer(uint32_t bytes) override;
    void ReleaseVertexBuffer() override;
    Vertex* LockVertexBuffer() override;
    void UnlockVertexBuffer() override;
    void DrawTriangleList(uint32_t firstVertex, uint32_t triangleCount) override;

    void SetGammaRamp(const uint16_t ramp[256], bool fullscreenDeviceRamp) override;

    bool ReadPixels(DeviceTexture* target, uint32_t* pixels) override;
    bool ReadPresentedPixels(uint32_t* pixels) override;

    // Largest texture side accepted, as a Direct3D 9 device reports it.
    static constexpr int MaxTextureSize = 8192;

private:
    struct Texture;
    static Texture* FromHandle(DeviceTexture* texture);
    void Settle();

    PixelBuffer backBuffer;
    PixelBuffer presented;
    uint8_t ramp[256];
    bool identityRamp = true; // presenting then only copies
    PixelBuffer* renderTarget = &backBuffer;
    Texture* boundTexture = nullptr;
    RasterStates states;
    VertexStore vertexBuffer;
    SceneBracket scene;
    int liveTextures = 0;
    DeferredDraws* deferred = nullptr;
};

} // namespace platform
