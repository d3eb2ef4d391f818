#pragma once
#include "audio/FileCapture.h"
#include "audio/SoundStream.h"

namespace platform {
class SoundOutput;
}

// A sound file played to the listener; its position drives the analysis.
class FilePlayback final : public PlaybackPosition {
public:
    FilePlayback() = default;
    ~FilePlayback();
    FilePlayback(const FilePlayback&) = delete;
    FilePlayback& operator=(const FilePlayback&) = delete;

    // Opens the file and starts playing it; false with the reason.
    bool Start(const char16_t* path, bool loop, WString* reason);
    const SoundStream& Sound() const { return sound; }
    int64_t FramesHeard() override;

private:
    SoundStream sound;
    platform::SoundOutput* output = nullptr;
};
