// Arbitrary bytes sent to the single-instance socket in arbitrary pieces:
// a request is taken only when it is exactly the raise request or an open
// request with an absolute path (that path, whole), nothing is read past what
// was sent, and a refusal is final.
#include "platform/linux/InstanceSocket.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

using platform::Request;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends) != 0)
        std::abort();
    // The first byte chooses the sender (this user or another) and the size of
    // the pieces; the rest is the message.
    const long peer = data[0] & 1 ? long(getuid()) + 1 : long(getuid());
    const size_t piece = size_t(data[0] >> 1) % 7 + 1;
    const std::string message(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string received, path;
    Request state = Request::Incomplete;
    for (size_t at = 0; at < message.size() && state == Request::Incomplete; at += piece) {
        const size_t n = std::min(piece, message.size() - at);
        if (write(ends[1], message.data() + at, n) != ssize_t(n))
            std::abort();
        state = platform::ReadRequest(ends[0], peer, getuid(), &received, &path);
    }
    if (state == Request::Incomplete) {
        close(ends[1]);
        ends[1] = -1;
        state = platform::ReadRequest(ends[0], peer, getuid(), &received, &path);
    }
    const bool mine = peer == long(getuid());
    const std::size_t prefix = sizeof platform::openRequest - 1;
    const bool open = mine && message.compare(0, prefix, platform::openRequest) == 0 && message.size() > prefix + 1 &&
                      message[prefix] == '/' && message.find('\0') == std::string::npos &&
                      message.size() <= platform::longestRequest;
    if (state == Request::Incomplete || (state == Request::Raise) != (mine && message == platform::raiseRequest) ||
        (state == Request::Open) != open || (open && path != message.substr(prefix)) ||
        message.compare(0, received.size(), received) != 0)
        std::abort();
    close(ends[0]);
    if (ends[1] >= 0)
        close(ends[1]);
    return 0;
}
