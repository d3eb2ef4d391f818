#pragma once
#include "platform/capture/StreamFormat.h"

#include <cstddef>
#include <vector>

namespace platform {

// What each channel of a frame adds to the left and the right output.
struct ChannelGain {
    float left;
    float right;
};

// Front channels pass at full level, centre and surround channels at -3 dB
// into both or their own side, the low-frequency channel is left out. A mono
// stream goes to both sides at full level.
std::vector<ChannelGain> StereoGains(uint32_t channels, uint32_t channelMask);
// The same gains for channels stored in another order than their bits': the
// speaker bit of each channel in turn (0 for one of no known place: left out).
std::vector<ChannelGain> StereoGainsInOrder(const uint32_t* speakers, uint32_t channels);

// count frames of interleaved float samples, gains.size() channels each, mixed
// into interleaved stereo.
void MixToStereo(const std::vector<ChannelGain>& gains, const float* frames, std::size_t count, float* stereo);

} // namespace platform
