#pragma once
#include "platform/linux/CaptureRing.h"

#include "common/WString.h"

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <vector>

namespace platform {

class PulseBuffer;

// A connection to the sound server on a threaded main loop.
class PulseDevice : public CaptureDevice {
public:
    ~PulseDevice() override;
    bool Connect();

    CaptureBuffer* CreateBuffer() override;
    bool SelectSource(uint32_t index, PointerArray& names) override;
    bool PollSourceInUse(WString* name) override;

    // Runs on the loop thread: wakes whoever waits in WaitFor.
    static void Signal(void* loop);
    // Waits, with the loop locked, until the operation is done; false when it
    // could not be started.
    bool WaitFor(pa_operation* operation);

    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    PulseBuffer* buffer = nullptr; // the stream SelectSource moves
    WString sourceInUse;
    bool sourceChanged = false;

private:
    bool ListSources(std::vector<uint32_t>* indices, PointerArray& names);
};

// The record stream, feeding the ring in small fragments.
class PulseBuffer : public CaptureRing {
public:
    explicit PulseBuffer(PulseDevice* device) : device(device) {}
    ~PulseBuffer() override;
    bool Connect();
    bool Start() override;

    PulseDevice* device;
    pa_stream* stream = nullptr;
};

} // namespace platform
