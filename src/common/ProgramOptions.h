#pragma once
#include "common/WString.h"

// Every command-line switch the program reads, as member, switch, default and
// the line of the usage text (--help, which also finds the nearest switch to
// an unknown one in these lists). Adding a switch is one line in one of them.
// Flags: the usage shows the form that changes the default.
#define KORVANTA_FLAG_SWITCHES(X)                                                                                      \
    X(border, u"/border", true, u"0: a window without frame and caption")                                              \
    X(ui, u"/ui", false, u"the colour editor window, shown at start (F9 hides it, F11 disables it)")                   \
    X(highPriority, u"/highpriority", false, u"run the process above normal priority")                                 \
    X(shadow, u"/shadow", false, u"the window casts a drop shadow (Windows)")                                          \
    X(blur, u"/blur", false, u"the background fades the previous frame instead of clearing it")                        \
    X(windowed, u"/windowed", true, u"0: start full screen (Alt+Enter toggles at run time)")                           \
    X(resizable, u"/resizable", false, u"the window can be resized (at least 320x200)")                                \
    X(fsaa, u"/fsaa", false, u"multisampling at the highest quality the device offers")                                \
    X(vsync, u"/vsync", true, u"0: present without waiting for the vertical retrace")                                  \
    X(loop, u"/loop", false, u"with /input: start the file again at its end")                                          \
    X(autoGain, u"/autogain", false, u"automatic gain on top of /amplification: a steady level at any volume")         \
    X(overwrite, u"/overwrite", false, u"with /render to a folder: remove its old NNNNNN.png frames first")

// Numbers: the value's leading decimal digits. Form and default as the usage shows them.
#define KORVANTA_NUMBER_SWITCHES(X)                                                                                    \
    X(fps, u"/fps", -1, u"/fps=N", u"the display's rate",                                                              \
      u"at most N frames per second (0: no limit); with /render, the video's rate")

#define KORVANTA_TEXT_SWITCHES(X)                                                                                      \
    X(log, u"/log", u"", u"/log[=folder]", u"no log",                                                                  \
      u"create an empty Kernel.log in folder (a bare /log: the current folder)")                                       \
    X(gamma, u"/gamma", u"", u"/gamma=\"c b g\"", u"display unchanged",                                                \
      u"display gamma ramp: contrast, brightness, gamma (0.5 0.5 1.0 is neutral)")                                     \
    X(amplification, u"/amplification", u"1.0", u"/amplification=factor", u"1.0",                                      \
      u"multiply the captured samples by factor")                                                                      \
    X(input, u"/input", u"", u"/input=file", u"the recording", u"show a sound file instead of the recording")          \
    X(render, u"/render", u"", u"/render=output", u"none",                                                             \
      u"draw /input offline into PNGs in a folder, or (Linux) a .mp4, .webm, .mkv")                                    \
    X(visualization, u"/visualization", u"", u"/visualization=name", u"Config.ini's", u"start with this view")         \
    X(preset, u"/preset", u"", u"/preset=name", u"Config.ini's", u"start with this colour preset")                     \
    X(size, u"/size", u"", u"/size=WxH", u"800x500", u"the window's client size, and the picture size of /render")

// A switch with a text value; value holds the default when it is absent.
struct TextSwitch {
    bool present = false;
    WString value;
};

// The command line as values, read once at start-up.
struct ProgramOptions {
#define KORVANTA_FLAG_MEMBER(member, name, fallback, ...) bool member = fallback;
    KORVANTA_FLAG_SWITCHES(KORVANTA_FLAG_MEMBER)
#undef KORVANTA_FLAG_MEMBER
#define KORVANTA_NUMBER_MEMBER(member, name, fallback, ...) int member = fallback;
    KORVANTA_NUMBER_SWITCHES(KORVANTA_NUMBER_MEMBER)
#undef KORVANTA_NUMBER_MEMBER
#define KORVANTA_TEXT_MEMBER(member, name, fallback, ...) TextSwitch member{false, WString(fallback)};
    KORVANTA_TEXT_SWITCHES(KORVANTA_TEXT_MEMBER)
#undef KORVANTA_TEXT_MEMBER

    // The frame-rate cap of "/fps": frames per second, 0 for none, the
    // display's rate when the switch is not given.
    double FrameRateCap(double displayRate) const { return fps < 0 ? displayRate : fps; }
};
