#pragma once

namespace platform {

// Linux-only entry points of the backend.
void SetCommandLine(int argc, char** argv);
// Serves a second start that asks this one to come forward.
void PollSingleInstance();
// Restores and raises the main window (the request of a second start).
void RaiseMainWindow();

} // namespace platform
