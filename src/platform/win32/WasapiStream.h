#pragma once
#include "platform/capture/EndpointCalls.h"

#include <windows.h>
#include <audioclient.h>
#include <mmdeviceapi.h>

namespace platform {

// A shared-mode WASAPI stream in the endpoint's mix format, polled packet by
// packet: a render endpoint's loopback, or a capture endpoint.
class WasapiStream : public EndpointStream {
public:
    // Null when the endpoint gives no such stream (Wine 8 accepts a loopback
    // stream and then refuses its capture service).
    static WasapiStream* Open(IMMDevice* device, bool loopback);
    ~WasapiStream() override;

    StreamFormat Format() const override { return format; }
    bool Start() override;
    PacketStatus Next(const void** data, uint32_t* frames) override;

private:
    WasapiStream(IAudioClient* client, IAudioCaptureClient* capture, const StreamFormat& format);

    IAudioClient* client;
    IAudioCaptureClient* capture;
    StreamFormat format;
    UINT32 held = 0; // frames of the packet handed out last, released on the next call
};

// The stream format a wave format describes; false for one the converter
// does not read.
bool ReadWaveFormat(const WAVEFORMATEX* wave, StreamFormat* format);

} // namespace platform
