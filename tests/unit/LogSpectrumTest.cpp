// The log spectrum: its bands, the place of a frequency on the view's axis
// and the level of a sine, through the analysis and the frame's reads.
#include "audio/AudioSystem.h"
#include "audio/LogSpectrum.h"
#include "support/AudioSignals.h"
#include "support/ViewRig.h"
#include "support/WavCapture.h"
#include "visualizations/LogSpectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct EdgeCase {
    int edge;
    double hz;
    int firstBin; // ceil(hz / (44100 / 16384))
};

class LogBandEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(LogBandEdges, SixthsOfAnOctaveFrom31HzTo16kHz)
{
    const EdgeCase& c = GetParam();
    EXPECT_NEAR(LogBandEdge(c.edge), c.hz, 0.01);
    if (c.edge < LogBandCount) {
        int lo = 0, hi = 0;
        LogBandBins(c.edge, &lo, &hi);
        EXPECT_EQ(lo, c.firstBin);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LogBandEdges,
                         ::testing::Values(EdgeCase{0, 31.25, 12}, EdgeCase{1, 35.077, 14}, EdgeCase{6, 62.5, 24},
                                           EdgeCase{10, 99.213, 37}, EdgeCase{30, 1000.0, 372},
                                           EdgeCase{53, 14254.38, 5296}, EdgeCase{54, 16000.0, 0}));

TEST(LogBands, TileTheAxisAndEachHoldsABin)
{
    int previous = -1;
    for (int i = 0; i < LogBandCount; ++i) {
        int lo = 0, hi = 0;
        LogBandBins(i, &lo, &hi);
        EXPECT_GT(hi, lo) << i;
        if (previous >= 0) {
            EXPECT_EQ(lo, previous) << i;
        }
        previous = hi;
    }
    EXPECT_EQ(previous, 5945); // ceil(16000 / 2.6917)
    EXPECT_GE(1.0 / LogBandsPerOctave, std::log2(LogBandEdge(1) / LogBandEdge(0)) - 1e-12);
}

struct PlaceCase {
    int width, height;
    double hz;
    int x;
};

class LogAxisPlace : public ::testing::TestWithParam<PlaceCase> {};

// x = 22 + (width - 44) log2(hz / 31.25) / 9.
TEST_P(LogAxisPlace, FrequencyLandsAtItsX)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(LogSpectrumLayout(c.width, c.height).X(c.hz), c.x);
}

INSTANTIATE_TEST_SUITE_P(Table, LogAxisPlace,
                         ::testing::Values(PlaceCase{800, 500, 31.25, 22}, PlaceCase{800, 500, 100, 163},
                                           PlaceCase{800, 500, 1000, 442}, PlaceCase{800, 500, 10000, 721},
                                           PlaceCase{800, 500, 16000, 778}, PlaceCase{1280, 720, 1000, 709},
                                           PlaceCase{1280, 720, 16000, 1258}, PlaceCase{640, 400, 62.5, 88}));

TEST(LogSpectrumLayout, BandsAndLevelsFollowTheSize)
{
    const LogSpectrumLayout small(800, 500);
    for (int i = 0; i <= LogBandCount; ++i)
        EXPECT_EQ(small.BandLeft(i), 22 + 14 * i) << i; // 756 pixels, 14 a band
    EXPECT_EQ(small.Y(AudioSystem::LogHeight), 70);
    EXPECT_EQ(small.Y(200), 270);
    EXPECT_EQ(small.Y(0), 470);
    const LogSpectrumLayout large(1280, 720);
    EXPECT_EQ(large.Y(AudioSystem::LogHeight), 100); // 14 % of 720, rounded down
    EXPECT_EQ(large.Y(200), 395);
    EXPECT_EQ(large.Y(0), 690);
}

// At 1280 x 720 the axis runs from 22 to 1258 and from y = 690 up to 100:
// band 30 spans 22 + 1236 x 30 / 54 = 708.7 to 731.6, height 200 of 400 is
// 295 px and the marker at 300 sits 442.5 px up.
TEST(LogSpectrumView, DrawsABandAndItsMarkerWhereTheLayoutSays)
{
    ViewRig rig(1280, 720);
    rig.audio.logBands[30] = 200;
    rig.audio.logPeaks[30].value = 300;
    rig.frame.showPeaks.on = true;
    LogSpectrum view;
    const std::vector<RecordedQuad> quads = rig.Record([&] { view.Render(rig.frame); });
    ASSERT_EQ(quads.size(), 7u); // five guide lines, the bar and its marker
    // The guides every 12 dB: -12 dB is (1 - 12 / 72) x 400 x 590 / 400 = 491.7 px up.
    EXPECT_EQ(quads[0].Top(), 198.0f);
    EXPECT_EQ(quads[0].Left(), 22.0f);
    EXPECT_EQ(quads[0].Right(), 1258.0f);
    const RecordedQuad& bar = quads[5];
    EXPECT_EQ(bar.Left(), 709.0f);
    EXPECT_EQ(bar.Right(), 731.0f); // a pixel before band 31
    EXPECT_EQ(bar.Top(), 395.0f);
    EXPECT_EQ(bar.Bottom(), 690.0f);
    const RecordedQuad& marker = quads[6];
    EXPECT_EQ(marker.Left(), 709.0f);
    EXPECT_EQ(marker.Top(), 245.0f);
    EXPECT_EQ(marker.Bottom(), 247.0f);
    // Half way up the bar's top is half way from the foreground to the peak colour.
    const ColorPreset& colors = rig.graphics.activeColors;
    const Color& f = colors.foreground;
    const Color& p = colors.peak;
    const uint32_t top = Graphics::ColorToD3D(
        Color((f.alpha + p.alpha) / 2, (f.red + p.red) / 2, (f.green + p.green) / 2, (f.blue + p.blue) / 2));
    EXPECT_EQ(bar.Corner(0).diffuse, top);
    EXPECT_EQ(bar.Corner(3).diffuse, Graphics::ColorToD3D(colors.foreground));
    EXPECT_EQ(marker.Corner(0).diffuse, Graphics::ColorToD3D(colors.peak));
}

