#pragma once

// Capture and analysis of the newest audio. (Filled by the audio work.)
class AudioSystem {
public:
    bool Init() { initialised = true; return true; }
    bool Start() { return true; }
    void Update() {}
    bool SelectCaptureSourceByName(const char16_t*) { return false; }

    bool initialised = false;
    float levels[2] = {0, 0};
};
