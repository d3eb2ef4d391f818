// WAV files with our own parser; more than two channels mixed down.
#include "audio/WavFile.h"
#include "platform/capture/StereoMix.h"
#include "platform/win32/SoundDecoders.h"

#include <vector>

namespace platform {

namespace {

// Reads the data chunk in blocks of at most DecoderBlockFrames and turns them into 16-bit stereo.
// One or two channels are converted directly; more go through floats and the gains. The object
// owns the file handle, and Begin must succeed before the first Read.
class WavDecoder : public SoundDecoder {
public:
    WavDecoder(HANDLE file, const WavLayout& layout)
        : file(file),
          layout(layout),
          framesLeft(layout.FrameCount()),
          gains(StereoGains(uint32_t(layout.channels), layout.channelMask))
    {
        // Sized once for the largest block, which is why Read has to cap its count. The float
        // buffers are needed only for mixing down.
        raw.resize(size_t(DecoderBlockFrames) * size_t(layout.blockAlign));
        if (layout.channels > 2) {
            samples.resize(size_t(DecoderBlockFrames) * size_t(layout.channels));
            mixed.resize(size_t(DecoderBlockFrames) * 2);
        }
    }
    ~WavDecoder() override { CloseHandle(file); }
    WavDecoder(const WavDecoder&) = delete;
    WavDecoder& operator=(const WavDecoder&) = delete;

    // Read continues from the file pointer, which reading the head has moved, so it is set to the
    // first sample here.
    bool Begin()
    {
        LARGE_INTEGER at;
        at.QuadPart = LONGLONG(layout.dataOffset);
        return SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
    }

    // This is the whole length, not what is left.
    int64_t FrameCount() const override { return int64_t(layout.FrameCount()); }

    int Read(int16_t* frames, int maxFrames) override
    {
        int count = maxFrames < DecoderBlockFrames ? maxFrames : DecoderBlockFrames;
        // With 10000 frames in the file, full requests return 4096, 4096 and 1808 frames, then 0.
        if (uint64_t(count) > framesLeft)
            count = int(framesLeft);
        const DWORD wanted = DWORD(count) * DWORD(layout.blockAlign);
        DWORD got = 0;
        // Fewer bytes than the layout promised count as an error, not as the end. At the end count
        // is zero, the file is not touched and 0 is returned.
        if (count > 0 && (!ReadFile(file, raw.data(), wanted, &got, nullptr) || got != wanted))
            return -1;
        if (layout.channels <= 2) {
            WavFramesToStereo16(layout, raw.data(), size_t(count), frames);
        } else {
            WavFramesToFloat(layout, raw.data(), size_t(count), samples.data());
            MixToStereo(gains, samples.data(), size_t(count), mixed.data());
            for (size_t i = 0; i < size_t(count) * 2; ++i)
                frames[i] = SampleToInt16(mixed[i]);
        }
        framesLeft -= uint64_t(count);
        return count;
    }

private:
    HANDLE file;
    WavLayout layout;
    uint64_t framesLeft;
    std::vector<ChannelGain> gains;
    std::vector<uint8_t> raw;
    std::vector<float> samples, mixed;
};

} // namespace

SoundDecoder* OpenWavFile(HANDLE file, const uint8_t* head, size_t headBytes, uint64_t fileBytes, int* rate,
                          WString* reason)
{
    WavLayout layout;
    // A null result means the header was understood. On a fault there is no decoder yet to own the
    // handle, so it is closed here.
    if (const char16_t* fault = ReadWavLayout(head, headBytes, fileBytes, &layout)) {
        CloseHandle(file);
        *reason = fault;
        return nullptr;
    }
    WavDecoder* decoder = new WavDecoder(file, layout);
    if (!decoder->Begin()) {
        // Deleting the decoder also closes the file.
        delete decoder;
        *reason = u"cannot be read";
        return nullptr;
    }
    *rate = layout.sampleRate;
    return decoder;
}

} // namespace platform
