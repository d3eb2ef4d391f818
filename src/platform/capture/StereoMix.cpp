/*
 * Works out how much each channel adds to left and right, then applies those gains. StereoGains
 * turns a channel mask into one speaker bit per channel and hands the list to StereoGainsInOrder,
 * which looks up the gains. MixToStereo only multiplies and adds, without limiting the sums.
 */
#include "platform/capture/StereoMix.h"

namespace platform {

namespace {

constexpr float Half = 0.70710678f; // -3 dB

// The layouts the systems use when a stream names none.
uint32_t UsualMask(uint32_t channels)
{
    using namespace speaker;
    switch (channels) {
    case 2: return FrontLeft | FrontRight;
    case 3: return FrontLeft | FrontRight | FrontCenter;
    case 4: return FrontLeft | FrontRight | BackLeft | BackRight;
    case 6: return FrontLeft | FrontRight | FrontCenter | LowFrequency | BackLeft | BackRight;
    case 8: return FrontLeft | FrontRight | FrontCenter | LowFrequency | BackLeft | BackRight | SideLeft | SideRight;
    // Other counts, such as 5, get the front pair, so their further channels end up with zero
    // gain.
    default: return FrontLeft | FrontRight;
    }
}

// Gains by speaker bit: front, then centre, surround and top positions.
ChannelGain SpeakerGain(int bit)
{
    static const ChannelGain gains[18] = {
        {1, 0},    {0, 1},    {Half, Half}, {0, 0},    {Half, 0},    {0, Half}, {Half, 0}, {0, Half},    {Half, Half},
        {Half, 0}, {0, Half}, {Half, Half}, {Half, 0}, {Half, Half}, {0, Half}, {Half, 0}, {Half, Half}, {0, Half},
    };
    return bit < 18 ? gains[bit] : ChannelGain{0, 0};
}

} // namespace

std::vector<ChannelGain> StereoGains(uint32_t channels, uint32_t channelMask)
{
    const uint32_t mask = channelMask ? channelMask : UsualMask(channels);
    std::vector<uint32_t> speakers(channels, 0);
    uint32_t channel = 0;
    // Mask 0x33 with four channels gives 0x1, 0x2, 0x10, 0x20. Channels beyond the mask's bits
    // keep 0, and surplus bits are ignored.
    for (int bit = 0; bit < 32 && channel < channels; ++bit)
        if (mask & (1u << bit))
            speakers[channel++] = 1u << bit;
    return StereoGainsInOrder(speakers.data(), channels);
}

std::vector<ChannelGain> StereoGainsInOrder(const uint32_t* speakers, uint32_t channels)
{
    std::vector<ChannelGain> gains(channels, ChannelGain{0, 0});
    // Decided before the speaker is looked at, or a mono stream marked front left would sound on
    // one side only.
    if (channels == 1) {
        gains[0] = {1, 1};
        return gains;
    }
    for (uint32_t c = 0; c < channels; ++c)
        for (int bit = 0; bit < 32; ++bit)
            if (speakers[c] == 1u << bit)
                gains[c] = SpeakerGain(bit);
    return gains;
}

void MixToStereo(const std::vector<ChannelGain>& gains, const float* frames, std::size_t count, float* stereo)
{
    const std::size_t channels = gains.size();
    for (std::size_t m = 0; m < count; ++m, frames += channels) {
        float left = 0, right = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            // Full-level front left and centre together give about 1.707, so the result can exceed
            // 1.
            left += gains[c].left * frames[c];
            right += gains[c].right * frames[c];
        }
        stereo[2 * m] = left;
        stereo[2 * m + 1] = right;
    }
}

} // namespace platform
