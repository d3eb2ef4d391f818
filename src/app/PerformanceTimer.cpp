/*
 * Measures absolute and elapsed seconds on a tick counter that can be stopped, with a shared
 * instance made on first use. stopTime is the frozen counter while stopped and 0 while running,
 * which is how CurrentCounter tells the two apart.
 */
#include "app/PerformanceTimer.h"

#include "platform/System.h"

static PerformanceTimer* timerInstance = nullptr;

PerformanceTimer* PerformanceTimer::Instance()
{
    if (!timerInstance)
        timerInstance = new PerformanceTimer();
    return timerInstance;
}

void PerformanceTimer::DeleteInstance()
{
    delete timerInstance;
    timerInstance = nullptr;
}

PerformanceTimer::PerformanceTimer() : PerformanceTimer(platform::QueryCounter, platform::QueryCounterFrequency()) {}

// A frequency of zero or less becomes 1, so the later divisions never divide by zero.
PerformanceTimer::PerformanceTimer(int64_t (*counter)(), int64_t frequency)
    : ticksPerSecond(frequency > 0 ? frequency : 1), readCounter(counter)
{
}

int64_t PerformanceTimer::CurrentCounter() const { return stopTime != 0 ? stopTime : readCounter(); }

void PerformanceTimer::Reset()
{
    int64_t t = CurrentCounter();
    lastElapsedTime = t;
    stopTime = 0;
    stopped = false;
}

void PerformanceTimer::Start()
{
    int64_t t = CurrentCounter();
    stopTime = 0;
    lastElapsedTime = t;
    stopped = false;
}

void PerformanceTimer::Stop()
{
    // A repeated Stop keeps the first stop moment.
    if (stopped)
        return;
    int64_t t = readCounter();
    stopTime = t;
    lastElapsedTime = t;
    stopped = true;
}

double PerformanceTimer::GetAbsoluteTime() { return double(uint64_t(CurrentCounter())) / double(ticksPerSecond); }

double PerformanceTimer::GetElapsedTime()
{
    // One reading serves both as end and as next start, so no ticks are lost between calls.
    int64_t t = CurrentCounter();
    double elapsed = double(uint64_t(t - lastElapsedTime)) / double(ticksPerSecond);
    lastElapsedTime = t;
    return elapsed;
}
