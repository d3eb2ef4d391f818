#pragma once
#include "platform/capture/RingBytes.h"

#include <cstddef>
#include <mutex>

namespace platform {

// The looping capture ring in memory, written by a producer thread and read
// by the core through the CaptureBuffer interface. The read position is just
// past the newest byte written.
class CaptureRing : public CaptureBuffer {
public:
    // Appends bytes (silence when data is null), wrapping at the end.
    void Write(const void* data, std::size_t bytes);

    bool GetReadPosition(uint32_t* position) override;
    bool Lock(uint32_t offset, uint32_t bytes, const void** piece1, uint32_t* size1, const void** piece2,
              uint32_t* size2) override;
    bool Unlock(const void* piece1, uint32_t size1, const void* piece2, uint32_t size2) override;

private:
    std::mutex mutex;
    bool locked = false;
    RingBytes ring;
};

} // namespace platform
