/*
 * Turns on six display switches; help and about keep their default.
 */
#include "overlay/Overlay.h"

Overlay::Overlay(const AppClock* clock) : time(clock)
{
    showVisualizationName.on = showTimer.on = showFps.on = showPeaks.on = showOutput.on = showCursor.on = true;
}
