// Minimises or restores the running program's main window from outside, as
// the taskbar does: ShowWindowProbe minimize|restore.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    HWND hwnd = FindWindowW(L"Korvanta", L"Korvanta");
    if (argc < 2 || !hwnd)
        return 2;
    ShowWindow(hwnd, std::wcscmp(argv[1], L"minimize") == 0 ? SW_MINIMIZE : SW_RESTORE);
    return 0;
}
