/*
 * Wraps the Windows services the program needs around its start, its files and its clipboard.
 * AcquireSingleInstance and ReleaseSingleInstance share one mutex handle, and BeginProcess and
 * EndProcess undo each other's steps in reverse order. The remaining functions keep no state
 * between calls. Failures come back as false or null, and what was opened or allocated on the way
 * is released first.
 */
#include "platform/System.h"

#include "platform/win32/MainWindowHandle.h"
#include "platform/win32/Wide.h"

#include <windows.h>
#include <mmsystem.h>
#include <objbase.h>
#include <shlwapi.h>

#include <cstring>
#include <string>

namespace platform {

static HANDLE instanceMutex = nullptr;

bool AcquireSingleInstance(const char16_t* name)
{
    // Only the mutex's existence counts, so it is created without being owned. A second copy gets
    // a valid handle too and holds it until ReleaseSingleInstance.
    instanceMutex = CreateMutexW(nullptr, FALSE, W(name));
    // The error must be read directly after CreateMutexW, before another call can replace it.
    if (::GetLastError() != ERROR_ALREADY_EXISTS)
        return true;
    HWND other = FindWindowW(L"Korvanta", L"Korvanta");
    if (other) {
        ShowWindow(other, SW_RESTORE);
        SetForegroundWindow(other);
    }
    return false;
}

bool HandFileToRunningCopy(const char16_t*, const char16_t*, WString* reason)
{
    *reason = u"the running copy takes no files on Windows";
    return false;
}

void ReleaseSingleInstance()
{
    if (instanceMutex)
        CloseHandle(instanceMutex);
    instanceMutex = nullptr;
}

void BeginProcess()
{
    CoInitialize(nullptr);
    // Asks for a timer period of one millisecond, which makes short sleeps finer; EndProcess must
    // give back the same value.
    timeBeginPeriod(1);
}

void EndProcess()
{
    timeEndPeriod(1);
    CoUninitialize();
}

const char16_t* GetCommandLineText() { return reinterpret_cast<const char16_t*>(GetCommandLineW()); }

bool ModuleFileName(WString* path)
{
    // A path that does not fit comes back cut to the buffer's size.
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        std::u16string buffer(size, u'\0');
        DWORD n = GetModuleFileNameW(nullptr, W(&buffer[0]), size);
        if (n == 0)
            return false;
        // The returned length leaves out the closing null, so a result equal to size means the
        // path was cut. A path of 300 characters fills the 260 buffer, then fits at 520.
        if (n < size) {
            path->Assign(buffer.c_str(), int(n));
            return true;
        }
    }
    return false;
}

char16_t PathSeparator() { return u'\\'; }

void RaiseProcessPriority() { SetPriorityClass(GetCurrentProcess(), ABOVE_NORMAL_PRIORITY_CLASS); }

int64_t QueryCounter()
{
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value.QuadPart;
}

int64_t QueryCounterFrequency()
{
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value.QuadPart;
}

void SleepMilliseconds(unsigned ms) { Sleep(ms); }

// The leading colons reach the Windows function; without them this would call itself. The count
// wraps after about 49.7 days.
uint32_t GetTickCount() { return ::GetTickCount(); }

void ShowErrorBox(const char16_t* text, const char16_t* caption)
{
    MessageBoxW(GetDesktopWindow(), W(text), W(caption), MB_ICONWARNING | MB_SETFOREGROUND);
}

// The bytes belong to the loaded module, so the caller must not free them. On failure data and
// size stay untouched.
bool FindProgramResource(unsigned id, const char16_t* type, const uint8_t** data, std::size_t* size)
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), W(type));
    if (!found)
        return false;
    HGLOBAL loaded = LoadResource(nullptr, found);
    if (!loaded)
        return false;
    const void* bytes = LockResource(loaded);
    if (!bytes)
        return false;
    *data = static_cast<const uint8_t*>(bytes);
    *size = SizeofResource(nullptr, found);
    return true;
}

struct File {
    HANDLE handle;
};

File* OpenFile(const char16_t* path, FileAccess access, FileShare share, FileDisposition disposition)
{
    // The tables are indexed by the enum values, so their order must follow the enums'
    // declarations.
    static const DWORD accessFlags[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
    static const DWORD shareFlags[] = {FILE_SHARE_READ, FILE_SHARE_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE};
    // Opened without truncating and without following a reparse point, so a
    // link planted in a shared log folder is refused before anything is cut.
    static const DWORD dispositions[] = {OPEN_EXISTING, OPEN_EXISTING, CREATE_NEW, OPEN_ALWAYS};
    static const bool truncates[] = {false, true, false, true};
    HANDLE handle = CreateFileW(W(path), accessFlags[int(access)], shareFlags[int(share)], nullptr,
                                dispositions[int(disposition)], FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    BY_HANDLE_FILE_INFORMATION info;
    bool ok = GetFileInformationByHandle(handle, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    // The file pointer is still at zero, so this empties the file. It needs write access: a
    // truncating disposition opened for reading only fails here.
    if (ok && truncates[int(disposition)])
        ok = SetEndOfFile(handle) != FALSE;
    if (!ok) {
        CloseHandle(handle);
        return nullptr;
    }
    return new File{handle};
}

void CloseFile(File* file)
{
    if (!file)
        return;
    CloseHandle(file->handle);
    delete file;
}

bool SetClipboardText(const char16_t* text)
{
    // The closing null is copied too: two characters take (2 + 1) * 2 = 6 bytes.
    std::size_t bytes = (wcslen(W(text)) + 1) * sizeof(wchar_t);
    // The clipboard requires movable memory for its data.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return false;
    void* target = GlobalLock(memory);
    if (!target) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(target, text, bytes);
    GlobalUnlock(memory);
    // Without an owner EmptyClipboard leaves the clipboard ownerless and
    // SetClipboardData may then fail.
    if (!OpenClipboard(MainWindowHandle())) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    // On success the system owns the memory and it must not be freed; only a refused block is
    // still ours.
    bool ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!ok)
        GlobalFree(memory);
    return ok;
}

} // namespace platform
