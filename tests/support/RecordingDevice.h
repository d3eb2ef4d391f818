/*
 * Answers the render device and render system interfaces from plain memory and notes the requests
 * in one DeviceLog. Settings in the log flow in, as faults and reported capabilities; calls,
 * counters and draws flow out. The device keeps its own target, texture, blend and vertex state,
 * and DrawTriangleList copies that state into a RecordedDraw, so later changes don't reach it. A
 * test either attaches a device straight to a Graphics or has a RecordingSystem create one. The
 * log must outlive both objects, because their destructors still write to it.
 */
#pragma once
// A render device and render system that draw nothing and record what the core
// asks of them, for geometry and frame tests without a GPU.
//
// The log lives in the test; the device and system only write into it, so the
// test can read it even after Graphics has deleted them (Graphics owns both).
//
//   DeviceLog log;
//   Graphics graphics;
//   AttachRecordingDevice(&graphics, &log);   // 800 x 500, batch resources made
//   graphics.BeginBatch();
//   graphics.FillRect(Rect(10, 20, 30, 40), Color(1, 1, 0, 0));
//   graphics.EndBatch();
//   log.draws[0].vertices        // six vertices, positions minus 0.5
//   log.draws[0].texture         // null: untextured
//   log.calls                    // every device call in order (Call::...)
//
// Faults are switched on in the log: cooperativeLevels (results of the next
// TestCooperativeLevel calls), resetResult, fail...After counters (that many
// calls succeed, then every later one fails; -1 never fails), pitchPadding
// (bytes added to every texture row, to catch copies that ignore the pitch).
// support/GraphicsFixture.h sets up the application around it: a Graphics on
// the application clock, a fake window, counted waits.
#include "graphics/Graphics.h"
#include "platform/RenderDevice.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

// What CreateTexture really allocates. The device casts DeviceTexture pointers back to this type,
// so it may be given only textures that a RecordingDevice made.
struct RecordedTexture : platform::DeviceTexture {
    int serial = 0; // creation order, from 0
    int width = 0, height = 0, levels = 0;
    platform::TextureUsage usage = platform::TextureUsage::None;
    platform::TexturePool pool = platform::TexturePool::Default;
    int pitch = 0;
    std::vector<uint8_t> bits; // level 0, pitch x height bytes, B G R A
    bool locked = false;
    bool filled = false;
    uint32_t fillColor = 0; // the last ColorFill or Clear while it was the target

    // x and y must lie inside level 0. Rows are pitch bytes apart, not width * 4: with width 4 and
    // 8 bytes of padding the pitch is 24, and pixel (1, 2) starts at 2 * 24 + 4 = 52. Read as a
    // little-endian number, the bytes B G R A give 0xAARRGGBB.
    uint32_t Pixel(int x, int y) const
    {
        uint32_t value;
        std::memcpy(&value, &bits[size_t(y) * size_t(pitch) + size_t(x) * 4], 4);
        return value;
    }
};

// GetTextureSize has no entry because it is not recorded, and DeleteDevice comes from the device's
// destructor. Calls to the render system are not listed here either.
enum class Call {
    TestCooperativeLevel,
    Reset,
    CreateTexture,
    ReleaseTexture,
    LockTexture,
    UnlockTexture,
    ColorFill,
    SetRenderTarget,
    Clear,
    BeginScene,
    EndScene,
    Present,
    SetDeviceStates,
    SetBatchStates,
    SetAlphaBlendEnable,
    SetBlendMode,
    SetTexture,
    CreateVertexBuffer,
    ReleaseVertexBuffer,
    LockVertexBuffer,
    UnlockVertexBuffer,
    DrawTriangleList,
    SetGammaRamp,
    DeleteDevice,
    CopyRenderTarget,
};

// The texture pointer serves for comparison: once ReleaseTexture has run for it, it no longer
// points to a texture and must not be followed.
struct RecordedCall {
    Call call;
    platform::DeviceTexture* texture = nullptr; // the texture or target concerned
    uint32_t value = 0;                         // colour, flag, count or mode
};

// The device state at the moment of one draw. The vertices are copied out because later locks hand
// out the same storage to be overwritten.
struct RecordedDraw {
    platform::DeviceTexture* texture = nullptr;
    platform::DeviceTexture* target = nullptr; // null: the back buffer
    bool alphaBlend = true;
    platform::BlendMode blendMode = platform::BlendMode::Alpha;
    bool bufferWasLocked = false; // a draw from a locked buffer is a fault
    std::vector<platform::Vertex> vertices;
};

