/*
 * Feeds AudioSystem at three depths: ready-made magnitudes, blocks of samples, and audio read
 * through a capture ring. A short block drives the spectra, bands and falling peak markers; a long
 * one drives the levels and the scope. Results carry over from call to call and frameScale sets
 * how far one call moves them, so several tests set it to 2, where bands and levels reach their
 * target in one step. Update handles both blocks in turn, the short one first.
 */
#include "common/LastError.h"
#include "audio/AudioSystem.h"
#include "support/AudioSignals.h"
#include "support/WavCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Starts at bin 1, so a constant offset in bin 0 cannot win. A tie keeps the lower bin, and a
// silent spectrum gives 1.
int PeakBin(const float* spectrum)
{
    int best = 1;
    for (int k = 1; k < SpectrumBins; ++k)
        if (spectrum[k] > spectrum[best])
            best = k;
    return best;
}

class AudioAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override { audio.frameScale = 1.0f; }

    void Short(std::vector<int16_t> block) { audio.AnalyseShortBlock(block.data()); }
    void Long(std::vector<int16_t> block) { audio.AnalyseLongBlock(block.data()); }

    AudioSystem audio;
};

// The expected bins fit a spacing of about 86.1 Hz: 440 / 86.1 = 5.1 and 5000 / 86.1 = 58.1. 1000
// Hz comes to 11.6, between two bins, so that case accepts a range.
struct ToneCase {
    double hertz;
    int firstBin, lastBin;
};

class AudioToneTest : public AudioAnalysisTest, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(AudioToneTest, PeakLandsInTheToneBin)
{
    Short(signals::Sine(GetParam().hertz, 16000, AudioSystem::ShortFrames));
    for (int c = 0; c < 2; ++c) {
        int peak = PeakBin(audio.spectrum[c]);
        EXPECT_GE(peak, GetParam().firstBin);
        EXPECT_LE(peak, GetParam().lastBin);
    }
}

INSTANTIATE_TEST_SUITE_P(Tones, AudioToneTest,
                         ::testing::Values(ToneCase{440, 5, 5}, ToneCase{1000, 11, 12}, ToneCase{5000, 58, 58},
                                           ToneCase{15000, 174, 174}));

TEST_F(AudioAnalysisTest, ChannelsAreAnalysedSeparately)
{
    // The last argument gives the right channel its own frequency, 5000 Hz, against 440 Hz on the
    // left.
    Short(signals::Sine(440, 16000, AudioSystem::ShortFrames, 5000));
    EXPECT_EQ(PeakBin(audio.spectrum[0]), 5);
    EXPECT_EQ(PeakBin(audio.spectrum[1]), 58);
}

TEST_F(AudioAnalysisTest, SpectrumAndBandsUseTheirLevelScales)
{
    static double magnitudes[2][SpectrumBins];
    for (int k = 0; k < SpectrumBins; ++k) {
        magnitudes[0][k] = 2000.0 * (k + 1);
        magnitudes[1][k] = 3e6 / (k + 1);
    }
    // frameScale 2 times an eqFalloff of 0.5 gives a step of 1, so the expected band values need
    // no easing. Magnitudes rise with the bin on the left channel and fall on the right.
    audio.frameScale = 2.0f; // bands take their targets at once
    audio.UpdateFromMagnitudes(magnitudes);
    for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < SpectrumBins; ++k) {
            float v = LevelScale(float(magnitudes[c][k]), 200, 4, 0.5f, 1.5f, k, SpectrumBins);
            ASSERT_EQ(audio.spectrum[c][k], v > 0 ? v : 0.0f) << c << " " << k;
        }
        for (int i = 0; i < BandCount; ++i) {
            int lo = 0, hi = 0;
            // BandBins gives a half-open range, lo up to but not including hi. A band scales the
            // mean of its magnitudes and stores the result negated, or 0 when the scaled level is
            // not positive.
            BandBins(i, &lo, &hi);
            double sum = 0;
            for (int k = lo; k < hi; ++k)
                sum += magnitudes[c][k];
            float v = LevelScale(float(sum / (hi - lo)), 260, 4.1f, 1.06f, 2.0f, i, BandCount);
            ASSERT_EQ(audio.bands[c][i], v > 0 ? -v : 0.0f) << c << " " << i;
        }
    }
}

