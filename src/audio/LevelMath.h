#pragma once

// Display height of a magnitude on a logarithmic scale, with the low indices
// lowered by a tilt that fades out toward index count - 1. Single precision,
// rounded after every step; x = 0 gives minus infinity.
float LevelScale(float x, float scale, float offset, float tilt, float exponent, int index, int count);
// The two halves of LevelScale: the lowering term that depends only on the
// index, r^((count - 1 - index)^exponent), and the scale applied with it.
float LevelLowering(float tilt, float exponent, int index, int count);
float LevelScaleLowered(float x, float scale, float offset, float lowering);

// Eased step of m toward f; t = 1 lands exactly on f.
float SmoothStepTowards(float m, float f, float t);

constexpr int BandCount = 20;
constexpr int SpectrumBins = 256;

// The bins lo <= k < hi that make up band i of the 20 bands.
void BandBins(int band, int* lo, int* hi);

// The 4-term Blackman-Harris window over n samples, sampled at m + 0.5.
double BlackmanHarrisWindow(int m, int n);
