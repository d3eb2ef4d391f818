#pragma once
#include "common/WString.h"

#include <cstdint>

// Where the offline renderer's frames go: a folder of numbered pictures, or a
// video file with the sound file's audio. Nothing is lost on the way: a video
// is encoded beside its name and takes that name only when it holds every
// frame; a folder never mixes two renders; a render that did not finish
// leaves nothing of its own behind.
namespace platform {

struct FrameFormat {
    int width = 0, height = 0;
    int fps = 0;
    const char16_t* soundPath = nullptr; // muxed into videos
    bool overwrite = false;              // a folder's old frames are removed first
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

enum class OutputKind { Folder, Video, Unsupported };
// A video when the name ends in ".mp4", ".webm" or ".mkv" (any case); a
// folder when it has no extension, ends in a separator or is a folder already.
OutputKind KindOfOutput(const char16_t* output);

// Null, with the reason, when the output cannot be started.
FrameWriter* CreateFrameWriter(const char16_t* output, const FrameFormat& format, WString* reason);

// The platform's encoder of one video file, the container chosen by its extension.
class VideoEncoder : public FrameWriter {
public:
    // Stops the encoder at once, from any thread; Write and Finish then fail.
    virtual void Abort() = 0;
    // After a successful Finish: the video frames the file holds, read back
    // from it; -1 when it cannot be read.
    virtual int64_t FramesInFile() = 0;
};
// Null, with the reason, where videos cannot be made.
VideoEncoder* StartVideoEncoder(const char16_t* file, const FrameFormat& format, WString* reason);

} // namespace platform
