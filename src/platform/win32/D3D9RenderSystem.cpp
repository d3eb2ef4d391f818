/*
 * Answers what the first display adapter can do and creates the Direct3D 9 device on it.
 * GetDeviceCaps comes first, since it stores the capabilities from which CheckTextureFormat takes
 * its adapter and device type. The other queries go straight to adapter 0 and keep nothing.
 * CreateDevice hands the new device to a D3D9Device, which from then on owns it.
 */
#include "platform/Window.h"
#include "platform/win32/D3D9Device.h"

#include <cstring>

namespace platform {

namespace {

class D3D9RenderSystem : public RenderSystem {
public:
    // Takes over the caller's reference to direct3D. The capabilities start zeroed, so they hold
    // no real device type until GetDeviceCaps has succeeded.
    explicit D3D9RenderSystem(IDirect3D9* direct3D) : direct3D(direct3D) { std::memset(&caps, 0, sizeof(caps)); }
    ~D3D9RenderSystem() override { direct3D->Release(); }

    bool GetDeviceCaps(DeviceCaps* out) override
    {
        // Fills the member, not a local, because CheckTextureFormat reads it later. On failure the
        // caller's structure is left untouched.
        if (FAILED(direct3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps)))
            return false;
        *out = DeviceCaps();
        out->adapterOrdinal = static_cast<int>(caps.AdapterOrdinal);
        out->halDevice = caps.DeviceType == D3DDEVTYPE_HAL;
        out->linearMagFilter = (caps.TextureFilterCaps & D3DPTFILTERCAPS_MAGFLINEAR) != 0;
        out->linearMinFilter = (caps.TextureFilterCaps & D3DPTFILTERCAPS_MINFLINEAR) != 0;
        out->squareOnlyTextures = (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) != 0;
        out->scissorTest = (caps.RasterCaps & D3DPRASTERCAPS_SCISSORTEST) != 0;
        out->dither = (caps.RasterCaps & D3DPRASTERCAPS_DITHER) != 0;
        out->pureDevice = (caps.DevCaps & D3DDEVCAPS_PUREDEVICE) != 0;
        out->hardwareTransformAndLighting = (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
        out->immediatePresentation = (caps.PresentationIntervals & D3DPRESENT_INTERVAL_IMMEDIATE) != 0;
        out->fullscreenGamma = (caps.Caps2 & D3DCAPS2_FULLSCREENGAMMA) != 0;
        return true;
    }

    bool GetAdapterIdentifier() override
    {
        // The identifier itself is dropped; only whether the adapter answers counts.
        D3DADAPTER_IDENTIFIER9 identifier;
        return SUCCEEDED(direct3D->GetAdapterIdentifier(0, 0, &identifier));
    }

    // Asked after GetDeviceCaps, on the adapter and device type it reported.
    bool CheckTextureFormat(bool renderTarget) override
    {
        // A render target needs its own query, as a format that can be sampled from need not be
        // one that can be drawn to.
        if (renderTarget)
            return SUCCEEDED(direct3D->CheckDeviceFormat(caps.AdapterOrdinal, caps.DeviceType, D3DFMT_X8R8G8B8,
                                                         D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8));
        return SUCCEEDED(direct3D->CheckDeviceFormat(caps.AdapterOrdinal, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0,
                                                     D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8));
    }

    bool CheckMultiSample(bool windowed, uint32_t* qualityLevels) override
    {
        // Receives the number of quality levels, so the highest usable quality is one less. The
        // caller's value is written only on success.
        DWORD levels = 0;
        if (FAILED(direct3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, windowed ? TRUE : FALSE,
                                                        D3DMULTISAMPLE_NONMASKABLE, &levels)))
            return false;
        *qualityLevels = levels;
        return true;
    }

    bool GetDisplayMode(DisplayMode* mode) override
    {
        D3DDISPLAYMODE current;
        if (FAILED(direct3D->GetAdapterDisplayMode(0, &current)))
            return false;
        mode->width = static_cast<int>(current.Width);
        mode->height = static_cast<int>(current.Height);
        mode->refreshRate = static_cast<int>(current.RefreshRate);
        return true;
    }

    RenderDevice* CreateDevice(Window* window, bool pureDevice, bool hardwareVertexProcessing,
                               const PresentParameters& parameters) override
    {
        // Without a window the focus window is null. The same handle goes to D3D9Device for its
        // gamma ramp.
        HWND hwnd = window ? static_cast<HWND>(window->NativeHandle()) : nullptr;
        D3DPRESENT_PARAMETERS pp = MakeD3DPresentParameters(parameters);
        // A pure device requires hardware vertex processing; asking for it without that makes
        // creation fail, and the result is null.
        DWORD flags = pureDevice ? D3DCREATE_PUREDEVICE : 0;
        flags |= hardwareVertexProcessing ? D3DCREATE_HARDWARE_VERTEXPROCESSING : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
        IDirect3DDevice9* device = nullptr;
        if (FAILED(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, hwnd, flags, &pp, &device)))
            return nullptr;
        return new D3D9Device(device, hwnd);
    }

private:
    IDirect3D9* direct3D;
    D3DCAPS9 caps;
};

} // namespace

RenderSystem* CreateRenderSystem()
{
    IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    // Direct3DCreate9 gives null when the runtime cannot be started, and the caller gets null as
    // well.
    return direct3D ? new D3D9RenderSystem(direct3D) : nullptr;
}

} // namespace platform
