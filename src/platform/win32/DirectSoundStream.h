#pragma once
#include "platform/capture/EndpointCalls.h"

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <vector>

namespace platform {

// A DirectSound capture buffer read as packets: each read hands over what
// the buffer captured since the last one, in the ring's own format.
class DirectSoundStream : public EndpointStream {
public:
    // A capture device's position that stands still this long is taken for
    // lost: once it has moved, and before that (Wine's first data can take 2 s).
    static constexpr DWORD StallMs = 1000;
    static constexpr DWORD FirstDataMs = 5000;

    // Null device: the default capture device. Null when it does not open.
    static DirectSoundStream* Open(const GUID* device);
    ~DirectSoundStream() override;

    StreamFormat Format() const override;
    bool Start() override;
    PacketStatus Next(const void** data, uint32_t* frames) override;

private:
    DirectSoundStream(IDirectSoundCapture8* capture, IDirectSoundCaptureBuffer* buffer);

    IDirectSoundCapture8* capture;
    IDirectSoundCaptureBuffer* buffer;
    DWORD lastRead = 0;
    DWORD lastMove = 0; // when the position last moved, or the buffer started
    bool moved = false;
    std::vector<unsigned char> packet;
};

} // namespace platform
