// The Windows WAV decoder's block reader, driven from memory: where it reads,
// how many frames each call hands out, mono and surround brought to stereo,
// and a failed read.
#include "platform/capture/WavBlockDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

struct Reads {
    std::vector<std::pair<uint64_t, size_t>> calls; // offset, bytes
    bool fail = false;
};

class MemoryBytes : public platform::ByteSource {
public:
    MemoryBytes(std::vector<uint8_t> bytes, Reads* reads) : bytes(std::move(bytes)), reads(reads) {}
    bool ReadAt(uint64_t offset, uint8_t* out, size_t count) override
    {
        reads->calls.emplace_back(offset, count);
        if (reads->fail || offset + count > bytes.size())
            return false;
        std::memcpy(out, bytes.data() + offset, count);
        return true;
    }

private:
    std::vector<uint8_t> bytes;
    Reads* reads;
};

WavLayout Pcm16(int channels, uint64_t dataOffset, uint64_t frames)
{
    WavLayout layout;
    layout.channels = channels;
    layout.sampleRate = 44100;
    layout.bitsPerSample = 16;
    layout.blockAlign = 2 * channels;
    layout.dataOffset = dataOffset;
    layout.dataBytes = frames * uint64_t(layout.blockAlign);
    return layout;
}

// A file of offset header bytes, then frames whose sample c of frame f is value(f, c).
template <class Value> std::vector<uint8_t> Samples(const WavLayout& layout, uint64_t frames, Value value)
{
    std::vector<uint8_t> bytes(size_t(layout.dataOffset), 0xEE);
    for (uint64_t f = 0; f < frames; ++f)
        for (int c = 0; c < layout.channels; ++c) {
            const uint16_t v = uint16_t(int16_t(value(int(f), c)));
            bytes.push_back(uint8_t(v));
            bytes.push_back(uint8_t(v >> 8));
        }
    return bytes;
}

TEST(WavBlockDecoder, ReadsTheDataChunkBlockByBlockAndStopsAtItsEnd)
{
    // 10 stereo frames after a 20-byte header, in blocks of 4 frames (16 bytes).
    const WavLayout layout = Pcm16(2, 20, 10);
    std::vector<uint8_t> bytes = Samples(layout, 10, [](int f, int c) { return c == 0 ? 100 * f : -100 * f; });
    bytes.resize(bytes.size() + 8, 0x55); // a chunk after the samples is never read
    Reads reads;
    platform::WavBlockDecoder decoder(new MemoryBytes(bytes, &reads), layout, 4);
    EXPECT_EQ(decoder.FrameCount(), 10);

    std::vector<int16_t> got;
    std::vector<int> counts;
    int16_t frames[2 * 8];
    for (int ask : {100, 3, 100, 100, 100}) {
        const int n = decoder.Read(frames, ask);
        counts.push_back(n);
        got.insert(got.end(), frames, frames + 2 * (n > 0 ? n : 0));
    }
    EXPECT_EQ(counts, (std::vector<int>{4, 3, 3, 0, 0}));
    const std::vector<std::pair<uint64_t, size_t>> expected = {{20, 16}, {36, 12}, {48, 12}};
    EXPECT_EQ(reads.calls, expected);
    ASSERT_EQ(got.size(), 20u);
    for (int f = 0; f < 10; ++f) {
        EXPECT_EQ(got[2 * f], 100 * f) << f;
        EXPECT_EQ(got[2 * f + 1], -100 * f) << f;
    }
}

struct MixCase {
    const char* label;
    std::vector<int> levels; // each channel's constant sample
    int16_t left, right;
};

class WavBlockDecoderMix : public testing::TestWithParam<MixCase> {};

