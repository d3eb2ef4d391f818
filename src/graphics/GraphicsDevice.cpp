// Device creation, capability checks, gamma ramp and device reset.
#include "graphics/Graphics.h"

#include "common/LastError.h"
#include "platform/Window.h"

#include <cmath>

// A null system is passed on as well; the other overload reports it.
bool Graphics::Initialize(platform::Window* window, const ProgramOptions& options)
{
    return Initialize(platform::CreateRenderSystem(), window, options);
}

// "contrast brightness gamma". False unless it gives three finite numbers and
// a gamma above 0: anything else would make a ramp that blacks out the screen.
static bool ReadGammaSwitch(const WString& text, float* contrast, float* brightness, float* gamma)
{
    const char16_t* s = text.Text();
    int firstBlank = -1, secondBlank = -1;
    for (int i = 0; s[i]; ++i) {
        if (s[i] != u' ')
            continue;
        // Only the first two blanks split the text: in "0.5 0.6 1.2" they are at 3 and 7, so the
        // numbers start at 0, 4 and 8.
        if (firstBlank < 0)
            firstBlank = i;
        else if (secondBlank < 0)
            secondBlank = i;
    }
    if (secondBlank < 0)
        return false;
    float* const values[] = {contrast, brightness, gamma};
    const char16_t* const starts[] = {s, s + firstBlank + 1, s + secondBlank + 1};
    for (int i = 0; i < 3; ++i) {
        int end = 0;
        *values[i] = float(StrToD16(starts[i], &end));
        // Earlier values have already been written when a later one fails, so on false the caller
        // must replace all three.
        if (end == 0 || !std::isfinite(*values[i]))
            return false;
    }
    return *gamma > 0;
}

bool Graphics::Initialize(platform::RenderSystem* system, platform::Window* window, const ProgramOptions& options)
{
    // Owned from here on, even on failure: the error paths below call Shutdown, which deletes it.
    direct3D = system;
    if (!direct3D) {
        SetLastError(u"DirectX 9.0c not installed.");
        return false;
    }
    if (!direct3D->GetDeviceCaps(&caps)) {
        Shutdown();
        SetLastError(u"Failed to get device caps.");
        return false;
    }
    if (!direct3D->GetAdapterIdentifier()) {
        Shutdown();
        SetLastError(u"Failed to get device indentifier.");
        return false;
    }
    presentParameters = platform::PresentParameters();
    presentParameters.windowed = options.windowed;
    if (!CheckDeviceCaps()) {
        Shutdown();
        return false;
    }
    if (options.fsaa) {
        uint32_t qualityLevels = 0;
        if (direct3D->CheckMultiSample(presentParameters.windowed, &qualityLevels)) {
            presentParameters.multisample = true;
            // Quality levels count from 0, so with 4 levels the highest is 3.
            presentParameters.multisampleQuality = qualityLevels - 1;
            if (messageSink)
                messageSink->AddMessage(u"multisampling: \x02%d\x01", qualityLevels - 1);
        }
    }
    if (!direct3D->GetDisplayMode(&displayMode)) {
        Shutdown();
        SetLastError(u"Failed to get current display adapter mode.");
        return false;
    }
    // Read in full screen too, so that SetFullScreen has a size to return to.
    if (window)
        window->ClientSize(&windowedWidth, &windowedHeight);
    if (presentParameters.windowed && window) {
        presentParameters.backBufferWidth = windowedWidth;
        presentParameters.backBufferHeight = windowedHeight;
    } else {
        // Full screen, and frames drawn without a window (offline): the size of
        // the display the system reports.
        presentParameters.backBufferWidth = displayMode.width;
        presentParameters.backBufferHeight = displayMode.height;
    }
    // Presents without waiting only when vsync is off and the device offers it.
    presentParameters.immediatePresentation = !options.vsync && caps.immediatePresentation;

    device = direct3D->CreateDevice(window, caps.pureDevice, caps.hardwareTransformAndLighting, presentParameters);
    if (!device) {
        Shutdown();
        SetLastError(u"Failed to create the Direct3D device.");
        return false;
    }
    device->SetDeviceStates(caps.dither);

    if (options.gamma.present) {
        float contrast, brightness, gamma;
        if (!ReadGammaSwitch(options.gamma.value, &contrast, &brightness, &gamma)) {
            if (messageSink)
                messageSink->AddMessage(u"gamma: invalid value, using 0.5 0.5 1.0");
            // These values give a straight ramp in SetGammaRamp, and also overwrite whatever was
            // parsed before the failure.
            contrast = brightness = 0.5f;
            gamma = 1.0f;
        }
        SetGammaRamp(contrast, brightness, gamma);
    }
    // Covers the device only; the batch, fonts, render targets and textures have ready flags of
    // their own.
    initialized = true;
    return true;
}

bool Graphics::CheckDeviceCaps()
{
    const char16_t* failure = nullptr;
    // Needs caps and direct3D filled in by Initialize. Only the first failed check is reported.
    if (!caps.halDevice)
        failure = u"Direct3D device isn't a HAL device.";
    else if (!caps.linearMagFilter || !caps.linearMinFilter)
        failure = u"Device doesn't support bilinear texture filtering.";
    else if (caps.squareOnlyTextures)
        failure = u"Device doesn't support non-square textures.";
    else if (!caps.scissorTest)
        failure = u"Device doesn't support scissor testing.";
    else if (!direct3D->CheckTextureFormat(false))
        failure = u"Device doesn't support D3DFMT_A8R8G8B8 textures.";
    else if (!direct3D->CheckTextureFormat(true))
        failure = u"Device doesn't support D3DFMT_A8R8G8B8 render targets.";
    if (failure) {
        SetLastError(failure);
        return false;
    }
    return true;
}

