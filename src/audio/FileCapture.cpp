/*
 * Presents a sound file as a capture ring, so that AudioSystem can read it like recorded sound.
 * GetReadPosition refills the ring, and Lock then hands out pointers into it, which show that
 * sound until the next refill.
 */
#include "audio/FileCapture.h"

#include <cstring>

namespace {
constexpr int64_t RingFrames = platform::CaptureRingBytes / platform::CaptureBytesPerFrame;
}

bool FileCaptureBuffer::GetReadPosition(uint32_t* offset)
{
    const int64_t heard = position.FramesHeard();
    sound.Copy(heard - RingFrames, int(RingFrames), latest);
    // Frame f sits at f modulo the ring's length, as in a recording ring.
    const int64_t split = ((heard % RingFrames) + RingFrames) % RingFrames;
    // Counts samples, two per frame. With 5000 frames heard and a ring of 4096, split is 904: the
    // older 3192 frames go to slot 904 onward and the newest 904 to the start.
    const size_t older = size_t(RingFrames - split) * 2;
    std::memcpy(ring + 2 * split, latest, older * 2);
    std::memcpy(ring, latest + older, size_t(split) * 4);
    *offset = uint32_t(split) * platform::CaptureBytesPerFrame;
    return true;
}

bool FileCaptureBuffer::Lock(uint32_t offset, uint32_t bytes, const void** piece1, uint32_t* size1, const void** piece2,
                             uint32_t* size2)
{
    if (offset >= platform::CaptureRingBytes || bytes > platform::CaptureRingBytes)
        return false;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(ring);
    // Bytes left before the ring's end; a longer request continues at its beginning as the second
    // piece.
    const uint32_t first = platform::CaptureRingBytes - offset;
    *piece1 = base + offset;
    *size1 = bytes < first ? bytes : first;
    *piece2 = bytes > first ? base : nullptr;
    *size2 = bytes > first ? bytes - first : 0;
    return true;
}

bool FileCaptureDevice::SelectSource(uint32_t, OwningArray<WString>& names)
{
    names.Add(new WString(name));
    return true;
}

bool FileCaptureDevice::PollSourceInUse(WString* inUse)
{
    *inUse = name;
    // The source never changes, so only the first poll reports it.
    const bool first = !reported;
    reported = true;
    return first;
}
