#include "platform/System.h"

#include "platform/linux/LinuxProcess.h"
#include "platform/linux/Utf.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// One abstract Unix socket per user and display, named after the mutex name:
// it vanishes with the process, so a crash leaves nothing stale behind, and
// each desktop session of the user has its own instance.
namespace platform {

static int listener = -1;

static socklen_t SocketAddress(const char16_t* name, sockaddr_un* address)
{
    const char* display = std::getenv("DISPLAY");
    if (!display)
        display = std::getenv("WAYLAND_DISPLAY");
    std::string text = ToUtf8(name) + " uid " + std::to_string(getuid()) + " display " + (display ? display : "");
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    std::size_t n = text.size() < sizeof address->sun_path - 1 ? text.size() : sizeof address->sun_path - 1;
    std::memcpy(address->sun_path + 1, text.data(), n); // leading NUL: abstract namespace
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + n);
}

bool AcquireSingleInstance(const char16_t* name)
{
    sockaddr_un address;
    socklen_t length = SocketAddress(name, &address);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return true; // no sockets: run without the check rather than not at all
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 4) == 0) {
        listener = fd;
        return true;
    }
    close(fd);
    int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client >= 0 && connect(client, reinterpret_cast<sockaddr*>(&address), length) == 0) {
        const char request[] = "raise";
        ssize_t written = write(client, request, sizeof request - 1);
        (void)written;
        close(client);
        return false;
    }
    if (client >= 0)
        close(client);
    return true;
}

void ReleaseSingleInstance()
{
    if (listener >= 0)
        close(listener);
    listener = -1;
}

void PollSingleInstance()
{
    if (listener < 0)
        return;
    for (;;) {
        int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        close(client);
        RaiseMainWindow();
    }
}

} // namespace platform
