/*
 * Pins down the arithmetic that turns spectrum bins into displayed levels: which bins belong to
 * each band, the logarithmic scale with its tilt, and the eased step towards a target. The
 * functions are called directly with plain numbers, so no audio object is needed. The expected
 * values are tables or the formula written out again in the test.
 */
#include "audio/LevelMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct BandRow {
    int band, first, last;
};

class AudioBandTableTest : public ::testing::TestWithParam<BandRow> {};

TEST_P(AudioBandTableTest, CoversTheListedBins)
{
    int lo = 0, hi = 0;
    BandBins(GetParam().band, &lo, &hi);
    EXPECT_EQ(lo, GetParam().first);
    // BandBins gives an end that is one past the last bin, while the table lists the last bin
    // itself.
    EXPECT_EQ(hi - 1, GetParam().last);
}

// The bands join without gap or overlap from bin 2 to bin 255; bins 0 and 1 belong to none.
INSTANTIATE_TEST_SUITE_P(AllBands, AudioBandTableTest,
                         ::testing::Values(BandRow{0, 2, 2}, BandRow{1, 3, 3}, BandRow{2, 4, 6}, BandRow{3, 7, 9},
                                           BandRow{4, 10, 13}, BandRow{5, 14, 18}, BandRow{6, 19, 24},
                                           BandRow{7, 25, 31}, BandRow{8, 32, 40}, BandRow{9, 41, 50},
                                           BandRow{10, 51, 62}, BandRow{11, 63, 75}, BandRow{12, 76, 90},
                                           BandRow{13, 91, 107}, BandRow{14, 108, 126}, BandRow{15, 127, 147},
                                           BandRow{16, 148, 170}, BandRow{17, 171, 196}, BandRow{18, 197, 224},
                                           BandRow{19, 225, 255}));

struct ScaleCase {
    float scale, offset, tilt, exponent;
    int count;
};

class AudioLevelScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(AudioLevelScaleTest, TiltIsFullAtTheFirstIndexAndGoneAtTheLast)
{
    const ScaleCase& c = GetParam();
    const float x = 123456.0f;
    float plain = c.scale * (std::log10(x) - c.offset);
    EXPECT_NEAR(LevelScale(x, c.scale, c.offset, c.tilt, c.exponent, c.count - 1, c.count), plain, 1e-3);
    // r is rounded to single precision before it is raised to a large power,
    // which costs the tilt about 1e-4 of its size.
    const float rounding = c.scale * 1e-3f;
    // At index 0 the whole tilt is subtracted: with scale 200, offset 4 and tilt 0.5 the plain
    // 218.3 becomes 118.3.
    EXPECT_NEAR(LevelScale(x, c.scale, c.offset, c.tilt, c.exponent, 0, c.count), plain - c.scale * c.tilt, rounding);
    // In between the tilt follows (tilt + 1)^(((count - 1 - i)/(count - 1))^exponent) - 1.
    int mid = c.count / 2;
    // For count 256 and exponent 1.5 the share at index 128 is (127/255)^1.5 = 0.351, which leaves
    // a tilt of 0.153 out of 0.5.
    float share = std::pow(float(c.count - 1 - mid) / float(c.count - 1), c.exponent);
    float tiltAtMid = std::pow(c.tilt + 1.0f, share) - 1.0f;
    EXPECT_NEAR(LevelScale(x, c.scale, c.offset, c.tilt, c.exponent, mid, c.count), plain - c.scale * tiltAtMid,
                rounding);
    // The logarithm of zero is minus infinity, and the finite offset and tilt leave it so.
    EXPECT_EQ(LevelScale(0.0f, c.scale, c.offset, c.tilt, c.exponent, mid, c.count), -INFINITY);
}

INSTANTIATE_TEST_SUITE_P(Uses, AudioLevelScaleTest,
                         ::testing::Values(ScaleCase{200, 4, 0.5f, 1.5f, 256}, ScaleCase{260, 4.1f, 1.06f, 2.0f, 20}));

struct EaseCase {
    float t, factor;
};

class AudioSmoothStepTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(AudioSmoothStepTest, MovesByTheEasedFactor)
{
    const float m = -40.0f, f = 60.0f;
    float moved = SmoothStepTowards(m, f, GetParam().t);
    // Dividing by the distance gives the fraction covered. A t of 0.5 moves -40 to about 4.4, not
    // to the midpoint 10.
    EXPECT_NEAR((moved - m) / (f - m), GetParam().factor, 0.0005);
}

INSTANTIATE_TEST_SUITE_P(Falloffs, AudioSmoothStepTest,
                         ::testing::Values(EaseCase{0.2f, 0.2699f}, EaseCase{0.5f, 0.4437f}, EaseCase{0.8f, 0.6795f}));

// Equality is exact on purpose. Adding the difference to 0.1 in single precision could miss 1e-7,
// since floats near 0.1 lie about 7.5e-9 apart.
TEST(AudioSmoothStep, FullStepLandsExactlyOnTarget)
{
    const float targets[] = {0.0f, 1.4f, -0.3f, 0.891f, 1e-7f};
    for (float f : targets)
        EXPECT_EQ(SmoothStepTowards(0.1f, f, 1.0f), f);
}

} // namespace
