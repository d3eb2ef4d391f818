/*
 * Carries out the render device's calls on a Direct3D 9 device, mostly by turning arguments into
 * its flags and its result codes into booleans or a DeviceResult. Texture handles are wrappers
 * that own one COM reference, and FromHandle unwraps them. Surfaces fetched for a single call are
 * released before it returns, since fetching adds a reference. The gamma ramp ties several methods
 * together: SetGammaRamp tries the device or the desktop, and if the desktop refuses, Present
 * applies a byte table to the back buffer through two surfaces kept between frames. Reset drops
 * these surfaces, and a later Present makes them again.
 */
#include "platform/win32/D3D9Device.h"

#include <cstring>
#include <initializer_list>

namespace platform {

namespace {

struct D3D9Texture : DeviceTexture {
    explicit D3D9Texture(IDirect3DTexture9* texture) : texture(texture) {}
    ~D3D9Texture() override { texture->Release(); }
    IDirect3DTexture9* texture;
};

// Null comes back as null, which SetRenderTarget and ReadPixels take as the back buffer and
// SetTexture as no texture.
IDirect3DTexture9* FromHandle(DeviceTexture* texture)
{
    return texture ? static_cast<D3D9Texture*>(texture)->texture : nullptr;
}

// A lost device and one awaiting a reset are told apart, as they call for different steps:
// waiting, or calling Reset. Anything else but D3D_OK counts as Failed.
DeviceResult ToResult(HRESULT result)
{
    switch (result) {
    case D3D_OK: return DeviceResult::Ok;
    case D3DERR_DEVICELOST: return DeviceResult::DeviceLost;
    case D3DERR_DEVICENOTRESET: return DeviceResult::DeviceNotReset;
    default: return DeviceResult::Failed;
    }
}

} // namespace

D3DPRESENT_PARAMETERS MakeD3DPresentParameters(const PresentParameters& parameters)
{
    D3DPRESENT_PARAMETERS pp;
    std::memset(&pp, 0, sizeof(pp));
    pp.BackBufferWidth = static_cast<UINT>(parameters.backBufferWidth);
    pp.BackBufferHeight = static_cast<UINT>(parameters.backBufferHeight);
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 0;
    // Non-maskable multisampling is chosen by its quality level, and Direct3D allows it only with
    // the discard swap effect set below.
    pp.MultiSampleType = parameters.multisample ? D3DMULTISAMPLE_NONMASKABLE : D3DMULTISAMPLE_NONE;
    pp.MultiSampleQuality = parameters.multisample ? parameters.multisampleQuality : 0;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = nullptr; // the focus window given to CreateDevice
    pp.Windowed = parameters.windowed ? TRUE : FALSE;
    // Clear also clears the depth buffer, which would fail if the device had none.
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    pp.Flags = 0;
    pp.FullScreen_RefreshRateInHz = 0;
    pp.PresentationInterval = parameters.immediatePresentation ? D3DPRESENT_INTERVAL_IMMEDIATE
                                                               : D3DPRESENT_INTERVAL_DEFAULT;
    return pp;
}

D3D9Device::D3D9Device(IDirect3DDevice9* device, HWND window) : device(device), window(window) {}

D3D9Device::~D3D9Device()
{
    ReleaseRampSurfaces();
    ReleaseVertexBuffer();
    device->Release();
}

DeviceResult D3D9Device::TestCooperativeLevel() { return ToResult(device->TestCooperativeLevel()); }

// Direct3D refuses a reset while default-pool resources live. The ramp surfaces are dropped here,
// but the vertex buffer and textures of that pool must be released by the caller first.
DeviceResult D3D9Device::Reset(const PresentParameters& parameters)
{
    D3DPRESENT_PARAMETERS pp = MakeD3DPresentParameters(parameters);
    ReleaseRampSurfaces(); // a reset keeps no surface of the default pool
    return ToResult(device->Reset(&pp));
}

DeviceTexture* D3D9Device::CreateTexture(int width, int height, int levels, TextureUsage usage, TexturePool pool)
{
    // A level count of 0 is let through: Direct3D then makes the whole mipmap chain down to 1 by
    // 1.
    if (width <= 0 || height <= 0 || levels < 0)
        return nullptr;
    const DWORD usageFlags = usage == TextureUsage::Dynamic        ? D3DUSAGE_DYNAMIC
                             : usage == TextureUsage::RenderTarget ? D3DUSAGE_RENDERTARGET
                                                                   : 0;
    const D3DPOOL d3dPool = pool == TexturePool::Managed        ? D3DPOOL_MANAGED
                            : pool == TexturePool::SystemMemory ? D3DPOOL_SYSTEMMEM
                                                                : D3DPOOL_DEFAULT;
    IDirect3DTexture9* texture = nullptr;
    if (FAILED(device->CreateTexture(static_cast<UINT>(width), static_cast<UINT>(height), static_cast<UINT>(levels),
                                     usageFlags, D3DFMT_A8R8G8B8, d3dPool, &texture, nullptr)))
        return nullptr;
    return new D3D9Texture(texture);
}

void D3D9Device::ReleaseTexture(DeviceTexture* texture) { delete texture; }

void D3D9Device::GetTextureSize(DeviceTexture* texture, int* width, int* height)
{
    *width = *height = 0;
    D3DSURFACE_DESC desc;
    if (IDirect3DTexture9* t = FromHandle(texture))
        if (SUCCEEDED(t->GetLevelDesc(0, &desc))) {
            *width = static_cast<int>(desc.Width);
            *height = static_cast<int>(desc.Height);
        }
}

bool D3D9Device::LockTexture(DeviceTexture* texture, LockedRect* locked)
{
    IDirect3DTexture9* t = FromHandle(texture);
    D3DSURFACE_DESC desc;
    if (!t || FAILED(t->GetLevelDesc(0, &desc)))
        return false;
    // Discarding is allowed, and wanted, on the dynamic textures only.
    D3DLOCKED_RECT rect;
    // Discarding gives up the old contents, so a dynamic texture must be written in full by the
    // caller.
    if (FAILED(t->LockRect(0, &rect, nullptr, (desc.Usage & D3DUSAGE_DYNAMIC) ? D3DLOCK_DISCARD : 0)))
        return false;
    locked->bits = static_cast<uint8_t*>(rect.pBits);
    // The driver may pad rows, so the pitch can exceed width times 4 and rows must be stepped by
    // it.
    locked->pitch = rect.Pitch;
    return true;
}

void D3D9Device::UnlockTexture(DeviceTexture* texture)
{
    if (IDirect3DTexture9* t = FromHandle(texture))
        t->UnlockRect(0);
}

bool D3D9Device::ColorFill(DeviceTexture* target, uint32_t color)
{
    IDirect3DTexture9* t = FromHandle(target);
    IDirect3DSurface9* surface = nullptr;
    if (!t || FAILED(t->GetSurfaceLevel(0, &surface)))
        return false;
    const bool ok = SUCCEEDED(device->ColorFill(surface, nullptr, color));
    surface->Release();
    return ok;
}

bool D3D9Device::SetRenderTarget(DeviceTexture* target)
{
    IDirect3DSurface9* surface = nullptr;
    HRESULT result = D3D_OK;
    if (IDirect3DTexture9* t = FromHandle(target))
        result = t->GetSurfaceLevel(0, &surface);
    else
        result = device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
    if (FAILED(result))
        return false;
    // The device takes its own reference, so the local one can go at once. Setting the target also
    // resets the viewport to its full size.
    const bool ok = SUCCEEDED(device->SetRenderTarget(0, surface));
    surface->Release();
    return ok;
}

// StretchRect of a whole render-target texture, where the device can copy
// from textures at all; never into a multisampled surface.
bool D3D9Device::CopyRenderTarget(DeviceTexture* source)
{
    IDirect3DTexture9* t = FromHandle(source);
    D3DCAPS9 caps;
    if (!t || FAILED(device->GetDeviceCaps(&caps)) || !(caps.Caps2 & D3DDEVCAPS2_CAN_STRETCHRECT_FROM_TEXTURES))
        return false;
    // Both start as null so that the cleanup below can tell which were fetched when the chain
    // stops early.
    IDirect3DSurface9* from = nullptr;
    IDirect3DSurface9* to = nullptr;
    bool ok = SUCCEEDED(t->GetSurfaceLevel(0, &from)) && SUCCEEDED(device->GetRenderTarget(0, &to));
    D3DSURFACE_DESC fromDesc, toDesc;
    // The order matters: the descriptions are compared only after both calls that fill them have
    // succeeded. Equal sizes mean nothing is scaled, hence no filter.
    ok = ok && from != to && SUCCEEDED(from->GetDesc(&fromDesc)) && SUCCEEDED(to->GetDesc(&toDesc)) &&
         toDesc.MultiSampleType == D3DMULTISAMPLE_NONE && fromDesc.Width == toDesc.Width &&
         fromDesc.Height == toDesc.Height && SUCCEEDED(device->StretchRect(from, nullptr, to, nullptr, D3DTEXF_NONE));
    if (from)
        from->Release();
    if (to)
        to->Release();
    return ok;
}

bool D3D9Device::Clear(uint32_t color)
{
    return SUCCEEDED(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, color, 1.0f, 0));
}