TEST_F(AudioAnalysisTest, SpectrumRisesAtOnceAndFallsLinearlyToZero)
{
    Short(signals::Sine(1000, 16000, AudioSystem::ShortFrames));
    const int bin = PeakBin(audio.spectrum[0]);
    float top = audio.spectrum[0][bin];
    ASSERT_GT(top, 100.0f);
    std::vector<int16_t> silence(AudioSystem::ShortFrames * 2, 0);
    audio.frameScale = 0.5f;
    // A silent call lowers the bin by 0.5 x 35 x 0.5 = 8.75. The loop ends before the first
    // expected value that would be 0 or less; the next call then has to stop at exactly 0 instead
    // of passing it.
    for (int frame = 1; top - frame * 0.5f * 35.0f * 0.5f > 0; ++frame) {
        Short(silence);
        ASSERT_FLOAT_EQ(audio.spectrum[0][bin], top - frame * 0.5f * 35.0f * 0.5f);
    }
    Short(silence);
    EXPECT_EQ(audio.spectrum[0][bin], 0.0f);
    Short(silence);
    EXPECT_EQ(audio.spectrum[0][bin], 0.0f);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < SpectrumBins; ++k)
            ASSERT_EQ(audio.spectrumNegated[c][k], -audio.spectrum[c][k]);
}

TEST_F(AudioAnalysisTest, SpectrumNegatedMirrorsSpectrumWhileItMoves)
{
    std::vector<int16_t> tone = signals::Sine(3000, 9000, AudioSystem::ShortFrames, 700);
    std::vector<int16_t> quiet = signals::Sine(200, 300, AudioSystem::ShortFrames);
    // Frames 0 and 3 are loud and the others quiet, so the mirror is checked while bins rise and
    // while they fall.
    for (int frame = 0; frame < 6; ++frame) {
        Short(frame % 3 ? quiet : tone);
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < SpectrumBins; ++k) {
                ASSERT_EQ(audio.spectrumNegated[c][k], -audio.spectrum[c][k]);
                ASSERT_GE(audio.spectrum[c][k], 0.0f);
            }
    }
}

TEST_F(AudioAnalysisTest, BandsEaseTowardTheNegatedLevel)
{
    std::vector<int16_t> tone = signals::Sine(1000, 16000, AudioSystem::ShortFrames);
    // Band 4 holds bins 10-13, where 1 kHz lies.
    audio.frameScale = 2.0f; // t = 1: the target at once
    Short(tone);
    float target = audio.bands[0][4];
    ASSERT_LT(target, -50.0f);
    EXPECT_EQ(audio.bands[0][0], 0.0f); // far below any tone: clamped at 0

    AudioSystem fresh;
    fresh.frameScale = 1.0f; // t = 0.5
    fresh.AnalyseShortBlock(tone.data());
    // The easing is not linear: at t = 0.5 a band starting from 0 covers 0.4437 of the way, the
    // same factor the levels show below.
    EXPECT_NEAR(fresh.bands[0][4], target * 0.4437f, 0.05f);
}

// Loud band 4 for one frame, then silence; with frameScale x eqFalloff = 1
// the bands take their targets at once, so only the marker moves slowly.
class AudioBandPeakTest : public AudioAnalysisTest, public ::testing::WithParamInterface<int> {};

