#pragma once
#include "platform/AudioCapture.h"

#include <cstddef>

namespace platform {

// The bytes of a looping capture ring and where the next write goes; no
// locking, the owner decides who may touch it when.
class RingBytes {
public:
    // Appends bytes (silence when data is null), wrapping at the end.
    void Write(const void* data, std::size_t count);
    // Just past the newest byte written.
    uint32_t WritePosition() const { return writePosition; }
    // The region of count bytes from offset, as one piece or two when it
    // wraps; false when it does not fit in the ring.
    bool Pieces(uint32_t offset, uint32_t count, const void** piece1, uint32_t* size1, const void** piece2,
                uint32_t* size2) const;

private:
    uint32_t writePosition = 0;
    unsigned char bytes[CaptureRingBytes] = {};
};

} // namespace platform