bool D3D9Device::BeginScene() { return SUCCEEDED(device->BeginScene()); }

bool D3D9Device::EndScene() { return SUCCEEDED(device->EndScene()); }

bool D3D9Device::Present()
{
    if (presentRamp)
        ApplyPresentRamp(); // a frame it cannot go through is shown as drawn
    return SUCCEEDED(device->Present(nullptr, nullptr, nullptr, nullptr));
}

// The back buffer is read back, looked up colour by colour and written again:
// nothing else could apply a ramp the desktop refused. A multisampled back
// buffer cannot be written by a copy, so it keeps its colours.
bool D3D9Device::ApplyPresentRamp()
{
    IDirect3DSurface9* back = nullptr;
    if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back)))
        return false;
    D3DSURFACE_DESC desc;
    // RampSurfacesFor has to come before GetRenderTargetData, which needs a system-memory surface
    // of the same size and format as its destination.
    bool ok = SUCCEEDED(back->GetDesc(&desc)) && desc.MultiSampleType == D3DMULTISAMPLE_NONE &&
              (desc.Format == D3DFMT_X8R8G8B8 || desc.Format == D3DFMT_A8R8G8B8) && RampSurfacesFor(desc) &&
              SUCCEEDED(device->GetRenderTargetData(back, rampMemory));
    D3DLOCKED_RECT locked;
    if (ok && SUCCEEDED(rampMemory->LockRect(&locked, nullptr, 0))) {
        for (UINT y = 0; y < desc.Height; ++y) {
            BYTE* pixel = static_cast<BYTE*>(locked.pBits) + y * locked.Pitch;
            // In memory 0xFF102030 lies as 30 20 10 FF, so the first three bytes are looked up and
            // the fourth is skipped.
            for (UINT x = 0; x < desc.Width; ++x, pixel += 4) // blue, green, red; alpha stays
                for (int c = 0; c < 3; ++c)
                    pixel[c] = presentRampBytes[pixel[c]];
        }
        rampMemory->UnlockRect();
        // The changed pixels go back in two steps, because StretchRect does not take a
        // system-memory source: first up to rampUpload, then onto the back buffer.
        ok = SUCCEEDED(device->UpdateSurface(rampMemory, nullptr, rampUpload, nullptr)) &&
             SUCCEEDED(device->StretchRect(rampUpload, nullptr, back, nullptr, D3DTEXF_NONE));
    }
    back->Release();
    return ok;
}

