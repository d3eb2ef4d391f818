#include "audio/SoundFormat.h"

#include <algorithm>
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

// Where the sound starts after an ID3v2 tag, whose size is stored in seven bits
// per byte (a footer adds ten bytes); size when the tag runs past it.
size_t Id3End(const uint8_t* head, size_t size)
{
    if (!StartsWith(head, size, "ID3", 3) || size < 10)
        return 0;
    size_t end = 10 + (size_t(head[6] & 0x7F) << 21 | size_t(head[7] & 0x7F) << 14 | size_t(head[8] & 0x7F) << 7 |
                       size_t(head[9] & 0x7F));
    if (head[5] & 0x10)
        end += 10;
    return end < size ? end : size;
}

uint32_t ReadBig32(const uint8_t* b)
{
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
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
    const size_t at = Id3End(head, size);
    if (at == size && at > 0)
        return SoundFormat::Mp3;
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

bool ReadMp3Gap(const uint8_t* head, size_t size, Mp3Gap* gap)
{
    const size_t at = Id3End(head, size);
    const uint8_t* frame = head + at;
    const size_t left = size - at;
    if (!IsMp3Frame(frame, left))
        return false;
    // MPEG-1 frames hold 1152 samples, MPEG-2 and 2.5 576; the tag follows the side information.
    const int version = (frame[1] >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const bool mono = (frame[3] >> 6) == 3;
    static const int Rates[] = {44100, 48000, 32000};
    const int rate = Rates[(frame[2] >> 2) & 3] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int64_t samplesPerFrame = version == 3 ? 1152 : 576;
    const size_t tag = 4 + (version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    if (left < tag + 8 ||
        (!StartsWith(frame + tag, left - tag, "Xing", 4) && !StartsWith(frame + tag, left - tag, "Info", 4)))
        return false;
    const uint32_t flags = ReadBig32(frame + tag + 4);
    if (!(flags & 1))
        return false; // no frame count
    size_t field = tag + 8;
    const int64_t frameCount = left >= field + 4 ? ReadBig32(frame + field) : 0;
    field += 4 + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    // The encoder's tag: nine bytes of its name, then twelve of levels and
    // settings, then the delay and the padding in twelve bits each.
    if (left < field + 24 || frameCount == 0)
        return false;
    const uint8_t* lengths = frame + field + 21;
    const int64_t delay = lengths[0] << 4 | lengths[1] >> 4, padding = (lengths[1] & 0x0F) << 8 | lengths[2];
    gap->rate = rate;
    gap->decodedFrames = frameCount * samplesPerFrame;
    gap->skip = delay + 529;
    // A padding shorter than the decoder's delay leaves less to cut at the end.
    gap->frames = std::min(gap->decodedFrames - delay - padding, gap->decodedFrames - gap->skip);
    return delay + padding > 0 && gap->frames > 0;
}
