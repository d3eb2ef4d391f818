/*
 * Writes byte patterns into the Linux capture ring and reads them back through Lock and Unlock.
 * Ring supplies a Start that needs no device, and Counting makes the patterns. Each test builds
 * its own ring, so no position or lock carries over.
 */
#include "platform/linux/CaptureRing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::CaptureRingBytes;

class Ring : public platform::CaptureRing {
public:
    bool Start() override { return true; }

    // The newest count bytes, oldest first.
    std::vector<uint8_t> Newest(uint32_t count)
    {
        uint32_t position = 0;
        GetReadPosition(&position);
        // Adding the ring size first keeps the unsigned sum from dropping below zero for a count
        // up to the ring size. Position 64 and count 128 give 16320, a region that wraps.
        uint32_t start = (position + CaptureRingBytes - count) % CaptureRingBytes;
        const void *p1, *p2;
        uint32_t s1, s2;
        EXPECT_TRUE(Lock(start, count, &p1, &s1, &p2, &s2));
        std::vector<uint8_t> out(static_cast<const uint8_t*>(p1), static_cast<const uint8_t*>(p1) + s1);
        if (p2)
            out.insert(out.end(), static_cast<const uint8_t*>(p2), static_cast<const uint8_t*>(p2) + s2);
        EXPECT_TRUE(Unlock(p1, s1, p2, s2));
        return out;
    }
};

// The period of 253 does not divide the ring size, so bytes that are one whole ring too old do not
// match.
std::vector<uint8_t> Counting(std::size_t count, int from)
{
    std::vector<uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = uint8_t((from + i) % 253);
    return bytes;
}

TEST(AudioCaptureRing, LongWriteKeepsTheNewestRingFull)
{
    Ring ring;
    ring.Write(Counting(100, 0).data(), 100);
    std::vector<uint8_t> data = Counting(20000, 7);
    ring.Write(data.data(), data.size());
    uint32_t position = 0;
    ring.GetReadPosition(&position);
    // 20100 modulo 16384 is 3716: the position counts the overwritten bytes too.
    EXPECT_EQ(position, (100 + 20000) % CaptureRingBytes);
    EXPECT_EQ(ring.Newest(CaptureRingBytes), std::vector<uint8_t>(data.end() - CaptureRingBytes, data.end()));
}

TEST(AudioCaptureRing, HoleIsWrittenAsSilence)
{
    Ring ring;
    std::vector<uint8_t> data = Counting(CaptureRingBytes, 1);
    ring.Write(data.data(), data.size());
    // The full write brought the position back to 0, so the silence replaces the oldest 64 bytes.
    ring.Write(nullptr, 64);
    std::vector<uint8_t> newest = ring.Newest(128);
    EXPECT_EQ(std::vector<uint8_t>(newest.begin(), newest.begin() + 64),
              std::vector<uint8_t>(data.end() - 64, data.end()));
    EXPECT_EQ(std::vector<uint8_t>(newest.begin() + 64, newest.end()), std::vector<uint8_t>(64, 0));
}

TEST(AudioCaptureRing, RegionsOutsideTheRingAreRefused)
{
    Ring ring;
    const void *p1, *p2;
    uint32_t s1, s2;
    EXPECT_FALSE(ring.Lock(CaptureRingBytes, 4, &p1, &s1, &p2, &s2));
    EXPECT_FALSE(ring.Lock(0, CaptureRingBytes + 4, &p1, &s1, &p2, &s2));
    EXPECT_FALSE(ring.Unlock(nullptr, 0, nullptr, 0)); // nothing was locked
}

} // namespace
