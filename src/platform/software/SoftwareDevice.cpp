/*
 * Implements a render device whose surfaces are plain pixel buffers in memory. Clears, fills,
 * copies and draws reach their target at once or, when a runner with several threads was given,
 * wait in a DeferredDraws. Before the CPU locks, reads or frees such pixels, Settle runs what is
 * waiting, since that work refers to surfaces by pointer. Present carries the back buffer through
 * the gamma ramp into a second buffer, which ReadPresentedPixels copies out. A null texture handle
 * stands for the back buffer when a target is chosen or read.
 */
#include "platform/software/SoftwareDevice.h"

#include <algorithm>

namespace platform {

struct SoftwareDevice::Texture : DeviceTexture {
    PixelBuffer pixels;
    TextureUsage usage = TextureUsage::None;
    TextureLock lock;
};

SoftwareDevice::Texture* SoftwareDevice::FromHandle(DeviceTexture* texture) { return static_cast<Texture*>(texture); }

SoftwareDevice::SoftwareDevice(const PresentParameters& parameters, ParallelRunner* runner)
{
    if (runner && runner->Threads() > 1)
        deferred = new DeferredDraws(*runner);
    backBuffer.Resize(parameters.backBufferWidth, parameters.backBufferHeight);
    backBuffer.Fill(0xFF000000u);
    presented = backBuffer;
    for (int i = 0; i < 256; ++i)
        ramp[i] = static_cast<uint8_t>(i);
}

SoftwareDevice::~SoftwareDevice() { delete deferred; }

// Draws what is kept before the CPU touches a surface.
void SoftwareDevice::Settle()
{
    if (deferred)
        deferred->Flush();
}

DeviceResult SoftwareDevice::TestCooperativeLevel() { return DeviceResult::Ok; }

DeviceResult SoftwareDevice::Reset(const PresentParameters& parameters)
{
    // Waiting draws may point at the back buffer, so they run before it is resized; this happens
    // even if the reset is then refused.
    Settle();
    // Like Direct3D, a reset needs every device resource released first.
    if (liveTextures != 0 || !vertexBuffer.Empty())
        return DeviceResult::Failed;
    if (parameters.backBufferWidth <= 0 || parameters.backBufferHeight <= 0 ||
        parameters.backBufferWidth > MaxTextureSize || parameters.backBufferHeight > MaxTextureSize)
        return DeviceResult::Failed;
    backBuffer.Resize(parameters.backBufferWidth, parameters.backBufferHeight);
    backBuffer.Fill(0xFF000000u);
    presented = backBuffer;
    renderTarget = &backBuffer;
    boundTexture = nullptr;
    // Target, texture, blend states and scene go back to their defaults, while the gamma ramp
    // outlives the reset.
    states = RasterStates();
    scene.Reset();
    return DeviceResult::Ok;
}

// The level count and the pool are ignored: one level of 32-bit pixels is kept. Returns null for a
// side below 1 or above MaxTextureSize.
DeviceTexture* SoftwareDevice::CreateTexture(int width, int height, int, TextureUsage usage, TexturePool)
{
    if (width <= 0 || height <= 0 || width > MaxTextureSize || height > MaxTextureSize)
        return nullptr;
    Texture* texture = new Texture;
    texture->pixels.Resize(width, height);
    texture->usage = usage;
    ++liveTextures;
    return texture;
}

void SoftwareDevice::ReleaseTexture(DeviceTexture* handle)
{
    Texture* texture = FromHandle(handle);
    if (!texture)
        return;
    // Waiting draws may still sample or fill these pixels, so they must run before the delete. The
    // two checks below then keep the device from holding pointers into freed memory.
    Settle();
    if (renderTarget == &texture->pixels)
        renderTarget = &backBuffer;
    if (boundTexture == texture)
        boundTexture = nullptr;
    delete texture;
    --liveTextures;
}

void SoftwareDevice::GetTextureSize(DeviceTexture* handle, int* width, int* height)
{
    const Texture* texture = FromHandle(handle);
    *width = texture ? texture->pixels.width : 0;
    *height = texture ? texture->pixels.height : 0;
}

bool SoftwareDevice::LockTexture(DeviceTexture* handle, LockedRect* locked)
{
    Texture* texture = FromHandle(handle);
    if (!texture || !texture->lock.Take(texture->usage))
        return false;
    // Earlier draws must see the pixels as they were, before the caller writes new ones.
    Settle();
    locked->bits = reinterpret_cast<uint8_t*>(texture->pixels.pixels.data());
    // Rows lie without gaps at 4 bytes a pixel: a width of 256 gives a pitch of 1024.
    locked->pitch = texture->pixels.width * 4;
    return true;
}

void SoftwareDevice::UnlockTexture(DeviceTexture* handle)
{
    if (Texture* texture = FromHandle(handle))
        texture->lock.Give();
}

bool SoftwareDevice::ColorFill(DeviceTexture* handle, uint32_t color)
{
    Texture* texture = FromHandle(handle);
    if (!texture || texture->usage != TextureUsage::RenderTarget)
        return false;
    if (deferred)
        deferred->Fill(&texture->pixels, color);
    else
        texture->pixels.Fill(color);
    return true;
}

bool SoftwareDevice::CopyRenderTarget(DeviceTexture* handle)
{
    const Texture* source = FromHandle(handle);
    // The source must be a render-target texture of exactly the target's size and not the target
    // itself; nothing is scaled.
    if (!source || source->usage != TextureUsage::RenderTarget || &source->pixels == renderTarget ||
        source->pixels.width != renderTarget->width || source->pixels.height != renderTarget->height)
        return false;
    const bool opaque = renderTarget == &backBuffer;
    if (deferred)
        deferred->Copy(&source->pixels, renderTarget, opaque);
    else
        CopyRows(source->pixels, renderTarget, opaque, 0, renderTarget->height);
    return true;
}

bool SoftwareDevice::SetRenderTarget(DeviceTexture* handle)
{
    Texture* texture = FromHandle(handle);
    if (!texture) {
        renderTarget = &backBuffer;
        return true;
    }
    if (texture->usage != TextureUsage::RenderTarget)
        return false;
    // No settling is needed on a change of target, because deferred work is handed its own target
    // pointer.
    renderTarget = &texture->pixels;
    return true;
}

bool SoftwareDevice::Clear(uint32_t color)
{
    // The back buffer has no alpha of its own: 0x00102030 is stored there as 0xFF102030, but
    // unchanged in a texture.
    const uint32_t fill = renderTarget == &backBuffer ? (color | 0xFF000000u) : color;
    if (deferred)
        deferred->Fill(renderTarget, fill);
    else
        renderTarget->Fill(fill);
    return true;
}

bool SoftwareDevice::Present()
{
    if (scene.IsOpen())
        return false;
    if (deferred) {
        deferred->FlushAndPresent(backBuffer, identityRamp ? nullptr : ramp, &presented);
        return true;
    }
    if (identityRamp) {
        CopyRows(backBuffer, &presented, true, 0, backBuffer.height);
        return true;
    }
    // One table serves all three channels: 0xFF102030 looks up entries 0x10, 0x20 and 0x30, and
    // alpha is set to 255.
    for (size_t i = 0; i < backBuffer.pixels.size(); ++i) {
        const uint32_t c = backBuffer.pixels[i];
        presented.pixels[i] = 0xFF000000u | uint32_t(ramp[(c >> 16) & 255]) << 16 |
                              uint32_t(ramp[(c >> 8) & 255]) << 8 | ramp[c & 255];
    }
    return true;
}

// Filtering is always bilinear, and 8-bit targets need no dithering.
void SoftwareDevice::SetDeviceStates(bool) {}

void SoftwareDevice::SetBatchStates()
{
    states.blendEnabled = true;
    states.blendMode = BlendMode::Alpha;
}

void SoftwareDevice::SetAlphaBlendEnable(bool enabled) { states.blendEnabled = enabled; }

void SoftwareDevice::SetBlendMode(BlendMode mode) { states.blendMode = mode; }

void SoftwareDevice::SetTexture(DeviceTexture* handle) { boundTexture = FromHandle(handle); }

bool SoftwareDevice::CreateVertexBuffer(uint32_t bytes) { return vertexBuffer.Create(bytes); }

void SoftwareDevice::ReleaseVertexBuffer() { vertexBuffer.Release(); }

Vertex* SoftwareDevice::LockVertexBuffer() { return vertexBuffer.Lock(); }

void SoftwareDevice::UnlockVertexBuffer() { vertexBuffer.Unlock(); }

void SoftwareDevice::DrawTriangleList(uint32_t firstVertex, uint32_t triangleCount)
{
    // A draw Direct3D would refuse draws nothing.
    if (!vertexBuffer.CanDraw(firstVertex, triangleCount))
        return;
    const PixelBuffer* texture = boundTexture ? &boundTexture->pixels : nullptr;
    const bool opaque = renderTarget == &backBuffer;
    const Vertex* v = vertexBuffer.Data() + firstVertex;
    if (deferred) {
        deferred->Draw(v, triangleCount, texture, states, renderTarget, opaque);
        return;
    }
    for (uint32_t i = 0; i < triangleCount; ++i, v += 3)
        RasterizeTriangle(v[0], v[1], v[2], texture, states, renderTarget, opaque);
}

// RampBytes fills the byte table, and its result tells Present whether a plain copy will do. The
// new ramp shows from the next Present on.
void SoftwareDevice::SetGammaRamp(const uint16_t table[256], bool) { identityRamp = RampBytes(table, ramp); }

bool SoftwareDevice::ReadPixels(DeviceTexture* handle, uint32_t* pixels)
{
    const Texture* texture = FromHandle(handle);
    if (texture && texture->usage != TextureUsage::RenderTarget)
        return false;
    // Waiting draws are finished first so that they show in the result. The caller's array needs
    // room for width times height values of the surface read.
    Settle();
    const PixelBuffer& source = texture ? texture->pixels : backBuffer;
    std::copy(source.pixels.begin(), source.pixels.end(), pixels);
    return true;
}

bool SoftwareDevice::ReadPresentedPixels(uint32_t* pixels)
{
    // Copies the frame of the last Present; before the first one, or after a reset, it is opaque
    // black.
    std::copy(presented.pixels.begin(), presented.pixels.end(), pixels);
    return true;
}

} // namespace platform
