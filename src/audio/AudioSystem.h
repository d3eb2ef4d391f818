#pragma once

// A band's peak marker: height (positive), fall speed and remaining hold.
struct BandPeak {
    float value = 0;
    float velocity = 0;
    float hold = 0;
};

// Capture and analysis of the newest audio. (Filled by the audio work.)
class AudioSystem {
public:
    bool Init() { initialised = true; return true; }
    bool Start() { return true; }
    void Update() {}
    bool SelectCaptureSourceByName(const char16_t*) { return false; }

    bool initialised = false;
    float spectrum[2][256] = {};
    float spectrumNegated[2][256] = {};
    float bands[2][20] = {};
    BandPeak bandPeaks[2][20] = {};
    float scope[512] = {};
    float levels[2] = {0, 0};
};