struct DeviceLog {
    // What happened.
    std::vector<RecordedCall> calls;
    std::vector<RecordedDraw> draws;
    std::vector<std::array<uint16_t, 256>> gammaRamps;
    std::vector<bool> gammaRampFullscreen;
    // Goes up with each texture made and down with each one released, so 0 after teardown means
    // that none is left.
    int liveTextures = 0;
    int texturesCreated = 0;
    int presents = 0;
    bool vertexBufferExists = false;
    bool deviceDeleted = false;
    bool ditherRequested = false;

    // What the system reports and how device creation went.
    platform::DeviceCaps caps = GoodCaps();
    platform::DisplayMode displayMode{1024, 768};
    // Unlike the counters, these flags make the matching query fail at once and for as long as
    // they are set.
    bool failGetCaps = false, failIdentifier = false, failTextureFormat = false, failRenderTargetFormat = false;
    int failDisplayModeAfter = -1;
    bool multisampleSupported = false;
    uint32_t multisampleLevels = 0;
    bool failCreateDevice = false;
    bool systemDeleted = false;
    platform::PresentParameters createdWith;
    bool createdPure = false, createdHardware = false;
    platform::Window* createdWindow = nullptr;

    // Device faults.
    std::deque<platform::DeviceResult> cooperativeLevels; // empty: Ok
    platform::DeviceResult resetResult = platform::DeviceResult::Ok;
    std::vector<platform::PresentParameters> resets;
    int failCreateTextureAfter = -1;
    int failLockTextureAfter = -1;
    int failVertexLockAfter = -1;
    bool failCreateVertexBuffer = false;
    bool failBeginScene = false;
    bool copiesRenderTargets = false; // false: CopyRenderTarget declines, the caller draws
    int pitchPadding = 0;

    // Switches on the four capabilities named here and leaves the others at the defaults of
    // DeviceCaps.
    static platform::DeviceCaps GoodCaps()
    {
        platform::DeviceCaps c;
        c.halDevice = c.linearMagFilter = c.linearMinFilter = c.scissorTest = true;
        return c;
    }
    int Count(Call call) const
    {
        int n = 0;
        for (const RecordedCall& c : calls)
            n += c.call == call;
        return n;
    }
    // Clears the call list, the draws and the presents counter only. Texture counters, resets,
    // gamma ramps and fault settings stay, so serials go on counting and a fault that has run down
    // to 0 keeps failing.
    void Forget()
    {
        calls.clear();
        draws.clear();
        presents = 0;
    }
};

// Counts down a fail...After setting; true when this call must fail.
inline bool ShouldFail(int* after)
{
    if (*after < 0)
        return false;
    // The counter stays at 0 once it gets there. Starting from 2, two calls succeed as it goes 2,
    // 1, 0; the third and later ones fail until the test sets it again.
    if (*after == 0)
        return true;
    --*after;
    return false;
}

class RecordingDevice : public platform::RenderDevice {
public:
    explicit RecordingDevice(DeviceLog* log_) : log(log_) {}
    ~RecordingDevice() override
    {
        Record(Call::DeleteDevice);
        log->deviceDeleted = true;
    }

    platform::DeviceResult TestCooperativeLevel() override
    {
        Record(Call::TestCooperativeLevel);
        if (log->cooperativeLevels.empty())
            return platform::DeviceResult::Ok;
        platform::DeviceResult result = log->cooperativeLevels.front();
        // Each call uses up one queued result: with two queued, the third call is back to Ok.
        log->cooperativeLevels.pop_front();
        return result;
    }
    platform::DeviceResult Reset(const platform::PresentParameters& parameters) override
    {
        // The parameters are kept whatever the result. Textures and the vertex buffer are left
        // alone, so the order of calls in the log is what tells whether the caller released them
        // first.
        Record(Call::Reset);
        log->resets.push_back(parameters);
        return log->resetResult;
    }

