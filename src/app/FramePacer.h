#pragma once

// Holds the frame rate to a cap when the swap does not wait for the display.
// The caller sleeps for DelayBefore before it reads the audio, so the frame
// still shows the newest sound.
class FramePacer {
public:
    // cap: frames per second, 0 for none. displayRate: the display's refresh
    // rate. swapMayWait: vertical sync was asked for; the presents then show
    // whether the swap really waits.
    FramePacer(double cap, double displayRate, bool swapMayWait);

    // Seconds to wait before the frame that is due to start at now.
    double DelayBefore(double now);
    // A frame was presented at now.
    void Presented(double now);
    bool Sleeps() const { return mode == Mode::Sleep; }
    bool Probing() const { return mode == Mode::Probe; }

    // Presents timed per look at whether the swap waits.
    static const int ProbeFrames = 30;

private:
    enum class Mode { None, Probe, Sleep };
    void Decide();

    Mode mode;
    double interval;
    double displayInterval;
    double nextStart = 0;
    double lastPresent = 0;
    double periods[ProbeFrames] = {};
    int periodCount = 0;
};

// The display's refresh rate, 60 when it is not known.
double DisplayRateOr60(int refreshRate);
