#pragma once
#include "common/WString.h"

#include <cstdint>

// Where the offline renderer's frames go: a folder of numbered pictures, or a
// video file with the sound file's audio.
namespace platform {

struct FrameFormat {
    int width = 0, height = 0;
    int fps = 0;
    const char16_t* soundPath = nullptr; // muxed into videos; null: none can be read (a pipe)
};

class FrameWriter {
public:
    virtual ~FrameWriter() = default;
    // The next frame, A8R8G8B8 words, top row first; the writer copies what it
    // keeps. False once anything failed.
    virtual bool Write(const uint32_t* pixels) = 0;
    // Waits until every frame is stored; false on failure. Without a
    // successful Finish the writer leaves no partial file under a final name.
    virtual bool Finish() = 0;
    // What failed, in a few words naming the file concerned.
    virtual WString Failure() = 0;
};

// A video when output ends in ".mp4", ".webm" or ".mkv", otherwise a folder
// (created when missing) of 000000.png, 000001.png and so on. Null, with the
// reason, when the output cannot be started (a video without a soundPath).
FrameWriter* CreateFrameWriter(const char16_t* output, const FrameFormat& format, WString* reason);

} // namespace platform
