#include "platform/System.h"

#include "platform/linux/InstanceSocket.h"
#include "platform/linux/LinuxProcess.h"
#include "platform/linux/Utf.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// One socket file per display in a folder only this user can enter
// ($XDG_RUNTIME_DIR, or a private folder under the temporary folder). Nobody
// else can take the name or reach the socket, and both ends check that the
// other is this user. A file left by a crash answers no connection and is
// replaced.
namespace platform {

static int listener = -1;
static std::string socketPath;

static bool SocketAddress(const char16_t* name, sockaddr_un* address)
{
    std::string folder = PrivateSocketFolder(std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR"), getuid());
    if (folder.empty())
        return false;
    const char* display = std::getenv("DISPLAY");
    if (!display)
        display = std::getenv("WAYLAND_DISPLAY");
    std::string file;
    for (char c : ToUtf8(name))
        file += c == ' ' || c == '/' ? '-' : c;
    std::string path = folder + "/" + file + "-" + NormalizedDisplay(display);
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// 1: another copy of this user answered and was asked to come forward;
// 0: nobody answers at that name; -1: something else answers.
static int AskRunningCopy(const sockaddr_un& address)
{
    int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0)
        return -1;
    int result = 0;
    if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        result = -1;
        if (PeerUid(client) == long(getuid())) {
            result = write(client, raiseRequest, sizeof raiseRequest - 1) == ssize_t(sizeof raiseRequest - 1) ? 1 : -1;
        }
    } else if (errno != ECONNREFUSED && errno != ENOENT) {
        result = -1;
    }
    close(client);
    return result;
}

// Takes the name, replacing a socket file this user left behind.
static bool Listen(const sockaddr_un& address)
{
    struct stat info {};
    if (lstat(address.sun_path, &info) == 0) {
        if (!S_ISSOCK(info.st_mode) || info.st_uid != getuid())
            return false;
        unlink(address.sun_path);
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return false;
    }
    listener = fd;
    socketPath = address.sun_path;
    return true;
}

bool AcquireSingleInstance(const char16_t* name)
{
    sockaddr_un address;
    if (!SocketAddress(name, &address))
        return true; // no private place for the name: run without the check
    // Two starts at once: the one that loses the bind finds the other.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int asked = AskRunningCopy(address);
        if (asked == 1)
            return false;
        if (asked < 0 || Listen(address))
            return true;
    }
    return true;
}

void ReleaseSingleInstance()
{
    if (listener >= 0) {
        close(listener);
        unlink(socketPath.c_str());
    }
    listener = -1;
    socketPath.clear();
}

void PollSingleInstance()
{
    if (listener < 0)
        return;
    for (;;) {
        int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        bool raise = IsRaiseRequest(client, PeerUid(client), getuid(), 200);
        close(client);
        if (raise)
            RaiseMainWindow();
    }
}

} // namespace platform
