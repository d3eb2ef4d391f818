#pragma once
#include "audio/AudioSystem.h"

#include <cmath>

// A fixed, busy analysis state for pictures of the views: tall and short
// spectrum bins in both channels (some high enough for the peak colour),
// bands at many heights with peaks above them, a two-tone waveform and two
// different channel levels; log bands with markers above them.
inline void FillSyntheticAnalysis(AudioSystem& audio)
{
    for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < 256; ++k) {
            const float wave = 0.5f + 0.5f * std::sin(float(k) * 0.11f + float(c) * 1.3f);
            const float level = 40 + 380 * wave * std::exp(-float(k) / 220);
            audio.spectrum[c][k] = level;
            audio.spectrumNegated[c][k] = -level;
        }
        for (int i = 0; i < 20; ++i) {
            const float height = 30 + 330 * std::fabs(std::sin(float(i) * 0.45f + float(c) * 0.7f));
            audio.bands[c][i] = -height;
            audio.bandPeaks[c][i].value = height + 35;
            audio.bandPeaks[c][i].hold = 3;
        }
    }
    for (int k = 0; k < 512; ++k) {
        const float t = float(k);
        audio.scope[k] = 0.45f * std::sin(t * 6.2831853f / 128) + 0.2f * std::sin(t * 6.2831853f / 37 + 1);
    }
    for (int i = 0; i < LogBandCount; ++i) {
        const float height = 20 + 360 * std::fabs(std::sin(float(i) * 0.23f)) * std::exp(-float(i) / 90);
        audio.logBands[i] = i % 9 == 4 ? 0 : height; // a few empty bands keep their peak alone
        audio.logPeaks[i].value = height + 25;
        audio.logPeaks[i].hold = 3;
    }
    audio.levels[0] = 0.42f;
    audio.levels[1] = 0.66f;
}
