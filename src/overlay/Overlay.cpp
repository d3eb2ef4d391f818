#include "overlay/Overlay.h"

Overlay::Overlay(const AppClock* clock) : time(clock)
{
    showVisualizationName.on = showTimer.on = showFps.on = showPeaks.on = showOutput.on = showCursor.on = true;
}

Overlay::~Overlay()
{
    for (int i = 0; i < messages.Count(); ++i)
        delete messages.At<OutputMessage>(i);
    messages.RemoveAll();
}
