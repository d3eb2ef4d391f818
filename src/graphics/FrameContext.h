#pragma once
#include "common/TimedFlag.h"

class AudioSystem;
class Graphics;
namespace platform {
class DeviceTexture;
}

// What one frame is drawn from, handed down by the program each frame: the
// graphics to draw with, the latest analysis and the application clock.
struct FrameContext {
    Graphics* graphics = nullptr;
    const AudioSystem* audio = nullptr;
    double clock = 0;
    float frameScale = 0;
    // "/blur": the view fades its last picture instead of drawing a background.
    bool blur = false;
    // The render target the view draws into; null for the back buffer.
    platform::DeviceTexture* viewTarget = nullptr;
    // The peaks switch, which the views with peaks fade them by.
    TimedFlag showPeaks;
    // Offline rendering: the status line's timer counts the clock from here
    // instead of wall time (negative: live).
    double timerOrigin = -1;
    // The frame pacer is timing unpaced presents: their rate is not the program's.
    bool pacerProbing = false;
};
