#include "app/CommandLine.h"
#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace {

// Presents arriving every period seconds, starting at t; returns the time after.
double PresentEvery(FramePacer* pacer, double t, double period, int count)
{
    for (int i = 0; i < count; ++i) {
        t += period;
        pacer->Presented(t);
    }
    return t;
}

TEST(FramePacer, SleepsToTheCapOnAFixedGrid)
{
    FramePacer pacer(50, 60, false);
    ASSERT_TRUE(pacer.Sleeps());
    EXPECT_DOUBLE_EQ(pacer.DelayBefore(10.0), 0);        // the grid starts here
    EXPECT_NEAR(pacer.DelayBefore(10.005), 0.015, 1e-9); // frame took 5 ms: wait to 10.020
    EXPECT_NEAR(pacer.DelayBefore(10.030), 0.010, 1e-9); // a slow frame: the grid holds, wait to 10.040
    EXPECT_NEAR(pacer.DelayBefore(10.070), 0, 1e-9);     // 10 ms behind 10.060: no wait
    EXPECT_NEAR(pacer.DelayBefore(10.071), 0.009, 1e-9); // and the next is due at 10.080
}

TEST(FramePacer, AStallRestartsTheGridInsteadOfRacing)
{
    FramePacer pacer(60, 60, false);
    pacer.DelayBefore(1.0);
    EXPECT_DOUBLE_EQ(pacer.DelayBefore(2.0), 0);
    EXPECT_NEAR(pacer.DelayBefore(2.001), 1.0 / 60 - 0.001, 1e-9);
}

TEST(FramePacer, NoCapNeverWaits)
{
    FramePacer pacer(0, 60, false);
    EXPECT_FALSE(pacer.Sleeps());
    EXPECT_FALSE(pacer.Probing());
    pacer.DelayBefore(1.0);
    EXPECT_DOUBLE_EQ(pacer.DelayBefore(1.001), 0);
}

TEST(FramePacer, ASwapThatDoesNotWaitIsPacedAfterTheProbe)
{
    FramePacer pacer(60, 60, true);
    ASSERT_TRUE(pacer.Probing());
    // One present to start from, then one short of the probe: still probing.
    double t = PresentEvery(&pacer, 0, 0.004, FramePacer::ProbeFrames);
    EXPECT_TRUE(pacer.Probing());
    EXPECT_DOUBLE_EQ(pacer.DelayBefore(t), 0);
    t = PresentEvery(&pacer, t, 0.004, 1);
    EXPECT_TRUE(pacer.Sleeps());
    pacer.DelayBefore(t);
    EXPECT_NEAR(pacer.DelayBefore(t + 0.004), 1.0 / 60 - 0.004, 1e-9);
}

TEST(FramePacer, ASwapThatWaitsForTheDisplayIsLeftAlone)
{
    FramePacer pacer(60, 60, true);
    double t = PresentEvery(&pacer, 0, 1.0 / 60, 5 * FramePacer::ProbeFrames);
    EXPECT_TRUE(pacer.Probing());
    EXPECT_DOUBLE_EQ(pacer.DelayBefore(t), 0);
    EXPECT_DOUBLE_EQ(pacer.DelayBefore(t + 0.001), 0);
}

TEST(FramePacer, AFewSlowFramesDoNotHideASwapThatDoesNotWait)
{
    FramePacer pacer(60, 60, true);
    // Slow start-up frames first, then fast ones: a later look catches it.
    double t = PresentEvery(&pacer, 0, 0.05, FramePacer::ProbeFrames + 1);
    EXPECT_TRUE(pacer.Probing());
    PresentEvery(&pacer, t, 0.003, FramePacer::ProbeFrames);
    EXPECT_TRUE(pacer.Sleeps());
}

TEST(FramePacer, ACapBelowTheDisplayRateSleepsEvenWithVsync)
{
    FramePacer pacer(30, 60, true);
    EXPECT_TRUE(pacer.Sleeps());
}

TEST(FramePacer, UnknownDisplayRateCountsAsSixty)
{
    EXPECT_DOUBLE_EQ(DisplayRateOr60(0), 60);
    EXPECT_DOUBLE_EQ(DisplayRateOr60(-1), 60);
    EXPECT_DOUBLE_EQ(DisplayRateOr60(75), 75);
}

struct CapCase {
    const char16_t* line;
    double expected;
};

class FrameRateSwitch : public ::testing::TestWithParam<CapCase> {};

TEST_P(FrameRateSwitch, GivesTheCap)
{
    EXPECT_DOUBLE_EQ(CommandLine::OptionsFrom(GetParam().line).FrameRateCap(75), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameRateSwitch,
                         ::testing::Values(CapCase{u"k.exe", 75}, CapCase{u"k.exe /fps=0", 0},
                                           CapCase{u"k.exe /FPS=144", 144}, CapCase{u"k.exe /fps=30x", 30},
                                           CapCase{u"k.exe /fps", 75}, CapCase{u"k.exe /fps=abc", 75},
                                           CapCase{u"k.exe /fps=-5", 75}));

} // namespace
