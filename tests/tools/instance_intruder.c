/* Another local user's attempts on the program's single-instance socket.
 *   instance_intruder squat NAME PATH SECONDS
 *       binds the abstract socket NAME and the socket file PATH and, for
 *       SECONDS, prints "connection" for every connection it gets;
 *   instance_intruder raise ADDRESS
 *       connects to ADDRESS ("@name" for an abstract socket, else a file) and
 *       sends the raise request; prints "sent" or "refused";
 *   instance_intruder silent ADDRESS COUNT SECONDS
 *       keeps up to COUNT connections to ADDRESS open for SECONDS without
 *       sending anything, opening new ones as the other end closes them;
 *       prints "silent N" with the number of connections it made. */
#include <poll.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

static socklen_t Address(const char* text, struct sockaddr_un* address)
{
    memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    size_t n = strlen(text);
    if (n >= sizeof address->sun_path - 1)
        n = sizeof address->sun_path - 2;
    if (text[0] == '@') {
        memcpy(address->sun_path + 1, text + 1, n - 1); /* leading NUL: abstract */
        return (socklen_t)(offsetof(struct sockaddr_un, sun_path) + n);
    }
    memcpy(address->sun_path, text, n);
    return (socklen_t)sizeof *address;
}

static int Listener(const char* text)
{
    struct sockaddr_un address;
    socklen_t length = Address(text, &address);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || bind(fd, (struct sockaddr*)&address, length) != 0 || listen(fd, 8) != 0) {
        fprintf(stderr, "could not bind %s\n", text);
        return -1;
    }
    return fd;
}

static int Squat(const char* name, const char* path, int seconds)
{
    char abstract[128];
    snprintf(abstract, sizeof abstract, "@%s", name);
    struct pollfd fds[2] = {{Listener(abstract), POLLIN, 0}, {Listener(path), POLLIN, 0}};
    if (fds[0].fd < 0 || fds[1].fd < 0)
        return 1;
    printf("listening\n");
    fflush(stdout);
    time_t end = time(NULL) + seconds;
    while (time(NULL) < end) {
        if (poll(fds, 2, 200) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd >= 0 && (fds[i].revents & POLLIN)) {
                int client = accept(fds[i].fd, NULL, NULL);
                if (client >= 0) {
                    printf("connection\n");
                    fflush(stdout);
                    close(client);
                }
            }
        }
    }
    return 0;
}

static int Raise(const char* text)
{
    struct sockaddr_un address;
    socklen_t length = Address(text, &address);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && connect(fd, (struct sockaddr*)&address, length) == 0 && write(fd, "raise", 5) == 5) {
        printf("sent\n");
        close(fd);
        return 0;
    }
    printf("refused\n");
    return 1;
}

static int Silent(const char* text, int count, int seconds)
{
    struct sockaddr_un address;
    socklen_t length = Address(text, &address);
    int* fds = calloc((size_t)count, sizeof *fds);
    int made = 0;
    for (int i = 0; i < count; ++i)
        fds[i] = -1;
    time_t end = time(NULL) + seconds;
    while (time(NULL) < end) {
        for (int i = 0; i < count; ++i) {
            if (fds[i] >= 0) {
                char byte;
                if (recv(fds[i], &byte, 1, MSG_DONTWAIT) != 0)
                    continue;  /* still open (EAGAIN) */
                close(fds[i]); /* closed by the other end: open another */
                fds[i] = -1;
            }
            /* Non-blocking, so that a full backlog never stalls this loop. */
            int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (fd < 0)
                continue;
            if (connect(fd, (struct sockaddr*)&address, length) == 0) {
                fds[i] = fd;
                ++made;
            } else {
                close(fd);
            }
        }
        usleep(20000);
    }
    printf("silent %d\n", made);
    return made > 0 ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (argc == 5 && strcmp(argv[1], "silent") == 0)
        return Silent(argv[2], atoi(argv[3]), atoi(argv[4]));
    if (argc == 5 && strcmp(argv[1], "squat") == 0)
        return Squat(argv[2], argv[3], atoi(argv[4]));
    if (argc == 3 && strcmp(argv[1], "raise") == 0)
        return Raise(argv[2]);
    fprintf(stderr,
            "usage: instance_intruder squat NAME PATH SECONDS | raise ADDRESS | silent ADDRESS COUNT SECONDS\n");
    return 2;
}
