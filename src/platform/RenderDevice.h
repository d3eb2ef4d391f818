#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The render device the core draws with, modelled on the part of Direct3D 9
// the program uses: pre-transformed 32-byte vertices in one dynamic stream,
// A8R8G8B8 textures with bilinear filtering and wrap addressing, two blend
// set-ups, counter-clockwise culling, render targets and a gamma ramp.
// Backends: Direct3D 9 (win32/), OpenGL 3.3 (linux/) and software/.
namespace platform {

class Window;

struct Vertex {
    float x, y, z, rhw;
    uint32_t diffuse; // A8R8G8B8
    float u, v;
    uint32_t spare;
};
static_assert(sizeof(Vertex) == 32, "the vertex stream has a 32-byte stride");

enum class DeviceResult { Ok, DeviceLost, DeviceNotReset, Failed };

// The capability bits the program checks, in Direct3D's terms.
struct DeviceCaps {
    int adapterOrdinal = 0;
    bool halDevice = false;
    bool linearMagFilter = false;
    bool linearMinFilter = false;
    bool squareOnlyTextures = false;
    bool scissorTest = false;
    bool dither = false;
    bool pureDevice = false;
    bool hardwareTransformAndLighting = false;
    bool immediatePresentation = false;
    bool fullscreenGamma = false;
};

struct DisplayMode {
    int width = 0, height = 0;
    int refreshRate = 0; // Hz, 0 when not known
};

struct PresentParameters {
    int backBufferWidth = 0, backBufferHeight = 0;
    bool windowed = true;
    bool immediatePresentation = false;
    bool multisample = false; // non-maskable
    uint32_t multisampleQuality = 0;
};

enum class TextureUsage { None, Dynamic, RenderTarget };
enum class TexturePool { Default, Managed, SystemMemory };

// Each backend derives its own texture type from this, so that several
// backends (and test doubles) can live in one program.
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
};

struct LockedRect {
    uint8_t* bits = nullptr;
    int pitch = 0;
};

enum class BlendMode {
    Alpha,           // source alpha, inverse source alpha, add
    ReverseSubtract, // source alpha, one, reverse subtract: destination - source
};

// The scene bracket of the devices that keep it themselves: scenes do not
// nest, only a begun one ends, and nothing is presented inside one.
class SceneBracket {
public:
    bool Begin()
    {
        if (open)
            return false;
        open = true;
        return true;
    }
    bool End()
    {
        if (!open)
            return false;
        open = false;
        return true;
    }
    bool IsOpen() const { return open; }
    void Reset() { open = false; }

private:
    bool open = false;
};

// The vertex buffer of the devices that keep it themselves, under Direct3D's
// rules: made once, locked by one writer at a time, and not drawn from while
// locked or past its end.
class VertexStore {
public:
    bool Create(uint32_t bytes)
    {
        if (bytes < sizeof(Vertex) || !vertices.empty())
            return false;
        vertices.resize(bytes / sizeof(Vertex));
        return true;
    }
    void Release()
    {
        vertices.clear();
        vertices.shrink_to_fit();
        locked = false;
    }
    Vertex* Lock()
    {
        if (vertices.empty() || locked)
            return nullptr;
        locked = true;
        return vertices.data();
    }
    void Unlock() { locked = false; }
    bool CanDraw(uint32_t firstVertex, uint32_t triangleCount) const
    {
        return !locked && firstVertex <= vertices.size() && triangleCount <= (vertices.size() - firstVertex) / 3;
    }
    bool Empty() const { return vertices.empty(); }
    std::size_t Size() const { return vertices.size(); }
    const Vertex* Data() const { return vertices.data(); }

private:
    std::vector<Vertex> vertices;
    bool locked = false;
};

