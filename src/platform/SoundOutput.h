#pragma once
#include "common/WString.h"

#include <cstdint>

// Playing a sound to the listener through the system's default output.
namespace platform {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Frames the listener has heard so far: the output's latency is taken off,
    // and the count goes on through the silence after the end.
    virtual int64_t FramesHeard() = 0;
};

// Starts playing count interleaved 16-bit stereo frames at
// CaptureFramesPerSecond (kept by the caller while playing), over and over
// when loop is set, then silence. Null, with the reason, on failure.
SoundOutput* StartSoundOutput(const int16_t* frames, int64_t count, bool loop, WString* reason);

} // namespace platform
