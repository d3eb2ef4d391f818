/*
 * Decodes each sample to a float around -1..1, weights it into left and right, and resamples the
 * result to the ring's rate. Reset must come before Convert, which relies on its gains and sample
 * size.
 */
#include "platform/capture/FrameConverter.h"

#include "platform/AudioCapture.h"

#include <cmath>
#include <cstring>

namespace platform {

void FrameConverter::Reset(const StreamFormat& streamFormat)
{
    format = streamFormat;
    bytesPerSample = BytesPerSample(format.sampleType);
    gains = StereoGains(format.channels, format.channelMask);
    resampler.Reset(format.framesPerSecond, CaptureFramesPerSecond);
}

float FrameConverter::Sample(const unsigned char* at) const
{
    switch (format.sampleType) {
    case SampleType::Int16: {
        int16_t value;
        std::memcpy(&value, at, 2);
        return value / 32768.0f;
    }
    case SampleType::Int24: {
        // The three bytes fill the top of the word, so the sign lands in bit 31: 00 00 80 becomes
        // -2147483648, which gives -1.0.
        int32_t value = int32_t(uint32_t(at[0]) << 8 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 24);
        return float(value / 2147483648.0);
    }
    case SampleType::Int32: {
        int32_t value;
        std::memcpy(&value, at, 4);
        return float(value / 2147483648.0);
    }
    case SampleType::Float32:
    default: {
        float value;
        std::memcpy(&value, at, 4);
        return value;
    }
    }
}

void FrameConverter::Convert(const void* data, uint32_t count, std::vector<int16_t>* out)
{
    // With null data the zeros still go through the resampler, so timing and the tail of earlier
    // sound carry on.
    stereo.assign(std::size_t(count) * 2, 0.0f);
    if (data) {
        const unsigned char* frame = static_cast<const unsigned char*>(data);
        uint32_t frameBytes = bytesPerSample * format.channels;
        for (uint32_t m = 0; m < count; ++m, frame += frameBytes) {
            float left = 0, right = 0;
            for (uint32_t c = 0; c < format.channels; ++c) {
                float sample = Sample(frame + c * bytesPerSample);
                left += gains[c].left * sample;
                right += gains[c].right * sample;
            }
            stereo[2 * m] = left;
            stereo[2 * m + 1] = right;
        }
    }
    resampled.clear();
    resampler.Process(stereo.data(), count, &resampled);
    for (float sample : resampled) {
        float scaled = std::nearbyint(sample * 32768.0f);
        // Mixing and filtering can pass full scale, and even 1.0 scales to 32768, one more than
        // int16_t holds.
        out->push_back(int16_t(scaled > 32767.0f ? 32767.0f : scaled < -32768.0f ? -32768.0f : scaled));
    }
}

} // namespace platform
