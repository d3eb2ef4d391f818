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

// The requests of a second start: come forward, or play a file (the prefix
// and then an absolute path; the answer goes back on the same connection).
constexpr char raiseRequest[] = "raise";
constexpr char openRequest[] = "open\n";
constexpr std::size_t longestRequest = 4096 + sizeof openRequest;

enum class Request { Incomplete, Raise, Open, Refused };

// Reads what has arrived on a non-blocking connection, never waiting. Once a
// peer of uid (peerUid is the one at the other end) has sent a whole request
// and shut down its sending side: Raise for exactly the raise request, Open
// for the open request with an absolute path without NULs (the path then in
// *path). Refused for another peer, another message or an error; Incomplete
// while the peer may still send. received keeps the bytes between calls.
Request ReadRequest(int fd, long peerUid, uid_t uid, std::string* received, std::string* path = nullptr);

} // namespace platform
