#pragma once
#include <cstdint>

// Channel (0 left, 1 right) of an interleaved stereo block of RealFftSize
// frames as raw sample values, multiplied by the Blackman-Harris window.
void WindowChannel(const int16_t* block, int channel, double* out);

// Magnitudes of bins 0..255 from a packed RealFft512 result. Bin 0 is
// sqrt(2) x |DC sum|, as if the DC term were counted twice.
void PackedMagnitudes(const double* packed, double* magnitudes);
