// WAV files with our own parser.
#include "audio/WavFile.h"
#include "platform/win32/SoundDecoders.h"

#include <vector>

namespace platform {

namespace {

class WavDecoder : public SoundDecoder {
public:
    WavDecoder(HANDLE file, const WavLayout& layout) : file(file), layout(layout), framesLeft(layout.FrameCount())
    {
        raw.resize(size_t(DecoderBlockFrames) * size_t(layout.blockAlign));
    }
    ~WavDecoder() override { CloseHandle(file); }
    WavDecoder(const WavDecoder&) = delete;
    WavDecoder& operator=(const WavDecoder&) = delete;

    bool Begin()
    {
        LARGE_INTEGER at;
        at.QuadPart = LONGLONG(layout.dataOffset);
        return SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
    }

    int Read(int16_t* frames, int maxFrames) override
    {
        int count = maxFrames < DecoderBlockFrames ? maxFrames : DecoderBlockFrames;
        if (uint64_t(count) > framesLeft)
            count = int(framesLeft);
        const DWORD wanted = DWORD(count) * DWORD(layout.blockAlign);
        DWORD got = 0;
        if (count > 0 && (!ReadFile(file, raw.data(), wanted, &got, nullptr) || got != wanted))
            return -1;
        WavFramesToStereo16(layout, raw.data(), size_t(count), frames);
        framesLeft -= uint64_t(count);
        return count;
    }

private:
    HANDLE file;
    WavLayout layout;
    uint64_t framesLeft;
    std::vector<uint8_t> raw;
};

} // namespace

SoundDecoder* OpenWavFile(HANDLE file, const uint8_t* head, size_t headBytes, uint64_t fileBytes, int* rate,
                          WString* reason)
{
    WavLayout layout;
    if (const char16_t* fault = ReadWavLayout(head, headBytes, fileBytes, &layout)) {
        CloseHandle(file);
        *reason = fault;
        return nullptr;
    }
    WavDecoder* decoder = new WavDecoder(file, layout);
    if (!decoder->Begin()) {
        delete decoder;
        *reason = u"cannot be read";
        return nullptr;
    }
    *rate = layout.sampleRate;
    return decoder;
}

} // namespace platform
