/*
 * Opens a sound file, plays it and reports how far the listener has got, 0 without an output.
 */
#include "audio/FilePlayback.h"

#include "platform/SoundOutput.h"

// Runs before the sound member is destroyed, so the output goes before the stream it was given.
FilePlayback::~FilePlayback() { delete output; }

bool FilePlayback::Start(const char16_t* path, bool loop, WString* reason)
{
    if (!sound.Open(path, loop, reason))
        return false;
    output = platform::StartSoundOutput(&sound, reason);
    return output != nullptr;
}

int64_t FilePlayback::FramesHeard() { return output ? output->FramesHeard() : 0; }
