#pragma once
#include "common/WString.h"

#include <cstdint>

// Sound files as the core sees them: decoded piece by piece into 16-bit stereo
// frames at the analysis rate (platform::CaptureFramesPerSecond), other rates
// resampled. Mono goes to both channels; more than two are mixed down with
// platform::MixToStereo (platform/capture/StereoMix.h), so every channel is
// heard the same way on every platform.
namespace platform {

class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;
    // Up to maxFrames interleaved frames; 0 at the end, -1 when the rest of the
    // file cannot be decoded.
    virtual int Read(int16_t* frames, int maxFrames) = 0;
    // The frames of the whole file at the analysis rate, about (resampling may
    // add or take a few); -1 for a stream that can be read only once (a pipe,
    // standard input), whatever its header promises.
    virtual int64_t FrameCount() const = 0;
};

// Opens the file once (a pipe is read as it comes). Null when the file cannot
// be read or is no sound file this platform decodes; reason then says why in a
// few words of the program's own, without the file name.
SoundDecoder* OpenSoundFile(const char16_t* path, WString* reason);

} // namespace platform
