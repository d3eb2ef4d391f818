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
// access for others, else (runtimeDir unset or refused) the first of
// "korvanta-<uid>", "korvanta-<uid>-1" ... "korvanta-<uid>-15" under tmpDir
// that passes the same checks or can be made: a name someone else took first
// (a folder, a link or a file) is passed over. Empty when none can be had: the
// program then runs without the single-instance check.
std::string PrivateSocketFolder(const char* runtimeDir, const char* tmpDir, uid_t uid);
constexpr int socketFolderNames = 16;

// The user id of the process at the other end of a connected Unix socket, or
// -1 when the system does not say.
long PeerUid(int fd);

// The request of a second start.
constexpr char raiseRequest[] = "raise";

enum class Request { Incomplete, Raise, Refused };

// Reads what has arrived on a non-blocking connection, never waiting:
// Raise once a peer of uid (peerUid is the one at the other end) has sent
// exactly the raise request and hung up; Refused for another peer, another
// message or an error; Incomplete while the peer may still send or hang up.
// received keeps the bytes between calls.
Request ReadRequest(int fd, long peerUid, uid_t uid, std::string* received);

} // namespace platform
