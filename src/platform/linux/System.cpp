/*
 * Provides the program's system services on Linux through POSIX calls and SDL: command line,
 * executable path, clock, sleep, messages, embedded resources, files and clipboard. Text is UTF-16
 * on the caller's side and is converted where it meets the system. The functions stand mostly
 * alone, but GetCommandLineText returns what SetCommandLine stored, so that one has to run first,
 * and GetTickCount is derived from QueryCounter.
 */
#include "platform/System.h"

#include "common/WString.h"
#include "platform/EmbeddedResources.h"
#include "platform/linux/LinuxProcess.h"
#include "platform/linux/Utf.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

static std::u16string commandLineText;

void SetCommandLine(int argc, char** argv)
{
    // Rebuild a Windows-style command line: an argument holding any character
    // the parser splits at (a tab, a newline, a no-break space...) goes in quotes.
    commandLineText.clear();
    for (int i = 0; i < argc; ++i) {
        std::u16string arg = FromUtf8(argv[i]);
        bool quote = std::any_of(arg.begin(), arg.end(), IsSpace16);
        if (i)
            commandLineText += u' ';
        if (quote)
            commandLineText += u'"';
        commandLineText += arg;
        if (quote)
            commandLineText += u'"';
    }
}

// The pointer leads into the stored string, so it holds only until SetCommandLine runs again.
const char16_t* GetCommandLineText() { return commandLineText.c_str(); }

bool ModuleFileName(WString* path)
{
    // readlink neither ends the text with a null nor reports truncation: a result that fills the
    // buffer may be cut off, so it is read again at twice the size, from 256 bytes up to 1 MiB.
    for (std::size_t size = 256; size <= (1u << 20); size *= 2) {
        std::string target(size, '\0');
        ssize_t n = readlink("/proc/self/exe", &target[0], size);
        if (n <= 0)
            return false;
        if (std::size_t(n) < size) {
            target.resize(std::size_t(n));
            *path = FromUtf8(target.c_str()).c_str();
            return true;
        }
    }
    return false;
}

char16_t PathSeparator() { return u'/'; }

void BeginProcess() {}

void EndProcess() {}

void RaiseProcessPriority()
{
    // The nearest to "above normal"; refused without privileges, which is harmless.
    setpriority(PRIO_PROCESS, 0, -5);
}

int64_t QueryCounter()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Widened before multiplying, to count nanoseconds in 64 bits: 2 s and 5 ns give 2000000005.
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int64_t QueryCounterFrequency() { return 1000000000; }

void SleepMilliseconds(unsigned ms)
{
    timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000};
    // When a signal interrupts the sleep, nanosleep stores the time left in ts, so the next turn
    // sleeps only the remainder.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

// Cut to 32 bits, the milliseconds wrap to 0 after about 49.7 days; unsigned differences stay
// right across one wrap.
uint32_t GetTickCount() { return uint32_t(QueryCounter() / 1000000); }

void ShowErrorBox(const char16_t* text, const char16_t* caption)
{
    std::string message = ToUtf8(text);
    std::string title = ToUtf8(caption);
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    std::fflush(stderr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), message.c_str(), nullptr);
}

void WriteErrorLine(const char16_t* text)
{
    std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
    std::fflush(stderr);
}

void WriteProgressLine(const char16_t* text)
{
    static const bool terminal = isatty(2) == 1;
    if (!terminal)
        return;
    // The carriage return overwrites the previous progress text and the escape sequence erases
    // what a longer one left; null ends the line.
    if (text)
        std::fprintf(stderr, "\r%s\033[K", ToUtf8(text).c_str());
    else
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

bool FindProgramResource(unsigned id, const char16_t* type, const uint8_t** data, std::size_t* size)
{
    // The table ends at the entry whose type is null.
    for (const EmbeddedResource* r = embeddedResources; r->type; ++r) {
        if (r->id == id && std::u16string(r->type) == type) {
            *data = r->data;
            *size = r->size;
            return true;
        }
    }
    return false;
}

struct File {
    int fd;
};

File* OpenFile(const char16_t* path, FileAccess access, FileShare, FileDisposition disposition)
{
    // Both tables are indexed by the enum values, so their order has to follow the declarations of
    // FileAccess and FileDisposition.
    static const int accessFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    static const int dispositionFlags[] = {0, O_TRUNC, O_CREAT | O_EXCL, O_CREAT | O_TRUNC};
    // The log may go to a folder others can write to: a link planted there
    // would make this process truncate whatever it points to.
    int fd = open(ToUtf8(path).c_str(),
                  accessFlags[int(access)] | dispositionFlags[int(disposition)] | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return nullptr;
    // The caller owns the result and gives it back through CloseFile, which accepts null.
    return new File{fd};
}

void CloseFile(File* file)
{
    if (!file)
        return;
    close(file->fd);
    delete file;
}

bool SetClipboardText(const char16_t* text) { return SDL_SetClipboardText(ToUtf8(text).c_str()) == 0; }

} // namespace platform
