/*
 * Shares one looping byte ring between a writer and a reader under a single mutex, which stays
 * held from Lock to Unlock so that a Write cannot change the bytes being read.
 */
#include "platform/linux/CaptureRing.h"

namespace platform {

void CaptureRing::Write(const void* data, std::size_t count)
{
    std::lock_guard<std::mutex> guard(mutex);
    ring.Write(data, count);
}

bool CaptureRing::GetReadPosition(uint32_t* position)
{
    std::lock_guard<std::mutex> guard(mutex);
    *position = ring.WritePosition();
    return true;
}

bool CaptureRing::Lock(uint32_t offset, uint32_t count, const void** piece1, uint32_t* size1, const void** piece2,
                       uint32_t* size2)
{
    if (offset >= CaptureRingBytes || count > CaptureRingBytes)
        return false;
    // Unlock must come from this same thread, as std::mutex requires.
    mutex.lock();
    locked = true;
    return ring.Pieces(offset, count, piece1, size1, piece2, size2);
}

bool CaptureRing::Unlock(const void*, uint32_t, const void*, uint32_t)
{
    if (!locked)
        return false;
    locked = false;
    mutex.unlock();
    return true;
}

} // namespace platform
