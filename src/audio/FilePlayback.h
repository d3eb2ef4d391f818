#pragma once
#include "audio/FileCapture.h"
#include "audio/SoundClip.h"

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

    // Decodes the file and starts playing it; false with the reason.
    bool Start(const char16_t* path, bool loop, WString* reason);
    const SoundClip& Clip() const { return clip; }
    int64_t FramesHeard() override;

private:
    SoundClip clip;
    platform::SoundOutput* output = nullptr;
};
