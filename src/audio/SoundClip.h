#pragma once
#include "common/WString.h"

#include <cstdint>
#include <vector>

// A whole sound file decoded into memory as 16-bit stereo at the analysis rate.
class SoundClip {
public:
    // False with the reason (without the file name) when the file cannot be decoded.
    bool Load(const char16_t* path, WString* reason);

    int64_t FrameCount() const { return int64_t(samples.size() / 2); }
    const int16_t* Frames() const { return samples.data(); }
    double Seconds() const;

private:
    std::vector<int16_t> samples; // interleaved left, right
};
