#pragma once
#include "common/WString.h"
#include "platform/SoundOutput.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {
class SoundDecoder;
}

// A sound file read block by block as it is played or rendered: only the
// newest frames are kept, in a ring of fixed size, so memory does not grow
// with the file's length. Frames are counted from the start of the sound; a
// looping file is opened again at its end and counts on. One thread decodes
// (DecodeUntil); any thread may copy (Copy) without waiting, and a frame the
// decoder overwrote while it was being copied comes out as silence.
class SoundStream final : public platform::SoundSource {
public:
    static constexpr int RingFrames = 1 << 17; // about 3 s
    static constexpr int BlockFrames = 4096;

    SoundStream();
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Opens the file and decodes its first block; false with the reason
    // (without the file name) when it cannot be played.
    bool Open(const char16_t* path, bool loop, WString* reason);

    void DecodeUntil(int64_t until) override;
    void Copy(int64_t from, int count, int16_t* frames) const override;

    // Frames decoded so far.
    int64_t Decoded() const { return decoded.load(std::memory_order_acquire); }
    // True once the sound has ended (never while looping a readable file).
    bool Ended() const { return ended.load(std::memory_order_acquire); }
    // True when the sound ended because the rest could not be decoded.
    bool Failed() const { return failed; }
    // Frames of one pass through the file, about; -1 for a pipe.
    int64_t FrameCount() const { return frameCount; }

private:
    void Append(const int16_t* frames, int count);
    // The decoder of the next pass; false at the end of the sound.
    bool Reopen();

    WString path;
    bool loop = false;
    platform::SoundDecoder* decoder = nullptr;
    int64_t frameCount = -1;
    int64_t passStart = 0; // where the current pass began
    bool failed = false;
    std::unique_ptr<std::atomic<uint32_t>[]> ring; // one stereo frame each
    // Frames the decoder may be writing up to, and frames written.
    std::atomic<int64_t> reserved{0}, decoded{0};
    std::atomic<bool> ended{false};
};
