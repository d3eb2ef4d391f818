/*
 * Runs Amplify in place over small sample blocks and checks what matters when a 16-bit sample is
 * multiplied by a float: rounding, overflow and a gain that is not a number.
 */
#include "audio/Amplify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct GainCase {
    float gain;
    std::vector<int16_t> in, out;
};

class AudioAmplifyTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(AudioAmplifyTest, ScalesTruncatesAndSaturates)
{
    std::vector<int16_t> samples = GetParam().in;
    Amplify(samples.data(), int(samples.size()), GetParam().gain);
    EXPECT_EQ(samples, GetParam().out);
}

// At gain 2.5, -13107 gives -32767.5 and is cut to -32767, still in range, while 13108 gives 32770
// and is held at 32767.
INSTANTIATE_TEST_SUITE_P(
    Gains, AudioAmplifyTest,
    ::testing::Values(GainCase{1.0f, {0, 1, -1, 32767, -32768}, {0, 1, -1, 32767, -32768}},
                      GainCase{0.0f, {0, 1, -1, 32767, -32768}, {0, 0, 0, 0, 0}},
                      // Truncation toward zero on both sides.
                      GainCase{0.5f, {3, -3, 32767, -32768}, {1, -1, 16383, -16384}},
                      GainCase{
                          2.5f, {100, -100, 13106, -13107, 13108, -13108}, {250, -250, 32765, -32767, 32767, -32768}},
                      // Loud input stays loud instead of wrapping into noise.
                      GainCase{1000.0f, {40, -40, 32767, -32768, 0}, {32767, -32768, 32767, -32768, 0}},
                      GainCase{-2.0f, {20000, -20000, 5}, {-32768, 32767, -10}}));

TEST(AudioAmplify, NotANumberGainSilences)
{
    int16_t samples[3] = {100, -100, 0};
    // A NaN fails ordinary range comparisons, so clamping alone would not catch it.
    Amplify(samples, 3, std::nanf(""));
    EXPECT_EQ(samples[0], 0);
    EXPECT_EQ(samples[1], 0);
    EXPECT_EQ(samples[2], 0);
}

} // namespace
