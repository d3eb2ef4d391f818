/*
 * Creates the program's single main window and passes its messages to the WindowHandler.
 * WindowProc is a plain callback, so the handler, the window handle and the smallest track size
 * are kept in variables shared by the whole file. CreateMainWindow sets the first two,
 * AllowResizing sets the third, and DestroyMainWindow clears them all. PumpOneMessage drives
 * everything: each dispatched message reaches WindowProc, which asks the handler first and falls
 * back to the Windows default.
 */
#include "platform/Window.h"

#include "platform/win32/MainWindowHandle.h"

#include <windows.h>

namespace platform {

namespace {

// A pop-up with caption, system menu and minimise box, or with the system menu only.
DWORD StyleBits(WindowStyle style)
{
    return style == WindowStyle::Framed ? WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX : WS_POPUP | WS_SYSMENU;
}

// The smallest outer size the user may size the window to (WM_GETMINMAXINFO);
// zero while the window keeps its size.
POINT minimumTrackSize = {0, 0};

class Win32Window : public Window {
public:
    Win32Window(HWND h, WindowStyle s) : hwnd(h), style(s), styleBits(StyleBits(s))
    {
        GetWindowRect(hwnd, &restoreRect);
    }
    ~Win32Window() override
    {
        // The class can be unregistered only once its last window is gone.
        DestroyWindow(hwnd);
        UnregisterClassW(L"Korvanta", GetModuleHandleW(nullptr));
    }

