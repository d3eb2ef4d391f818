/*
 * Checks that captured audio in various sample types, rates and speaker layouts comes out as
 * 16-bit stereo at 44.1 kHz with level and pitch kept. A synthetic sine is encoded in the input
 * format, passed through a converter packet by packet, and the result is measured for RMS and
 * frequency. The remaining tests feed the converter small hand-made or silent inputs, where the
 * exact samples or the frame count matter. A converter must be reset with the input format before
 * its first packet.
 */
#include "platform/capture/FrameConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using platform::SampleType;
using platform::StreamFormat;
namespace speaker = platform::speaker;

const double Pi = 3.14159265358979323846;

// Interleaved frames with a sine on the channels of toneChannels (bit c for
// channel c) and zero elsewhere, encoded as the format says.
std::vector<unsigned char> Tone(const StreamFormat& format, uint32_t toneChannels, double hertz, double amplitude,
                                int frames)
{
    // The output pointer advances by this size per channel, silent channels included, so the
    // layout stays interleaved.
    uint32_t bytes = platform::BytesPerSample(format.sampleType);
    std::vector<unsigned char> out(std::size_t(frames) * format.channels * bytes);
    unsigned char* at = out.data();
    for (int m = 0; m < frames; ++m) {
        double value = amplitude * std::sin(2 * Pi * hertz * m / format.framesPerSecond);
        for (uint32_t c = 0; c < format.channels; ++c, at += bytes) {
            double sample = toneChannels & (1u << c) ? value : 0;
            switch (format.sampleType) {
            case SampleType::Float32: {
                float f = float(sample);
                std::memcpy(at, &f, 4);
                break;
            }
            case SampleType::Int16: {
                int16_t i = int16_t(std::lround(sample * 32767));
                std::memcpy(at, &i, 2);
                break;
            }
            case SampleType::Int24: {
                int32_t i = int32_t(std::lround(sample * 8388607));
                // Three bytes, lowest first; the top byte of the 32-bit value is only sign
                // extension and is dropped.
                at[0] = uint8_t(i);
                at[1] = uint8_t(i >> 8);
                at[2] = uint8_t(i >> 16);
                break;
            }
            case SampleType::Int32: {
                int32_t i = int32_t(std::lround(sample * 2147483647.0));
                std::memcpy(at, &i, 4);
                break;
            }
            }
        }
    }
    return out;
}

// Level and frequency of one output channel, from the frames after skip.
struct Measured {
    double rms;
    double hertz;
};

// Frequency comes from upward zero crossings: n crossings span n - 1 periods. Channel is 0 for
// left and 1 for right, and skip must be less than the number of frames, or the RMS divides by
// zero.
Measured Measure(const std::vector<int16_t>& stereo, int channel, std::size_t skip)
{
    std::size_t frames = stereo.size() / 2;
    double sum = 0;
    // -1 means no crossing yet; real positions are never negative.
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t m = skip; m < frames; ++m) {
        double v = stereo[2 * m + channel] / 32768.0;
        sum += v * v;
        if (m > skip) {
            double previous = stereo[2 * (m - 1) + channel] / 32768.0;
            if (previous < 0 && v >= 0) {
                // Interpolating gives a position finer than one frame: from -0.1 to 0.3 the
                // crossing lies 0.1 / 0.4 = 0.25 of a frame after the earlier sample.
                double at = double(m - 1) + previous / (previous - v); // where the line crosses zero
                if (first < 0)
                    first = at;
                last = at;
                ++crossings;
            }
        }
    }
    double hertz = crossings > 1 ? (crossings - 1) * 44100.0 / (last - first) : 0;
    return {std::sqrt(sum / double(frames - skip)), hertz};
}

