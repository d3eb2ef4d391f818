/*
 * Covers AudioSystem from Init to Shutdown, with a WavCapture standing in for the device. Flags on
 * the device force a failure at one step, and the tests then check the return value, the LastError
 * text and what the system still holds. Further tests cover the gain switch on the command line,
 * choosing a capture source by name, and the three analysis levels. A flag must be set before the
 * call that is to meet it: createBufferFails before Init, startFails and sourcesFail after it.
 */
#include "app/Application.h"
#include "common/LastError.h"
#include "app/CommandLine.h"
#include "audio/AudioSystem.h"
#include "common/WString.h"
#include "support/WavCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioSystemLifecycle, NoDeviceFailsWithItsMessage)
{
    AudioSystem audio;
    EXPECT_FALSE(audio.Init(nullptr));
    EXPECT_FALSE(audio.initialised);
    EXPECT_TRUE(LastError().Equals(u"Failed to create direct sound capture."));
    audio.Shutdown(); // releases only what exists
    EXPECT_EQ(audio.capture, nullptr);
}

TEST(AudioSystemLifecycle, NoBufferFailsAndKeepsTheDeviceUntilShutdown)
{
    AudioSystem audio;
    WavCapture* device = new WavCapture();
    device->createBufferFails = true;
    EXPECT_FALSE(audio.Init(device));
    EXPECT_FALSE(audio.initialised);
    EXPECT_TRUE(LastError().Equals(u"Failed to create direct sound capture buffer."));
    // A failed Init still holds the device, so Shutdown has to follow it as well. The pointer is
    // compared before Shutdown and not used afterwards.
    EXPECT_EQ(audio.capture, device);
    audio.Shutdown();
    EXPECT_EQ(audio.capture, nullptr);
    EXPECT_EQ(audio.captureBuffer, nullptr);
}

TEST(AudioSystemLifecycle, StartFailureIsReported)
{
    AudioSystem audio;
    WavCapture* device = new WavCapture();
    ASSERT_TRUE(audio.Init(device));
    device->ring->startFails = true;
    EXPECT_FALSE(audio.Start());
    EXPECT_TRUE(LastError().Equals(u"Failed to start sound capture."));
}

TEST(AudioSystemLifecycle, InitListsSourcesWithoutSelecting)
{
    AudioSystem audio;
    WavCapture* device = new WavCapture();
    device->sources = {u"Line In", u"Monitor of Speakers"};
    ASSERT_TRUE(audio.Init(device));
    EXPECT_TRUE(audio.initialised);
    ASSERT_EQ(audio.captureSources.Count(), 2);
    EXPECT_TRUE(audio.captureSources.At<WString>(1)->Equals(u"Monitor of Speakers"));
    // Init may only list the sources. Selecting one here would change what the user records just
    // by starting the program.
    EXPECT_EQ(device->selections, 0);
    audio.Shutdown();
    EXPECT_FALSE(audio.initialised);
    EXPECT_EQ(audio.captureSources.Count(), 0);
}

// A command line and the gain Init must take from it. Without the switch the gain is 1, the switch
// name ignores case, and a switch with no value gives 0 rather than the default.
struct GainSwitch {
    const char16_t* commandLine;
    float amplification;
};

class AudioAmplificationSwitchTest : public ::testing::TestWithParam<GainSwitch> {
protected:
};

TEST_P(AudioAmplificationSwitchTest, ReadsTheGain)
{
    AudioSystem audio;
    ASSERT_TRUE(audio.Init(new WavCapture(), CommandLine::OptionsFrom(GetParam().commandLine)));
    // Exact comparison works because 1, 2.5, 0.25 and 0 all have exact float forms.
    EXPECT_EQ(audio.amplification, GetParam().amplification);
}

INSTANTIATE_TEST_SUITE_P(Switches, AudioAmplificationSwitchTest,
                         ::testing::Values(GainSwitch{u"korvanta", 1.0f},
                                           GainSwitch{u"korvanta /amplification=2.5", 2.5f},
                                           GainSwitch{u"korvanta /AMPLIFICATION=0.25", 0.25f},
                                           GainSwitch{u"korvanta /amplification", 0.0f}));