    platform::DeviceTexture* CreateTexture(int width, int height, int levels, platform::TextureUsage usage,
                                           platform::TexturePool pool) override
    {
        // Recorded before the fault check, so a refused attempt is in the log too. The width goes
        // in the upper 16 bits and the height in the lower: 256 x 128 gives 0x01000080.
        Record(Call::CreateTexture, nullptr, uint32_t(width) << 16 | uint32_t(height));
        if (ShouldFail(&log->failCreateTextureAfter))
            return nullptr;
        RecordedTexture* t = new RecordedTexture();
        t->serial = log->texturesCreated++;
        t->width = width;
        t->height = height;
        t->levels = levels;
        t->usage = usage;
        t->pool = pool;
        // The padding is read at creation, so changing pitchPadding affects only textures made
        // later.
        t->pitch = width * 4 + log->pitchPadding;
        // A pixel not yet written reads 0xCDCDCDCD, which a test can tell from one set to zero;
        // changed padding bytes show that a copy ran past the end of a row.
        t->bits.assign(size_t(t->pitch) * size_t(height), 0xCD);
        ++log->liveTextures;
        return t;
    }
    void ReleaseTexture(platform::DeviceTexture* texture) override
    {
        Record(Call::ReleaseTexture, texture);
        // A null texture is recorded but leaves the count alone.
        if (!texture)
            return;
        --log->liveTextures;
        delete texture;
    }
    void GetTextureSize(platform::DeviceTexture* texture, int* width, int* height) override
    {
        RecordedTexture* t = static_cast<RecordedTexture*>(texture);
        *width = t->width;
        *height = t->height;
    }
    bool LockTexture(platform::DeviceTexture* texture, platform::LockedRect* locked) override
    {
        Record(Call::LockTexture, texture);
        // A refused lock is recorded as well, but leaves the caller's rectangle and the texture's
        // locked flag unchanged.
        if (ShouldFail(&log->failLockTextureAfter))
            return false;
        RecordedTexture* t = static_cast<RecordedTexture*>(texture);
        t->locked = true;
        // The caller writes straight into the stored pixels, so Pixel sees them even before the
        // unlock.
        locked->bits = t->bits.data();
        locked->pitch = t->pitch;
        return true;
    }
    void UnlockTexture(platform::DeviceTexture* texture) override
    {
        Record(Call::UnlockTexture, texture);
        static_cast<RecordedTexture*>(texture)->locked = false;
    }
    bool ColorFill(platform::DeviceTexture* target, uint32_t color) override
    {
        Record(Call::ColorFill, target, color);
        // Unlike SetRenderTarget, this needs a real texture: null does not stand for the back
        // buffer here.
        Fill(static_cast<RecordedTexture*>(target), color);
        return true;
    }

    bool CopyRenderTarget(platform::DeviceTexture* source) override
    {
        Record(Call::CopyRenderTarget, source);
        // No pixels move in either case; the setting decides only the answer.
        return log->copiesRenderTargets;
    }

    bool SetRenderTarget(platform::DeviceTexture* target) override
    {
        Record(Call::SetRenderTarget, target);
        renderTarget = target;
        return true;
    }
    bool Clear(uint32_t color) override
    {
        Record(Call::Clear, renderTarget, color);
        // With no target set the back buffer is meant. It has no pixels here, so the call and its
        // colour are only recorded.
        if (renderTarget)
            Fill(static_cast<RecordedTexture*>(renderTarget), color);
        return true;
    }
    bool BeginScene() override
    {
        Record(Call::BeginScene);
        return !log->failBeginScene;
    }
    bool EndScene() override
    {
        Record(Call::EndScene);
        return true;
    }
    bool Present() override
    {
        Record(Call::Present);
        ++log->presents;
        return true;
    }

    void SetDeviceStates(bool dither) override
    {
        Record(Call::SetDeviceStates, nullptr, dither);
        log->ditherRequested = dither;
    }
    void SetBatchStates() override
    {
        Record(Call::SetBatchStates);
        // Puts both blend settings back to the values a new device starts with; the bound texture
        // and the render target stay as they are.
        alphaBlend = true;
        blendMode = platform::BlendMode::Alpha;
    }
    void SetAlphaBlendEnable(bool enabled) override
    {
        Record(Call::SetAlphaBlendEnable, nullptr, enabled);
        alphaBlend = enabled;
    }
    void SetBlendMode(platform::BlendMode mode) override
    {
        Record(Call::SetBlendMode, nullptr, uint32_t(mode));
        blendMode = mode;
    }
    void SetTexture(platform::DeviceTexture* texture) override
    {
        Record(Call::SetTexture, texture);
        boundTexture = texture;
    }

    bool CreateVertexBuffer(uint32_t bytes) override
    {
        Record(Call::CreateVertexBuffer, nullptr, bytes);
        if (log->failCreateVertexBuffer)
            return false;
        // Holds whole vertices only, rounding down. A size below one vertex leaves the list empty,
        // and LockVertexBuffer then returns null.
        vertices.assign(bytes / sizeof(platform::Vertex), platform::Vertex{});
        log->vertexBufferExists = true;
        return true;
    }
    void ReleaseVertexBuffer() override
    {
        Record(Call::ReleaseVertexBuffer);
        vertices.clear();
        log->vertexBufferExists = false;
    }
    platform::Vertex* LockVertexBuffer() override
    {
        Record(Call::LockVertexBuffer);
        // The missing buffer is tested first, so such a call does not use up the
        // failVertexLockAfter count.
        if (vertices.empty() || ShouldFail(&log->failVertexLockAfter))
            return nullptr;
        vertexBufferLocked = true;
        // Each lock returns the same storage with its earlier contents. The pointer is good until
        // the buffer is created anew or released.
        return vertices.data();
    }
    void UnlockVertexBuffer() override
    {
        Record(Call::UnlockVertexBuffer);
        vertexBufferLocked = false;
    }
    void DrawTriangleList(uint32_t firstVertex, uint32_t triangleCount) override
    {
        Record(Call::DrawTriangleList, boundTexture, triangleCount);
        RecordedDraw draw;
        draw.texture = boundTexture;
        draw.target = renderTarget;
        draw.alphaBlend = alphaBlend;
        draw.blendMode = blendMode;
        draw.bufferWasLocked = vertexBufferLocked;
        // Three vertices a triangle: firstVertex 6 with 2 triangles copies vertices 6 to 11. The
        // whole range must lie within the buffer.
        draw.vertices.assign(vertices.begin() + firstVertex, vertices.begin() + firstVertex + triangleCount * 3);
        log->draws.push_back(std::move(draw));
    }