    bool Show() override
    {
        ShowWindow(hwnd, SW_SHOW);
        return true;
    }
    bool IsVisible() const override { return IsWindowVisible(hwnd) != FALSE; }
    void ClientSize(int* width, int* height) const override
    {
        RECT r;
        GetClientRect(hwnd, &r);
        *width = r.right - r.left;
        *height = r.bottom - r.top;
    }
    WindowStyle Style() const override { return style; }
    ClientPoint CursorPosition(bool* inside) const override
    {
        POINT p;
        GetCursorPos(&p);
        RECT client;
        GetClientRect(hwnd, &client);
        // The cursor comes in screen coordinates and must be converted before the test against the
        // client area. PtInRect leaves out the right and bottom edges, so a client 640 wide
        // contains x from 0 to 639.
        ScreenToClient(hwnd, &p);
        if (inside)
            *inside = PtInRect(&client, p) != FALSE;
        return ClientPoint{int(p.x), int(p.y)};
    }
    void SetCapture() override { ::SetCapture(hwnd); }
    void ReleaseCapture() override { ::ReleaseCapture(); }
    // Acts as a press on the caption, so Windows runs its own move loop. The call returns only
    // when the drag is over.
    void BeginDrag(intptr_t lParam) override { SendMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, lParam); }
    // Direct3D takes the screen in its reset; the window is placed by hand as
    // well, and the frame and rectangle it had come back afterwards.
    bool SetFullScreen(bool on, int width, int height) override
    {
        if (on) {
            // Saved only on the way in: a second call with another size would otherwise store the
            // full-screen rectangle as the place to return to.
            if (!fullScreen)
                GetWindowRect(hwnd, &restoreRect);
            fullScreen = true;
            SetWindowLongW(hwnd, GWL_STYLE, LONG(WS_POPUP | WS_VISIBLE));
            // A changed style takes effect on the frame only with SWP_FRAMECHANGED.
            SetWindowPos(hwnd, HWND_TOP, 0, 0, width, height, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
            return true;
        }
        fullScreen = false;
        SetWindowLongW(hwnd, GWL_STYLE, LONG(styleBits | WS_VISIBLE));
        // HWND_NOTOPMOST also takes away a topmost state the window may have gained meanwhile.
        SetWindowPos(hwnd, HWND_NOTOPMOST, restoreRect.left, restoreRect.top, restoreRect.right - restoreRect.left,
                     restoreRect.bottom - restoreRect.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        return true;
    }
    // A sizing frame around the same client area.
    void AllowResizing(int minWidth, int minHeight) override
    {
        RECT client;
        GetClientRect(hwnd, &client);
        // Kept in styleBits so that leaving full screen brings the sizing frame back.
        styleBits |= WS_THICKFRAME | (style == WindowStyle::Framed ? WS_MAXIMIZEBOX : 0);
        // styleBits does not record visibility, so the current flag is carried over; a hidden
        // window stays hidden.
        SetWindowLongW(hwnd, GWL_STYLE, LONG(styleBits | (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE)));
        RECT outer = client;
        // The client rectangle starts at 0, 0, and this grows it outwards by the frame, which
        // makes left and top negative. The outer size is therefore always taken as a difference.
        AdjustWindowRect(&outer, styleBits, FALSE);
        SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        // The outer size has changed, so the rectangle to return to is taken again.
        GetWindowRect(hwnd, &restoreRect);
        RECT minimum = {0, 0, minWidth, minHeight};
        AdjustWindowRect(&minimum, styleBits, FALSE);
        // Windows limits the outer size, so the smallest client size is converted with the new
        // frame first.
        minimumTrackSize = POINT{minimum.right - minimum.left, minimum.bottom - minimum.top};
    }
    void* NativeHandle() const override { return hwnd; }

private:
    HWND hwnd;
    WindowStyle style;
    DWORD styleBits;
    bool fullScreen = false;
    RECT restoreRect; // where the window goes back to; a start in full screen returns to the first place
};

WindowHandler* windowHandler = nullptr;
HWND mainWindow = nullptr;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answered before the handler is asked, so the handler does not see this message once a
    // smallest size is set.
    if (message == WM_GETMINMAXINFO && minimumTrackSize.x > 0) {
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = minimumTrackSize;
        return 0;
    }
    intptr_t result = 0;
    // True means the handler has dealt with the message and its result counts; otherwise Windows
    // gets it.
    if (windowHandler && windowHandler->OnWindowMessage(message, wParam, lParam, &result)) {
        // The core draws its own cursor where it claims the cursor.
        if (message == WM_SETCURSOR)
            SetCursor(nullptr);
        return result;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

// Windows has no display to open: the desktop is always there.
bool OpenDisplay(void (*)(const char16_t*)) { return true; }
bool DisplayReadiesInBackground() { return false; }
void CloseDisplay() {}

Window* CreateMainWindow(int width, int height, WindowStyle look, bool dropShadow, WindowHandler* handler,
                         void (*setLastError)(const char16_t* text))
{
    const DWORD style = StyleBits(look);
    // Set before the window exists, because CreateWindowExW already sends messages to WindowProc
    // before it returns. mainWindow is still null during those.
    windowHandler = handler;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_CLASSDC | CS_DBLCLKS | (dropShadow ? CS_DROPSHADOW : 0);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(101));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = L"Korvanta";
    if (!RegisterClassExW(&windowClass)) {
        setLastError(u"Failed to register window class.");
        return nullptr;
    }
    // Centres the requested size: 640 on a screen 1920 wide gives x = 960 - 320 = 640.
    int x = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
    HWND hwnd = CreateWindowExW(0, L"Korvanta", L"Korvanta", style, x, y, width, height, GetDesktopWindow(), nullptr,
                                instance, nullptr);
    if (!hwnd) {
        setLastError(u"Failed to create window.");
        UnregisterClassW(L"Korvanta", instance);
        return nullptr;
    }
    // The window was created with width and height as its outer size. It now grows by the frame so
    // that the client area gets them, while its top left corner stays.
    RECT r = {0, 0, width, height};
    AdjustWindowRect(&r, style, FALSE);
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    mainWindow = hwnd;
    return new Win32Window(hwnd, look); // after the sizing: its rectangle is the one to return to
}

void DestroyMainWindow(Window* window)
{
    // Destroying the window still sends messages through WindowProc, so the handler must be alive
    // here and is forgotten only afterwards.
    delete window;
    windowHandler = nullptr;
    mainWindow = nullptr;
    minimumTrackSize = POINT{0, 0};
}

HWND MainWindowHandle() { return mainWindow; }

// False means the queue was empty, so a caller can repeat until then. quit and exitCode are
// written only for WM_QUIT and otherwise keep the caller's values.
bool PumpOneMessage(bool* quit, int* exitCode)
{
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (message.message == WM_QUIT) {
        *quit = true;
        *exitCode = int(message.wParam);
        return true;
    }
    // Translation posts the character messages for key presses, so it comes before the dispatch.
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

// Only asks for the end: PumpOneMessage reports it later, with this exit code.
void PostQuit(int exitCode) { PostQuitMessage(exitCode); }

} // namespace platform
