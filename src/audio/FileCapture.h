#pragma once
#include "platform/AudioCapture.h"
#include "platform/SoundOutput.h"

// How far the listener has got in the sound, in frames; it may run past the
// end (silence).
class PlaybackPosition {
public:
    virtual int64_t FramesHeard() = 0;

protected:
    ~PlaybackPosition() = default;
};

// A sound file as the capture ring: each read position shows the frames of
// the sound just before what the listener hears at that moment, so the
// analysis sees a file exactly as it sees recorded sound.
class FileCaptureBuffer : public platform::CaptureBuffer {
public:
    FileCaptureBuffer(const platform::SoundSource& sound, PlaybackPosition& position) : sound(sound), position(position)
    {
    }

    bool Start() override { return true; }
    bool GetReadPosition(uint32_t* offset) override;
    bool Lock(uint32_t offset, uint32_t bytes, const void** piece1, uint32_t* size1, const void** piece2,
              uint32_t* size2) override;
    bool Unlock(const void*, uint32_t, const void*, uint32_t) override { return true; }

private:
    const platform::SoundSource& sound;
    PlaybackPosition& position;
    int16_t latest[platform::CaptureRingBytes / 2] = {};
    int16_t ring[platform::CaptureRingBytes / 2] = {};
};

// The capture device of a file: one source, named after the file.
class FileCaptureDevice : public platform::CaptureDevice {
public:
    FileCaptureDevice(const platform::SoundSource& sound, PlaybackPosition& position, const char16_t* name)
        : sound(sound), position(position), name(name)
    {
    }

    platform::CaptureBuffer* CreateBuffer() override { return new FileCaptureBuffer(sound, position); }
    bool SelectSource(uint32_t index, OwningArray<WString>& names) override;
    bool PollSourceInUse(WString* inUse) override;

private:
    const platform::SoundSource& sound;
    PlaybackPosition& position;
    WString name;
    bool reported = false;
};
