#pragma once
#include <string>
#include <sys/types.h>

// The pieces of the single-instance socket: a socket file in a folder only
// this user can enter, named after the display, and a request accepted only
// from a peer of the same user.
namespace platform {

// The display with the parts that name the same server taken off, so that
// ":95", "unix:95" and ":95.0" are one name. Slashes become '_'.
std::string NormalizedDisplay(const char* display);

// A folder for the socket: runtimeDir when it is a real folder of uid with no
// access for others, else (runtimeDir unset or refused) "korvanta-<uid>" under
// tmpDir, created if missing and held to the same checks. Empty when neither
// can be had: the program then runs without the single-instance check.
std::string PrivateSocketFolder(const char* runtimeDir, const char* tmpDir, uid_t uid);

// The user id of the process at the other end of a connected Unix socket, or
// -1 when the system does not say.
long PeerUid(int fd);

// The request of a second start.
constexpr char raiseRequest[] = "raise";

// True when the connection comes from uid (peerUid is the one at the other
// end) and brings exactly the raise request within waitMs.
bool IsRaiseRequest(int fd, long peerUid, uid_t uid, int waitMs);

} // namespace platform