// A texture's lock as Direct3D allows it: one at a time, and none on a render
// target (those live in the default pool).
class TextureLock {
public:
    bool Take(TextureUsage usage)
    {
        if (locked || usage == TextureUsage::RenderTarget)
            return false;
        locked = true;
        return true;
    }
    // False when it was not locked.
    bool Give()
    {
        const bool was = locked;
        locked = false;
        return was;
    }

private:
    bool locked = false;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual DeviceResult TestCooperativeLevel() = 0;
    virtual DeviceResult Reset(const PresentParameters& parameters) = 0;

    // Textures are always A8R8G8B8.
    virtual DeviceTexture* CreateTexture(int width, int height, int levels, TextureUsage usage, TexturePool pool) = 0;
    virtual void ReleaseTexture(DeviceTexture* texture) = 0;
    virtual void GetTextureSize(DeviceTexture* texture, int* width, int* height) = 0;
    virtual bool LockTexture(DeviceTexture* texture, LockedRect* locked) = 0;
    virtual void UnlockTexture(DeviceTexture* texture) = 0;
    // Fills a render target's whole surface with one colour.
    virtual bool ColorFill(DeviceTexture* target, uint32_t color) = 0;

    // Null selects the back buffer.
    virtual bool SetRenderTarget(DeviceTexture* target) = 0;
    // Copies a render target of the same size onto the current target, alpha
    // and all: what an opaque draw of it at (0, 0) gives, without running every
    // pixel through the pipeline. False, with nothing done, where the device
    // has no such copy for that pair; the caller then draws.
    virtual bool CopyRenderTarget(DeviceTexture* source) = 0;
    virtual bool Clear(uint32_t color) = 0;
    virtual bool BeginScene() = 0;
    virtual bool EndScene() = 0;
    virtual bool Present() = 0;

    // Once after creation: dithering when the caller asks for it, linear
    // filtering on sampler stages 0 and 1.
    virtual void SetDeviceStates(bool dither) = 0;
    // The batch's fixed states: modulate texture by diffuse in colour and alpha,
    // linear filtering, no alpha test, no depth test, alpha blending on.
    virtual void SetBatchStates() = 0;
    virtual void SetAlphaBlendEnable(bool enabled) = 0;
    virtual void SetBlendMode(BlendMode mode) = 0;
    virtual void SetTexture(DeviceTexture* texture) = 0;

    // One dynamic vertex buffer, locked whole with discard.
    virtual bool CreateVertexBuffer(uint32_t bytes) = 0;
    virtual void ReleaseVertexBuffer() = 0;
    virtual Vertex* LockVertexBuffer() = 0;
    virtual void UnlockVertexBuffer() = 0;
    virtual void DrawTriangleList(uint32_t firstVertex, uint32_t triangleCount) = 0;

    // 256 entries used for red, green and blue alike.
    virtual void SetGammaRamp(const uint16_t ramp[256], bool fullscreenDeviceRamp) = 0;
};

// A device that applies the ramp itself looks each colour byte up in the
// entries' high bytes, as a display does; true when that changes nothing.
inline bool RampBytes(const uint16_t ramp[256], uint8_t bytes[256])
{
    bool identity = true;
    for (int i = 0; i < 256; ++i) {
        bytes[i] = static_cast<uint8_t>(ramp[i] >> 8);
        identity = identity && bytes[i] == i;
    }
    return identity;
}

// The device factory, Direct3D 9's IDirect3D9 in the program's terms.
class RenderSystem {
public:
    virtual ~RenderSystem() = default;
    virtual bool GetDeviceCaps(DeviceCaps* caps) = 0;
    virtual bool GetAdapterIdentifier() = 0;
    virtual bool CheckTextureFormat(bool renderTarget) = 0;
    virtual bool CheckMultiSample(bool windowed, uint32_t* qualityLevels) = 0;
    virtual bool GetDisplayMode(DisplayMode* mode) = 0;
    virtual RenderDevice* CreateDevice(Window* window, bool pureDevice, bool hardwareVertexProcessing,
                                       const PresentParameters& parameters) = 0;
};

// Null when the platform has no usable graphics at all.
RenderSystem* CreateRenderSystem();

} // namespace platform
