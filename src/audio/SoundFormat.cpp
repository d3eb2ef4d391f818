#include "audio/SoundFormat.h"

#include <cstring>

namespace {

bool StartsWith(const uint8_t* bytes, size_t size, const char* text, size_t length)
{
    return size >= length && std::memcmp(bytes, text, length) == 0;
}

// An MPEG audio layer III frame header: sync, a valid version, bit rate and sample rate.
bool IsMp3Frame(const uint8_t* b, size_t size)
{
    if (size < 4 || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0)
        return false;
    const int version = (b[1] >> 3) & 3, layer = (b[1] >> 1) & 3, bitRate = b[2] >> 4, rate = (b[2] >> 2) & 3;
    return version != 1 && layer == 1 && bitRate != 0 && bitRate != 15 && rate != 3;
}

// The first packet of an Ogg stream follows its 27-byte page header and lacing table.
SoundFormat OggCodec(const uint8_t* b, size_t size)
{
    if (size < 27)
        return SoundFormat::OggOther;
    const size_t packet = 27 + size_t(b[26]);
    if (packet < size && StartsWith(b + packet, size - packet, "\x01vorbis", 7))
        return SoundFormat::OggVorbis;
    return SoundFormat::OggOther;
}

} // namespace

SoundFormat SniffSoundFormat(const uint8_t* head, size_t size)
{
    if (StartsWith(head, size, "RIFF", 4) && size >= 12 && std::memcmp(head + 8, "WAVE", 4) == 0)
        return SoundFormat::Wav;
    if (StartsWith(head, size, "OggS", 4))
        return OggCodec(head, size);
    size_t at = 0;
    // An ID3v2 tag: its size is stored in seven bits per byte, a footer adds ten bytes.
    if (StartsWith(head, size, "ID3", 3) && size >= 10) {
        at = 10 + (size_t(head[6] & 0x7F) << 21 | size_t(head[7] & 0x7F) << 14 | size_t(head[8] & 0x7F) << 7 |
                   size_t(head[9] & 0x7F));
        if (head[5] & 0x10)
            at += 10;
        if (at >= size)
            return SoundFormat::Mp3;
    }
    if (StartsWith(head + at, size - at, "fLaC", 4))
        return SoundFormat::Flac;
    if (IsMp3Frame(head + at, size - at))
        return SoundFormat::Mp3;
    return SoundFormat::Unknown;
}

const char16_t* SoundFormatName(SoundFormat format)
{
    switch (format) {
    case SoundFormat::Wav: return u"WAV";
    case SoundFormat::Flac: return u"FLAC";
    case SoundFormat::OggVorbis: return u"Ogg Vorbis";
    case SoundFormat::OggOther: return u"Ogg";
    case SoundFormat::Mp3: return u"MP3";
    case SoundFormat::Unknown: break;
    }
    return nullptr;
}
