/*
 * Loads a clip, hands its frames to a sound output and reports that output's position, or 0 while
 * there is none.
 */
#include "audio/FilePlayback.h"

#include "platform/SoundOutput.h"

FilePlayback::~FilePlayback() { delete output; }

bool FilePlayback::Start(const char16_t* path, bool loop, WString* reason)
{
    if (!clip.Load(path, reason))
        return false;
    output = platform::StartSoundOutput(clip.Frames(), clip.FrameCount(), loop, reason);
    return output != nullptr;
}

int64_t FilePlayback::FramesHeard() { return output ? output->FramesHeard() : 0; }
