/*
 * Finds the samples in a RIFF WAVE file and converts them. ReadWavLayout walks the chunks in the
 * header bytes, lets ReadFormat check the format, and fills a WavLayout; the two frame converters
 * then step through sample data by its blockAlign and decode each value with Sample. They check
 * nothing themselves, so they need a layout that ReadWavLayout accepted and data holding that many
 * whole frames.
 */
#include "audio/WavFile.h"

#include <cmath>
#include <cstring>

namespace {

uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;

const char16_t* ReadFormat(const uint8_t* chunk, uint32_t size, WavLayout* layout)
{
    if (size < 16)
        return u"damaged WAV header";
    uint16_t tag = Read16(chunk);
    // A shorter extensible chunk keeps its tag and is refused below as unsupported.
    if (tag == FormatExtensible && size >= 40) {
        layout->channelMask = Read32(chunk + 20);
        tag = Read16(chunk + 24); // the sub-format's first two bytes are the plain tag
    }
    layout->channels = Read16(chunk + 2);
    // Without the mask, a rate of 2^31 or more would not fit the int.
    layout->sampleRate = int(Read32(chunk + 4) & 0x7FFFFFFF);
    layout->blockAlign = Read16(chunk + 12);
    layout->bitsPerSample = Read16(chunk + 14);
    const int bits = layout->bitsPerSample;
    if (tag == FormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32))
        layout->encoding = WavLayout::Integer;
    else if (tag == FormatFloat && (bits == 32 || bits == 64))
        layout->encoding = WavLayout::Float;
    else
        return u"unsupported WAV encoding";
    // Six channels of 24 bits must give a blockAlign of 18. As channels is at least 1 and bits at
    // least 8, an accepted blockAlign is never 0, which the divisions by it rely on.
    if (layout->channels < 1 || layout->sampleRate < 1000 || layout->sampleRate > 768000 ||
        layout->blockAlign != layout->channels * bits / 8)
        return u"damaged WAV header";
    return nullptr;
}

} // namespace

const char16_t* ReadWavLayout(const uint8_t* bytes, size_t available, uint64_t fileSize, WavLayout* layout)
{
    *layout = WavLayout();
    if (available > fileSize)
        available = size_t(fileSize);
    if (available < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return u"not a WAV file";
    bool haveFormat = false;
    uint64_t at = 12;
    while (at + 8 <= available) {
        const uint8_t* chunk = bytes + at;
        const uint32_t size = Read32(chunk + 4);
        const uint64_t body = at + 8;
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return u"damaged WAV header";
            // Compared with the file's size, not available: the samples themselves need not be
            // among the bytes passed in.
            if (body + size > fileSize)
                return u"WAV file is truncated";
            layout->dataOffset = body;
            // An incomplete last frame is dropped: 1003 bytes at 4 per frame become 1000.
            layout->dataBytes = size - size % uint32_t(layout->blockAlign);
            if (layout->dataBytes == 0)
                return u"WAV file holds no sound";
            return nullptr;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (body + size > available)
                return body + size > fileSize ? u"WAV file is truncated" : u"damaged WAV header";
            if (const char16_t* reason = ReadFormat(bytes + body, size, layout))
                return reason;
            haveFormat = true;
        }
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    // No data chunk header was within reach: either a chunk's size led past the end of the file or
    // the bytes ran out first.
    return at > fileSize ? u"WAV file is truncated" : u"damaged WAV header";
}

namespace {

// One sample as a float in [-1, 1] (integers) or as stored (float).
double Sample(const WavLayout& layout, const uint8_t* p)
{
    if (layout.encoding == WavLayout::Float) {
        if (layout.bitsPerSample == 32) {
            float f;
            std::memcpy(&f, p, 4);
            return double(f);
        }
        double d;
        std::memcpy(&d, p, 8);
        return d;
    }
    switch (layout.bitsPerSample) {
    // 8-bit samples are unsigned with silence at 128, so 0 gives -1.
    case 8: return (int(p[0]) - 128) / 128.0;
    case 16: return int16_t(Read16(p)) / 32768.0;
    // The three bytes fill the top of the word to bring their sign bit to bit 31: FF FF FF becomes
    // -256, which gives -1/8388608.
    case 24: return int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) / 2147483648.0;
    default: return int32_t(Read32(p)) / 2147483648.0;
    }
}

} // namespace

int16_t SampleToInt16(double v)
{
    if (!(v == v))
        return 0; // not a number
    // Half-way values go to the even neighbour, as the Linux decoder's float
    // conversion rounds them: both programs then give the same samples.
    double scaled = std::nearbyint(v * 32768.0);
    // 1.0 scales to 32768, one above the largest sample.
    if (scaled > 32767)
        return 32767;
    if (scaled < -32768)
        return -32768;
    return int16_t(scaled);
}

void WavFramesToStereo16(const WavLayout& layout, const uint8_t* data, size_t frames, int16_t* out)
{
    const int bytes = layout.bitsPerSample / 8;
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* frame = data + i * size_t(layout.blockAlign);
        const int16_t left = SampleToInt16(Sample(layout, frame));
        out[2 * i] = left;
        out[2 * i + 1] = layout.channels > 1 ? SampleToInt16(Sample(layout, frame + bytes)) : left;
    }
}

void WavFramesToFloat(const WavLayout& layout, const uint8_t* data, size_t frames, float* out)
{
    const int bytes = layout.bitsPerSample / 8;
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* frame = data + i * size_t(layout.blockAlign);
        // out advances by channels floats per frame, so it needs room for frames * channels.
        for (int c = 0; c < layout.channels; ++c)
            *out++ = float(Sample(layout, frame + c * bytes));
    }
}
