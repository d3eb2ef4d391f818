// Other rates brought to the analysis rate by the system's audio compression
// manager, whose PCM converter resamples.
#include "platform/AudioCapture.h"
#include "platform/win32/SoundDecoders.h"

#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>

#include <vector>

namespace platform {

namespace {

// Interleaved 16-bit stereo: a frame is 2 channels of 2 bytes, so 44100 frames a second give
// 176400 bytes.
WAVEFORMATEX Pcm16(DWORD rate)
{
    WAVEFORMATEX f = {};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = 2;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = 16;
    f.nBlockAlign = 4;
    f.nAvgBytesPerSec = rate * 4;
    return f;
}

// Pulls blocks from the source decoder, converts them and hands the result out in pieces of the
// size asked for. Owns the source; Open must succeed before Read is used.
class AcmResampler : public SoundDecoder {
public:
    AcmResampler(SoundDecoder* source, int rate) : source(source), rate(rate) {}
    ~AcmResampler() override
    {
        if (stream) {
            if (prepared)
                acmStreamUnprepareHeader(stream, &header, 0);
            acmStreamClose(stream, 0);
        }
        delete source;
    }
    AcmResampler(const AcmResampler&) = delete;
    AcmResampler& operator=(const AcmResampler&) = delete;

    // A negative count from the source is passed on. Otherwise it is scaled in 64 bits and rounded
    // down: 22050 frames at a rate of 44100 give half of CaptureFramesPerSecond.
    int64_t FrameCount() const override
    {
        const int64_t frames = source->FrameCount();
        return frames < 0 ? frames : frames * int64_t(CaptureFramesPerSecond) / rate;
    }

    bool Open()
    {
        input.resize(size_t(DecoderBlockFrames) * 2);
        WAVEFORMATEX from = Pcm16(DWORD(rate)), to = Pcm16(CaptureFramesPerSecond);
        if (acmStreamOpen(&stream, nullptr, &from, &to, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) != 0) {
            stream = nullptr;
            return false;
        }
        DWORD outputBytes = 0;
        // Asks how many bytes a full source block can become; the buffer then gets one stereo
        // frame more.
        if (acmStreamSize(stream, DWORD(DecoderBlockFrames * 4), &outputBytes, ACM_STREAMSIZEF_SOURCE) != 0)
            return false;
        converted.resize(outputBytes / 2 + 2);
        header = ACMSTREAMHEADER();
        header.cbStruct = sizeof header;
        header.pbSrc = reinterpret_cast<LPBYTE>(input.data());
        header.cbSrcLength = DWORD(DecoderBlockFrames * 4);
        header.pbDst = reinterpret_cast<LPBYTE>(converted.data());
        header.cbDstLength = DWORD(converted.size() * 2);
        prepared = acmStreamPrepareHeader(stream, &header, 0) == 0;
        return prepared;
    }

    // Returns the number of frames written, which may be fewer than asked for, 0 at the end and -1
    // on failure. The loop goes on because a conversion may yield no frames.
    int Read(int16_t* frames, int maxFrames) override
    {
        // Whatever is converted and not yet handed out goes first.
        while (pendingFrames == 0) {
            if (finished)
                return 0;
            const int n = source->Read(input.data(), DecoderBlockFrames);
            if (n < 0)
                return -1;
            header.cbSrcLength = DWORD(n) * 4;
            DWORD flags = ACM_STREAMCONVERTF_BLOCKALIGN | (started ? 0 : ACM_STREAMCONVERTF_START);
            if (n == 0) {
                // The source has ended: a last conversion with no input gets out what the
                // converter still holds, and finished keeps it from being repeated.
                flags = ACM_STREAMCONVERTF_END;
                finished = true;
            }
            started = true;
            if (acmStreamConvert(stream, &header, flags) != 0)
                return -1;
            pendingFrames = int(header.cbDstLengthUsed / 4);
            pendingOffset = 0;
        }
        // With 1000 frames pending and 300 asked for, 300 go out and 700 wait at offset 300 for
        // the next call.
        const int n = pendingFrames < maxFrames ? pendingFrames : maxFrames;
        CopyMemory(frames, converted.data() + 2 * pendingOffset, size_t(n) * 4);
        pendingOffset += n;
        pendingFrames -= n;
        return n;
    }

private:
    SoundDecoder* source;
    int rate;
    std::vector<int16_t> input, converted;
    HACMSTREAM stream = nullptr;
    ACMSTREAMHEADER header = {};
    bool prepared = false, started = false, finished = false;
    int pendingFrames = 0, pendingOffset = 0;
};

} // namespace

// Takes over the decoder in either case: on failure it is deleted along with the resampler, so the
// caller must not use it again.
SoundDecoder* ResampledToCaptureRate(SoundDecoder* decoder, int rate)
{
    AcmResampler* resampler = new AcmResampler(decoder, rate);
    if (!resampler->Open()) {
        delete resampler;
        return nullptr;
    }
    return resampler;
}

} // namespace platform
