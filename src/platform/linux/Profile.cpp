#include "platform/Profile.h"

#include "platform/linux/ProfileDocument.h"
#include "platform/linux/Utf.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Larger files are taken as unreadable: reads give defaults and writes fail,
// rather than the program running out of memory on a stray file.
const off_t maxProfileSize = 64 << 20;

enum class LoadResult { Missing, Loaded, Unreadable };

// The last file read, kept while its identity, size and time stay the same:
// the preset loader asks for eleven keys of every section.
struct CachedProfile {
    bool valid = false;
    std::string path;
    struct stat info {};
    ProfileDocument document;
};
CachedProfile cache;

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

bool ReadWholeFile(const std::string& path, off_t size, std::string* out)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    out->assign(std::size_t(size), '\0');
    std::size_t done = 0;
    while (done < out->size()) {
        ssize_t n = read(fd, &(*out)[done], out->size() - done);
        if (n < 0) {
            close(fd);
            return false;
        }
        if (n == 0)
            break; // the file shrank while being read
        done += std::size_t(n);
    }
    out->resize(done);
    close(fd);
    return true;
}

LoadResult Load(const std::string& path, const ProfileDocument** document)
{
    static const ProfileDocument empty;
    *document = &empty;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? LoadResult::Missing : LoadResult::Unreadable;
    if (!S_ISREG(info.st_mode) || info.st_size > maxProfileSize)
        return LoadResult::Unreadable;
    if (!(cache.valid && cache.path == path && SameFile(cache.info, info))) {
        std::string bytes;
        cache.valid = false;
        if (!ReadWholeFile(path, info.st_size, &bytes))
            return LoadResult::Unreadable;
        cache.document.Parse(std::move(bytes));
        cache.path = path;
        cache.info = info;
        cache.valid = true;
    }
    *document = &cache.document;
    return LoadResult::Loaded;
}

// Writes a temporary file next to the target and renames it over the target,
// so the old file stays whole until the new one is complete.
bool ReplaceFile(const std::string& path, const std::string& bytes, const struct stat* old)
{
    std::string temporary = path + ".XXXXXX";
    int fd = mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0)
        return false;
    mode_t mode;
    if (old) {
        mode = old->st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = fchmod(fd, mode) == 0;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        done += ok ? std::size_t(n) : 0;
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}

} // namespace

static uint32_t CopyOut(const std::u16string& text, char16_t* buffer, uint32_t size)
{
    if (!size)
        return 0;
    uint32_t n = text.size() < size ? uint32_t(text.size()) : size - 1;
    text.copy(buffer, n);
    buffer[n] = 0;
    return n;
}

uint32_t ProfileReadString(const char16_t* section, const char16_t* key, const char16_t* defaultValue, char16_t* buffer,
                           uint32_t size, const char16_t* path)
{
    const ProfileDocument* document = nullptr;
    Load(ToUtf8(path), &document);
    std::u16string value;
    if (!document->FindValue(section, key, &value)) {
        value = defaultValue ? defaultValue : u"";
        while (!value.empty() && value.back() == u' ')
            value.pop_back();
    }
    return CopyOut(value, buffer, size);
}

uint32_t ProfileReadSectionNames(char16_t* buffer, uint32_t size, const char16_t* path)
{
    if (size < 2) {
        if (size)
            buffer[0] = 0;
        return 0;
    }
    const ProfileDocument* document = nullptr;
    Load(ToUtf8(path), &document);
    std::u16string list = document->SectionNames();
    if (list.size() + 1 <= size) {
        list.copy(buffer, list.size());
        buffer[list.size()] = 0;
        return uint32_t(list.size());
    }
    list.copy(buffer, size - 2);
    buffer[size - 2] = 0;
    buffer[size - 1] = 0;
    return size - 2;
}

bool ProfileWriteString(const char16_t* section, const char16_t* key, const char16_t* value, const char16_t* path)
{
    // A file that is a symbolic link (into a folder of dotfiles, say) is
    // replaced where it really lives, so the link stays.
    std::string file = ToUtf8(path);
    if (char* real = realpath(file.c_str(), nullptr)) {
        file = real;
        std::free(real);
    }
    const ProfileDocument* document = nullptr;
    LoadResult loaded = Load(file, &document);
    if (loaded == LoadResult::Unreadable)
        return false;
    ProfileDocument updated = *document;
    updated.SetValue(section, key, value ? value : u"");
    struct stat old {};
    bool existed = loaded == LoadResult::Loaded && stat(file.c_str(), &old) == 0;
    cache.valid = false;
    return ReplaceFile(file, updated.Bytes(), existed ? &old : nullptr);
}

} // namespace platform
