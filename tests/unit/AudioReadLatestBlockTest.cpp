/*
 * Reads the newest bytes of the capture ring through AudioSystem, with a WavCapture standing in as
 * the device. The first fixture fills the ring with a known pattern and moves the read position,
 * so each expected byte follows from its offset alone. The second makes one lock or unlock fail
 * and checks the error text and the read after it.
 */
#include "app/Application.h"
#include "common/LastError.h"
#include "audio/AudioSystem.h"
#include "platform/AudioCapture.h"
#include "support/WavCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::CaptureRingBytes;

// The ring filled with byte i % 251 at offset i, then written on until the
// read position is where the case wants it.
class AudioReadLatestBlockTest : public ::testing::TestWithParam<std::pair<uint32_t, uint32_t>> {
protected:
    void SetUp() override
    {
        device = new WavCapture();
        ASSERT_TRUE(audio.Init(device));
        std::vector<uint8_t> pattern(CaptureRingBytes);
        for (uint32_t i = 0; i < CaptureRingBytes; ++i)
            pattern[i] = uint8_t(i % 251);
        // A write of exactly one ring brings the position back to 0, which MoveReadPositionTo
        // relies on.
        device->ring->Write(pattern.data(), pattern.size());
    }
    // Rewrites offsets 0 to position - 1 with the bytes they already hold, so only the position
    // changes. This holds for a single call with a position below the ring size.
    void MoveReadPositionTo(uint32_t position)
    {
        std::vector<uint8_t> pattern(position);
        for (uint32_t i = 0; i < position; ++i)
            pattern[i] = uint8_t(i % 251);
        device->ring->Write(pattern.data(), pattern.size());
    }

    AudioSystem audio;
    WavCapture* device = nullptr;
};

TEST_P(AudioReadLatestBlockTest, CopiesTheBytesEndingAtTheReadPosition)
{
    const uint32_t position = GetParam().first, length = GetParam().second;
    MoveReadPositionTo(position);
    // The filler makes bytes that were not copied stand out, except where the pattern itself is
    // 0xEE.
    std::vector<uint8_t> block(length, 0xEE);
    ASSERT_TRUE(audio.ReadLatestBlock(block.data(), length));
    // Position 1000 and length 2048 give start 15336: 1048 bytes from the tail, then 1000 from the
    // head.
    uint32_t start = (position + CaptureRingBytes - length) % CaptureRingBytes;
    for (uint32_t i = 0; i < length; ++i)
        ASSERT_EQ(block[i], uint8_t(((start + i) % CaptureRingBytes) % 251)) << "byte " << i;
}

INSTANTIATE_TEST_SUITE_P(Positions, AudioReadLatestBlockTest,
                         ::testing::Values(std::make_pair(2048u, 2048u), // start 0, one piece
                                           std::make_pair(8192u, 8192u), // start 0, one piece
                                           std::make_pair(1000u, 2048u), // wraps: tail then head
                                           std::make_pair(4u, 8192u),    // wraps almost all of it
                                           std::make_pair(0u, 2048u),    // start 16384 - length
                                           std::make_pair(0u, 8192u),
                                           std::make_pair(12000u, 8192u))); // inside, no wrap

// The numbers say which lock or unlock call fails, counted from 1; 0 means none.
struct RingFault {
    int failLockAt, failUnlockAt;
    const char16_t* message;
};

class AudioReadFaultTest : public ::testing::TestWithParam<RingFault> {};

TEST_P(AudioReadFaultTest, IsReportedAndTheNextReadWorks)
{
    AudioSystem audio;
    WavCapture* device = new WavCapture();
    ASSERT_TRUE(audio.Init(device));
    // Set after Init, so that the device is accepted before the fault is armed.
    device->ring->failLockAt = GetParam().failLockAt;
    device->ring->failUnlockAt = GetParam().failUnlockAt;
    uint8_t block[2048];
    EXPECT_FALSE(audio.ReadLatestBlock(block, sizeof block));
    EXPECT_TRUE(LastError().Equals(GetParam().message));
    // Nothing stays locked after a failure.
    EXPECT_TRUE(audio.ReadLatestBlock(block, sizeof block));
}

INSTANTIATE_TEST_SUITE_P(Faults, AudioReadFaultTest,
                         ::testing::Values(RingFault{1, 0, u"Failed to lock audio buffer."},
                                           RingFault{0, 1, u"Failed to unlock audio buffer."}));

} // namespace
