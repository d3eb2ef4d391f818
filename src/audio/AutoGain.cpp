/*
 * Steers a gain in decibels toward a target loudness, from levels that MeasureBlock takes from the
 * samples.
 */
#include "audio/AutoGain.h"

#include <algorithm>
#include <cmath>

void AutoGain::Update(float rms, float peak, float frameScale)
{
    if (!(rms >= FloorRms) || !(frameScale > 0.0f))
        return; // silence, hiss or no time: hold (also for a level that is not a number)
    float wanted = 20.0f * std::log10(TargetRms / rms);
    // The peak can hold the gain back: an RMS of 0.1 asks for +7.96 dB, but a peak of 0.6 allows
    // only +3.52 dB.
    if (peak > 0.0f)
        wanted = std::min(wanted, 20.0f * std::log10(PeakCeiling / peak));
    wanted = std::clamp(wanted, LowestDb, HighestDb);
    const float seconds = frameScale / 30.0f;
    // Down, the distance shrinks to 37% in 0.1 s at any frame rate; up, at most 0.27 dB per 1/30
    // s.
    if (wanted < db)
        db = wanted + (db - wanted) * std::exp(-seconds / FallSeconds);
    else
        db = std::min(wanted, db + RiseDbPerSecond * seconds);
}

float AutoGain::Gain() const { return std::pow(10.0f, db / 20.0f); }

void MeasureBlock(const int16_t* samples, int count, float scale, float* rms, float* peak)
{
    double sum = 0;
    int largest = 0;
    for (int i = 0; i < count; ++i) {
        const int s = samples[i];
        sum += double(s) * double(s);
        // As an int, -32768 can be negated without overflow.
        largest = std::max(largest, s < 0 ? -s : s);
    }
    const double mean = count > 0 ? sum / count : 0.0;
    *rms = float(std::sqrt(mean) / 32768.0) * scale;
    *peak = float(largest) / 32768.0f * scale;
}
