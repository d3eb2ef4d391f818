#include "platform/Console.h"

#include "platform/win32/Wide.h"

#include <windows.h>

#include <string>

namespace platform {

namespace {

// The inherited handle (a redirected file or pipe, or a console a parent
// passed on), else the console of the parent process.
HANDLE OutputHandle(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    if (handle && handle != INVALID_HANDLE_VALUE)
        return handle;
    static HANDLE parentConsole = INVALID_HANDLE_VALUE;
    static bool attachTried = false;
    if (!attachTried) {
        attachTried = true;
        if (AttachConsole(ATTACH_PARENT_PROCESS))
            parentConsole = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    }
    return parentConsole;
}

bool Write(HANDLE handle, const char16_t* text)
{
    DWORD mode = 0, written = 0;
    std::wstring wide;
    for (const char16_t* c = text; *c; ++c) {
        if (*c == u'\n')
            wide += L'\r';
        wide += wchar_t(*c);
    }
    if (GetConsoleMode(handle, &mode))
        return WriteConsoleW(handle, wide.c_str(), DWORD(wide.size()), &written, nullptr) != FALSE;
    // Files and pipes get UTF-8.
    int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), &utf8[0], bytes, nullptr, nullptr);
    return WriteFile(handle, utf8.data(), DWORD(utf8.size()), &written, nullptr) != FALSE;
}

} // namespace

void WriteConsoleText(const char16_t* text, bool toStandardError)
{
    HANDLE handle = OutputHandle(toStandardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (handle != INVALID_HANDLE_VALUE)
        Write(handle, text);
}

void PresentInformation(const char16_t* text, const char16_t* caption, bool alwaysShowBox)
{
    HANDLE handle = OutputHandle(STD_OUTPUT_HANDLE);
    bool printed = handle != INVALID_HANDLE_VALUE && Write(handle, text);
    if (alwaysShowBox || !printed)
        MessageBoxW(nullptr, W(text), W(caption), MB_ICONINFORMATION | MB_SETFOREGROUND);
}

} // namespace platform
