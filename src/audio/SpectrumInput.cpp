/*
 * Covers both sides of RealFft512: WindowChannel prepares its input and PackedMagnitudes reads its
 * packed result.
 */
#include "audio/SpectrumInput.h"

#include "audio/LevelMath.h"
#include "audio/RealFft.h"

#include <cmath>

void WindowChannel(const int16_t* block, int channel, double* out)
{
    static double window[RealFftSize];
    static bool windowBuilt = false;
    // The window depends only on m, so its cosines are computed once and kept for later calls.
    if (!windowBuilt) {
        for (int m = 0; m < RealFftSize; ++m)
            window[m] = BlackmanHarrisWindow(m, RealFftSize);
        windowBuilt = true;
    }
    for (int m = 0; m < RealFftSize; ++m)
        out[m] = double(block[2 * m + channel]) * window[m];
}

void PackedMagnitudes(const double* packed, double* magnitudes)
{
    // Slot 1 holds bin RealFftSize / 2, not an imaginary part of bin 0, so this bin cannot go
    // through the loop.
    magnitudes[0] = std::sqrt(packed[0] * packed[0] + packed[0] * packed[0]);
    for (int k = 1; k < SpectrumBins; ++k)
        magnitudes[k] = std::sqrt(packed[2 * k] * packed[2 * k] + packed[2 * k + 1] * packed[2 * k + 1]);
}
