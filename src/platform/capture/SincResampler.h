#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Changes the rate of an interleaved stereo stream with a windowed-sinc
// (Blackman) low-pass: its cut-off sits below the lower of the two Nyquist
// frequencies, and its taps come from a table of phases, linearly
// interpolated. Equal rates pass the samples through unchanged.
class SincResampler {
public:
    void Reset(uint32_t inputRate, uint32_t outputRate);
    // Takes frames of input and appends every output frame they complete.
    void Process(const float* input, std::size_t frames, std::vector<float>* output);

private:
    void BuildTable();

    uint32_t inputRate = 0;
    uint32_t outputRate = 0;
    int halfTaps = 0;
    std::vector<float> table;   // Phases + 1 rows of 2 * halfTaps weights
    std::vector<float> history; // input frames still needed, interleaved
    std::size_t next = 0;       // input frame of the next output...
    uint64_t fraction = 0;      // ...plus fraction / outputRate
};

} // namespace platform
