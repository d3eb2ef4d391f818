/*
 * Holds the arithmetic behind the display: logarithmic heights, easing, band edges and the FFT
 * window. LevelScale is built from its two halves, so the part that depends only on the index can
 * be computed once and reused.
 */
#include "audio/LevelMath.h"

#include <cmath>

float LevelLowering(float tilt, float exponent, int index, int count)
{
    float top = float(count - 1);
    float span = std::pow(top, exponent);
    float base = std::log10(tilt + 1.0f);
    // Chosen so that r^span = tilt + 1: index 0 is lowered by tilt + 1 and the last index by r^0 =
    // 1. count must exceed 1, or span would be 0 for a positive exponent.
    float r = std::pow(10.0f, base / span);
    float distance = std::pow(float(count - 1 - index), exponent);
    return std::pow(r, distance);
}

float LevelScaleLowered(float x, float scale, float offset, float lowering)
{
    float level = std::log10(x);
    level = level - offset;
    level = level - lowering;
    // Cancels the lowering of 1 that remains at the last index.
    level = level + 1.0f;
    return scale * level;
}

float LevelScale(float x, float scale, float offset, float tilt, float exponent, int index, int count)
{
    return LevelScaleLowered(x, scale, offset, LevelLowering(tilt, exponent, index, count));
}

float SmoothStepTowards(float m, float f, float t)
{
    if (t >= 1.0f)
        return f; // the formula lands on f only up to rounding
    const float pi = 3.14159265f;
    float eased = std::pow(t, 0.9f);
    float k = (1.0f - std::cos(pi * eased)) / 2.0f;
    float linear = m + t * (f - m);
    float curved = m * (1.0f - k) + f * k;
    // Mirrors the cosine ease about the straight line, so the step starts fast: from 0 to 1 at t =
    // 0.25, curved is about 0.19 and the result about 0.31.
    return 2.0f * linear - curved;
}

// Cubic spacing keeps low bands narrow and high ones wide. Edges 0 and 1 are 2 and 3, so band 0 is
// bin 2 alone; edge 20 is 256, the exclusive end of the spectrum.
static int BandEdge(int i)
{
    float q = float(i + 4) / 24.0f;
    float cube = q * q * q;
    return int(cube * 255.0f + 1.0f);
}

void BandBins(int band, int* lo, int* hi)
{
    *lo = BandEdge(band);
    *hi = BandEdge(band + 1);
}

double BlackmanHarrisWindow(int m, int n)
{
    const double pi = 3.14159265358979323846;
    double x = m + 0.5;
    return 0.35875 - 0.48829 * std::cos(2 * pi * x / n) + 0.14128 * std::cos(4 * pi * x / n) -
           0.01168 * std::cos(6 * pi * x / n);
}
