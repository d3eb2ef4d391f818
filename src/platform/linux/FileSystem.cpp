/*
 * Implements file and folder operations with POSIX calls, converting each path to UTF-8 first. The
 * functions that return bool report a failure through Failed, which stores the system's error text
 * before returning false; KindOfPath answers through its result alone.
 */
#include "platform/FileSystem.h"

#include "common/LastError.h"
#include "platform/linux/Utf.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool Failed(int error)
{
    SetLastError(u"%s", FromUtf8(std::strerror(error)).c_str());
    return false;
}

// Fits calls that return 0 on success and set errno otherwise.
bool Check(int result) { return result == 0 || Failed(errno); }

} // namespace

PathKind KindOfPath(const char16_t* path)
{
    struct stat info;
    // Only ENOENT counts as missing; a denied path gives Other. Links are followed, so a link to
    // nothing is missing too.
    if (stat(ToUtf8(path).c_str(), &info) != 0)
        return errno == ENOENT ? PathKind::Missing : PathKind::Other;
    return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::Other;
}

bool CreateFolder(const char16_t* path) { return Check(mkdir(ToUtf8(path).c_str(), 0777)); }

bool RemoveFolder(const char16_t* path) { return Check(rmdir(ToUtf8(path).c_str())); }

bool ListFolder(const char16_t* path, std::vector<WString>* names)
{
    DIR* folder = opendir(ToUtf8(path).c_str());
    if (!folder)
        return Failed(errno);
    names->clear();
    // Names come in the order the file system gives them, unsorted.
    while (const dirent* entry = readdir(folder))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names->push_back(WString(FromUtf8(entry->d_name).c_str()));
    closedir(folder);
    return true;
}

bool RemoveFile(const char16_t* path) { return Check(unlink(ToUtf8(path).c_str())); }

bool RenameOver(const char16_t* from, const char16_t* to)
{
    return Check(rename(ToUtf8(from).c_str(), ToUtf8(to).c_str()));
}

bool WriteWholeFile(const char16_t* path, const uint8_t* data, std::size_t size)
{
    // An existing file is emptied at once, so a later failure leaves it cut short. A symbolic link
    // as the last part of the path is refused.
    const int fd = open(ToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return Failed(errno);
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The error is taken before close, which may change errno. A write that accepts
            // nothing without an error is reported as a full disk.
            const int error = n < 0 ? errno : ENOSPC;
            close(fd);
            return Failed(error);
        }
        data += n;
        size -= size_t(n);
    }
    // Some file systems report a delayed write error only at close.
    return Check(close(fd));
}

bool SyncFile(const char16_t* path)
{
    const int fd = open(ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Failed(errno);
    const int error = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    return error == 0 || Failed(error);
}

} // namespace platform
