/*
 * Splits the bins into mirrored column ranges, narrow for low bins and wide for high ones, and
 * averages a channel over one.
 */
#include "visualizations/LazySpectrumColumns.h"

#include "audio/AudioSystem.h"

namespace lazy {
namespace {

// Cubic spacing of the column edges over bins 2..256.
int Edge(int n)
{
    const float q = float(n) / 12.0f;
    const float cube = q * q * q;
    return int(cube * 254.0f + 2.0f);
}

} // namespace

// Column 0 covers bins 197 to 255 and column 9 bins 3 and 4.
BinRange LeftColumnBins(int column) { return {Edge(11 - column), Edge(12 - column)}; }

BinRange RightColumnBins(int column) { return {Edge(column + 2), Edge(column + 3)}; }

float MeanLevel(const AudioSystem& audio, int channel, BinRange range)
{
    float sum = 0;
    for (int k = range.first; k < range.end; ++k)
        sum += audio.spectrum[channel][k];
    // The range must not be empty; the narrowest column holds two bins.
    return sum / float(range.end - range.first);
}

} // namespace lazy
