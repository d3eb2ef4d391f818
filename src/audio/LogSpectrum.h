#pragma once
#include <cstdint>

// A spectrum on a logarithmic frequency axis: bands of a sixth of an octave
// from 31.25 Hz to 16 kHz, from the newest LogFrames frames of the mono mix,
// Hann windowed and zero-padded to LogFftSize points (bins of 2.69 Hz, so
// that even the lowest band, 3.8 Hz wide, holds one).
constexpr int LogBandCount = 54;
constexpr int LogBandsPerOctave = 6;
constexpr double LogLowestHz = 31.25;
constexpr double LogHighestHz = 16000.0;
// Just under the 4096 frames the capture ring holds.
constexpr int LogFrames = 4000;
constexpr int LogFftSize = 16384;
static_assert(LogHighestHz < 22050.0, "every band lies below half the sample rate");

// Lower edge of band i (i = LogBandCount: the upper edge of the last band).
double LogBandEdge(int i);
// The FFT bins lo <= k < hi whose centre frequencies lie in band i.
void LogBandBins(int band, int* lo, int* hi);
// Where hz lies on the axis: 0 at LogLowestHz, 1 at LogHighestHz.
double LogAxisPosition(double hz);

// The level of each band of an interleaved stereo block of LogFrames frames:
// its strongest bin in decibels, 0 dB for a full-scale sine, at least -200.
void LogBandLevels(const int16_t* block, float* decibels);
