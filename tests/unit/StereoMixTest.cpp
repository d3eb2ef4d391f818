// The down-mix every decoder and capture stream shares: the gain of each
// channel by its speaker, whatever order the channels are stored in, and the
// mix of a frame with those gains.
#include "platform/capture/StereoMix.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform::speaker;
constexpr float H = 0.70710678f; // -3 dB

// The two vectors run in step: gains[i] is what the channel stored at place i must get for
// speakers[i].
struct OrderCase {
    const char* label;
    std::vector<uint32_t> speakers;
    std::vector<platform::ChannelGain> gains;
};

class StereoGainsInOrderTable : public testing::TestWithParam<OrderCase> {};

TEST_P(StereoGainsInOrderTable, FollowTheSpeakerOfEachChannel)
{
    const OrderCase& c = GetParam();
    const std::vector<platform::ChannelGain> got = platform::StereoGainsInOrder(c.speakers.data(),
                                                                                uint32_t(c.speakers.size()));
    // The loop below indexes both vectors by the size of got, so a difference in length has to end
    // the test here.
    ASSERT_EQ(got.size(), c.gains.size()) << c.label;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].left, c.gains[i].left) << c.label << ", channel " << i;
        EXPECT_FLOAT_EQ(got[i].right, c.gains[i].right) << c.label << ", channel " << i;
    }
}

// The two 5.1 rows hold the same six pairs, moved along with their speakers, so gains chosen by
// channel number would fail one of them. Mono gets 1 on both sides, not H, although its speaker is
// the centre.
INSTANTIATE_TEST_SUITE_P(
    Layouts, StereoGainsInOrderTable,
    testing::Values(
        OrderCase{"mono, whatever its speaker", {FrontCenter}, {{1, 1}}},
        OrderCase{"5.1 in the WAV order",
                  {FrontLeft, FrontRight, FrontCenter, LowFrequency, BackLeft, BackRight},
                  {{1, 0}, {0, 1}, {H, H}, {0, 0}, {H, 0}, {0, H}}},
        OrderCase{"5.1 in the Vorbis order",
                  {FrontLeft, FrontCenter, FrontRight, BackLeft, BackRight, LowFrequency},
                  {{1, 0}, {H, H}, {0, 1}, {H, 0}, {0, H}, {0, 0}}},
        OrderCase{"a channel of no known place is left out", {FrontLeft, FrontRight, 0}, {{1, 0}, {0, 1}, {0, 0}}}));

TEST(StereoGains, AMaskGivesTheSameGainsAsItsSpeakersInOrder)
{
    // The results are compared index by index, so this list has to be in the order in which
    // StereoGains hands the speakers of a mask to the channels.
    const uint32_t speakers[6] = {FrontLeft, FrontRight, FrontCenter, LowFrequency, SideLeft, SideRight};
    const auto byMask = platform::StereoGains(6, FrontLeft | FrontRight | FrontCenter | LowFrequency | SideLeft |
                                                     SideRight);
    const auto byOrder = platform::StereoGainsInOrder(speakers, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(byMask[size_t(i)].left, byOrder[size_t(i)].left) << i;
        EXPECT_EQ(byMask[size_t(i)].right, byOrder[size_t(i)].right) << i;
    }
}

// One 5.1 frame (WAV order) of 0.1, 0.2, 0.4, 0.8, -0.3, 0.5:
//   left  = 0.1 + 0.7071 * 0.4 + 0.7071 * -0.3 = 0.170711
//   right = 0.2 + 0.7071 * 0.4 + 0.7071 *  0.5 = 0.836396
// and a mono frame to both sides at full level.
TEST(MixToStereo, AddsEachChannelWithItsGains)
{
    // The mask 0 names no speaker, so the layout has to come from the count alone; the sums above
    // hold only if six channels are taken as 5.1 in the WAV order.
    const auto surround = platform::StereoGains(6, 0);
    // The second frame has sound in its fourth channel only, the LFE, whose gain is 0; both sides
    // must then be exactly 0.
    const float frames[12] = {0.1f, 0.2f, 0.4f, 0.8f, -0.3f, 0.5f, 0, 0, 0, 1, 0, 0};
    float stereo[4];
    platform::MixToStereo(surround, frames, 2, stereo);
    EXPECT_NEAR(stereo[0], 0.170711f, 1e-6f);
    EXPECT_NEAR(stereo[1], 0.836396f, 1e-6f);
    EXPECT_EQ(stereo[2], 0.0f) << "the LFE is left out";
    EXPECT_EQ(stereo[3], 0.0f);
    const float mono[2] = {0.25f, -0.5f};
    // Two mono frames fill the same four floats again, left and right in turn, and a gain of 1
    // leaves the samples exact.
    platform::MixToStereo(platform::StereoGains(1, 0), mono, 2, stereo);
    EXPECT_EQ(std::vector<float>(stereo, stereo + 4), std::vector<float>({0.25f, 0.25f, -0.5f, -0.5f}));
}

} // namespace
