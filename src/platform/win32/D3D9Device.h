/*
 * Declares a Direct3D 9 implementation of two interfaces: RenderDevice for drawing and
 * PixelReadback for copying a target's pixels out. One object wraps one IDirect3DDevice9 and its
 * window, and keeps a single vertex buffer as shared state, which is why the lock and draw methods
 * take no buffer argument. A frame runs from BeginScene through draws to EndScene and then
 * Present.
 */
#pragma once
#include "platform/OffscreenRendering.h"
#include "platform/RenderDevice.h"

#include <windows.h>
#include <d3d9.h>

namespace platform {

// The present parameters the program creates and resets its device with.
D3DPRESENT_PARAMETERS MakeD3DPresentParameters(const PresentParameters& parameters);

// The render device on Direct3D 9.
class D3D9Device : public RenderDevice, public PixelReadback {
public:
    // Takes over the reference to device.
    D3D9Device(IDirect3DDevice9* device, HWND window);
    ~D3D9Device() override;

    DeviceResult TestCooperativeLevel() override;
    // Direct3D 9 refuses a reset while resources in the default pool are still alive, so those
    // must be released first and created again afterwards.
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
    // firstVertex counts vertices, not bytes, and each triangle consumes three. With 32-byte
    // vertices, firstVertex 6 and triangleCount 2 cover vertices 6 to 11, bytes 192 to 383 of the
    // buffer.
    void DrawTriangleList(uint32_t firstVertex, uint32_t triangleCount) override;

    void SetGammaRamp(const uint16_t ramp[256], bool fullscreenDeviceRamp) override;

    bool ReadPixels(DeviceTexture* target, uint32_t* pixels) override;

    // XYZRHW, diffuse and one texture coordinate: the 32-byte vertex.
    static constexpr DWORD VertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

private:
    IDirect3DDevice9* device;
    HWND window;
    bool ApplyPresentRamp();
    bool RampSurfacesFor(const D3DSURFACE_DESC& back);
    void ReleaseRampSurfaces();

    IDirect3DVertexBuffer9* vertexBuffer = nullptr;
    UINT vertexBufferBytes = 0;
    bool presentRamp = false; // the desktop refused the ramp: presenting applies it
    // Has no initial value, so it must be filled before presentRamp becomes true.
    uint8_t presentRampBytes[256];
    IDirect3DSurface9* rampMemory = nullptr;
    IDirect3DSurface9* rampUpload = nullptr;
};

} // namespace platform
