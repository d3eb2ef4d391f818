/*
 * Records sound through DirectSound into a looping ring buffer that the caller reads by position.
 * CreateCaptureDevice opens the default device, whose CreateBuffer makes the ring; after Start the
 * caller asks for the read position, then locks, copies and unlocks the bytes up to it. Choosing a
 * recording source goes through the system mixer instead, and the device only remembers the chosen
 * name until it is polled.
 */
#include "platform/AudioCapture.h"
#include "platform/win32/MixerSources.h"

#include <dsound.h>

namespace platform {

namespace {

class DirectSoundBuffer : public CaptureBuffer {
public:
    explicit DirectSoundBuffer(IDirectSoundCaptureBuffer* buffer) : buffer(buffer) {}
    ~DirectSoundBuffer() override { buffer->Release(); }

    bool Start() override { return SUCCEEDED(buffer->Start(DSCBSTART_LOOPING)); }

    // Uses the read position, not the capture position that runs ahead of it: only data up to the
    // read position is complete.
    bool GetReadPosition(uint32_t* position) override
    {
        DWORD read = 0;
        if (FAILED(buffer->GetCurrentPosition(nullptr, &read)))
            return false;
        *position = read;
        return true;
    }

    // A range that crosses the end of the ring comes back in two pieces. In a ring of 1000 bytes,
    // 300 bytes from offset 900 give 100 at the end and 200 at the start. Without a wrap the
    // second piece is null with size 0.
    bool Lock(uint32_t offset, uint32_t bytes, const void** piece1, uint32_t* size1, const void** piece2,
              uint32_t* size2) override
    {
        void* first = nullptr;
        void* second = nullptr;
        DWORD firstSize = 0, secondSize = 0;
        if (FAILED(buffer->Lock(offset, bytes, &first, &firstSize, &second, &secondSize, 0)))
            return false;
        *piece1 = first;
        *size1 = firstSize;
        *piece2 = second;
        *size2 = secondSize;
        return true;
    }

    bool Unlock(const void* piece1, uint32_t size1, const void* piece2, uint32_t size2) override
    {
        // Must get the same pointers that Lock gave out; the casts only undo the const added
        // there.
        return SUCCEEDED(buffer->Unlock(const_cast<void*>(piece1), size1, const_cast<void*>(piece2), size2));
    }

private:
    IDirectSoundCaptureBuffer* buffer;
};

class DirectSoundDevice : public CaptureDevice {
public:
    explicit DirectSoundDevice(IDirectSoundCapture8* capture) : capture(capture) {}
    ~DirectSoundDevice() override { capture->Release(); }

    CaptureBuffer* CreateBuffer() override
    {
        WAVEFORMATEX format = {};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = CaptureChannels;
        format.nSamplesPerSec = CaptureFramesPerSecond;
        format.nAvgBytesPerSec = CaptureFramesPerSecond * CaptureBytesPerFrame;
        // PCM requires this to equal channels * bits / 8, so the frame size has to fit the 16 bits
        // set below.
        format.nBlockAlign = CaptureBytesPerFrame;
        format.wBitsPerSample = 16;
        DSCBUFFERDESC description = {};
        description.dwSize = sizeof description;
        description.dwBufferBytes = CaptureRingBytes;
        description.lpwfxFormat = &format;
        IDirectSoundCaptureBuffer* buffer = nullptr;
        if (FAILED(capture->CreateCaptureBuffer(&description, &buffer, nullptr)) || !buffer)
            return nullptr;
        return new DirectSoundBuffer(buffer);
    }

    // The recording source is the mixer's business, not the capture object's.
    bool SelectSource(uint32_t index, PointerArray& names) override
    {
        // The list may already hold names, so the new ones start at this count: with 3 before and
        // 4 added, index 2 is entry 5.
        int listed = names.Count();
        bool ok = SelectMixerSource(SystemMixer(), index, names);
        // The explicit test for -1 is needed because as an int it would pass the comparison with
        // the count.
        if (ok && index != uint32_t(-1) && int(index) < names.Count() - listed) {
            selectedSource = *names.At<WString>(listed + int(index));
            sourceChanged = true;
        }
        return ok;
    }

    // Only a mixer entry chosen in this run is known by name.
    bool PollSourceInUse(WString* name) override
    {
        *name = selectedSource;
        // Reading clears the flag, so a selection is reported as a change once, while the name is
        // still handed out on later polls.
        bool changed = sourceChanged;
        sourceChanged = false;
        return changed;
    }

private:
    IDirectSoundCapture8* capture;
    WString selectedSource;
    bool sourceChanged = false;
};

} // namespace

CaptureDevice* CreateCaptureDevice()
{
    IDirectSoundCapture8* capture = nullptr;
    if (FAILED(DirectSoundCaptureCreate8(nullptr, &capture, nullptr)) || !capture)
        return nullptr;
    return new DirectSoundDevice(capture);
}

} // namespace platform
