// Minimises or restores the running program's main window from outside, as
// the taskbar does, or prints its frame: ShowWindowProbe minimize|restore|frame.
// "frame" prints the style bits and the smallest client area the window lets
// the user size it to ("style=0x94CF0000 minimum=320x200"; 0x0 when it keeps
// whatever the system allows).
#include <windows.h>

#include <cstdio>
#include <cwchar>

static int PrintFrame(HWND hwnd)
{
    RECT outer, client;
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    // The system fills in its own limits first; the window overrides them.
    MINMAXINFO defaults = {};
    defaults.ptMinTrackSize.x = GetSystemMetrics(SM_CXMINTRACK);
    defaults.ptMinTrackSize.y = GetSystemMetrics(SM_CYMINTRACK);
    MINMAXINFO limits = defaults;
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    long minimumWidth = 0, minimumHeight = 0;
    if (limits.ptMinTrackSize.x != defaults.ptMinTrackSize.x || limits.ptMinTrackSize.y != defaults.ptMinTrackSize.y) {
        minimumWidth = limits.ptMinTrackSize.x - ((outer.right - outer.left) - client.right);
        minimumHeight = limits.ptMinTrackSize.y - ((outer.bottom - outer.top) - client.bottom);
    }
    std::printf("style=0x%08lX minimum=%ldx%ld\n", static_cast<unsigned long>(GetWindowLongW(hwnd, GWL_STYLE)),
                minimumWidth, minimumHeight);
    return 0;
}

int wmain(int argc, wchar_t** argv)
{
    HWND hwnd = FindWindowW(L"Korvanta", L"Korvanta");
    if (argc < 2 || !hwnd)
        return 2;
    if (std::wcscmp(argv[1], L"frame") == 0)
        return PrintFrame(hwnd);
    ShowWindow(hwnd, std::wcscmp(argv[1], L"minimize") == 0 ? SW_MINIMIZE : SW_RESTORE);
    return 0;
}