static uint16_t RampEntry(float v)
{
    if (!(v > 0)) // NaN from a malformed "/gamma" value lands here too
        return 0;
    // Clamped because converting a float beyond the 16-bit range is undefined.
    if (v >= 65535)
        return 65535;
    return uint16_t(v);
}

bool Graphics::SetGammaRamp(float contrast, float brightness, float gamma)
{
    if (!device)
        return false;
    uint16_t ramp[256];
    for (int i = 0; i < 256; ++i) {
        float x = float(i) / 255.0f;
        float p = std::pow(x, 1.0f / gamma);
        // With 0.5 0.5 1.0 the offsets cancel and v is x * 65535. Contrast pivots around the
        // middle: at 1.0, p = 0 gives -16384, which RampEntry clamps to 0, while p = 0.5 stays
        // near 32767. Each 0.1 of brightness shifts the whole ramp by about 3277.
        float v = p * (contrast + 0.5f) * 65535.0f + (brightness - 0.5f) * 32768.0f - contrast * 32768.0f + 16384.0f;
        ramp[i] = RampEntry(v);
    }
    // The flag is set only in full screen, and only if the device reports fullscreenGamma.
    device->SetGammaRamp(ramp, !presentParameters.windowed && caps.fullscreenGamma);
    return true;
}

bool Graphics::RestoreGammaRamp()
{
    if (!device)
        return false;
    uint16_t ramp[256];
    // A plain linear ramp: entry 128 is 32768 and the last one 65280.
    for (int i = 0; i < 256; ++i)
        ramp[i] = uint16_t(i * 256);
    device->SetGammaRamp(ramp, !presentParameters.windowed && caps.fullscreenGamma);
    return true;
}

bool Graphics::ResetDevice(const platform::PresentParameters& parameters)
{
    if (!device)
        return false;
    // Direct3D 9 refuses a reset while render targets or other default-pool resources are still
    // held, so they go first.
    if (!InvalidateDeviceObjects()) {
        SetLastError(u"Failed to invalidate device objects.");
    } else {
        const platform::PresentParameters copy = parameters;
        platform::DeviceResult result = device->Reset(copy);
        if (result == platform::DeviceResult::Ok) {
            // Stored only after a successful reset, and before the objects are rebuilt, so Width,
            // Height and IsFullScreen describe the new back buffer by then.
            presentParameters = copy;
            if (RestoreDeviceObjects())
                return true;
            Shutdown();
            SetLastError(u"Failed to restore device objects.");
        } else if (result == platform::DeviceResult::DeviceLost) {
            // A lost device is kept for a later attempt with its old parameters, but its objects
            // are already released. The other two failures end in Shutdown, which leaves device
            // null, so callers must check it again after false.
            SetLastError(u"Failed to reset the display device.");
        } else {
            Shutdown();
            SetLastError(u"Failed to reset the display device, destroyed graphics.");
        }
    }
    sleep(50);
    return false;
}

bool Graphics::SetFullScreen(bool on, platform::Window* window)
{
    if (!device || !window || on == IsFullScreen())
        return false;
    platform::PresentParameters parameters = presentParameters;
    parameters.windowed = !on;
    if (on) {
        // Asked again at each switch, as the desktop mode may have changed since start-up.
        if (!direct3D->GetDisplayMode(&displayMode))
            return false;
        parameters.backBufferWidth = displayMode.width;
        parameters.backBufferHeight = displayMode.height;
        // Going to full screen, the window changes before the device; if the reset then fails, the
        // window is put back.
        if (!window->SetFullScreen(true, displayMode.width, displayMode.height))
            return false;
        if (!ResetDevice(parameters)) {
            window->SetFullScreen(false, 0, 0);
            return false;
        }
    } else {
        parameters.backBufferWidth = windowedWidth;
        parameters.backBufferHeight = windowedHeight;
        // The device lets go of the screen first; then the window moves back.
        if (!ResetDevice(parameters))
            return false;
        window->SetFullScreen(false, 0, 0);
    }
    if (messageSink)
        messageSink->AddMessage(u"full screen: \x02%s\x01", on ? u"on" : u"off");
    return true;
}

bool Graphics::SetWindowedSize(int width, int height)
{
    if (!device || IsFullScreen() || width <= 0 || height <= 0)
        return false;
    // Remembered before the comparison and the reset, so a later return from full screen uses this
    // size even if the reset fails.
    windowedWidth = width;
    windowedHeight = height;
    if (width == Width() && height == Height())
        return false;
    platform::PresentParameters parameters = presentParameters;
    parameters.backBufferWidth = width;
    parameters.backBufferHeight = height;
    return ResetDevice(parameters);
}

bool Graphics::InvalidateDeviceObjects()
{
    // Lowered flags keep RenderFrame from drawing until the objects are back. fontsLoaded stays
    // set, because the fonts lose only their atlas's device texture and are not unloaded.
    batchReady = false;
    if (device)
        device->ReleaseVertexBuffer();
    lineTexture.Release();
    boldFont.atlas.ReleaseDeviceTexture();
    uiFont.atlas.ReleaseDeviceTexture();
    largeBoldFont.atlas.ReleaseDeviceTexture();
    renderTargetsReady = false;
    renderTargets[0].Release();
    renderTargets[1].Release();
    staticLayer.Release();
    ReleaseTextures();
    return true;
}

bool Graphics::RestoreDeviceObjects()
{
    // Stops at the first step that fails; ResetDevice then shuts everything down, so no
    // half-restored set remains in use.
    return CreateBatchResources() && boldFont.atlas.RestoreDeviceTexture() && uiFont.atlas.RestoreDeviceTexture() &&
           largeBoldFont.atlas.RestoreDeviceTexture() && CreateRenderTargets() && LoadTextures();
}
