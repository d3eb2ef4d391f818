#pragma once
#include "common/TypedArray.h"
#include "common/WString.h"

#include <cstdint>

// Sound input as the core sees it: a capture device that owns one looping ring
// of 16-bit stereo frames at 44100 Hz, filled by the system on its own and read
// with a lock and unlock around each copy.
namespace platform {

constexpr uint32_t CaptureFramesPerSecond = 44100;
constexpr uint32_t CaptureChannels = 2;
constexpr uint32_t CaptureBytesPerFrame = 4;
constexpr uint32_t CaptureRingBytes = 16384;

class CaptureBuffer {
public:
    virtual ~CaptureBuffer() = default;
    // Starts filling the ring, looping.
    virtual bool Start() = 0;
    // Offset just past the newest byte that may be read (0..CaptureRingBytes-1).
    virtual bool GetReadPosition(uint32_t* position) = 0;
    // Locks bytes of the ring from offset; the region comes back as one piece,
    // or two when it wraps past the end (second piece null and 0 otherwise).
    virtual bool Lock(uint32_t offset, uint32_t bytes, const void** piece1, uint32_t* size1, const void** piece2,
                      uint32_t* size2) = 0;
    virtual bool Unlock(const void* piece1, uint32_t size1, const void* piece2, uint32_t size2) = 0;
};

class CaptureDevice {
public:
    virtual ~CaptureDevice() = default;
    // The ring in the fixed format; null on failure. The caller owns it and
    // deletes it before the device.
    virtual CaptureBuffer* CreateBuffer() = 0;
    // Appends one new WString per recording source to names (the caller owns
    // them). Unless index is uint32_t(-1), source index becomes the one this
    // program records from. False when the sources cannot be read at all.
    virtual bool SelectSource(uint32_t index, OwningArray<WString>& names) = 0;
    // Sets name to the source being recorded, spelled as SelectSource lists
    // it, or empties it while nothing is (no server, device lost). True when
    // that changed since the previous call; the first call reports the
    // source recorded from the start. Polled every frame, so it never blocks.
    virtual bool PollSourceInUse(WString* name) = 0;
};

// The default capture device of the system; null when there is none (or no
// sound server to reach it through).
CaptureDevice* CreateCaptureDevice();

} // namespace platform
