#pragma once
#include "common/WString.h"

#include <cstdint>

// Sound files as the core sees them: decoded piece by piece into 16-bit stereo
// frames at the analysis rate (platform::CaptureFramesPerSecond), mono on both
// channels, other rates resampled.
namespace platform {

class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;
    // Up to maxFrames interleaved frames; 0 at the end, -1 when the rest of the
    // file cannot be decoded.
    virtual int Read(int16_t* frames, int maxFrames) = 0;
};

// Null when the file cannot be read or is no sound file this platform decodes;
// reason then says why in a few words, without the file name.
SoundDecoder* OpenSoundFile(const char16_t* path, WString* reason);

} // namespace platform