struct SineCase {
    double hz;
    double amplitude;
    int band;
    float db;
};

class LogSineLevel : public ::testing::TestWithParam<SineCase> {};

TEST_P(LogSineLevel, StrongestInItsBandAtItsLevel)
{
    const SineCase& c = GetParam();
    const std::vector<int16_t> block = signals::Sine(c.hz, c.amplitude, LogFrames);
    float db[LogBandCount];
    LogBandLevels(block.data(), db);
    int strongest = 0;
    for (int i = 1; i < LogBandCount; ++i)
        if (db[i] > db[strongest])
            strongest = i;
    EXPECT_EQ(strongest, c.band);
    EXPECT_NEAR(db[c.band], c.db, 0.3f);
    // From 100 Hz up, where two bands are further apart than the window's
    // main lobe is wide (2 bins of 11 Hz either side), they are far down.
    if (c.hz >= 100 && c.band >= 2) {
        EXPECT_LT(db[c.band - 2], c.db - 20) << "below";
    }
    if (c.hz >= 100 && c.band + 2 < LogBandCount) {
        EXPECT_LT(db[c.band + 2], c.db - 20) << "above";
    }
}

// Band of hz: floor(6 log2(hz / 31.25)); 20 log10(3277 / 32768) = -20 dB.
INSTANTIATE_TEST_SUITE_P(Table, LogSineLevel,
                         ::testing::Values(SineCase{40, 32767, 2, 0}, SineCase{105, 32767, 10, 0},
                                           SineCase{1060, 32767, 30, 0}, SineCase{1060, 3277, 30, -20},
                                           SineCase{5000, 328, 43, -40}, SineCase{12000, 32767, 51, 0}));

TEST(LogBandLevels, SilenceIsTheFloor)
{
    const std::vector<int16_t> block(size_t(LogFrames) * 2, 0);
    float db[LogBandCount];
    LogBandLevels(block.data(), db);
    for (int i = 0; i < LogBandCount; ++i)
        EXPECT_EQ(db[i], -200.0f) << i;
}

class LogAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override { audio.frameScale = 1.0f; }
    void Log(double hz, double amplitude)
    {
        std::vector<int16_t> block = signals::Sine(hz, amplitude, LogFrames);
        audio.AnalyseLogBlock(block.data());
    }
    AudioSystem audio;
};

// Height = (dB / 72 + 1) x 400: -36 dBFS is half way.
TEST_F(LogAnalysisTest, HeightsRiseAtOnceAndFallAtTheEqFalloffSpeed)
{
    Log(1060, 32768 * 0.015849); // -36 dBFS
    EXPECT_NEAR(audio.logBands[30], 200.0f, 2.0f);
    Log(1060, 32767);
    EXPECT_NEAR(audio.logBands[30], 400.0f, 2.0f);
    const float top = audio.logBands[30];
    Log(1060, 0);
    EXPECT_FLOAT_EQ(audio.logBands[30], top - 0.5f * 35.0f);
    EXPECT_FLOAT_EQ(audio.logPeaks[30].value, top); // held for the peak delay
    EXPECT_FLOAT_EQ(audio.logPeaks[30].hold, 6.0f - 0.5f);
}

TEST_F(LogAnalysisTest, AmplificationScalesIt)
{
    audio.amplification = 10.0f; // +20 dB
    Log(1060, 32768 * 0.015849);
    EXPECT_NEAR(audio.logBands[30], 200.0f + 400.0f * 20 / 72, 2.0f);
}

class LogUpdateTest : public LogAnalysisTest {
protected:
    void SetUp() override
    {
        LogAnalysisTest::SetUp();
        device = new WavCapture();
        ASSERT_TRUE(audio.Init(device));
        ASSERT_TRUE(audio.Start());
        device->SetSamples(signals::Sine(1060, 16000, 44100));
        device->Feed(4096);
    }
    WavCapture* device = nullptr;
};

TEST_F(LogUpdateTest, ReadAndAnalysedOnlyWhileWanted)
{
    audio.Update(1.0f);
    EXPECT_EQ(device->ring->locks, 2); // the short and the long block
    EXPECT_EQ(audio.logBands[30], 0.0f);
    audio.logSpectrumWanted = true;
    audio.Update(1.0f);
    EXPECT_EQ(device->ring->locks, 5);
    EXPECT_GT(audio.logBands[30], 350.0f);
    // Away and back: the old heights and markers are gone before the new analysis.
    audio.logSpectrumWanted = false;
    audio.Update(1.0f);
    device->SetSamples(std::vector<int16_t>(44100 * 2, 0));
    device->Feed(4096);
    audio.logSpectrumWanted = true;
    audio.Update(1.0f);
    EXPECT_EQ(audio.logBands[30], 0.0f);
    EXPECT_EQ(audio.logPeaks[30].value, 0.0f);
}

} // namespace
