#pragma once
#include "platform/FrameOutput.h"

namespace platform {

// Raw frames piped to the ffmpeg program, which encodes them with the sound
// file's audio into the video file. The program is started without a shell.
FrameWriter* CreateFfmpegWriter(const char* video, const FrameFormat& format, WString* reason);

} // namespace platform
