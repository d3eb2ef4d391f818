#include "audio/AudioSystem.h"
#include "audio/AutoGain.h"
#include "support/AudioSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A sine of this RMS level: its peak is sqrt(2) times higher.
void Tone(AutoGain& gain, float rms, double seconds, int fps)
{
    const float frameScale = 30.0f / float(fps);
    const int frames = int(std::lround(seconds * fps));
    for (int n = 0; n < frames; ++n)
        gain.Update(rms, rms * std::sqrt(2.0f), frameScale);
}

// Wanted gain 30 dB: 0.25 / 10^1.5; its peak asks for 38.1 dB, so the RMS rules.
constexpr float QuietRms = 0.0079057f;

class AutoGainRateTest : public ::testing::TestWithParam<int> {};

TEST_P(AutoGainRateTest, RisesEightDecibelsASecondUntilTheTarget)
{
    AutoGain gain;
    Tone(gain, QuietRms, 1.0, GetParam());
    EXPECT_NEAR(gain.db, 8.0f, 0.01f);
    Tone(gain, QuietRms, 2.0, GetParam());
    EXPECT_NEAR(gain.db, 24.0f, 0.01f);
    // 30 dB are reached after 3.75 s and never passed.
    Tone(gain, QuietRms, 2.0, GetParam());
    EXPECT_NEAR(gain.db, 30.0f, 0.001f);
    EXPECT_NEAR(gain.Gain(), 31.62f, 0.01f);
}

TEST_P(AutoGainRateTest, FallsWithATenthOfASecondTimeConstant)
{
    AutoGain gain;
    gain.db = 30.0f;
    // A sine at RMS 0.25 wants 0 dB (its peak would allow 8.1 dB).
    Tone(gain, 0.25f, 0.5, GetParam());
    EXPECT_NEAR(gain.db, 30.0f * std::exp(-5.0f), 0.005f); // 0.202 dB
    gain.db = 30.0f;
    Tone(gain, 0.25f, 0.25, GetParam() == 30 ? 36 : 144);  // 9 and 36 frames
    EXPECT_NEAR(gain.db, 30.0f * std::exp(-2.5f), 0.005f); // 2.46 dB
}

INSTANTIATE_TEST_SUITE_P(FrameRates, AutoGainRateTest, ::testing::Values(30, 144));

struct TargetCase {
    float rms, peak;
    float db; // where the gain settles
};

class AutoGainTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(AutoGainTargetTest, SettlesWithinItsRange)
{
    AutoGain gain;
    for (int n = 0; n < 30 * 10; ++n)
        gain.Update(GetParam().rms, GetParam().peak, 1.0f);
    EXPECT_NEAR(gain.db, GetParam().db, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, AutoGainTargetTest,
    ::testing::Values(TargetCase{0.25f, 0.3536f, 0.0f},
                      // Just above the floor: 37.9 dB wanted, 36 given.
                      TargetCase{0.0032f, 0.0045f, 36.0f},
                      // Full-scale square wave: -12.04 dB wanted, -12 given.
                      TargetCase{1.0f, 1.0f, -12.0f},
                      // Crest factor 9: the peak (0.9 / 0.45, 6.02 dB) wins over the RMS (13.98 dB).
                      TargetCase{0.05f, 0.45f, 6.02f},
                      // A -3 dBFS sine: 0.25 / 0.5 is -6.02 dB.
                      TargetCase{0.5f, 0.7071f, -6.02f}));

TEST(AutoGain, HoldsBelowTheNoiseFloor)
{
    struct {
        float rms;
    } quiet[] = {{0.0f}, {0.003f}, {std::nanf("")}};
    for (const auto& q : quiet) {
        AutoGain gain;
        gain.db = 20.0f;
        for (int n = 0; n < 30 * 10; ++n)
            gain.Update(q.rms, q.rms * 1.4f, 1.0f);
        EXPECT_EQ(gain.db, 20.0f) << q.rms;
    }
}

TEST(AutoGain, MeasuresRmsAndPeakOfTheBlock)
{
    const int16_t samples[4] = {16384, -16384, 16384, -32768};
    float rms = 0, peak = 0;
    MeasureBlock(samples, 4, 2.0f, &rms, &peak);
    // sqrt((3 x 0.25 + 1) / 4) = 0.6614, times 2.
    EXPECT_NEAR(rms, 1.3229f, 0.0001f);
    EXPECT_EQ(peak, 2.0f);
}

// Through the analysis: the level meter of a -40 dBFS and a -3 dBFS tone
// after six seconds at 60 frames per second.
float SettledLevel(double amplitude, bool autoGain)
{
    AudioSystem audio;
    audio.SetAutoGain(autoGain);
    audio.frameScale = 0.5f;
    for (int n = 0; n < 360; ++n) {
        std::vector<int16_t> block = signals::Sine(1000, amplitude, AudioSystem::LongFrames);
        audio.AnalyseLongBlock(block.data());
    }
    return (audio.levels[0] + audio.levels[1]) / 2;
}

TEST(AutoGain, QuietAndLoudTonesEndAlikeOnlyWithIt)
{
    const double quiet = 32768 * 0.01, loud = 32768 * 0.7079;
    EXPECT_GT(SettledLevel(loud, false) / SettledLevel(quiet, false), 60.0f);
    const float ratio = SettledLevel(loud, true) / SettledLevel(quiet, true);
    EXPECT_GT(ratio, 1 / 1.5f);
    EXPECT_LT(ratio, 1.5f);
    // Both at an RMS of 0.25: the mean absolute value of that sine is 0.225, the meter shows 1.4 times it.
    EXPECT_NEAR(SettledLevel(quiet, true), 0.315f, 0.01f);
}

TEST(AutoGain, SwitchingOffReturnsToTheAmplificationAlone)
{
    AudioSystem audio;
    audio.amplification = 2.0f;
    audio.SetAutoGain(true);
    audio.autoGain.db = 20.0f;
    EXPECT_NEAR(audio.TotalGain(), 20.0f, 0.001f);
    audio.SetAutoGain(false);
    EXPECT_EQ(audio.TotalGain(), 2.0f);
    audio.SetAutoGain(true);
    EXPECT_EQ(audio.TotalGain(), 2.0f); // starts again from 0 dB
}

} // namespace
