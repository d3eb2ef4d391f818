#pragma once
#include <cstdint>

// A gain that brings the recent loud parts of the signal to a fixed share of
// full scale: quick to come down when the sound gets louder, slow to go up,
// within a range, and held while the sound is below the noise floor. Kept in
// decibels; time in frame-scale units of 1/30 s.
class AutoGain {
public:
    // The RMS level the gain aims at and the peak it keeps below, in units of full scale.
    static constexpr float TargetRms = 0.25f;
    static constexpr float PeakCeiling = 0.9f;
    static constexpr float LowestDb = -12.0f;
    static constexpr float HighestDb = 36.0f;
    // Below this RMS level (-50 dBFS) the gain stays where it is.
    static constexpr float FloorRms = 0.0031622777f;
    static constexpr float RiseDbPerSecond = 8.0f;
    // Time constant of the way down.
    static constexpr float FallSeconds = 0.1f;

    // One frame of a block with this RMS and peak level (before the gain).
    void Update(float rms, float peak, float frameScale);
    float Gain() const;
    void Reset() { db = 0.0f; }

    float db = 0.0f;
};

// RMS and peak of count samples, in units of full scale, multiplied by scale.
void MeasureBlock(const int16_t* samples, int count, float scale, float* rms, float* peak);
