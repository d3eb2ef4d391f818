// Writes the Unicode text on the Windows clipboard to standard output, byte for
// byte as UTF-16LE, so that a test sees exactly what the program put there
// (X clients read it through Wine, which turns CR LF into LF on the way).
#include <windows.h>

#include <cstdio>
#include <cwchar>

// "ClipboardProbe owner" prints the window class of the clipboard's owner
// instead (nothing when it has none).
static int PrintOwner()
{
    wchar_t name[64] = L"";
    if (HWND owner = GetClipboardOwner())
        GetClassNameW(owner, name, 64);
    std::printf("%ls\n", name);
    return 0;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc > 1 && std::wcscmp(argv[1], L"owner") == 0)
        return PrintOwner();
    if (!OpenClipboard(nullptr))
        return 1;
    int result = 2;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (const wchar_t* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr) {
        DWORD written = 0;
        DWORD bytes = DWORD(std::wcslen(text) * sizeof(wchar_t));
        result = WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, bytes, &written, nullptr) && written == bytes ? 0 : 3;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return result;
}
