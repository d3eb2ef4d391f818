#pragma once
#include "audio/WavFile.h"
#include "platform/capture/StereoMix.h"

#include <cstdint>
#include <vector>

namespace platform {

// The float frames a decoder has decoded and not yet handed out, given out as
// 16-bit stereo a piece at a time.
class PendingFrames {
public:
    std::vector<float> samples; // interleaved, in the file's channels
    int frames = 0, offset = 0;

    void Skip(int count)
    {
        offset += count;
        frames -= count;
    }

    // Up to count frames mixed into out; how many were handed out.
    int Take(const std::vector<ChannelGain>& gains, int channels, int count, int16_t* out)
    {
        const int n = frames < count ? frames : count;
        mixed.resize(size_t(n) * 2);
        MixToStereo(gains, samples.data() + size_t(offset) * size_t(channels), size_t(n), mixed.data());
        for (size_t i = 0; i < size_t(n) * 2; ++i)
            out[i] = SampleToInt16(mixed[i]);
        Skip(n);
        return n;
    }

private:
    std::vector<float> mixed;
};

} // namespace platform
