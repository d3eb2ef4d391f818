/*
 * Turns a looping DirectSound capture ring into a series of packets. Open creates the device and
 * its buffer, Start notes where reading begins, and each call of Next copies out what arrived
 * since the previous packet. Next also judges from the clock whether a position that stands still
 * means no data yet or a lost device.
 */
#include "platform/win32/DirectSoundStream.h"

#include "platform/AudioCapture.h"

#include <cstring>

namespace platform {

namespace {

// A second of audio, so a slow frame loses nothing.
constexpr DWORD BufferBytes = CaptureFramesPerSecond * CaptureBytesPerFrame;

} // namespace

DirectSoundStream* DirectSoundStream::Open(const GUID* device)
{
    IDirectSoundCapture8* capture = nullptr;
    if (FAILED(DirectSoundCaptureCreate8(device, &capture, nullptr)) || !capture)
        return nullptr;
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = CaptureChannels;
    format.nSamplesPerSec = CaptureFramesPerSecond;
    format.nAvgBytesPerSec = CaptureFramesPerSecond * CaptureBytesPerFrame;
    format.nBlockAlign = CaptureBytesPerFrame;
    format.wBitsPerSample = 16;
    DSCBUFFERDESC description = {};
    description.dwSize = sizeof description;
    description.dwBufferBytes = BufferBytes;
    description.lpwfxFormat = &format;
    IDirectSoundCaptureBuffer* buffer = nullptr;
    if (FAILED(capture->CreateCaptureBuffer(&description, &buffer, nullptr)) || !buffer) {
        // No stream exists yet to own the device, so it has to be released here.
        capture->Release();
        return nullptr;
    }
    return new DirectSoundStream(capture, buffer);
}

DirectSoundStream::DirectSoundStream(IDirectSoundCapture8* capture, IDirectSoundCaptureBuffer* buffer)
    : capture(capture), buffer(buffer)
{
}

DirectSoundStream::~DirectSoundStream()
{
    // Capturing ends before the buffer is released, and the device that made it goes last.
    buffer->Stop();
    buffer->Release();
    capture->Release();
}

StreamFormat DirectSoundStream::Format() const
{
    return {CaptureFramesPerSecond, CaptureChannels, 0, SampleType::Int16};
}

bool DirectSoundStream::Start()
{
    // The clock starts here, so the wait for the first data is measured from the start of
    // capturing.
    lastMove = GetTickCount();
    return SUCCEEDED(buffer->Start(DSCBSTART_LOOPING)) && SUCCEEDED(buffer->GetCurrentPosition(nullptr, &lastRead));
}

PacketStatus DirectSoundStream::Next(const void** data, uint32_t* frames)
{
    DWORD read = 0;
    if (FAILED(buffer->GetCurrentPosition(nullptr, &read))) // DSERR_NODRIVER once the device is gone
        return PacketStatus::Lost;
    if (read == lastRead) {
        // A capture device delivers silence as data, so a position that
        // stands still means the device stopped without saying so.
        DWORD patience = moved ? StallMs : FirstDataMs;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to
        // 0x00000100 is 512 ms.
        return GetTickCount() - lastMove > patience ? PacketStatus::Lost : PacketStatus::Empty;
    }
    // Adding the ring size first keeps the unsigned difference from going below zero. In a ring of
    // 1000 bytes, from 900 to 100 is (100 + 1000 - 900) % 1000 = 200. Whole laps cannot be seen,
    // so calls must come less than a second apart.
    DWORD bytes = (read + BufferBytes - lastRead) % BufferBytes;
    void *first = nullptr, *second = nullptr;
    DWORD firstSize = 0, secondSize = 0;
    if (FAILED(buffer->Lock(lastRead, bytes, &first, &firstSize, &second, &secondSize, 0)))
        return PacketStatus::Lost;
    // The packet is reused, so the data handed out holds only until the next call that finds new
    // data.
    packet.resize(firstSize + secondSize);
    std::memcpy(packet.data(), first, firstSize);
    // The second piece exists only when the range wraps past the end of the ring.
    if (second)
        std::memcpy(packet.data() + firstSize, second, secondSize);
    buffer->Unlock(first, firstSize, second, secondSize);
    lastRead = read;
    lastMove = GetTickCount();
    // From now on the shorter StallMs applies.
    moved = true;
    *data = packet.data();
    *frames = uint32_t(packet.size() / CaptureBytesPerFrame);
    return PacketStatus::Packet;
}

} // namespace platform
