#pragma once
#include "platform/capture/StreamFormat.h"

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

} // namespace platform
