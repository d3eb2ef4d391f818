// Every channel of a file heard in stereo: the speakers of each layout and the
// levels they reach each side with.
#include "audio/StereoDownmix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using S = Speaker;

// The vector is sized first because SpeakersFromMask fills it through a bare pointer. A mask of 0
// stands for a file that names no speakers, and the layout then follows from the channel count.
std::vector<Speaker> FromMask(uint32_t mask, int channels)
{
    std::vector<Speaker> speakers(static_cast<size_t>(channels));
    SpeakersFromMask(mask, channels, speakers.data());
    return speakers;
}

std::vector<Speaker> Vorbis(int channels)
{
    std::vector<Speaker> speakers(static_cast<size_t>(channels));
    VorbisSpeakers(channels, speakers.data());
    return speakers;
}

TEST(StereoDownmix, NamesTheSpeakersOfEachLayout)
{
    // Mask 0x60F sets the two side speakers (bits 9 and 10) and 0x63F adds the two back ones (bits
    // 4 and 5). Both pairs become surrounds, so 7.1 lists them twice. Channels that no mask bit or
    // known layout accounts for become Centre, which is heard on both sides.
    const struct {
        std::vector<Speaker> got, expected;
        const char* layout;
    } cases[] = {
        {FromMask(0, 2), {S::Left, S::Right}, "stereo"},
        {FromMask(0, 6), {S::Left, S::Right, S::Centre, S::Lfe, S::LeftSurround, S::RightSurround}, "5.1"},
        {FromMask(0x60F, 6), {S::Left, S::Right, S::Centre, S::Lfe, S::LeftSurround, S::RightSurround}, "5.1 side"},
        {FromMask(0x63F, 8),
         {S::Left, S::Right, S::Centre, S::Lfe, S::LeftSurround, S::RightSurround, S::LeftSurround, S::RightSurround},
         "7.1"},
        {FromMask(0x3, 3), {S::Left, S::Right, S::Centre}, "a mask short of channels"},
        {FromMask(0, 12), std::vector<Speaker>(12, S::Centre), "twelve channels without a mask"},
        {Vorbis(3), {S::Left, S::Centre, S::Right}, "Vorbis 3.0"},
        {Vorbis(6), {S::Left, S::Centre, S::Right, S::LeftSurround, S::RightSurround, S::Lfe}, "Vorbis 5.1"},
        {Vorbis(7), {S::Left, S::Centre, S::Right, S::LeftSurround, S::RightSurround, S::Centre, S::Lfe}, "Vorbis 6.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.layout;
}

TEST(StereoDownmix, MixesCentreAndSurroundsAtMinusThreeDecibelsWithoutTheLfe)
{
    const std::vector<Speaker> surround = {S::Left, S::Right, S::Centre, S::Lfe, S::LeftSurround, S::RightSurround};
    // One frame per row; 0.5 at -3 dB is 0.35355 (11585 of 32768).
    const struct {
        std::vector<float> frame;
        int16_t left, right;
    } cases[] = {
        {{0.5f, -0.25f, 0, 0, 0, 0}, 16384, -8192}, // the fronts as they are
        {{0, 0, 0.5f, 0, 0, 0}, 11585, 11585},      // the centre both sides
        {{0, 0, 0, 0.9f, 0, 0}, 0, 0},              // the LFE nowhere
        {{0, 0, 0, 0, 0.5f, 0}, 11585, 0},
        {{0, 0, 0, 0, 0, -0.5f}, 0, -11585},
        {{0.9f, 0, 0.9f, 0, 0.9f, 0}, 32767, 20853}, // clipped, not wrapped; 0.9 at -3 dB
    };
    for (const auto& c : cases) {
        // Starts at 1 so that an output the mixer failed to write cannot pass for an expected 0.
        int16_t out[2] = {1, 1};
        // In the last row the left sum is 0.9 + 0.636 + 0.636, about 2.17, and clips to 32767. The
        // right side gets only the centre: 0.6364 * 32768 = 20853.
        DownmixToStereo16(c.frame.data(), surround.data(), 6, 1, out);
        EXPECT_EQ(out[0], c.left) << testing::PrintToString(c.frame);
        EXPECT_EQ(out[1], c.right) << testing::PrintToString(c.frame);
    }
}

TEST(StereoDownmix, KeepsStereoExactAndPutsMonoOnBothSides)
{
    // Scaled by 32768, 0.25 gives 8192 and -1.0 gives -32768 exactly, 1.0 would be 32768 and is
    // held at 32767, and 0.000015 is about 0.49 and becomes 0.
    const std::vector<float> stereo = {0.25f, -1.0f, 1.0f, 0.000015f};
    const Speaker lr[] = {S::Left, S::Right};
    int16_t out[4];
    DownmixToStereo16(stereo.data(), lr, 2, 2, out);
    EXPECT_EQ(std::vector<int16_t>(out, out + 4), (std::vector<int16_t>{8192, -32768, 32767, 0}));
    const std::vector<float> mono = {0.5f, -0.125f};
    // A lone centre is mono and keeps its full level: 0.5 gives 16384 on each side, not the 11585
    // that a centre within 5.1 gives.
    const Speaker centre = S::Centre;
    DownmixToStereo16(mono.data(), &centre, 1, 2, out);
    EXPECT_EQ(std::vector<int16_t>(out, out + 4), (std::vector<int16_t>{16384, 16384, -4096, -4096}));
}

} // namespace
