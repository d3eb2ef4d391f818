// The program's main window, made and handled by the application as at
// start-up, asked for its cursor the way Windows asks: over the client area
// the system cursor must go (the program draws its own), over the caption the
// class arrow stays. Prints one line a place: "client hidden", "caption shown".
#include "app/Application.h"

#include <windows.h>

#include <cstdio>

static const char* CursorAfterAsking(HWND hwnd, WORD hitTest)
{
    SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
    SendMessageW(hwnd, WM_SETCURSOR, WPARAM(hwnd), MAKELPARAM(hitTest, WM_MOUSEMOVE));
    return GetCursor() ? "shown" : "hidden";
}

int wmain()
{
    Application* app = Application::Instance();
    if (!app->CreateMainWindow(800, 500, platform::WindowStyle::Framed)) {
        std::puts("no window");
        return 1;
    }
    HWND hwnd = static_cast<HWND>(app->window->NativeHandle());
    std::printf("client %s\n", CursorAfterAsking(hwnd, HTCLIENT));
    std::printf("caption %s\n", CursorAfterAsking(hwnd, HTCAPTION));
    Application::DeleteInstance();
    return 0;
}
