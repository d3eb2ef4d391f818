#include "platform/System.h"

#include "platform/linux/InstanceSocket.h"
#include "platform/linux/LinuxProcess.h"
#include "platform/linux/Utf.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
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

bool HandFileToRunningCopy(const char16_t* name, const char16_t* path, WString* reason)
{
    sockaddr_un address;
    char absolute[PATH_MAX];
    if (!SocketAddress(name, &address)) {
        *reason = u"the running copy cannot be reached";
        return false;
    }
    if (!realpath(ToUtf8(path).c_str(), absolute)) {
        *reason = errno == ENOENT || errno == ENOTDIR ? u"file not found" : u"cannot be read";
        return false;
    }
    *reason = u"the running copy cannot be reached";
    int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0)
        return false;
    const std::string request = std::string(openRequest) + absolute;
    std::string answer;
    if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        PeerUid(client) == long(getuid()) && write(client, request.data(), request.size()) == ssize_t(request.size()) &&
        shutdown(client, SHUT_WR) == 0) {
        // The running copy opens the file between two frames and answers.
        const double end = MonotonicSeconds() + 20;
        char chunk[512];
        for (ssize_t n = 1; n > 0 && answer.size() < 4096;) {
            pollfd wait{client, POLLIN, 0};
            const int left = int((end - MonotonicSeconds()) * 1000);
            if (left <= 0 || poll(&wait, 1, left) <= 0)
                break;
            n = read(client, chunk, sizeof chunk);
            if (n > 0)
                answer.append(chunk, std::size_t(n));
        }
    }
    close(client);
    if (answer == "ok")
        return true;
    if (answer.compare(0, 3, "no ") == 0)
        *reason = FromUtf8(answer.c_str() + 3).c_str();
    return false;
}

// Plays the requested file and answers the second start: "ok" or "no " and
// the reason. The answer is short enough for the socket's buffer.
static void AnswerOpenRequest(int fd, const std::string& path)
{
    WString reason;
    const bool played = OpenFileInMainWindow(FromUtf8(path.c_str()).c_str(), &reason);
    const std::string answer = played ? std::string("ok") : "no " + ToUtf8(reason.Text());
    if (write(fd, answer.data(), answer.size()) < 0)
        return; // the second start gave up waiting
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
        std::string path;
        const Request state = ReadRequest(request.fd, request.peerUid, getuid(), &request.received, &path);
        if (state == Request::Incomplete && now - request.since < patienceSeconds) {
            ++i;
            continue;
        }
        raise = raise || state == Request::Raise;
        if (state == Request::Open)
            AnswerOpenRequest(request.fd, path);
        close(request.fd);
        pending.erase(pending.begin() + std::ptrdiff_t(i));
    }
    if (raise)
        RaiseMainWindow();
}

} // namespace platform