TEST_P(AudioBandPeakTest, HoldsForPeakDelayOver15SecondsThenFallsFaster)
{
    const float frameScale = 2.0f;
    audio.frameScale = frameScale;
    audio.SetPeakDelay(GetParam());
    static double magnitudes[2][SpectrumBins] = {};
    for (int k = 10; k <= 13; ++k)
        magnitudes[0][k] = magnitudes[1][k] = 3e6;
    audio.UpdateFromMagnitudes(magnitudes);
    const float top = audio.bandPeaks[0][4].value;
    ASSERT_GT(top, 0.0f);
    ASSERT_EQ(top, -audio.bands[0][4]);

    static const double silence[2][SpectrumBins] = {};
    double seconds = 0;
    // With frameScale 2 one call stands for 2/30 = 1/15 s, so a peakDelay of n holds the marker
    // for n calls. The exact comparison works because a held value does not change.
    while (audio.bandPeaks[0][4].value == top) {
        audio.UpdateFromMagnitudes(silence);
        seconds += frameScale / 30.0;
        ASSERT_LT(seconds, 5.0);
    }
    // The frame that first lowers the marker follows the hold and one frame
    // that only picks up speed.
    EXPECT_NEAR(seconds - 2 * frameScale / 30.0, audio.peakDelay / 15.0, 1e-6);

    // A call lowers the marker by frameScale times the velocity it had before, then raises the
    // velocity. The first such call moves it by 0, so two increases have added up by the time the
    // drop shows.
    float velocity = audio.bandPeaks[0][4].velocity;
    EXPECT_FLOAT_EQ(velocity, 2 * frameScale * audio.peakFalloff);
    float previous = audio.bandPeaks[0][4].value;
    int frames = 0;
    while (audio.bandPeaks[0][4].value > 0.0f) {
        audio.UpdateFromMagnitudes(silence);
        float now = audio.bandPeaks[0][4].value;
        EXPECT_FLOAT_EQ(previous - now, frameScale * velocity);
        velocity += frameScale * audio.peakFalloff;
        previous = now;
        ASSERT_LT(++frames, 1000);
    }
    // At most one step below 0, then at rest at 0.
    EXPECT_GE(previous, -frameScale * velocity);
    // The last step may carry the marker below 0; the next call puts it at 0, where it stays.
    for (int i = 0; i < 30; ++i) {
        audio.UpdateFromMagnitudes(silence);
        EXPECT_EQ(audio.bandPeaks[0][4].value, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, AudioBandPeakTest, ::testing::Values(-1, 0, 1));

TEST_F(AudioAnalysisTest, MarkerHitWhileFallingRestartsHoldAndSpeed)
{
    audio.frameScale = 2.0f;
    static double loud[2][SpectrumBins] = {}, softer[2][SpectrumBins] = {};
    static const double silence[2][SpectrumBins] = {};
    for (int k = 10; k <= 13; ++k) {
        loud[0][k] = 3e6;
        softer[0][k] = 2.6e6;
    }
    audio.UpdateFromMagnitudes(loud);
    const float top = audio.bandPeaks[0][4].value;
    // The marker must first fall below the softer signal's level; otherwise that level would stay
    // under it and there would be no hit to restart hold and speed.
    while (audio.bandPeaks[0][4].value > top - 25.0f)
        audio.UpdateFromMagnitudes(silence);
    ASSERT_GT(audio.bandPeaks[0][4].velocity, 0.0f);
    audio.UpdateFromMagnitudes(softer);
    ASSERT_LT(audio.bandPeaks[0][4].value, top);
    EXPECT_EQ(audio.bandPeaks[0][4].value, -audio.bands[0][4]);
    EXPECT_EQ(audio.bandPeaks[0][4].velocity, 0.0f);
    EXPECT_EQ(audio.bandPeaks[0][4].hold, audio.peakDelay);
}

struct LevelCase {
    const char* name;
    std::vector<int16_t> block;
    float level;
    float tolerance;
};

class AudioLevelsTest : public AudioAnalysisTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AudioLevelsTest, SettleAtTheScaledMeanOfAbsoluteSamples)
{
    audio.frameScale = 1.0f;
    // One call closes 0.4437 of the gap at this frameScale, so after 40 calls what remains is far
    // smaller than the tolerances.
    for (int frame = 0; frame < 40; ++frame)
        Long(GetParam().block);
    EXPECT_NEAR(audio.levels[0], GetParam().level, GetParam().tolerance);
    EXPECT_NEAR(audio.levels[1], GetParam().level, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(Signals, AudioLevelsTest,
                         ::testing::Values(LevelCase{"square", signals::Square(64, 2048), 1.4f, 0.0002f},
                                           // 1.4 x 2 / pi
                                           LevelCase{"sine", signals::Sine(1000, 32767, 2048), 0.8913f, 0.003f},
                                           LevelCase{"silence", signals::Constant(0, 0, 2048), 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioAnalysisTest, LevelsStepByTheEasedFactor)
{
    Long(signals::Square(64, 2048));
    EXPECT_NEAR(audio.levels[0], 1.4f * 0.4437f, 0.001f);
    // With frameScale x eqFalloff >= 1 the target is taken exactly, from anywhere.
    audio.frameScale = 2.0f;
    Long(signals::Square(64, 2048));
    float settled = audio.levels[0];
    EXPECT_NEAR(settled, 1.4f, 0.0001f);
    // An arbitrary start value: at a step of 1 the old level has no influence, so even the exact
    // comparison holds.
    audio.levels[0] = 0.3f;
    Long(signals::Square(64, 2048));
    EXPECT_EQ(audio.levels[0], settled);
}

TEST_F(AudioAnalysisTest, ScopeIsEveryFourthFrameOfTheMonoMix)
{
    std::vector<int16_t> block(AudioSystem::LongFrames * 2);
    for (int m = 0; m < AudioSystem::LongFrames; ++m) {
        // Left is a ramp of 16 per frame, so every fourth frame steps by 64. Right is 1000 on
        // those frames and -30000 between them, which would show at once if other frames were
        // picked or averaged in. Point 0 is (-16384 + 1000) x 0.5 / 32768, about -0.235.
        block[2 * m] = int16_t(m * 16 - 16384);
        block[2 * m + 1] = int16_t(m % 4 == 0 ? 1000 : -30000);
    }
    audio.frameScale = 2.0f;
    Long(block);
    for (int k = 0; k < AudioSystem::ScopePoints; ++k)
        ASSERT_EQ(audio.scope[k], float((k * 64 - 16384 + 1000) * 0.5 / 32768)) << k;
    audio.frameScale = 0.5f; // t = 0.25
    std::vector<int16_t> zero(AudioSystem::LongFrames * 2, 0);
    float before = audio.scope[100];
    Long(zero);
    // The scope eases linearly, unlike bands and levels: a quarter of the way to 0 leaves three
    // quarters.
    EXPECT_FLOAT_EQ(audio.scope[100], before * 0.75f);
}

TEST_F(AudioAnalysisTest, AmplificationScalesTheAnalysis)
{
    audio.amplification = 0.0f;
    audio.frameScale = 2.0f;
    Long(signals::Square(64, 2048));
    EXPECT_EQ(audio.levels[0], 0.0f);
    audio.amplification = 1000.0f;
    Long(signals::Sine(1000, 500, 2048));
    EXPECT_GT(audio.levels[0], 1.3f); // saturated into a near square, not wrapped
}

// Reads through the capture ring as the frame tick does.
class AudioUpdateTest : public AudioAnalysisTest {
protected:
    void SetUp() override
    {
        AudioAnalysisTest::SetUp();
        // The pointer is kept here to feed samples and set failures; the device is handed to
        // audio.Init and not deleted by the fixture.
        device = new WavCapture();
        ASSERT_TRUE(audio.Init(device));
        ASSERT_TRUE(audio.Start());
    }
    WavCapture* device = nullptr;
};

TEST_F(AudioUpdateTest, FailedSecondReadKeepsScopeAndLevels)
{
    device->SetSamples(signals::Sine(1000, 16000, 44100));
    device->Feed(4096);
    audio.Update(audio.frameScale);
    ASSERT_GT(audio.levels[0], 0.1f);
    float levels[2] = {audio.levels[0], audio.levels[1]};
    std::vector<float> scope(audio.scope, audio.scope + AudioSystem::ScopePoints);

    device->SetSamples(signals::Sine(440, 3000, 44100));
    device->Feed(4096);
    float bin440 = audio.spectrum[0][5];
    // One Update locks the ring twice, first for the short block and then for the long one, so the
    // lock count plus 2 makes the second read fail.
    device->ring->failLockAt = device->ring->locks + 2;
    audio.Update(audio.frameScale);
    EXPECT_TRUE(LastError().Equals(u"Failed to lock audio buffer."));
    EXPECT_GT(audio.spectrum[0][5], bin440 + 50.0f); // the spectra did move on
    EXPECT_EQ(audio.levels[0], levels[0]);
    EXPECT_EQ(audio.levels[1], levels[1]);
    EXPECT_EQ(std::vector<float>(audio.scope, audio.scope + AudioSystem::ScopePoints), scope);
}

TEST_F(AudioUpdateTest, FailedFirstReadChangesNothing)
{
    device->SetSamples(signals::Sine(1000, 16000, 44100));
    device->Feed(4096);
    // The first unlock fails, so Update gives up before the long block, with one lock in total.
    // The failure applies once, and the next Update reads the audio normally.
    device->ring->failUnlockAt = 1;
    audio.Update(audio.frameScale);
    EXPECT_TRUE(LastError().Equals(u"Failed to unlock audio buffer."));
    for (int k = 0; k < SpectrumBins; ++k)
        ASSERT_EQ(audio.spectrum[0][k], 0.0f);
    EXPECT_EQ(audio.levels[0], 0.0f);
    EXPECT_EQ(device->ring->locks, 1); // the long block was not tried
    audio.Update(audio.frameScale);
    EXPECT_GT(audio.levels[0], 0.1f);
}

TEST_F(AudioUpdateTest, SameAudioAgainStillFalls)
{
    device->SetSamples(signals::Sine(1000, 16000, 44100));
    device->Feed(4096);
    audio.Update(audio.frameScale);
    const int bin = PeakBin(audio.spectrum[0]);
    float first = audio.spectrum[0][bin];
    float level = audio.levels[0];
    // Unchanged input does not hold a bin up: at frameScale 1 it drops by 0.5 x 35 = 17.5, just as
    // it would in silence.
    audio.Update(audio.frameScale); // nothing new in the ring: the same samples once more
    EXPECT_FLOAT_EQ(audio.spectrum[0][bin], first - audio.eqFalloff * 35.0f);
    EXPECT_GT(audio.levels[0], level); // still easing toward the same target
}

TEST_F(AudioUpdateTest, WavFileThroughTheRing)
{
    ASSERT_TRUE(device->Load(KORVANTA_TEST_DATA "/audio/tone440_1000.wav")) << device->error;
    // 0.2 s of audio in 60 frames per second steps.
    for (int frame = 0; frame < 12; ++frame) {
        // 735 frames are 44100 / 60, one step of a 60 per second display; twelve steps make 8820
        // frames, or 0.2 s.
        device->Feed(735);
        audio.Update(audio.frameScale);
    }
    EXPECT_EQ(PeakBin(audio.spectrum[0]), 5);
    int right = PeakBin(audio.spectrum[1]);
    EXPECT_TRUE(right == 11 || right == 12) << right;
    // Half-scale sines: 1.4 x 0.5 x 2 / pi.
    EXPECT_NEAR(audio.levels[0], 0.4456f, 0.005f);
    EXPECT_NEAR(audio.levels[1], 0.4456f, 0.005f);
}

struct BadWav {
    const char* file;
    const char* error;
};

class AudioWavRejectTest : public ::testing::TestWithParam<BadWav> {};

TEST_P(AudioWavRejectTest, ExplainsWhy)
{
    WavCapture device;
    EXPECT_FALSE(device.Load(std::string(KORVANTA_TEST_DATA "/audio/") + GetParam().file));
    EXPECT_EQ(device.error, GetParam().error);
}

// The last case expects the full path in the message, built by joining string literals at compile
// time, so it follows wherever the test data lies.
INSTANTIATE_TEST_SUITE_P(Files, AudioWavRejectTest,
                         ::testing::Values(BadWav{"mono22050.wav", "not 44100 Hz 16-bit stereo PCM"},
                                           BadWav{"truncated.wav", "truncated chunk"},
                                           BadWav{"missing.wav",
                                                  "cannot open " KORVANTA_TEST_DATA "/audio/missing.wav"}));

} // namespace
