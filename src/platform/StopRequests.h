#pragma once

// Signals that ask a running render to stop (SIGINT, SIGTERM, SIGHUP; on
// Windows a console's Ctrl+C, Ctrl+Break or closing): once caught, they only
// set a flag the renderer reads between frames.
namespace platform {

void CatchStopRequests();
// The request's name ("SIGTERM"), null while none came; *exitCode the
// status the process should end with.
const char16_t* StopRequested(int* exitCode);

} // namespace platform
