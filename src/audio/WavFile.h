#pragma once
#include <cstddef>
#include <cstdint>

// The layout of a RIFF WAVE file: where its samples are and how they are stored.
struct WavLayout {
    enum Encoding { Integer, Float };
    Encoding encoding = Integer;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;    // 8, 16, 24 or 32 (Float: 32 or 64)
    int blockAlign = 0;       // bytes per frame
    uint32_t channelMask = 0; // speaker bits of an extensible header; 0: the usual layout
    uint64_t dataOffset = 0;
    uint64_t dataBytes = 0;

    uint64_t FrameCount() const { return dataBytes / uint64_t(blockAlign); }
};

// Reads the header and the chunks before the samples from the first available
// bytes of a file of fileSize bytes. Null on success, otherwise the reason:
// not a WAV file, an encoding other than PCM or float, or a file shorter than
// its header says.
const char16_t* ReadWavLayout(const uint8_t* bytes, size_t available, uint64_t fileSize, WavLayout* layout);

// frames whole frames of mono or stereo sample data as 16-bit stereo: mono
// goes to both channels (of more channels only the first two are kept).
void WavFramesToStereo16(const WavLayout& layout, const uint8_t* data, size_t frames, int16_t* out);
// frames whole frames of sample data, every channel, as floats (integers in
// [-1, 1]), interleaved as stored.
void WavFramesToFloat(const WavLayout& layout, const uint8_t* data, size_t frames, float* out);
// A float sample in [-1, 1] as a 16-bit one, rounded and clipped (NaN: 0).
int16_t SampleToInt16(double value);
