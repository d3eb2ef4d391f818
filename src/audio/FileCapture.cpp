#include "audio/FileCapture.h"

#include <cstring>

namespace {
constexpr int64_t RingFrames = platform::CaptureRingBytes / platform::CaptureBytesPerFrame;
}

bool FileCaptureBuffer::GetReadPosition(uint32_t* offset)
{
    const int64_t heard = position.FramesHeard();
    const int64_t count = clip.FrameCount();
    const int16_t* frames = clip.Frames();
    for (int64_t f = heard - RingFrames; f < heard; ++f) {
        int64_t source = f;
        if (loop && count > 0 && source >= 0)
            source %= count;
        int16_t* slot = ring + 2 * (((f % RingFrames) + RingFrames) % RingFrames);
        if (source >= 0 && source < count) {
            slot[0] = frames[2 * source];
            slot[1] = frames[2 * source + 1];
        } else {
            slot[0] = slot[1] = 0;
        }
    }
    *offset = uint32_t(((heard % RingFrames) + RingFrames) % RingFrames) * platform::CaptureBytesPerFrame;
    return true;
}

bool FileCaptureBuffer::Lock(uint32_t offset, uint32_t bytes, const void** piece1, uint32_t* size1, const void** piece2,
                             uint32_t* size2)
{
    if (offset >= platform::CaptureRingBytes || bytes > platform::CaptureRingBytes)
        return false;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(ring);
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
    const bool first = !reported;
    reported = true;
    return first;
}
