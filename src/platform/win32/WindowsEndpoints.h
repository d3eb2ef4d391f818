#pragma once
#include "platform/capture/EndpointCalls.h"

#include <windows.h>
#include <mmdeviceapi.h>

namespace platform {

// The real calls: render endpoints and loopback through the multimedia
// device API (reached through COM, so no import beyond ole32), capture
// devices through DirectSound, the recording source through the winmm mixer.
class WindowsEndpoints : public EndpointCalls {
public:
    WindowsEndpoints();
    ~WindowsEndpoints() override;

    bool SelectMixerSource(uint32_t index, OwningArray<WString>& names) override;
    std::vector<EndpointInfo> RenderEndpoints() override;
    EndpointInfo DefaultRenderEndpoint() override;
    std::vector<EndpointInfo> CaptureDevices() override;
    std::u16string DefaultCaptureName() override;
    EndpointStream* OpenLoopback(const std::u16string& id) override;
    EndpointStream* OpenCapture(const std::u16string& id) override;
    uint32_t Milliseconds() override;

private:
    IMMDeviceEnumerator* enumerator = nullptr; // null where the device API is missing
};

} // namespace platform
