/*
 * Opens a shared WASAPI stream in the device's own mix format and hands out its packets without
 * copying them. Open accepts only formats that ReadWaveFormat can describe and passes the client
 * and capture service to the new object, which releases them in its destructor. After Start, the
 * caller polls Next. A packet stays borrowed from the system until the following Next or the
 * destructor, and held remembers how many frames to give back.
 */
#include "platform/win32/WasapiStream.h"

#include <mmreg.h>

namespace platform {

namespace {

// A second of buffer, so a slow frame loses nothing (in 100 ns units).
constexpr REFERENCE_TIME BufferDuration = 10000000;

// The wave format subtypes are the format tag in the base GUID.
bool SubtypeTag(const GUID& subtype, WORD* tag)
{
    static const unsigned char base[8] = {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};
    // Data1 holds the tag when the rest matches: a Data1 of 3 gives WAVE_FORMAT_IEEE_FLOAT.
    // Anything above 0xFFFF would not fit the tag and is refused.
    if (subtype.Data2 != 0 || subtype.Data3 != 0x10 || memcmp(subtype.Data4, base, 8) != 0 || subtype.Data1 > 0xFFFF)
        return false;
    *tag = WORD(subtype.Data1);
    return true;
}

} // namespace

// When this returns false, format may already be partly filled and must not be used.
bool ReadWaveFormat(const WAVEFORMATEX* wave, StreamFormat* format)
{
    WORD tag = wave->wFormatTag;
    uint32_t mask = 0;
    if (tag == WAVE_FORMAT_EXTENSIBLE) {
        // cbSize counts the bytes after the basic header, 22 for the extensible form. It is
        // checked before the cast so that no field past the end is read.
        if (wave->cbSize < sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX))
            return false;
        const WAVEFORMATEXTENSIBLE* extensible = reinterpret_cast<const WAVEFORMATEXTENSIBLE*>(wave);
        if (!SubtypeTag(extensible->SubFormat, &tag))
            return false;
        mask = extensible->dwChannelMask;
    }
    // The size tested is that of the container, so 24 valid bits carried in 32 are read as Int32.
    if (tag == WAVE_FORMAT_IEEE_FLOAT && wave->wBitsPerSample == 32)
        format->sampleType = SampleType::Float32;
    else if (tag == WAVE_FORMAT_PCM && wave->wBitsPerSample == 16)
        format->sampleType = SampleType::Int16;
    else if (tag == WAVE_FORMAT_PCM && wave->wBitsPerSample == 24)
        format->sampleType = SampleType::Int24;
    else if (tag == WAVE_FORMAT_PCM && wave->wBitsPerSample == 32)
        format->sampleType = SampleType::Int32;
    else
        return false;
    // Frames must be tightly packed: stereo float needs a block of 2 * 4 = 8 bytes.
    if (wave->nChannels == 0 || wave->nSamplesPerSec == 0 ||
        wave->nBlockAlign != wave->nChannels * BytesPerSample(format->sampleType))
        return false;
    format->framesPerSecond = wave->nSamplesPerSec;
    format->channels = wave->nChannels;
    format->channelMask = mask;
    return true;
}

WasapiStream* WasapiStream::Open(IMMDevice* device, bool loopback)
{
    IAudioClient* client = nullptr;
    if (FAILED(device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&client))))
        return nullptr;
    WAVEFORMATEX* mix = nullptr;
    StreamFormat format = {};
    IAudioCaptureClient* capture = nullptr;
    // The chain stops at the first failure, leaving later pointers null for the cleanup below. The
    // mix format must live until Initialize has used it.
    bool opened = SUCCEEDED(client->GetMixFormat(&mix)) && ReadWaveFormat(mix, &format) &&
                  SUCCEEDED(client->Initialize(AUDCLNT_SHAREMODE_SHARED, loopback ? AUDCLNT_STREAMFLAGS_LOOPBACK : 0,
                                               BufferDuration, 0, mix, nullptr)) &&
                  SUCCEEDED(client->GetService(__uuidof(IAudioCaptureClient), reinterpret_cast<void**>(&capture)));
    if (mix)
        CoTaskMemFree(mix);
    if (!opened) {
        if (capture)
            capture->Release();
        client->Release();
        return nullptr;
    }
    return new WasapiStream(client, capture, format);
}

WasapiStream::WasapiStream(IAudioClient* client, IAudioCaptureClient* capture, const StreamFormat& format)
    : client(client), capture(capture), format(format)
{
}

WasapiStream::~WasapiStream()
{
    // A packet still borrowed goes back before the services are released.
    if (held)
        capture->ReleaseBuffer(held);
    client->Stop();
    capture->Release();
    client->Release();
}

bool WasapiStream::Start() { return SUCCEEDED(client->Start()); }

// Every failure here means the endpoint is gone (AUDCLNT_E_DEVICE_INVALIDATED)
// or the audio service went away; the stream cannot recover either way.
PacketStatus WasapiStream::Next(const void** data, uint32_t* frames)
{
    // This ends the life of the data pointer handed out last time. held is cleared before the
    // result is tested, so a failed release is not repeated by the destructor.
    if (held) {
        HRESULT released = capture->ReleaseBuffer(held);
        held = 0;
        if (FAILED(released))
            return PacketStatus::Lost;
    }
    UINT32 waiting = 0;
    if (FAILED(capture->GetNextPacketSize(&waiting)))
        return PacketStatus::Lost;
    if (waiting == 0)
        return PacketStatus::Empty;
    BYTE* packet = nullptr;
    UINT32 count = 0;
    DWORD flags = 0;
    HRESULT result = capture->GetBuffer(&packet, &count, &flags, nullptr, nullptr);
    // Nothing was borrowed here, so held stays zero.
    if (result == AUDCLNT_S_BUFFER_EMPTY)
        return PacketStatus::Empty;
    if (FAILED(result))
        return PacketStatus::Lost;
    // A silent packet is handed out as null data with its frame count, and it must be released
    // like any other.
    held = count;
    *data = flags & AUDCLNT_BUFFERFLAGS_SILENT ? nullptr : packet;
    *frames = count;
    return PacketStatus::Packet;
}

} // namespace platform
