// WAV files with our own parser, read block by block from the open file.
#include "audio/WavFile.h"
#include "platform/capture/WavBlockDecoder.h"
#include "platform/win32/SoundDecoders.h"

namespace platform {

namespace {

class FileBytes : public ByteSource {
public:
    explicit FileBytes(HANDLE file) : file(file) {}
    ~FileBytes() override { CloseHandle(file); }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    bool ReadAt(uint64_t offset, uint8_t* bytes, size_t count) override
    {
        LARGE_INTEGER at;
        at.QuadPart = LONGLONG(offset);
        DWORD got = 0;
        return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ReadFile(file, bytes, DWORD(count), &got, nullptr) &&
               got == DWORD(count);
    }

private:
    HANDLE file;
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
    *rate = layout.sampleRate;
    return new WavBlockDecoder(new FileBytes(file), layout, DecoderBlockFrames);
}

} // namespace platform
