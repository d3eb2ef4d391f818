#include "audio/StereoDownmix.h"

#include <cmath>

namespace {

constexpr float MinusThreeDb = 0.70710678f;

// The speaker of each bit of a channel mask, lowest bit first (front left,
// front right, front centre, LFE, back left, back right, front left and right
// of centre, back centre, side left and right, then the top speakers).
constexpr Speaker MaskSpeakers[] = {
    Speaker::Left,          Speaker::Right,        Speaker::Centre,        Speaker::Lfe,    Speaker::LeftSurround,
    Speaker::RightSurround, Speaker::LeftSurround, Speaker::RightSurround, Speaker::Centre, Speaker::LeftSurround,
    Speaker::RightSurround, Speaker::Centre,       Speaker::LeftSurround,  Speaker::Centre, Speaker::RightSurround,
    Speaker::LeftSurround,  Speaker::Centre,       Speaker::RightSurround,
};
constexpr int MaskBits = int(sizeof MaskSpeakers / sizeof MaskSpeakers[0]);

// The usual masks by channel count: mono, stereo, 2.1 as three fronts, quad,
// 5.0, 5.1, 6.1 and 7.1.
constexpr uint32_t UsualMasks[] = {0x0, 0x4, 0x3, 0x7, 0x33, 0x37, 0x3F, 0x70F, 0x63F};

int16_t ToSample(float value)
{
    const float scaled = value * 32768.0f;
    if (scaled >= 32767.0f)
        return 32767;
    if (scaled <= -32768.0f)
        return -32768;
    return int16_t(std::lrint(scaled));
}

} // namespace

void SpeakersFromMask(uint32_t mask, int channels, Speaker* speakers)
{
    if (mask == 0 && channels < int(sizeof UsualMasks / sizeof UsualMasks[0]))
        mask = UsualMasks[channels];
    int bit = 0;
    for (int c = 0; c < channels; ++c) {
        while (bit < MaskBits && !(mask & (1u << bit)))
            ++bit;
        speakers[c] = bit < MaskBits ? MaskSpeakers[bit++] : Speaker::Centre;
    }
}

void VorbisSpeakers(int channels, Speaker* speakers)
{
    using S = Speaker;
    static const Speaker Orders[][8] = {
        {S::Centre},
        {S::Left, S::Right},
        {S::Left, S::Centre, S::Right},
        {S::Left, S::Right, S::LeftSurround, S::RightSurround},
        {S::Left, S::Centre, S::Right, S::LeftSurround, S::RightSurround},
        {S::Left, S::Centre, S::Right, S::LeftSurround, S::RightSurround, S::Lfe},
        {S::Left, S::Centre, S::Right, S::LeftSurround, S::RightSurround, S::Centre, S::Lfe},
        {S::Left, S::Centre, S::Right, S::LeftSurround, S::RightSurround, S::LeftSurround, S::RightSurround, S::Lfe},
    };
    for (int c = 0; c < channels; ++c)
        speakers[c] = channels <= 8 ? Orders[channels - 1][c] : Speaker::Centre;
}

void DownmixToStereo16(const float* samples, const Speaker* speakers, int channels, size_t frames, int16_t* out)
{
    if (channels == 1) {
        for (size_t i = 0; i < frames; ++i)
            out[2 * i] = out[2 * i + 1] = ToSample(samples[i]);
        return;
    }
    // Left and right gains of each speaker, in the order of Speaker.
    static const float Gains[][2] = {{1.0f, 0.0f}, {0.0f, 1.0f},         {MinusThreeDb, MinusThreeDb},
                                     {0.0f, 0.0f}, {MinusThreeDb, 0.0f}, {0.0f, MinusThreeDb}};
    float toLeft[MaxDownmixChannels], toRight[MaxDownmixChannels];
    for (int c = 0; c < channels; ++c) {
        toLeft[c] = Gains[int(speakers[c])][0];
        toRight[c] = Gains[int(speakers[c])][1];
    }
    for (size_t i = 0; i < frames; ++i) {
        const float* frame = samples + i * size_t(channels);
        float left = 0.0f, right = 0.0f;
        for (int c = 0; c < channels; ++c) {
            left += toLeft[c] * frame[c];
            right += toRight[c] * frame[c];
        }
        out[2 * i] = ToSample(left);
        out[2 * i + 1] = ToSample(right);
    }
}
