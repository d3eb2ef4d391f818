/*
 * Owns the capture device and its buffer, and copies the newest stretch of sound out of the
 * capture ring for the analysis. Init has to succeed before Start, and Shutdown releases
 * everything, also from the destructor. The list of sources is rebuilt at each selection, so
 * indices and string pointers taken from it do not outlast one.
 */
#include "audio/AudioSystem.h"

#include "common/LastError.h"
#include "common/WString.h"
#include "platform/AudioCapture.h"

#include <cstring>

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() { Shutdown(); }

bool AudioSystem::Init(const ProgramOptions& options) { return Init(platform::CreateCaptureDevice(), options); }

bool AudioSystem::Init(platform::CaptureDevice* device, const ProgramOptions& options)
{
    // Stored before anything can fail, so that Shutdown also frees the device when no buffer can
    // be created.
    capture = device;
    if (!capture) {
        SetLastError(u"Failed to create direct sound capture.");
        return false;
    }
    captureBuffer = capture->CreateBuffer();
    if (!captureBuffer) {
        SetLastError(u"Failed to create direct sound capture buffer.");
        return false;
    }
    SelectCaptureSource(uint32_t(-1));
    amplification = float(options.amplification.value.ToDouble());
    initialised = true;
    return true;
}

bool AudioSystem::Start()
{
    if (!captureBuffer || !captureBuffer->Start()) {
        SetLastError(u"Failed to start sound capture.");
        return false;
    }
    return true;
}

void AudioSystem::Shutdown()
{
    // The buffer goes before the device that created it. Clearing the pointers makes a second
    // call, such as the destructor's, harmless.
    initialised = false;
    delete captureBuffer;
    captureBuffer = nullptr;
    delete capture;
    capture = nullptr;
    ClearCaptureSources();
    captureSourceInUse.Clear();
}

bool AudioSystem::ReadLatestBlock(void* destination, uint32_t length)
{
    uint32_t position = 0;
    if (!captureBuffer || !captureBuffer->GetReadPosition(&position)) {
        // Without a position there is nothing sound to copy.
        SetLastError(u"Failed to lock audio buffer.");
        return false;
    }
    // Signed 64-bit, as the difference goes negative when the block wraps. In a ring of 16384
    // bytes, position 1000 and length 2048 give -1048, so start is 15336: 1048 bytes come from the
    // end and 1000 from the beginning.
    int64_t start = int64_t(position) - int64_t(length);
    if (start < 0)
        start += platform::CaptureRingBytes;
    const void* piece1 = nullptr;
    const void* piece2 = nullptr;
    uint32_t size1 = 0, size2 = 0;
    if (!captureBuffer->Lock(uint32_t(start), length, &piece1, &size1, &piece2, &size2)) {
        SetLastError(u"Failed to lock audio buffer.");
        return false;
    }
    uint8_t* out = static_cast<uint8_t*>(destination);
    std::memcpy(out, piece1, size1);
    if (piece2)
        std::memcpy(out + size1, piece2, size2);
    if (!captureBuffer->Unlock(piece1, size1, piece2, size2)) {
        SetLastError(u"Failed to unlock audio buffer.");
        return false;
    }
    return true;
}

void AudioSystem::ClearCaptureSources() { captureSources.DeleteAll(); }

bool AudioSystem::SelectCaptureSource(uint32_t index)
{
    // Emptied first because the device adds its names to the list; without this they would pile
    // up.
    ClearCaptureSources();
    return capture && capture->SelectSource(index, captureSources);
}

bool AudioSystem::SelectCaptureSourceByName(const char16_t* name)
{
    // The first match wins. The loop must end there, as the selection deletes the strings it walks
    // over.
    for (int i = 0; i < captureSources.Count(); ++i)
        if (captureSources.Get(i)->Equals(name))
            return SelectCaptureSource(uint32_t(i));
    return false;
}

bool AudioSystem::PollCaptureSource() { return capture && capture->PollSourceInUse(&captureSourceInUse); }
