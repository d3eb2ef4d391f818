#pragma once

class AudioSystem;

// The ten columns of each half of the lazy spectra: the left half shows
// channel 0 with the highest bins at the far left, the right half channel 1
// with the lowest bins next to the centre.
namespace lazy {

constexpr int columnsPerHalf = 10;

struct BinRange {
    int first; // inclusive
    int end;   // exclusive
};

BinRange LeftColumnBins(int column);
BinRange RightColumnBins(int column);
// Mean of spectrum[channel] over the range.
float MeanLevel(const AudioSystem& audio, int channel, BinRange range);

} // namespace lazy
