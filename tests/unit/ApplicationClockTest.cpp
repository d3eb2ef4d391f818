/*
 * Checks the timer against a fake counter that moves when a test sets it, and the conversion of
 * frame time into a capped scale factor, so no result depends on real time.
 */
#include "app/Application.h"
#include "app/PerformanceTimer.h"

#include <gtest/gtest.h>

namespace {

int64_t fakeCounter = 0;
int64_t ReadFake() { return fakeCounter; }

TEST(PerformanceTimer, StopFreezesTheCounterAndStartCountsTheStoppedInterval)
{
    fakeCounter = 1000;
    PerformanceTimer timer(ReadFake, 100);
    EXPECT_TRUE(timer.IsStopped());
    timer.Start();
    fakeCounter = 1050;
    EXPECT_DOUBLE_EQ(timer.GetElapsedTime(), 0.5);
    timer.Stop();
    fakeCounter = 2050;
    EXPECT_DOUBLE_EQ(timer.GetElapsedTime(), 0.0);
    // 1050 ticks at 100 per second is 10.5 s, although the counter has moved on to 2050.
    EXPECT_DOUBLE_EQ(timer.GetAbsoluteTime(), 10.5); // frozen at the stop moment
    timer.Start();
    EXPECT_DOUBLE_EQ(timer.GetElapsedTime(), 10.0); // the stopped interval counts
    fakeCounter = 2100;
    EXPECT_DOUBLE_EQ(timer.GetElapsedTime(), 0.5);
}

TEST(PerformanceTimer, ResetThenStartSkipsThePausedInterval)
{
    fakeCounter = 0;
    PerformanceTimer timer(ReadFake, 1000);
    timer.Start();
    fakeCounter = 100;
    timer.Stop(); // minimised
    fakeCounter = 60100;
    // Reset moves the starting point to 60100, so the next reading is 33 ticks, or 0.033 s, and
    // not a minute.
    timer.Reset(); // restored
    timer.Start();
    fakeCounter = 60133;
    EXPECT_DOUBLE_EQ(timer.GetElapsedTime(), 0.033);
    EXPECT_FALSE(timer.IsStopped());
}

TEST(Application, FrameScaleIsThirtiethsOfASecondCappedAtFive)
{
    EXPECT_FLOAT_EQ(Application::FrameScaleFor(1.0 / 30), 1.0f);
    EXPECT_FLOAT_EQ(Application::FrameScaleFor(1.0 / 60), 0.5f);
    EXPECT_FLOAT_EQ(Application::FrameScaleFor(0.1666), 4.998f);
    // 0.2 x 30 would be 6; the cap is reached at 1/6 s.
    EXPECT_FLOAT_EQ(Application::FrameScaleFor(0.2), 5.0f);
    EXPECT_FLOAT_EQ(Application::FrameScaleFor(30.0), 5.0f);
    EXPECT_FLOAT_EQ(Application::FrameScaleFor(0.0), 0.0f);
}

} // namespace