// A copy in system memory and one on the device, of the back buffer's size,
// kept from frame to frame.
bool D3D9Device::RampSurfacesFor(const D3DSURFACE_DESC& back)
{
    D3DSURFACE_DESC kept;
    // Checking rampMemory alone is enough: the two surfaces are created and released together,
    // with one size and format.
    if (rampMemory && SUCCEEDED(rampMemory->GetDesc(&kept)) && kept.Width == back.Width && kept.Height == back.Height &&
        kept.Format == back.Format)
        return true;
    ReleaseRampSurfaces();
    if (SUCCEEDED(device->CreateOffscreenPlainSurface(back.Width, back.Height, back.Format, D3DPOOL_SYSTEMMEM,
                                                      &rampMemory, nullptr)) &&
        SUCCEEDED(device->CreateOffscreenPlainSurface(back.Width, back.Height, back.Format, D3DPOOL_DEFAULT,
                                                      &rampUpload, nullptr)))
        return true;
    // If only the second one failed, the first must go too, or the next call would take the pair
    // as complete.
    ReleaseRampSurfaces();
    return false;
}

void D3D9Device::ReleaseRampSurfaces()
{
    for (IDirect3DSurface9** surface : {&rampMemory, &rampUpload}) {
        if (*surface)
            (*surface)->Release();
        *surface = nullptr;
    }
}

