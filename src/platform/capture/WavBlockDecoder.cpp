/*
 * Reads a WAV data chunk forward from a ByteSource and yields 16-bit stereo. The constructor fixes
 * the block size and sizes the buffers to it; Read then converts one or two channels directly, or
 * takes more through float samples and the downmix. The position follows from framesRead alone.
 */
#include "platform/capture/WavBlockDecoder.h"

namespace platform {

namespace {

// A header may claim thousands of channels: their block is cut to this size
// rather than asking for gigabytes (which a 32-bit program does not have).
constexpr size_t MaxBlockBytes = size_t(1) << 20;

int BlockFramesWithin(int framesPerBlock, const WavLayout& layout)
{
    // The division needs a nonzero blockAlign. With 6000 bytes per frame, 174 frames fit.
    const size_t fit = MaxBlockBytes / size_t(layout.blockAlign);
    return size_t(framesPerBlock) < fit ? framesPerBlock : int(fit);
}

} // namespace

WavBlockDecoder::WavBlockDecoder(ByteSource* source, const WavLayout& layout, int framesPerBlock)
    : source(source),
      layout(layout),
      blockFrames(BlockFramesWithin(framesPerBlock, layout)),
      gains(StereoGains(uint32_t(layout.channels), layout.channelMask))
{
    raw.resize(size_t(blockFrames) * size_t(layout.blockAlign));
    if (layout.channels > 2) {
        samples.resize(size_t(blockFrames) * size_t(layout.channels));
        mixed.resize(size_t(blockFrames) * 2);
    }
}

WavBlockDecoder::~WavBlockDecoder() { delete source; }

int WavBlockDecoder::Read(int16_t* frames, int maxFrames)
{
    int count = maxFrames < blockFrames ? maxFrames : blockFrames;
    const uint64_t framesLeft = layout.FrameCount() - framesRead;
    // Compared in 64 bits, so the remaining count is narrowed to int only once it is known to be
    // smaller.
    if (uint64_t(count) > framesLeft)
        count = int(framesLeft);
    if (count <= 0)
        return 0;
    const uint64_t at = layout.dataOffset + framesRead * uint64_t(layout.blockAlign);
    // A failed read returns before framesRead moves, so the position stays where it was.
    if (!source->ReadAt(at, raw.data(), size_t(count) * size_t(layout.blockAlign)))
        return -1;
    if (layout.channels <= 2) {
        WavFramesToStereo16(layout, raw.data(), size_t(count), frames);
    } else {
        WavFramesToFloat(layout, raw.data(), size_t(count), samples.data());
        MixToStereo(gains, samples.data(), size_t(count), mixed.data());
        for (size_t i = 0; i < size_t(count) * 2; ++i)
            frames[i] = SampleToInt16(mixed[i]);
    }
    framesRead += uint64_t(count);
    return count;
}

} // namespace platform