    void SetGammaRamp(const uint16_t ramp[256], bool fullscreenDeviceRamp) override
    {
        Record(Call::SetGammaRamp, nullptr, fullscreenDeviceRamp);
        // Copied because the ramp belongs to the caller. The two lists below grow together, so
        // entry i of one goes with entry i of the other.
        std::array<uint16_t, 256> copy;
        std::memcpy(copy.data(), ramp, sizeof(uint16_t) * 256);
        log->gammaRamps.push_back(copy);
        log->gammaRampFullscreen.push_back(fullscreenDeviceRamp);
    }

    platform::DeviceTexture* renderTarget = nullptr;

private:
    void Record(Call call, platform::DeviceTexture* texture = nullptr, uint32_t value = 0)
    {
        log->calls.push_back(RecordedCall{call, texture, value});
    }
    static void Fill(RecordedTexture* t, uint32_t color)
    {
        t->filled = true;
        t->fillColor = color;
        // Writes width pixels a row and steps over the padding, which keeps its bytes.
        for (int y = 0; y < t->height; ++y)
            for (int x = 0; x < t->width; ++x)
                std::memcpy(&t->bits[size_t(y) * size_t(t->pitch) + size_t(x) * 4], &color, 4);
    }

    DeviceLog* log;
    std::vector<platform::Vertex> vertices;
    bool vertexBufferLocked = false;
    platform::DeviceTexture* boundTexture = nullptr;
    bool alphaBlend = true;
    platform::BlendMode blendMode = platform::BlendMode::Alpha;
};

class RecordingSystem : public platform::RenderSystem {
public:
    explicit RecordingSystem(DeviceLog* log_) : log(log_) {}
    ~RecordingSystem() override { log->systemDeleted = true; }

    bool GetDeviceCaps(platform::DeviceCaps* caps) override
    {
        *caps = log->caps;
        // The caps are filled in even when the answer is failure. CheckMultiSample does the same
        // with its levels, while GetDisplayMode leaves the mode alone when it fails.
        return !log->failGetCaps;
    }
    bool GetAdapterIdentifier() override { return !log->failIdentifier; }
    bool CheckTextureFormat(bool renderTarget) override
    {
        return renderTarget ? !log->failRenderTargetFormat : !log->failTextureFormat;
    }
    bool CheckMultiSample(bool, uint32_t* qualityLevels) override
    {
        *qualityLevels = log->multisampleLevels;
        return log->multisampleSupported;
    }
    bool GetDisplayMode(platform::DisplayMode* mode) override
    {
        if (ShouldFail(&log->failDisplayModeAfter))
            return false;
        *mode = log->displayMode;
        return true;
    }
    platform::RenderDevice* CreateDevice(platform::Window* window, bool pureDevice, bool hardwareVertexProcessing,
                                         const platform::PresentParameters& parameters) override
    {
        // Noted before the failure check, so a refused attempt still shows its arguments. Each
        // further attempt overwrites those of the one before.
        log->createdWindow = window;
        log->createdPure = pureDevice;
        log->createdHardware = hardwareVertexProcessing;
        log->createdWith = parameters;
        if (log->failCreateDevice)
            return nullptr;
        return new RecordingDevice(log);
    }

private:
    DeviceLog* log;
};

// Gives graphics a recording device of the given screen size with its batch
// resources, ready for BeginBatch. graphics owns the device from then on.
inline RecordingDevice* AttachRecordingDevice(Graphics* graphics, DeviceLog* log, int width = 800, int height = 500)
{
    RecordingDevice* device = new RecordingDevice(log);
    graphics->device = device;
    graphics->presentParameters.backBufferWidth = width;
    graphics->presentParameters.backBufferHeight = height;
    // Faults switched on in the log before this point can already strike during this setup, and
    // counters may be partly used up by it.
    graphics->CreateBatchResources();
    // Drops the calls made during setup, so that log.calls begins with the test's own; texture
    // counters and vertexBufferExists still reflect what setup made.
    log->Forget();
    return device;
}