// One converter serves all packets of a call, so whatever it carries from one packet to the next
// is part of the test. Packet is in frames and must not be zero, or the loop never ends.
std::vector<int16_t> ConvertAll(const StreamFormat& format, const std::vector<unsigned char>& input, uint32_t packet)
{
    platform::FrameConverter converter;
    converter.Reset(format);
    std::vector<int16_t> out;
    uint32_t frameBytes = platform::BytesPerSample(format.sampleType) * format.channels;
    uint32_t frames = uint32_t(input.size() / frameBytes);
    for (uint32_t done = 0; done < frames; done += packet) {
        // The last packet may be short: 9600 frames in packets of 97 make 98 full ones and one of
        // 94.
        uint32_t count = frames - done < packet ? frames - done : packet;
        converter.Convert(input.data() + std::size_t(done) * frameBytes, count, &out);
    }
    return out;
}

struct ToneCase {
    const char* what;
    StreamFormat format;
    // Bit c is the position in the interleaved frame, as Tone takes it.
    uint32_t toneChannels;
    double hertz;
    double left; // expected RMS of the output channels, for a 0.5 sine
    double right;
};

const uint32_t Surround51 = speaker::FrontLeft | speaker::FrontRight | speaker::FrontCenter | speaker::LowFrequency |
                            speaker::BackLeft | speaker::BackRight;
// The RMS of a sine is its amplitude divided by the square root of two.
const double FullRms = 0.5 / std::sqrt(2.0);     // 0.3536
const double HalfRms = FullRms / std::sqrt(2.0); // -3 dB: 0.25

// A channel mask of 0 leaves the layout to the converter; the 7.1 case expects channel 6 to reach
// the left side only.
const ToneCase ToneCases[] = {
    {"float 48 kHz 5.1, front pair", {48000, 6, Surround51, SampleType::Float32}, 0x3, 1000, FullRms, FullRms},
    {"float 48 kHz 5.1, centre", {48000, 6, Surround51, SampleType::Float32}, 0x4, 1000, HalfRms, HalfRms},
    {"float 48 kHz 5.1, low-frequency channel", {48000, 6, Surround51, SampleType::Float32}, 0x8, 1000, 0, 0},
    {"float 48 kHz 5.1, back right", {48000, 6, Surround51, SampleType::Float32}, 0x20, 1000, 0, HalfRms},
    {"float 48 kHz 5.1, 15 kHz front pair", {48000, 6, Surround51, SampleType::Float32}, 0x3, 15000, FullRms, FullRms},
    {"float 48 kHz 7.1 without a mask, side left", {48000, 8, 0, SampleType::Float32}, 0x40, 1000, HalfRms, 0},
    {"16-bit 96 kHz stereo, left only", {96000, 2, 0, SampleType::Int16}, 0x1, 1000, FullRms, 0},
    {"24-bit 22.05 kHz mono", {22050, 1, 0, SampleType::Int24}, 0x1, 1000, FullRms, FullRms},
    {"32-bit 44.1 kHz stereo", {44100, 2, 0, SampleType::Int32}, 0x3, 1000, FullRms, FullRms},
    {"float 32 kHz stereo, 3 kHz", {32000, 2, 0, SampleType::Float32}, 0x3, 3000, FullRms, FullRms},
};

class CaptureFrameConverterTone : public testing::TestWithParam<ToneCase> {};

