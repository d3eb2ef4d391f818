#pragma once

// A switch and the application-clock time of its last change, so that drawing
// can fade the element it controls.
struct TimedFlag {
    bool on = false;
    double changeTime = 0;
};
