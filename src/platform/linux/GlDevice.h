#pragma once
#include "platform/OffscreenRendering.h"
#include "platform/RenderDevice.h"
#include "platform/linux/GlContext.h"

#include <epoxy/gl.h>

#include <vector>

namespace platform {

// The render device on OpenGL 3.3 core. Every target is laid out top row first
// like a Direct3D surface. With a window, an identity ramp and no
// multisampling the back buffer is the window's own framebuffer, drawn with
// an upper-left clip origin so that it rasterizes exactly like our
// framebuffers and presenting copies nothing. Otherwise the frame is drawn
// into a back-buffer framebuffer and presenting copies it to the window upside
// down in one pass, through the gamma ramp unless that is the identity.
// Without a window the back buffer is what was presented, unless the ramp
// needs a surface of its own for ReadPresentedPixels.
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

    // True while the back buffer is the window's framebuffer.
    bool DrawsIntoWindow() const { return intoWindow; }

    static constexpr int MaxTextureSize = 8192;
    // Samples of a multisampled back buffer; OpenGL 3.3 offers at least 4.
    static constexpr int Samples = 4;

private:
    struct Surface {
        GLuint texture = 0;
        GLuint framebuffer = 0;
        // With multisampling (the back buffer only) drawing goes here and is
        // resolved into the texture before it is read.
        GLuint multisampleFramebuffer = 0, multisampleBuffer = 0;
        int width = 0, height = 0;
    };
    struct Texture;
    static Texture* FromHandle(DeviceTexture* texture);
    static bool CreateSurface(int width, int height, bool withFramebuffer, Surface* surface);
    static void DestroySurface(Surface* surface);
    bool CreateFrameSurfaces(const PresentParameters& parameters);
    static bool AddMultisampling(Surface* surface);
    void Resolve();
    // Runs a clear of the current target that Clear left pending.
    void ClearNow();
    void BindTarget(const Surface& surface);
    const Surface& BackBuffer() const { return intoWindow ? window : backBuffer; }
    bool OnBackBuffer() const { return currentTarget == &window || currentTarget == &backBuffer; }
    // Where the next frame's back buffer is; false when its surface is missing
    // and cannot be made.
    bool ChooseBackBuffer();
    void ReadSurface(const Surface& surface, bool opaque, uint32_t* pixels);
    // The back buffer into framebuffer at rows bottom..bottom+height, upside
    // down when flip is set.
    void CopyThroughRamp(GLuint framebuffer, int bottom, bool flip);

    GlContext* context;
    Surface backBuffer;
    // The window's framebuffer (name 0), rows bottom first.
    Surface window;
    // Without a window: what ReadPresentedPixels reads, the back buffer
    // itself unless the ramp was applied into presented.
    Surface presented;
    const Surface* lastPresented = &backBuffer;
    const Surface* currentTarget = nullptr;
    // The window can take the frame directly (upper-left clip origin, no
    // multisampling); intoWindow says whether this frame does.
    bool windowCapable = false, intoWindow = false;
    bool multisampled = false;
    bool upperLeftOrigin = false;
    GLuint batchProgram = 0, fillProgram = 0, presentProgram = 0;
    GLint targetSizeUniform = -1, fillTargetSizeUniform = -1, rowMapUniform = -1;
    GLuint batchArray = 0, emptyArray = 0, vertexObject = 0;
    GLuint whiteTexture = 0, rampTexture = 0;
    bool identityRamp = true;
    GLuint boundTexture = 0; // the texture stage 0 samples
    VertexStore vertices;
    uint32_t streamFirst = 0; // the first vertex of the store no draw has used
    SceneBracket scene;
    bool clearPending = false;
    float pendingClear[4] = {};
    int liveTextures = 0;
};

} // namespace platform
