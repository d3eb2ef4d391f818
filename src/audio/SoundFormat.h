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

// The silence an MP3 encoder adds at both ends, as its first frame records it
// (the LAME tag), for decoders that keep it.
struct Mp3Gap {
    int64_t skip = 0;          // frames to drop at the start: the encoder's delay and the decoder's own 529
    int64_t frames = 0;        // frames of sound after them
    int64_t decodedFrames = 0; // what a decoder that keeps the gap gives
    int rate = 0;
};

// False when the file's first frame records no gap.
bool ReadMp3Gap(const uint8_t* head, size_t size, Mp3Gap* gap);
