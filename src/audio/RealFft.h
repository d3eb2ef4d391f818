#pragma once

// Number of real samples the spectrum transform takes.
constexpr int RealFftSize = 512;

// Forward real DFT of RealFftSize samples, in place and unnormalised,
// X[k] = sum over m of x[m] * exp(-2 pi i m k / RealFftSize). The result is
// packed: data[0] = X[0], data[1] = X[RealFftSize / 2] (both real), and
// data[2k], data[2k + 1] = real and imaginary part of X[k] for the bins between.
// The tables are built on the first call; no allocation.
void RealFft512(double* data);

// table[i] = i with its log2(size) low bits reversed: the order an in-place
// radix-2 FFT of size points (a power of two) takes its input in.
void BitReversedIndices(int* table, int size);
