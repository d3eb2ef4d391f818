#pragma once
#include "audio/SoundFormat.h"
#include "common/WString.h"
#include "platform/SoundFile.h"

#include <windows.h>

#include <cstdint>

// The decoders behind platform::OpenSoundFile. Each hands out 16-bit stereo at
// the file's own rate (*rate), counts its FrameCount at that rate, and is null
// with a reason when it cannot.
namespace platform {

// Frames per block every decoder works in.
constexpr int DecoderBlockFrames = 4096;

// WAV with our own parser; takes the open file and the bytes read from its start.
SoundDecoder* OpenWavFile(HANDLE file, const uint8_t* head, size_t headBytes, uint64_t fileBytes, int* rate,
                          WString* reason);
// Ogg Vorbis of one or two channels with the decoder compiled into the
// program; null with an empty reason for more channels.
SoundDecoder* OpenVorbisFile(const char16_t* path, int* rate, WString* reason);
// Whatever the system's Media Foundation decodes (FLAC, MP3, AAC, WMA, ...);
// formatName is what the first bytes say the file holds, null if unknown; an
// MP3 encoder's gap is cut when the system's decoder keeps it.
SoundDecoder* OpenMediaFoundationFile(const char16_t* path, const char16_t* formatName, const Mp3Gap* gap, int* rate,
                                      WString* reason);

// The decoder's frames at the analysis rate, through the system's audio
// compression manager; takes the decoder, null when no converter can be opened.
SoundDecoder* ResampledToCaptureRate(SoundDecoder* decoder, int rate);

} // namespace platform
