#include "platform/Console.h"
#include "platform/System.h"

#include "platform/win32/InformationBox.h"
#include "platform/win32/Wide.h"

#include <windows.h>

#include <string>

namespace platform {

namespace {

// The handle the process inherited (a console, or a redirected file or pipe),
// else the console of the process that started it; invalid when there is
// neither, as for a program started from the desktop.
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

// Line ends become CR LF; consoles take UTF-16, files and pipes UTF-8.
bool Write(HANDLE handle, const char16_t* text)
{
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD mode = 0, written = 0;
    std::wstring wide;
    for (const char16_t* c = text; *c; ++c) {
        if (*c == u'\n')
            wide += L'\r';
        wide += wchar_t(*c);
    }
    if (GetConsoleMode(handle, &mode))
        return WriteConsoleW(handle, wide.c_str(), DWORD(wide.size()), &written, nullptr) != FALSE;
    int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), &utf8[0], bytes, nullptr, nullptr);
    return WriteFile(handle, utf8.data(), DWORD(utf8.size()), &written, nullptr) != FALSE;
}

} // namespace

void PresentInformation(const char16_t* text, const char16_t* caption)
{
    if (!Write(OutputHandle(STD_OUTPUT_HANDLE), text))
        ShowInformationBox(text, caption);
}

void WriteErrorLine(const char16_t* text)
{
    std::u16string line = std::u16string(text) + u"\n";
    if (!Write(OutputHandle(STD_ERROR_HANDLE), line.c_str()))
        MessageBoxW(GetDesktopWindow(), W(text), L"Korvanta", MB_ICONWARNING | MB_SETFOREGROUND);
}

void WriteProgressLine(const char16_t* text)
{
    HANDLE handle = OutputHandle(STD_ERROR_HANDLE);
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_CHAR)
        return;
    Write(handle, text ? (std::u16string(u"\r") + text).c_str() : u"\n");
}

} // namespace platform
