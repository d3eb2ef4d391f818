#pragma once
#include "common/WString.h"

namespace platform {

// Linux-only entry points of the backend.
void SetCommandLine(int argc, char** argv);
// Serves a second start that asks this one to come forward.
void PollSingleInstance();
// Restores and raises the main window (the request of a second start).
void RaiseMainWindow();
// Asks the main window to play a sound file in place of its input (the
// request of a second start given one); false with the reason.
bool OpenFileInMainWindow(const char16_t* path, WString* reason);

} // namespace platform
