// Sound files by what their first bytes say they hold: WAV with our own
// parser, Ogg Vorbis with the decoder compiled in, everything else through the
// system's Media Foundation; then brought to the analysis rate.
#include "audio/SoundFormat.h"
#include "platform/AudioCapture.h"
#include "platform/win32/SoundDecoders.h"
#include "platform/win32/Wide.h"

#include <vector>

namespace platform {

namespace {

// A null decoder passes through, so the reason its opener gave stays, and one already at the
// capture rate comes back as it is. Otherwise the decoder is given up to the resampler and must
// not be used here afterwards, even when null comes back.
SoundDecoder* Resampled(SoundDecoder* decoder, int rate, WString* reason)
{
    if (!decoder || rate == int(CaptureFramesPerSecond))
        return decoder;
    SoundDecoder* resampled = ResampledToCaptureRate(decoder, rate);
    if (!resampled)
        *reason = u"cannot be resampled to 44100 Hz";
    return resampled;
}

} // namespace

SoundDecoder* OpenSoundFile(const char16_t* path, WString* reason)
{
    const DWORD attributes = GetFileAttributesW(W(path));
    // CreateFileW would refuse a folder as well, so this test comes first to give it a reason of
    // its own. When the attributes cannot be read, the open below finds the error.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *reason = u"is a folder, not a sound file";
        return nullptr;
    }
    HANDLE file = CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Read before the reason is assigned, since later calls may change the thread's last
        // error.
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
    // A file shorter than the buffer is no error: got, not the buffer's size, bounds what is
    // examined.
    const SoundFormat format = SniffSoundFormat(head.data(), got);
    // The decoder is opened before its rate is read.
    int rate = 0;
    SoundDecoder* decoder = nullptr;
    if (format == SoundFormat::Wav) {
        // The WAV decoder takes the handle and closes it even when it fails, so this branch must
        // not close it.
        decoder = OpenWavFile(file, head.data(), got, uint64_t(size.QuadPart), &rate, reason);
        return Resampled(decoder, rate, reason);
    }
    // The other decoders open the file again by its path.
    CloseHandle(file);
    if (format == SoundFormat::OggVorbis) {
        decoder = OpenVorbisFile(path, &rate, reason);
        // Null with an empty reason means more than two channels and goes on to Media Foundation;
        // null with a reason, such as a damaged header, ends here.
        if (decoder || !reason->Empty())
            return Resampled(decoder, rate, reason);
    }
    const char16_t* name = format == SoundFormat::OggVorbis ? u"surround Ogg Vorbis" : SoundFormatName(format);
    Mp3Gap gap;
    const bool hasGap = format == SoundFormat::Mp3 && ReadMp3Gap(head.data(), got, &gap);
    decoder = OpenMediaFoundationFile(path, name, hasGap ? &gap : nullptr, &rate, reason);
    return Resampled(decoder, rate, reason);
}

} // namespace platform
