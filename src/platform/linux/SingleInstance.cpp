#include "platform/System.h"

#include "platform/linux/InstanceSocket.h"
#include "platform/linux/LinuxProcess.h"
#include "platform/linux/Utf.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// One socket file per display in a folder only this user can enter
// ($XDG_RUNTIME_DIR, or a private folder under the temporary folder). Nobody
// else can take the name or reach the socket, and both ends check that the
// other is this user. A file left by a crash answers no connection and is
// replaced. The frame loop never waits on a peer: connections are read as
// their bytes arrive and given up after a while.
namespace platform {

static int listener = -1;
static std::string socketPath;

// A connection whose request has not fully arrived.
struct PendingRequest {
    int fd;
    long peerUid;
    double since;
    std::string received;
};
static std::vector<PendingRequest> pending;
// A second start sends at once; silent connections are closed after this long,
// and past this many the oldest one makes room.
constexpr double patienceSeconds = 1.0;
constexpr std::size_t mostPending = 8;

static double MonotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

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
    if (!SocketAddress(name, &address)) {
        WriteErrorLine(u"The single-instance check is off: there is no private folder for its socket (set "
                       u"XDG_RUNTIME_DIR to a folder only you can enter).");
        return true;
    }
    // Two starts at once: the one that loses the bind finds the other.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int asked = AskRunningCopy(address);
        if (asked == 1)
            return false;
        if (asked < 0)
            break;
        if (Listen(address))
            return true;
    }
    std::u16string line = u"The single-instance check is off: its socket " + FromUtf8(address.sun_path) +
                          u" is held by something else.";
    WriteErrorLine(line.c_str());
    return true;
}

void ReleaseSingleInstance()
{
    for (const PendingRequest& request : pending)
        close(request.fd);
    pending.clear();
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
    const double now = MonotonicSeconds();
    for (;;) {
        int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0)
            break;
        if (pending.size() >= mostPending) {
            close(pending.front().fd);
            pending.erase(pending.begin());
        }
        pending.push_back(PendingRequest{client, PeerUid(client), now, std::string()});
    }
    bool raise = false;
    for (std::size_t i = 0; i < pending.size();) {
        PendingRequest& request = pending[i];
        const Request state = ReadRequest(request.fd, request.peerUid, getuid(), &request.received);
        if (state == Request::Incomplete && now - request.since < patienceSeconds) {
            ++i;
            continue;
        }
        raise = raise || state == Request::Raise;
        close(request.fd);
        pending.erase(pending.begin() + std::ptrdiff_t(i));
    }
    if (raise)
        RaiseMainWindow();
}

} // namespace platform
