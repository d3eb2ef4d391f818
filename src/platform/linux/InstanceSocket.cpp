/*
 * Supplies the steps around a single-instance socket: a comparable display name, a private folder,
 * the peer's user id and the parsing of its request. The value from PeerUid is meant for
 * ReadRequest, which compares it with the expected uid before reading a byte. ReadRequest then
 * gathers bytes in the caller's string, drops hopeless input early through MayBecomeRequest, and
 * lets Whole decide once the peer has closed its sending side.
 */
#include "platform/linux/InstanceSocket.h"

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Splits at the last colon, so colons within the host part stay there. "unix:95.0" becomes host
// "unix" and number "95.0", then ":95"; a null display gives an empty string.
std::string NormalizedDisplay(const char* display)
{
    std::string text = display ? display : "";
    std::size_t colon = text.rfind(':');
    if (colon != std::string::npos) {
        std::string host = text.substr(0, colon);
        std::string number = text.substr(colon + 1);
        std::size_t dot = number.find('.');
        if (dot != std::string::npos)
            number.resize(dot); // the screen: same server
        if (host == "unix")
            host.clear(); // the local socket, as an empty host
        text = host + ":" + number;
    }
    for (char& c : text) {
        if (c == '/')
            c = '_';
    }
    return text;
}

// A folder, not a link, owned by uid, that nobody else may enter or change.
static bool IsPrivateFolder(const std::string& path, uid_t uid)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid && (info.st_mode & 077) == 0;
}

std::string PrivateSocketFolder(const char* runtimeDir, const char* tmpDir, uid_t uid)
{
    if (runtimeDir && runtimeDir[0] == '/' && IsPrivateFolder(runtimeDir, uid))
        return runtimeDir;
    std::string base = tmpDir && tmpDir[0] == '/' ? tmpDir : "/tmp";
    const std::string name = base + "/korvanta-" + std::to_string(uid);
    // Every start walks the same names, so a second one finds the first's.
    for (int i = 0; i < socketFolderNames; ++i) {
        std::string folder = i == 0 ? name : name + "-" + std::to_string(i);
        // An existing name goes on to the ownership check below. Other errors end the search,
        // without trying the remaining names.
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return std::string();
        if (IsPrivateFolder(folder, uid))
            return folder;
    }
    return std::string();
}

long PeerUid(int fd)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return -1;
    return long(credentials.uid);
}

// Whether more bytes could still make the received ones a request.
static bool MayBecomeRequest(const std::string& received)
{
    // Up to its own length, the input must be a prefix of a request: "ra" passes, "rx" does not.
    // Beyond that only an open request can go on growing, up to longestRequest.
    const std::string raise = raiseRequest, open = openRequest;
    if (received.size() <= raise.size() && raise.compare(0, received.size(), received) == 0)
        return true;
    if (received.size() <= open.size())
        return open.compare(0, received.size(), received) == 0;
    return received.size() <= longestRequest && received.compare(0, open.size(), open) == 0;
}

static Request Whole(const std::string& received, std::string* path)
{
    if (received == raiseRequest)
        return Request::Raise;
    // sizeof counts the terminating zero, so the prefix is 5 bytes and the path starts at index 5.
    const std::size_t prefix = sizeof openRequest - 1;
    // At least 7 bytes are needed, the slash and one more character, so a bare "/" is refused. The
    // length test also comes before the index into received.
    if (received.compare(0, prefix, openRequest) != 0 || received.size() < prefix + 2 || received[prefix] != '/' ||
        received.find('\0') != std::string::npos)
        return Request::Refused;
    if (path)
        *path = received.substr(prefix);
    return Request::Open;
}

Request ReadRequest(int fd, long peerUid, uid_t uid, std::string* received, std::string* path)
{
    if (peerUid != long(uid))
        return Request::Refused;
    for (;;) {
        char chunk[512];
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK ? Request::Incomplete : Request::Refused;
        // Zero means the peer has finished sending. Deciding only now keeps "raise" from being
        // accepted while more bytes could follow.
        if (n == 0)
            return Whole(*received, path);
        received->append(chunk, std::size_t(n));
        // Testing after each chunk bounds the string: it is refused once past longestRequest, by
        // at most one chunk.
        if (!MayBecomeRequest(*received))
            return Request::Refused;
    }
}

} // namespace platform