void D3D9Device::SetDeviceStates(bool dither)
{
    if (dither)
        device->SetRenderState(D3DRS_DITHERENABLE, TRUE);
    for (DWORD stage = 0; stage < 2; ++stage) {
        device->SetSamplerState(stage, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(stage, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    }
}

void D3D9Device::SetBatchStates()
{
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    // Texture times diffuse, for colour and alpha alike: a texel of 1.0 under a diffuse of 0.5
    // gives 0.5.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
}

void D3D9Device::SetAlphaBlendEnable(bool enabled)
{
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, enabled ? TRUE : FALSE);
}

void D3D9Device::SetBlendMode(BlendMode mode)
{
    // With a source of 80 at half alpha over a target of 200, subtracting gives 200 - 40 = 160 and
    // normal blending 40 + 100 = 140. Both the factors and the operation are set for either mode,
    // so nothing is left over from the other.
    const bool subtract = mode == BlendMode::ReverseSubtract;
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, subtract ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_BLENDOP, subtract ? D3DBLENDOP_REVSUBTRACT : D3DBLENDOP_ADD);
}

void D3D9Device::SetTexture(DeviceTexture* texture) { device->SetTexture(0, FromHandle(texture)); }

bool D3D9Device::CreateVertexBuffer(uint32_t bytes)
{
    if (vertexBuffer)
        return false;
    // Dynamic usage is what permits the discarding lock in LockVertexBuffer, and write-only means
    // that the vertices must not be read back.
    if (FAILED(device->CreateVertexBuffer(bytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, VertexFormat, D3DPOOL_DEFAULT,
                                          &vertexBuffer, nullptr))) {
        vertexBuffer = nullptr;
        return false;
    }
    vertexBufferBytes = bytes;
    return true;
}

void D3D9Device::ReleaseVertexBuffer()
{
    if (vertexBuffer)
        vertexBuffer->Release();
    vertexBuffer = nullptr;
    vertexBufferBytes = 0;
}

Vertex* D3D9Device::LockVertexBuffer()
{
    void* data = nullptr;
    // Discarding can hand out fresh memory while the card still draws from the old, so earlier
    // vertices are gone and the caller must write those it will draw. Null means no buffer or a
    // failed lock.
    if (!vertexBuffer || FAILED(vertexBuffer->Lock(0, vertexBufferBytes, &data, D3DLOCK_DISCARD)))
        return nullptr;
    return static_cast<Vertex*>(data);
}

