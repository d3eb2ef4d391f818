#include "platform/linux/InstanceSocket.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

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
    std::string folder = base + "/korvanta-" + std::to_string(uid);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    return IsPrivateFolder(folder, uid) ? folder : std::string();
}

long PeerUid(int fd)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return -1;
    return long(credentials.uid);
}

bool IsRaiseRequest(int fd, long peerUid, uid_t uid, int waitMs)
{
    if (peerUid != long(uid))
        return false;
    char message[sizeof raiseRequest + 1];
    std::size_t got = 0;
    // Read until the peer closes, the message is too long or it stays silent.
    while (got < sizeof message) {
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, waitMs) <= 0)
            return false;
        ssize_t n = read(fd, message + got, sizeof message - got);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    return got == sizeof raiseRequest - 1 && std::memcmp(message, raiseRequest, got) == 0;
}

} // namespace platform
