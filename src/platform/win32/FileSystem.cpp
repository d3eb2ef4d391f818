/*
 * Wraps Win32 file calls so that each reports success as a bool and leaves a readable message
 * through SetLastError on failure. Nearly every operation passes its result through Check, which
 * calls Failed when the result is FALSE; Failed turns the thread's Win32 error code into text.
 * That code is overwritten by later system calls, so Failed has to run before any cleanup.
 */
#include "platform/FileSystem.h"

#include "common/LastError.h"
#include "platform/win32/Wide.h"

#include <windows.h>

namespace platform {

namespace {

// The system's own words for the last failure, without the line break it ends with.
bool Failed()
{
    // Read first, because FormatMessageW may replace the code.
    const DWORD error = GetLastError();
    wchar_t text[512];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, 512,
                             nullptr);
    // Strips from the end, so "Access is denied.\r\n" becomes "Access is denied" and can be placed
    // inside a longer sentence.
    while (n > 0 && (text[n - 1] == L'\n' || text[n - 1] == L'\r' || text[n - 1] == L' ' || text[n - 1] == L'.'))
        --n;
    text[n] = 0;
    if (n == 0)
        SetLastError(u"system error %u", unsigned(error));
    else
        SetLastError(u"%s", reinterpret_cast<const char16_t*>(text));
    // The constant false lets callers write return Failed() or chain it after ||.
    return false;
}

bool Check(BOOL result) { return result != FALSE || Failed(); }

} // namespace

PathKind KindOfPath(const char16_t* path)
{
    const DWORD attributes = GetFileAttributesW(W(path));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // A path that exists but cannot be queried, for example for lack of access, counts as
        // Other, so it is not mistaken for a free name.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PathKind::Missing : PathKind::Other;
    }
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? PathKind::Folder : PathKind::Other;
}

bool CreateFolder(const char16_t* path) { return Check(CreateDirectoryW(W(path), nullptr)); }

bool RemoveFolder(const char16_t* path) { return Check(RemoveDirectoryW(W(path))); }

bool ListFolder(const char16_t* path, std::vector<WString>* names)
{
    WString pattern(path);
    pattern.Append(u"\\*");
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(W(pattern.Text()), &found);
    names->clear();
    // The root of an empty drive has no "." entry, so a search there finds nothing at all; that is
    // an empty list, not an error.
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND || Failed();
    do {
        const char16_t* name = reinterpret_cast<const char16_t*>(found.cFileName);
        if (StrCmp16(name, u".") != 0 && StrCmp16(name, u"..") != 0)
            names->push_back(WString(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

bool RemoveFile(const char16_t* path) { return Check(DeleteFileW(W(path))); }

bool RenameOver(const char16_t* from, const char16_t* to)
{
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of becoming a copy.
    // Write-through holds the call until the move has reached the disk.
    return Check(MoveFileExW(W(from), W(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

bool WriteWholeFile(const char16_t* path, const uint8_t* data, std::size_t size)
{
    HANDLE file = CreateFileW(W(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Failed();
    while (size > 0) {
        // WriteFile takes a 32-bit count, so large data goes out in pieces of at most 1 GiB: 2.5
        // GiB takes writes of 1, 1 and 0.5 GiB.
        const DWORD chunk = size > 0x40000000u ? 0x40000000u : DWORD(size);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0) {
            if (written == 0)
                ::SetLastError(ERROR_DISK_FULL);
            Failed();
            CloseHandle(file);
            return false;
        }
        data += written;
        size -= written;
    }
    // The close is checked too, so a failure there also makes the whole write fail.
    return Check(CloseHandle(file));
}

bool SyncFile(const char16_t* path)
{
    // FlushFileBuffers needs a handle with write access, although nothing is written here.
    HANDLE file = CreateFileW(W(path), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Failed();
    const bool flushed = Check(FlushFileBuffers(file));
    CloseHandle(file);
    return flushed;
}

} // namespace platform
