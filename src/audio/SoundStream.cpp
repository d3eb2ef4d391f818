/*
 * Decodes a sound block by block into a ring of packed stereo frames that other threads read
 * without a lock. Open sets the decoder and appends the first block, and has to succeed before
 * DecodeUntil, which uses the decoder unchecked. DecodeUntil carries on from there, with Reopen
 * starting each further pass of a loop. Append and Copy share reserved and decoded: the first
 * tells what may already be overwritten, the second what can be read.
 */
#include "audio/SoundStream.h"

#include "platform/SoundFile.h"

#include <cstring>

namespace {

uint32_t Pack(const int16_t* frame) { return uint32_t(uint16_t(frame[0])) | uint32_t(uint16_t(frame[1])) << 16; }

} // namespace

SoundStream::SoundStream() : ring(new std::atomic<uint32_t>[RingFrames]) {}

SoundStream::~SoundStream() { delete decoder; }

bool SoundStream::Open(const char16_t* file, bool looping, WString* reason)
{
    path = file;
    loop = looping;
    decoder = platform::OpenSoundFile(file, reason);
    if (!decoder)
        return false;
    frameCount = decoder->FrameCount();
    if (loop && frameCount < 0) {
        *reason = u"is a pipe, which cannot be read again for /loop=1";
        return false;
    }
    int16_t block[BlockFrames * 2];
    const int n = decoder->Read(block, BlockFrames);
    if (n <= 0) {
        *reason = n < 0 ? u"damaged sound data" : u"holds no sound";
        return false;
    }
    Append(block, n);
    return true;
}

void SoundStream::DecodeUntil(int64_t until)
{
    int16_t block[BlockFrames * 2];
    while (!ended.load(std::memory_order_relaxed) && decoded.load(std::memory_order_relaxed) < until) {
        const int n = decoder->Read(block, BlockFrames);
        if (n > 0) {
            Append(block, n);
        } else {
            // Zero frames mean the end of the pass and a negative count a decoding error. failed
            // is settled before the release store, so a thread that sees Ended() reads its final
            // value.
            failed = n < 0;
            if (failed || !Reopen())
                ended.store(true, std::memory_order_release);
        }
    }
}

bool SoundStream::Reopen()
{
    const int64_t at = decoded.load(std::memory_order_relaxed);
    // A pass that gave nothing would loop for ever.
    if (!loop || at == passStart)
        return false;
    delete decoder;
    WString reason;
    decoder = platform::OpenSoundFile(path.Text(), &reason);
    passStart = at;
    return decoder != nullptr;
}

void SoundStream::Append(const int16_t* frames, int count)
{
    const int64_t at = decoded.load(std::memory_order_relaxed);
    // Readers learn first which frames are about to be overwritten.
    reserved.store(at + count, std::memory_order_relaxed);
    // Pairs with the acquire fence in Copy: a reader that picked up one of the new frames also
    // sees the raised reserved.
    std::atomic_thread_fence(std::memory_order_release);
    for (int i = 0; i < count; ++i)
        ring[size_t((at + i) % RingFrames)].store(Pack(frames + 2 * i), std::memory_order_relaxed);
    decoded.store(at + count, std::memory_order_release);
}

void SoundStream::Copy(int64_t from, int count, int16_t* frames) const
{
    const int64_t end = decoded.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i) {
        const int64_t at = from + i;
        const uint32_t frame = at >= 0 && at < end ? ring[size_t(at % RingFrames)].load(std::memory_order_relaxed) : 0;
        frames[2 * i] = int16_t(uint16_t(frame));
        frames[2 * i + 1] = int16_t(uint16_t(frame >> 16));
    }
    // Frames the decoder may have written over during the copy are not these.
    std::atomic_thread_fence(std::memory_order_acquire);
    // With 135168 frames reserved, oldest is 4096: a copy of 200 frames from 4000 has its first 96
    // silenced, at 4 bytes each.
    const int64_t oldest = reserved.load(std::memory_order_relaxed) - RingFrames;
    if (from < oldest)
        std::memset(frames, 0, size_t(oldest - from < count ? oldest - from : count) * 4);
}
