#pragma once

// The application clock: seconds since the timer's origin (so it never starts
// at 0) and the last frame's length in units of 1/30 s, capped at 5.
struct AppClock {
    double clock = 0;
    float frameScale = 0;
};
