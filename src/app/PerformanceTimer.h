#pragma once
#include <cstdint>

// High-resolution timer behind the application clock. While stopped, the
// current counter stays at the stop moment.
class PerformanceTimer {
public:
    static PerformanceTimer* Instance();
    static void DeleteInstance();

    PerformanceTimer();
    // For tests: a counter other than the platform's.
    PerformanceTimer(int64_t (*counter)(), int64_t ticksPerSecond);

    void Reset();
    void Start();
    void Stop();
    double GetAbsoluteTime();
    double GetElapsedTime();
    bool IsStopped() const { return stopped; }

    bool stopped = true;
    int64_t ticksPerSecond = 1;
    int64_t stopTime = 0;
    int64_t lastElapsedTime = 0;

private:
    int64_t CurrentCounter() const;
    int64_t (*readCounter)();
};
