#pragma once
#include <cstddef>
#include <cstdint>

// What a sound file holds, told from its first bytes rather than its name.
enum class SoundFormat { Unknown, Wav, Flac, OggVorbis, OggOther, Mp3 };

// size bytes from the start of the file (a few kilobytes are enough; an ID3
// tag longer than that counts as MP3).
SoundFormat SniffSoundFormat(const uint8_t* head, size_t size);

// "FLAC", "MP3", ...; null for Unknown.
const char16_t* SoundFormatName(SoundFormat format);
