#pragma once
#include <cstdint>

namespace platform {

enum class SampleType { Int16, Int24, Int32, Float32 };

// Speaker bits of a channel mask; the channels of a frame come in the order
// of their bits, lowest first.
namespace speaker {
constexpr uint32_t FrontLeft = 0x1;
constexpr uint32_t FrontRight = 0x2;
constexpr uint32_t FrontCenter = 0x4;
constexpr uint32_t LowFrequency = 0x8;
constexpr uint32_t BackLeft = 0x10;
constexpr uint32_t BackRight = 0x20;
constexpr uint32_t SideLeft = 0x200;
constexpr uint32_t SideRight = 0x400;
} // namespace speaker

// Interleaved frames as a system stream delivers them.
struct StreamFormat {
    uint32_t framesPerSecond;
    uint32_t channels;
    uint32_t channelMask; // 0: the usual layout for the channel count
    SampleType sampleType;
};

inline uint32_t BytesPerSample(SampleType type)
{
    switch (type) {
    case SampleType::Int16: return 2;
    case SampleType::Int24: return 3;
    default: return 4;
    }
}

} // namespace platform
