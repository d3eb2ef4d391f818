// WAV files with our own parser; other rates through the system's audio
// compression manager, whose PCM converter resamples.
#include "audio/WavFile.h"
#include "platform/AudioCapture.h"
#include "platform/SoundFile.h"
#include "platform/capture/StereoMix.h"
#include "platform/win32/Wide.h"

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>

#include <vector>

namespace platform {

namespace {

constexpr int BlockFrames = 4096;

class WavDecoder : public SoundDecoder {
public:
    WavDecoder(HANDLE file, const WavLayout& layout)
        : file(file),
          layout(layout),
          framesLeft(layout.FrameCount()),
          gains(StereoGains(uint32_t(layout.channels), layout.channelMask)),
          frameCount(int64_t(layout.FrameCount() * CaptureFramesPerSecond / uint64_t(layout.sampleRate)))
    {
    }
    ~WavDecoder() override
    {
        if (stream) {
            if (prepared)
                acmStreamUnprepareHeader(stream, &header, 0);
            acmStreamClose(stream, 0);
        }
        CloseHandle(file);
    }
    WavDecoder(const WavDecoder&) = delete;
    WavDecoder& operator=(const WavDecoder&) = delete;

    bool Begin()
    {
        LARGE_INTEGER at;
        at.QuadPart = LONGLONG(layout.dataOffset);
        if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN))
            return false;
        raw.resize(size_t(BlockFrames) * size_t(layout.blockAlign));
        stereo.resize(size_t(BlockFrames) * 2);
        if (layout.channels > 2) {
            samples.resize(size_t(BlockFrames) * size_t(layout.channels));
            mixed.resize(size_t(BlockFrames) * 2);
        }
        if (layout.sampleRate == int(CaptureFramesPerSecond))
            return true;
        WAVEFORMATEX from = Pcm16(DWORD(layout.sampleRate)), to = Pcm16(CaptureFramesPerSecond);
        if (acmStreamOpen(&stream, nullptr, &from, &to, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) != 0) {
            stream = nullptr;
            return false;
        }
        DWORD outputBytes = 0;
        if (acmStreamSize(stream, DWORD(BlockFrames * 4), &outputBytes, ACM_STREAMSIZEF_SOURCE) != 0)
            return false;
        converted.resize(outputBytes / 2 + 2);
        header = ACMSTREAMHEADER();
        header.cbStruct = sizeof header;
        header.pbSrc = reinterpret_cast<LPBYTE>(stereo.data());
        header.cbSrcLength = DWORD(BlockFrames * 4);
        header.pbDst = reinterpret_cast<LPBYTE>(converted.data());
        header.cbDstLength = DWORD(converted.size() * 2);
        prepared = acmStreamPrepareHeader(stream, &header, 0) == 0;
        return prepared;
    }

    int64_t FrameCount() const override { return frameCount; }

    int Read(int16_t* frames, int maxFrames) override
    {
        if (!stream) {
            const int n = ReadStereo(maxFrames < BlockFrames ? maxFrames : BlockFrames);
            if (n > 0)
                CopyMemory(frames, stereo.data(), size_t(n) * 4);
            return n;
        }
        // Whatever is converted and not yet handed out goes first.
        while (pendingFrames == 0) {
            if (finished)
                return 0;
            const int n = ReadStereo(BlockFrames);
            if (n < 0)
                return -1;
            header.cbSrcLength = DWORD(n) * 4;
            DWORD flags = ACM_STREAMCONVERTF_BLOCKALIGN | (started ? 0 : ACM_STREAMCONVERTF_START);
            if (n == 0) {
                flags = ACM_STREAMCONVERTF_END;
                finished = true;
            }
            started = true;
            if (acmStreamConvert(stream, &header, flags) != 0)
                return -1;
            pendingFrames = int(header.cbDstLengthUsed / 4);
            pendingOffset = 0;
        }
        const int n = pendingFrames < maxFrames ? pendingFrames : maxFrames;
        CopyMemory(frames, converted.data() + 2 * pendingOffset, size_t(n) * 4);
        pendingOffset += n;
        pendingFrames -= n;
        return n;
    }

private:
    static WAVEFORMATEX Pcm16(DWORD rate)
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

    // Up to count frames as 16-bit stereo into stereo; -1 on a read error.
    int ReadStereo(int count)
    {
        if (uint64_t(count) > framesLeft)
            count = int(framesLeft);
        const DWORD wanted = DWORD(count) * DWORD(layout.blockAlign);
        DWORD got = 0;
        if (count > 0 && (!ReadFile(file, raw.data(), wanted, &got, nullptr) || got != wanted))
            return -1;
        if (layout.channels <= 2) {
            WavFramesToStereo16(layout, raw.data(), size_t(count), stereo.data());
        } else {
            WavFramesToFloat(layout, raw.data(), size_t(count), samples.data());
            MixToStereo(gains, samples.data(), size_t(count), mixed.data());
            for (size_t i = 0; i < size_t(count) * 2; ++i)
                stereo[i] = SampleToInt16(mixed[i]);
        }
        framesLeft -= uint64_t(count);
        return count;
    }

    HANDLE file;
    WavLayout layout;
    uint64_t framesLeft;
    std::vector<ChannelGain> gains;
    int64_t frameCount;
    std::vector<uint8_t> raw;
    std::vector<float> samples, mixed;
    std::vector<int16_t> stereo, converted;
    HACMSTREAM stream = nullptr;
    ACMSTREAMHEADER header = {};
    bool prepared = false, started = false, finished = false;
    int pendingFrames = 0, pendingOffset = 0;
};

} // namespace

SoundDecoder* OpenSoundFile(const char16_t* path, WString* reason)
{
    HANDLE file = CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        *reason = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? u"file not found"
                                                                                 : u"cannot be read";
        return nullptr;
    }
    LARGE_INTEGER size;
    std::vector<uint8_t> head(65536);
    DWORD got = 0;
    if (!GetFileSizeEx(file, &size) || !ReadFile(file, head.data(), DWORD(head.size()), &got, nullptr)) {
        CloseHandle(file);
        *reason = u"cannot be read";
        return nullptr;
    }
    WavLayout layout;
    if (const char16_t* fault = ReadWavLayout(head.data(), got, uint64_t(size.QuadPart), &layout)) {
        CloseHandle(file);
        *reason = StrCmp16(fault, u"not a WAV file") == 0 ? u"not a sound file in a known format (WAV only here)"
                                                          : fault;
        return nullptr;
    }
    WavDecoder* decoder = new WavDecoder(file, layout);
    if (!decoder->Begin()) {
        delete decoder;
        *reason = u"cannot be resampled to 44100 Hz";
        return nullptr;
    }
    return decoder;
}

} // namespace platform