void D3D9Device::UnlockVertexBuffer()
{
    if (vertexBuffer)
        vertexBuffer->Unlock();
}

void D3D9Device::DrawTriangleList(uint32_t firstVertex, uint32_t triangleCount)
{
    if (!vertexBuffer)
        return;
    device->SetFVF(VertexFormat);
    device->SetStreamSource(0, vertexBuffer, 0, sizeof(Vertex));
    // The first vertex is counted in vertices, not bytes, and none is shared: 6 with a count of 2
    // uses vertices 6 to 11.
    device->DrawPrimitive(D3DPT_TRIANGLELIST, firstVertex, triangleCount);
}

void D3D9Device::SetGammaRamp(const uint16_t ramp[256], bool fullscreenDeviceRamp)
{
    // Cleared first, so that the present step stays off unless the last resort below turns it on
    // again.
    presentRamp = false;
    if (fullscreenDeviceRamp) {
        D3DGAMMARAMP table;
        std::memcpy(table.red, ramp, sizeof(table.red));
        std::memcpy(table.green, ramp, sizeof(table.green));
        std::memcpy(table.blue, ramp, sizeof(table.blue));
        device->SetGammaRamp(0, D3DSGR_CALIBRATE, &table);
        return;
    }
    // Without a device ramp (windowed) the desktop's ramp is set instead;
    // where the desktop refuses it (Wine) the present step applies it.
    WORD table[3][256];
    for (int i = 0; i < 256; ++i)
        table[0][i] = table[1][i] = table[2][i] = ramp[i];
    HDC dc = GetDC(window);
    // This ramp acts on the whole screen, not only on the window.
    bool desktopRamp = dc && SetDeviceGammaRamp(dc, table);
    if (dc)
        ReleaseDC(window, dc);
    // RampBytes runs only if the desktop refused; it fills the table for ApplyPresentRamp, and a
    // ramp that changes nothing needs no present step.
    presentRamp = !desktopRamp && !RampBytes(ramp, presentRampBytes);
}

bool D3D9Device::ReadPixels(DeviceTexture* target, uint32_t* pixels)
{
    IDirect3DSurface9* source = nullptr;
    HRESULT result = D3D_OK;
    if (IDirect3DTexture9* t = FromHandle(target))
        result = t->GetSurfaceLevel(0, &source);
    else
        result = device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &source);
    if (FAILED(result))
        return false;
    D3DSURFACE_DESC desc;
    IDirect3DSurface9* copy = nullptr;
    // GetRenderTargetData wants a render target as source and a system-memory surface of equal
    // size and format. It fails on a multisampled source, and so does this method.
    bool ok = SUCCEEDED(source->GetDesc(&desc)) && (desc.Usage & D3DUSAGE_RENDERTARGET) &&
              SUCCEEDED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
                                                            &copy, nullptr)) &&
              SUCCEEDED(device->GetRenderTargetData(source, copy));
    D3DLOCKED_RECT rect;
    if (ok && SUCCEEDED(copy->LockRect(&rect, nullptr, D3DLOCK_READONLY))) {
        // The unused byte of an X8R8G8B8 pixel is undefined, so it is read as 255; a texture keeps
        // its alpha.
        const uint32_t opaque = target ? 0 : 0xFF000000u; // X8R8G8B8 back buffer
        for (UINT y = 0; y < desc.Height; ++y) {
            // Rows are stepped by the surface's pitch but written out without gaps, so the caller
            // needs room for width times height values.
            const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rect.pBits) +
                                                                    static_cast<size_t>(y) * rect.Pitch);
            for (UINT x = 0; x < desc.Width; ++x)
                *pixels++ = row[x] | opaque;
        }
        copy->UnlockRect();
    } else {
        ok = false;
    }
    if (copy)
        copy->Release();
    source->Release();
    return ok;
}

} // namespace platform
