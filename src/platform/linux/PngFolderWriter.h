#pragma once
#include "platform/FrameOutput.h"

namespace platform {

// Numbered PNG files in a folder, encoded on one thread per processor. Each
// picture is written under a temporary name and renamed when complete.
FrameWriter* CreatePngFolderWriter(const char* folder, const FrameFormat& format, WString* reason);

} // namespace platform