TEST_P(CaptureFrameConverterTone, KeepsLevelAndFrequency)
{
    const ToneCase& c = GetParam();
    int seconds = 1;
    std::vector<unsigned char> input = Tone(c.format, c.toneChannels, c.hertz, 0.5,
                                            int(c.format.framesPerSecond) * seconds);
    std::vector<int16_t> out = ConvertAll(c.format, input, 480);
    // One second in is one second out, less the filter's reach.
    EXPECT_NEAR(double(out.size() / 2), 44100.0 * seconds, 64);
    const double expected[2] = {c.left, c.right};
    for (int channel = 0; channel < 2; ++channel) {
        // The first 100 frames are left out, so that the start of the stream does not distort the
        // level.
        Measured m = Measure(out, channel, 100);
        // A silent channel has no frequency to compare, and a tolerance of 1% of zero would demand
        // exact silence, so it only has to stay below a small limit.
        if (expected[channel] == 0) {
            EXPECT_LT(m.rms, 0.0005) << "channel " << channel;
            continue;
        }
        EXPECT_NEAR(m.rms, expected[channel], expected[channel] * 0.01) << "channel " << channel;
        EXPECT_NEAR(m.hertz, c.hertz, 0.5) << "channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, CaptureFrameConverterTone, testing::ValuesIn(ToneCases),
                         [](const testing::TestParamInfo<ToneCase>& info) {
                             // Test names take no spaces or commas, so the index is used rather
                             // than the description.
                             return "case" + std::to_string(info.index);
                         });

// Equality is exact, extremes and odd values included: four frames in must give the same four out,
// with no filter delay and no rounding.
TEST(CaptureFrameConverter, RingFormatPassesUnchanged)
{
    StreamFormat format = {44100, 2, 0, SampleType::Int16};
    std::vector<int16_t> frames = {0, -1, 32767, -32768, 1234, -4321, 7, 8};
    platform::FrameConverter converter;
    converter.Reset(format);
    std::vector<int16_t> out;
    converter.Convert(frames.data(), 4, &out);
    EXPECT_EQ(out, frames);
}

// How the system cuts the stream must not be audible. The comparison is sample by sample, so state
// kept between packets has to be exact, even with one frame per call, where some calls yield no
// output frame.
TEST(CaptureFrameConverter, PacketSizesGiveTheSameOutput)
{
    StreamFormat format = {48000, 6, Surround51, SampleType::Float32};
    std::vector<unsigned char> input = Tone(format, 0x7, 1000, 0.5, 9600);
    std::vector<int16_t> whole = ConvertAll(format, input, 9600);
    EXPECT_EQ(ConvertAll(format, input, 480), whole);
    EXPECT_EQ(ConvertAll(format, input, 97), whole);
    EXPECT_EQ(ConvertAll(format, input, 1), whole);
}

TEST(CaptureFrameConverter, SilentPacketsBecomeZeroFramesAtTheRingRate)
{
    StreamFormat format = {48000, 2, 0, SampleType::Float32};
    platform::FrameConverter converter;
    converter.Reset(format);
    std::vector<int16_t> out;
    // A null pointer stands for a silent packet. Its frames still count, so 48000 in must give
    // about 44100 out and time in the ring does not slip.
    converter.Convert(nullptr, 48000, &out);
    EXPECT_NEAR(double(out.size() / 2), 44100, 64);
    for (int16_t sample : out)
        ASSERT_EQ(sample, 0);
}

TEST(CaptureFrameConverter, ToneAboveTheOutputNyquistDoesNotFoldBack)
{
    StreamFormat format = {48000, 2, 0, SampleType::Float32};
    // 23.5 kHz fits below the input's limit of 24 kHz but not below the output's 22.05 kHz.
    // Unfiltered, it would appear at 44.1 - 23.5 = 20.6 kHz.
    std::vector<int16_t> out = ConvertAll(format, Tone(format, 0x3, 23500, 0.5, 48000), 480);
    EXPECT_LT(Measure(out, 0, 100).rms, FullRms * 0.001); // below -60 dB
}

TEST(CaptureFrameConverter, LoudMixClipsInsteadOfWrapping)
{
    // Full-scale front and centre together exceed full scale on each side.
    StreamFormat format = {44100, 6, Surround51, SampleType::Float32};
    // Two frames of six channels, the second the negative of the first. Each side sums to 1 +
    // 0.7071 = 1.7071, or about 55938 in 16-bit units, which would wrap to -9598 without clipping.
    std::vector<float> frames = {1.0f, 1.0f, 1.0f, 0, 0, 0, -1.0f, -1.0f, -1.0f, 0, 0, 0};
    platform::FrameConverter converter;
    converter.Reset(format);
    std::vector<int16_t> out;
    converter.Convert(frames.data(), 2, &out);
    EXPECT_EQ(out, (std::vector<int16_t>{32767, 32767, -32768, -32768}));
}

} // namespace
