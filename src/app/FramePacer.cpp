#include "app/FramePacer.h"

#include <algorithm>

double DisplayRateOr60(int refreshRate) { return refreshRate > 0 ? refreshRate : 60; }

FramePacer::FramePacer(double cap, double displayRate, bool swapMayWait)
    : interval(cap > 0 ? 1 / cap : 0), displayInterval(1 / displayRate)
{
    if (interval == 0)
        mode = Mode::None;
    else if (swapMayWait && interval <= displayInterval)
        mode = Mode::Probe;
    else
        mode = Mode::Sleep; // no waiting swap, or a cap below the display rate
}

double FramePacer::DelayBefore(double now)
{
    if (mode != Mode::Sleep)
        return 0;
    // Frames start on a fixed grid; after a stall longer than a frame the grid
    // starts afresh instead of racing to catch up.
    if (nextStart == 0 || now - nextStart > interval)
        nextStart = now;
    const double delay = std::max(0.0, nextStart - now);
    nextStart += interval;
    return delay;
}

void FramePacer::Presented(double now)
{
    if (mode != Mode::Probe)
        return;
    if (lastPresent > 0)
        periods[periodCount++] = now - lastPresent;
    lastPresent = now;
    if (periodCount == ProbeFrames)
        Decide();
}

// A swap that waits for the display holds frames close to its period; one
// that does not lets them come much faster. Slow frames prove nothing, so
// probing goes on until the frames are fast or the program ends.
void FramePacer::Decide()
{
    std::nth_element(periods, periods + ProbeFrames / 2, periods + ProbeFrames);
    if (periods[ProbeFrames / 2] < 0.75 * displayInterval)
        mode = Mode::Sleep;
    periodCount = 0;
}
