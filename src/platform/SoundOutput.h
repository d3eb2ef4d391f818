#pragma once
#include "common/WString.h"

#include <cstdint>

// Playing a sound to the listener through the system's default output.
namespace platform {

// What an output plays: 16-bit stereo frames at CaptureFramesPerSecond,
// counted from the start of the sound.
class SoundSource {
public:
    // Makes the frames before until ready, reading the input as far as that;
    // it may wait for a slow input, so one thread of the output calls it.
    virtual void DecodeUntil(int64_t until) = 0;
    // Frames [from, from + count) into frames, silence where there are none
    // (not decoded yet, or past the end); never waits.
    virtual void Copy(int64_t from, int count, int16_t* frames) const = 0;

protected:
    ~SoundSource() = default;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Frames the listener has heard so far: the output's latency is taken off,
    // and the count goes on through the silence after the end.
    virtual int64_t FramesHeard() = 0;
};

// Starts playing source (kept by the caller while playing) from its first
// frame. Null, with the reason, on failure.
SoundOutput* StartSoundOutput(SoundSource* source, WString* reason);

} // namespace platform
