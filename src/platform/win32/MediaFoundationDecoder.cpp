// Sound files through the system's Media Foundation source reader, asked for
// float samples in the file's own channels and rate; the down-mix is ours, and
// so is cutting an MP3 encoder's gap where the system's decoder keeps it.
#include "audio/SoundFormat.h"
#include "platform/win32/PendingFrames.h"
#include "platform/win32/SoundDecoders.h"
#include "platform/win32/Wide.h"

#include <mfapi.h>
#include <mfidl.h>
#include <mfreadwrite.h>

#include <vector>

namespace platform {

namespace {

constexpr DWORD AudioStream = DWORD(MF_SOURCE_READER_FIRST_AUDIO_STREAM);

// Started once and left running until the process ends: shutting it down after
// each file crashed Wine's process at its exit about once in ten runs.
bool StartMediaFoundation()
{
    static bool started = SUCCEEDED(MFStartup(MF_VERSION, MFSTARTUP_LITE));
    return started;
}

template <class T> void Release(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

class MediaFoundationDecoder : public SoundDecoder {
public:
    MediaFoundationDecoder()
    {
        // The thread may have COM already, in either model; only our own start is undone.
        const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        comStarted = com == S_OK || com == S_FALSE;
        comThread = GetCurrentThreadId();
        mfStarted = StartMediaFoundation();
    }
    ~MediaFoundationDecoder() override
    {
        Release(reader);
        if (comStarted && GetCurrentThreadId() == comThread)
            CoUninitialize();
    }
    MediaFoundationDecoder(const MediaFoundationDecoder&) = delete;
    MediaFoundationDecoder& operator=(const MediaFoundationDecoder&) = delete;

    bool Started() const { return mfStarted; }

    // False when the system has no way to decode the file's sound.
    bool Open(const char16_t* path, int* rate)
    {
        if (FAILED(MFCreateSourceReaderFromURL(W(path), nullptr, &reader)) ||
            FAILED(reader->SetStreamSelection(DWORD(MF_SOURCE_READER_ALL_STREAMS), FALSE)) ||
            FAILED(reader->SetStreamSelection(AudioStream, TRUE)))
            return false;
        IMFMediaType* wanted = nullptr;
        IMFMediaType* given = nullptr;
        bool ok = SUCCEEDED(MFCreateMediaType(&wanted)) &&
                  SUCCEEDED(wanted->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio)) &&
                  SUCCEEDED(wanted->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_Float)) &&
                  SUCCEEDED(reader->SetCurrentMediaType(AudioStream, nullptr, wanted)) &&
                  SUCCEEDED(reader->GetCurrentMediaType(AudioStream, &given));
        UINT32 count = 0, samplesPerSecond = 0, bits = 0, mask = 0;
        ok = ok && SUCCEEDED(given->GetUINT32(MF_MT_AUDIO_NUM_CHANNELS, &count)) &&
             SUCCEEDED(given->GetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, &samplesPerSecond)) &&
             SUCCEEDED(given->GetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, &bits)) && bits == 32 && count >= 1 &&
             count <= 64 && samplesPerSecond >= 1000; // counts past 64 are damage
        if (ok && FAILED(given->GetUINT32(MF_MT_AUDIO_CHANNEL_MASK, &mask)))
            mask = 0;
        Release(wanted);
        Release(given);
        if (!ok)
            return false;
        channels = int(count);
        gains = StereoGains(count, mask);
        *rate = int(samplesPerSecond);
        PROPVARIANT duration;
        PropVariantInit(&duration);
        if (SUCCEEDED(reader->GetPresentationAttribute(DWORD(MF_SOURCE_READER_MEDIASOURCE), MF_PD_DURATION, &duration)))
            frameCount = int64_t((double(duration.uhVal.QuadPart) * samplesPerSecond + 5e6) / 1e7);
        PropVariantClear(&duration);
        return true;
    }

    // Drops the gap when the reader's length says the decoder keeps it.
    void CutGap(const Mp3Gap& gap, int rate)
    {
        if (gap.rate == rate && frameCount > gap.decodedFrames - 288 && frameCount < gap.decodedFrames + 288) {
            skipLeft = gap.skip;
            framesLeft = frameCount = gap.frames;
        }
    }

    int64_t FrameCount() const override { return frameCount; }

    int Read(int16_t* frames, int maxFrames) override
    {
        while (pending.frames == 0) {
            if (ended || framesLeft == 0)
                return 0;
            if (!NextSample())
                return -1;
            const int skipped = skipLeft < pending.frames ? int(skipLeft) : pending.frames;
            skipLeft -= skipped;
            pending.Skip(skipped);
        }
        const int count = framesLeft >= 0 && framesLeft < maxFrames ? int(framesLeft) : maxFrames;
        const int n = pending.Take(gains, channels, count, frames);
        if (framesLeft >= 0)
            framesLeft -= n;
        return n;
    }

private:
    // The reader's next piece of sound into pending; false on a decoding error.
    bool NextSample()
    {
        DWORD flags = 0;
        LONGLONG time = 0;
        IMFSample* sample = nullptr;
        if (FAILED(reader->ReadSample(AudioStream, 0, nullptr, &flags, &time, &sample)) ||
            (flags & MF_SOURCE_READERF_ERROR)) {
            Release(sample);
            return false;
        }
        ended = (flags & MF_SOURCE_READERF_ENDOFSTREAM) != 0;
        pending.frames = pending.offset = 0;
        if (!sample)
            return true;
        IMFMediaBuffer* buffer = nullptr;
        BYTE* data = nullptr;
        DWORD bytes = 0;
        bool ok = SUCCEEDED(sample->ConvertToContiguousBuffer(&buffer)) &&
                  SUCCEEDED(buffer->Lock(&data, nullptr, &bytes));
        if (ok) {
            const size_t frameBytes = size_t(channels) * sizeof(float);
            pending.frames = int(bytes / frameBytes);
            pending.samples.resize(size_t(pending.frames) * size_t(channels));
            CopyMemory(pending.samples.data(), data, size_t(pending.frames) * frameBytes);
            buffer->Unlock();
        }
        Release(buffer);
        Release(sample);
        return ok;
    }

    IMFSourceReader* reader = nullptr;
    bool comStarted = false, mfStarted = false, ended = false;
    DWORD comThread = 0;
    int channels = 0;
    std::vector<ChannelGain> gains;
    PendingFrames pending;
    int64_t frameCount = -1;               // from the reader's duration
    int64_t skipLeft = 0, framesLeft = -1; // -1: to the end
};

} // namespace

SoundDecoder* OpenMediaFoundationFile(const char16_t* path, const char16_t* formatName, const Mp3Gap* gap, int* rate,
                                      WString* reason)
{
    MediaFoundationDecoder* decoder = new MediaFoundationDecoder();
    if (!decoder->Started()) {
        delete decoder;
        *reason = u"cannot be decoded: the system's Media Foundation is missing";
        return nullptr;
    }
    if (!decoder->Open(path, rate)) {
        delete decoder;
        // Wine's reader fails alike for a damaged file and a missing decoder.
        if (formatName) {
            *reason = u"cannot be decoded: a damaged ";
            reason->Append(formatName);
            reason->Append(u" file, or the system has no ");
            reason->Append(formatName);
            reason->Append(u" decoder");
        } else {
            *reason = u"not a sound file in a known format";
        }
        return nullptr;
    }
    if (gap)
        decoder->CutGap(*gap, *rate);
    return decoder;
}

} // namespace platform
