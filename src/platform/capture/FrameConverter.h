#pragma once
#include "platform/capture/SincResampler.h"
#include "platform/capture/StereoMix.h"
#include "platform/capture/StreamFormat.h"

#include <cstdint>
#include <vector>

namespace platform {

// Turns a stream's frames, whatever its format, into the ring's 44.1 kHz
// 16-bit stereo: decoded to float, mixed down to stereo, resampled, rounded.
class FrameConverter {
public:
    void Reset(const StreamFormat& format);
    // Appends the converted frames of count input frames (silence when data is null).
    void Convert(const void* data, uint32_t count, std::vector<int16_t>* out);

private:
    float Sample(const unsigned char* at) const;

    StreamFormat format = {};
    uint32_t bytesPerSample = 0;
    std::vector<ChannelGain> gains;
    SincResampler resampler;
    std::vector<float> stereo;
    std::vector<float> resampled;
};

} // namespace platform
