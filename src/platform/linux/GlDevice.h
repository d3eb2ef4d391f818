#pragma once
#include "platform/OffscreenRendering.h"
#include "platform/RenderDevice.h"
#include "platform/linux/GlContext.h"

#include <epoxy/gl.h>

#include <vector>

namespace platform {

// The render device on OpenGL 3.3 core. Every frame is drawn into a back-buffer
// framebuffer laid out top row first like a Direct3D surface; presenting runs
// it through the gamma ramp and blits it to the window upside down.
class GlDevice : public RenderDevice, public PixelReadback, public PresentedFrameReadback {
public:
    // Takes ownership of the context.
    explicit GlDevice(GlContext* context);
    ~GlDevice() override;
    bool Initialize(const PresentParameters& parameters);

    DeviceResult TestCooperativeLevel() override;
    DeviceResult Reset(const PresentParameters& parameters) override;

    DeviceTexture* CreateTexture(int width, int height, int levels, TextureUsage usage, TexturePool pool) override;
    void ReleaseTexture(DeviceTexture* texture) override;
    void GetTextureSize(DeviceTexture* texture, int* width, int* height) override;
    bool LockTexture(DeviceTexture* texture, LockedRect* locked) override;
    void UnlockTexture(DeviceTexture* texture) override;
    bool ColorFill(DeviceTexture* target, uint32_t color) override;

    bool SetRenderTarget(DeviceTexture* target) override;
    bool Clear(uint32_t color) override;
    bool BeginScene() override;
    bool EndScene() override;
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

    static constexpr int MaxTextureSize = 8192;

private:
    struct Surface {
        GLuint texture = 0;
        GLuint framebuffer = 0;
        int width = 0, height = 0;
    };
    struct Texture;
    static Texture* FromHandle(DeviceTexture* texture);
    static bool CreateSurface(int width, int height, bool withFramebuffer, Surface* surface);
    static void DestroySurface(Surface* surface);
    bool CreateFrameSurfaces(const PresentParameters& parameters);
    void BindTarget(const Surface& surface);
    void ReadSurface(const Surface& surface, bool opaque, uint32_t* pixels);

    GlContext* context;
    Surface backBuffer;
    Surface presented;
    const Surface* currentTarget = nullptr;
    GLuint batchProgram = 0, presentProgram = 0;
    GLint targetSizeUniform = -1;
    GLuint batchArray = 0, emptyArray = 0, vertexObject = 0;
    GLuint whiteTexture = 0, rampTexture = 0;
    GLuint boundTexture = 0; // the texture stage 0 samples
    std::vector<Vertex> vertices;
    bool vertexBufferLocked = false;
    bool inScene = false;
    int liveTextures = 0;
};

} // namespace platform
