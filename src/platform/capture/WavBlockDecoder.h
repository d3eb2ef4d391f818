#pragma once
#include "audio/WavFile.h"
#include "platform/SoundFile.h"
#include "platform/capture/StereoMix.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Where a file's bytes are read from: the file itself, or memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // count bytes from offset into bytes; false unless every one was read.
    virtual bool ReadAt(uint64_t offset, uint8_t* bytes, size_t count) = 0;
};

// The data chunk of a WAV file read block by block as 16-bit stereo at the
// file's own rate, more than two channels mixed down. Owns its source. A block
// is framesPerBlock frames, fewer when that many would exceed 1 MiB.
class WavBlockDecoder : public SoundDecoder {
public:
    WavBlockDecoder(ByteSource* source, const WavLayout& layout, int framesPerBlock);
    ~WavBlockDecoder() override;
    WavBlockDecoder(const WavBlockDecoder&) = delete;
    WavBlockDecoder& operator=(const WavBlockDecoder&) = delete;

    int64_t FrameCount() const override { return int64_t(layout.FrameCount()); }
    // At most one block of frames.
    int Read(int16_t* frames, int maxFrames) override;

private:
    ByteSource* source;
    WavLayout layout;
    int blockFrames;
    uint64_t framesRead = 0;
    std::vector<ChannelGain> gains;
    std::vector<uint8_t> raw;
    std::vector<float> samples, mixed;
};

} // namespace platform
