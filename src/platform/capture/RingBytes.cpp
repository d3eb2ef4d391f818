/*
 * Copies bytes or silence into a fixed ring and hands out regions of it, splitting both where the
 * ring ends.
 */
#include "platform/capture/RingBytes.h"

#include <cstring>

namespace platform {

void RingBytes::Write(const void* data, std::size_t count)
{
    const unsigned char* in = static_cast<const unsigned char*>(data);
    // Only the newest ring-full of a long write survives anyway.
    if (count > CaptureRingBytes) {
        if (in)
            in += count - CaptureRingBytes;
        // The position moves as if the skipped bytes had been written: a write 10 bytes longer
        // than the ring moves it by 10, and the full ring that follows brings it back there.
        writePosition = uint32_t((writePosition + count - CaptureRingBytes) % CaptureRingBytes);
        count = CaptureRingBytes;
    }
    // Two passes at most: up to the end, then from the start.
    while (count > 0) {
        std::size_t piece = CaptureRingBytes - writePosition;
        if (piece > count)
            piece = count;
        if (in) {
            std::memcpy(bytes + writePosition, in, piece);
            in += piece;
        } else {
            std::memset(bytes + writePosition, 0, piece);
        }
        writePosition = uint32_t((writePosition + piece) % CaptureRingBytes);
        count -= piece;
    }
}

bool RingBytes::Pieces(uint32_t offset, uint32_t count, const void** piece1, uint32_t* size1, const void** piece2,
                       uint32_t* size2) const
{
    if (offset >= CaptureRingBytes || count > CaptureRingBytes)
        return false;
    *piece1 = bytes + offset;
    // A region ending exactly at the ring's end is still one piece.
    if (offset + count <= CaptureRingBytes) {
        *size1 = count;
        *piece2 = nullptr;
        *size2 = 0;
    } else {
        *size1 = CaptureRingBytes - offset;
        *piece2 = bytes;
        *size2 = count - *size1;
    }
    return true;
}

} // namespace platform
