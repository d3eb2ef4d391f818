#pragma once
#include "common/WString.h"

// Every command-line switch the program reads, as member, switch and default.
// Adding a switch is one line in one of these lists.
#define KORVANTA_FLAG_SWITCHES(X)        \
    X(border, u"/border", true)          \
    X(ui, u"/ui", false)                 \
    X(highPriority, u"/highpriority", false) \
    X(shadow, u"/shadow", false)         \
    X(blur, u"/blur", false)             \
    X(windowed, u"/windowed", true)      \
    X(fsaa, u"/fsaa", false)             \
    X(vsync, u"/vsync", true)            \
    X(loop, u"/loop", false)

// Numbers: the value's leading decimal digits.
#define KORVANTA_NUMBER_SWITCHES(X) X(fps, u"/fps", -1)

#define KORVANTA_TEXT_SWITCHES(X)                  \
    X(log, u"/log", u"")                           \
    X(gamma, u"/gamma", u"")                       \
    X(amplification, u"/amplification", u"1.0") \
    X(input, u"/input", u"")                   \
    X(render, u"/render", u"")                 \
    X(visualization, u"/visualization", u"")   \
    X(preset, u"/preset", u"")                 \
    X(size, u"/size", u"")

// A switch with a text value; value holds the default when it is absent.
struct TextSwitch {
    bool present = false;
    WString value;
};

// The command line as values, read once at start-up.
struct ProgramOptions {
#define KORVANTA_FLAG_MEMBER(member, name, fallback) bool member = fallback;
    KORVANTA_FLAG_SWITCHES(KORVANTA_FLAG_MEMBER)
#undef KORVANTA_FLAG_MEMBER
#define KORVANTA_NUMBER_MEMBER(member, name, fallback) int member = fallback;
    KORVANTA_NUMBER_SWITCHES(KORVANTA_NUMBER_MEMBER)
#undef KORVANTA_NUMBER_MEMBER
#define KORVANTA_TEXT_MEMBER(member, name, fallback) TextSwitch member{false, WString(fallback)};
    KORVANTA_TEXT_SWITCHES(KORVANTA_TEXT_MEMBER)
#undef KORVANTA_TEXT_MEMBER

    // The frame-rate cap of "/fps": frames per second, 0 for none, the
    // display's rate when the switch is not given.
    double FrameRateCap(double displayRate) const { return fps < 0 ? displayRate : fps; }
};
