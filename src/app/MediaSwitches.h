#pragma once
#include "common/WString.h"

struct ProgramOptions;

// The switches that choose what is shown and from what, checked: a sound
// file instead of the recording (/input, /loop), the view and colour preset
// (/visualization, /preset, winning over Config.ini), and the offline
// renderer's output, rate and size (/render, /fps, /size).
struct MediaSwitches {
    WString input;
    bool loop = false;
    WString visualization;
    WString preset;
    WString render;
    int fps = 60;
    int width = 800;
    int height = 500;

    // False, with the switch and the fault in reason, when a value is unusable.
    bool Read(const ProgramOptions& options, WString* reason);
};