TEST(AudioCaptureSources, ByNameSelectsTheFirstExactMatch)
{
    AudioSystem audio;
    WavCapture* device = new WavCapture();
    // The duplicate sits at 1 and 2 and a variant in lower case at 3, so the index selected shows
    // both that the first match wins and that case counts.
    device->sources = {u"Mic", u"Line In", u"Line In", u"line in"};
    ASSERT_TRUE(audio.Init(device));
    EXPECT_TRUE(audio.SelectCaptureSourceByName(u"Line In"));
    EXPECT_EQ(device->selected, 1u);
    EXPECT_TRUE(audio.SelectCaptureSourceByName(u"line in"));
    EXPECT_EQ(device->selected, 3u);
    EXPECT_FALSE(audio.SelectCaptureSourceByName(u"LINE IN"));
    EXPECT_FALSE(audio.SelectCaptureSourceByName(u""));
    // Only the two matches reached the device; the two failed lookups selected nothing.
    EXPECT_EQ(device->selections, 2);
    // Every call rebuilds the list rather than appending to it.
    EXPECT_EQ(audio.captureSources.Count(), 4);
}

TEST(AudioCaptureSources, FailedListingLeavesTheListEmpty)
{
    AudioSystem audio;
    WavCapture* device = new WavCapture();
    device->sources = {u"Mic"};
    ASSERT_TRUE(audio.Init(device));
    // Set after Init has already listed "Mic", so a count of 0 below means the old entry was
    // dropped and not kept as stale data.
    device->sourcesFail = true;
    EXPECT_FALSE(audio.SelectCaptureSource(0));
    EXPECT_EQ(audio.captureSources.Count(), 0);
    EXPECT_FALSE(audio.SelectCaptureSourceByName(u"Mic"));
}

// A level, the three values it must set, and the level read back. Only the sign of the level
// matters: -5 sets the same values as -1 and reads back as -1.
struct LevelCase {
    int level;
    float eq, peakFall, delay;
    int readBack;
};

class AudioLevelSetterTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AudioLevelSetterTest, SetsTheColumnAndReadsItBack)
{
    // There is no Init here: the level setters and getters work without a device.
    AudioSystem audio;
    audio.SetEqFalloff(GetParam().level);
    audio.SetPeakFalloff(GetParam().level);
    audio.SetPeakDelay(GetParam().level);
    EXPECT_EQ(audio.eqFalloff, GetParam().eq);
    EXPECT_EQ(audio.peakFalloff, GetParam().peakFall);
    EXPECT_EQ(audio.peakDelay, GetParam().delay);
    EXPECT_EQ(audio.GetEqFalloffLevel(), GetParam().readBack);
    EXPECT_EQ(audio.GetPeakFalloffLevel(), GetParam().readBack);
    EXPECT_EQ(audio.GetPeakDelayLevel(), GetParam().readBack);
}

INSTANTIATE_TEST_SUITE_P(Levels, AudioLevelSetterTest,
                         ::testing::Values(LevelCase{-5, 0.2f, 0.2f, 2.0f, -1}, LevelCase{-1, 0.2f, 0.2f, 2.0f, -1},
                                           LevelCase{0, 0.5f, 0.5f, 6.0f, 0}, LevelCase{1, 0.8f, 0.8f, 10.0f, 1},
                                           LevelCase{7, 0.8f, 0.8f, 10.0f, 1}));

TEST(AudioLevelSetter, OtherValuesReadAsNormal)
{
    AudioSystem audio;
    // Written past the setters, with values that are in no column. Both lie nearest the low column
    // (0.2 and 2.0), so reading 0 shows that the getters do not round to the closest level.
    audio.eqFalloff = 0.3f;
    audio.peakDelay = 2.5f;
    EXPECT_EQ(audio.GetEqFalloffLevel(), 0);
    EXPECT_EQ(audio.GetPeakDelayLevel(), 0);
}

} // namespace
