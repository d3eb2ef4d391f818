#pragma once
#include "platform/capture/EndpointCalls.h"
#include "platform/capture/FrameConverter.h"
#include "platform/capture/RingBytes.h"

#include <vector>

namespace platform {

class EndpointCapture;

// The capture ring of an endpoint system, fed from the current stream on the
// reader's own thread: every read position first takes the packets waiting,
// converted to the ring's format. Time without packets becomes silence. A
// lost stream is reopened by the device's choice rule at once, then one try
// each RetryMs (a device that fails right after opening waits as long); as
// often, the device is asked whether a better stream has come.
class EndpointRing : public CaptureBuffer {
public:
    static constexpr uint32_t SilenceAfterMs = 100;
    static constexpr uint32_t RetryMs = 500;
    static constexpr int MostPacketsPerRead = 256;

    // Takes ownership of stream (null: none until the next try).
    EndpointRing(EndpointCapture* device, EndpointStream* stream);
    ~EndpointRing() override;

    // Records from stream from now on; takes ownership.
    void Replace(EndpointStream* stream);
    // False while no stream is open (lost, or not yet reopened).
    bool Recording() const { return stream != nullptr; }

    bool Start() override;
    bool GetReadPosition(uint32_t* position) override;
    bool Lock(uint32_t offset, uint32_t bytes, const void** piece1, uint32_t* size1, const void** piece2,
              uint32_t* size2) override;
    bool Unlock(const void* piece1, uint32_t size1, const void* piece2, uint32_t size2) override;

private:
    void Pump();
    void Drain(uint32_t now);
    void Use(EndpointStream* opened, uint32_t now);

    EndpointCapture* device;
    EndpointStream* stream = nullptr;
    FrameConverter converter;
    RingBytes ring;
    std::vector<int16_t> converted;
    bool started = false;
    bool locked = false;
    uint32_t lastFed = 0;     // when the ring last got frames
    uint32_t lastOpened = 0;  // when a stream was last opened or tried
    uint32_t nextTry = 0;     // while there is no stream: when to try again
    uint32_t lastRevisit = 0; // while there is one: when a better one was last looked for
};

} // namespace platform