// Fronts at full level, centre and backs at -3 dB (0.70710678), the LFE left
// out: 5.1 of {1000, 2000, 4000, 8000, -3000, 16000} gives
//   left  = 1000 + 0.7071 * 4000 + 0.7071 * -3000 = 1707.1
//   right = 2000 + 0.7071 * 4000 + 0.7071 * 16000 = 16142.1
TEST_P(WavBlockDecoderMix, BringsEveryFrameToStereo)
{
    const MixCase& c = GetParam();
    const WavLayout layout = Pcm16(int(c.levels.size()), 44, 5);
    Reads reads;
    platform::WavBlockDecoder decoder(
        new MemoryBytes(Samples(layout, 5, [&](int, int ch) { return c.levels[size_t(ch)]; }), &reads), layout, 4096);
    int16_t frames[2 * 5];
    ASSERT_EQ(decoder.Read(frames, 4096), 5) << c.label;
    for (int f = 0; f < 5; ++f) {
        EXPECT_EQ(frames[2 * f], c.left) << c.label << ", frame " << f;
        EXPECT_EQ(frames[2 * f + 1], c.right) << c.label << ", frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, WavBlockDecoderMix,
                         testing::Values(MixCase{"mono on both sides", {-1234}, -1234, -1234},
                                         MixCase{"stereo as it is", {300, -32768}, 300, -32768},
                                         MixCase{"5.1", {1000, 2000, 4000, 8000, -3000, 16000}, 1707, 16142},
                                         MixCase{"5.1 clipped", {30000, 0, 30000, 0, 0, 0}, 32767, 21213}));

TEST(WavBlockDecoder, AFailedReadIsAnErrorAndHandsOutNothing)
{
    const WavLayout layout = Pcm16(2, 0, 8);
    Reads reads;
    platform::WavBlockDecoder decoder(new MemoryBytes(Samples(layout, 8, [](int, int) { return 7; }), &reads), layout,
                                      4);
    int16_t frames[2 * 4];
    ASSERT_EQ(decoder.Read(frames, 4), 4);
    reads.fail = true;
    EXPECT_EQ(decoder.Read(frames, 4), -1);
    // The same block is asked for again, not skipped.
    reads.fail = false;
    EXPECT_EQ(decoder.Read(frames, 4), 4);
    EXPECT_EQ(reads.calls.back().first, 16u);
    EXPECT_EQ(decoder.Read(frames, 4), 0);
}

// 65535 channels of 8 bits (a frame of 65535 bytes) in a 1.3 MB file: a block
// of 4096 frames would take 268 MB and its samples as floats 1 GB more, so a
// block holds 1 MiB / 65535 = 16 frames. The first two channels are the front
// ones: 192 and 64 are +0.5 and -0.5, 16384 and -16384.
TEST(WavBlockDecoder, KeepsABlockOfManyChannelsWithinOneMebibyte)
{
    WavLayout layout;
    layout.channels = 65535;
    layout.sampleRate = 8000;
    layout.bitsPerSample = 8;
    layout.blockAlign = 65535;
    layout.dataBytes = 20 * 65535;
    std::vector<uint8_t> bytes(size_t(layout.dataBytes), 128);
    for (size_t f = 0; f < 20; ++f) {
        bytes[f * 65535] = 192;
        bytes[f * 65535 + 1] = 64;
    }
    Reads reads;
    platform::WavBlockDecoder decoder(new MemoryBytes(bytes, &reads), layout, 4096);
    std::vector<int16_t> frames(2 * 4096, 1);
    EXPECT_EQ(decoder.Read(frames.data(), 4096), 16);
    EXPECT_EQ(frames[0], 16384);
    EXPECT_EQ(frames[1], -16384);
    EXPECT_EQ(frames[30], 16384);
    EXPECT_EQ(frames[31], -16384);
    EXPECT_EQ(decoder.Read(frames.data(), 4096), 4);
    EXPECT_EQ(decoder.Read(frames.data(), 4096), 0);
    const std::vector<std::pair<uint64_t, size_t>> expected = {{0, 16 * 65535}, {16 * 65535, 4 * 65535}};
    EXPECT_EQ(reads.calls, expected);
}

} // namespace
