#include "platform/Window.h"

#include "platform/linux/GlContext.h"
#include "platform/linux/GlDriverPreload.h"
#include "platform/linux/KeyMapping.h"
#include "platform/linux/KeyModifiers.h"
#include "platform/linux/LinuxProcess.h"
#include "platform/linux/SdlWindow.h"
#include "platform/linux/Utf.h"
#include "platform/linux/WindowIcon.h"

#include <SDL.h>

#include <cstdlib>

namespace platform {

// Not an owner: the window is deleted through DestroyMainWindow.
static SdlWindow* mainWindow = nullptr;
static bool quitPosted = false;
static int quitCode = 0;

static intptr_t PackPoint(int x, int y)
{
    // x goes in the low 16 bits and y in the high 16. The narrowing casts keep a negative x from
    // spilling into y: (-5, 10) becomes 0x000AFFFB.
    return intptr_t((uint32_t(uint16_t(int16_t(x)))) | (uint32_t(uint16_t(int16_t(y))) << 16));
}

// Wayland moves a window only on the compositor's side, asked at the press;
// the press is then never delivered. X11 keeps moving it by hand.
static SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* point, void* data)
{
    const WindowHandler* handler = static_cast<const WindowHandler*>(data);
    return handler->IsDragArea(point->x, point->y) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

SdlWindow::SdlWindow(SDL_Window* w, WindowHandler* h, WindowStyle s) : window(w), handler(h), style(s)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL keeps the handler pointer for later hit tests, so the handler must outlive the window.
    if (driver && SDL_strcmp(driver, "wayland") == 0)
        SDL_SetWindowHitTest(window, HitTest, handler);
}

SdlWindow::~SdlWindow() { SDL_DestroyWindow(window); }

bool SdlWindow::Show()
{
    SDL_ShowWindow(window);
    return true;
}

bool SdlWindow::IsVisible() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0; }

void SdlWindow::ClientSize(int* width, int* height) const { SDL_GetWindowSize(window, width, height); }

WindowStyle SdlWindow::Style() const { return style; }

ClientPoint SdlWindow::CursorPosition(bool* inside) const
{
    int gx = 0, gy = 0, wx = 0, wy = 0, w = 0, h = 0;
    // Global coordinates also work outside the window: with the window at (100, 50) and the cursor
    // at (90, 60) the result is (-10, 10), not inside.
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window, &wx, &wy);
    SDL_GetWindowSize(window, &w, &h);
    ClientPoint p{gx - wx, gy - wy};
    if (inside)
        *inside = p.x >= 0 && p.y >= 0 && p.x < w && p.y < h;
    return p;
}

void SdlWindow::SetCapture() { SDL_CaptureMouse(SDL_TRUE); }

void SdlWindow::ReleaseCapture() { SDL_CaptureMouse(SDL_FALSE); }

void SdlWindow::BeginDrag(intptr_t)
{
    // Move the window with the mouse until the button comes up; frames pause
    // meanwhile, as they do while Windows moves a window.
    dragging = true;
    // Both starting points stay fixed for the whole drag, so Drag works from the total distance
    // and rounding or missed events do not add up.
    SDL_GetGlobalMouseState(&dragStartMouseX, &dragStartMouseY);
    SDL_GetWindowPosition(window, &dragStartWindowX, &dragStartWindowY);
    Send(msg::EnterSizeMove, 0, 0);
}

void SdlWindow::Drag(bool released)
{
    int gx = 0, gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    // A window that began at x 200 with the mouse at 500 goes to 230 when the mouse is at 530.
    // Window-relative mouse positions would shift with the window itself.
    SDL_SetWindowPosition(window, dragStartWindowX + gx - dragStartMouseX, dragStartWindowY + gy - dragStartMouseY);
    // The last position is applied before the handler hears that the drag is over.
    if (released) {
        dragging = false;
        Send(msg::ExitSizeMove, 0, 0);
    }
}

// The window is also placed and sized by hand, for X servers without a
// window manager to honour the full-screen request.
bool SdlWindow::SetFullScreen(bool on, int width, int height)
{
    if (on) {
        // Saved only on entry; a second call with another size would otherwise overwrite the
        // windowed rectangle with the full-screen one.
        if (!fullScreen) {
            SDL_GetWindowPosition(window, &restoreX, &restoreY);
            SDL_GetWindowSize(window, &restoreWidth, &restoreHeight);
        }
        fullScreen = true;
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, 0, 0);
        SDL_SetWindowSize(window, width, height);
        return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    if (!fullScreen)
        return true;
    fullScreen = false;
    // Full screen is left first, because SDL does not change the border of a full-screen window.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, style == WindowStyle::Framed ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(window, restoreWidth, restoreHeight);
    SDL_SetWindowPosition(window, restoreX, restoreY);
    return true;
}

void SdlWindow::AllowResizing(int minWidth, int minHeight)
{
    SDL_SetWindowMinimumSize(window, minWidth, minHeight);
    SDL_SetWindowResizable(window, SDL_TRUE);
}

void* SdlWindow::NativeHandle() const { return window; }

bool SdlWindow::Send(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    intptr_t result = 0;
    // Tells whether the handler took the message; the result value it may fill in is dropped.
    return handler->OnWindowMessage(message, wParam, lParam, &result);
}

bool SdlWindow::OpenFile(const char16_t* path, WString* reason)
{
    intptr_t played = 0;
    return handler->OnWindowMessage(msg::OpenFile, uintptr_t(reason), intptr_t(path), &played) && played == 1;
}

void SdlWindow::Dispatch(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: Send(msg::Close, 0, 0); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Send(msg::Close, 0, 0); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: // unmapped by the window manager or a tool: nothing to draw into
            if (minimized)
                break;
            minimized = true;
            Send(msg::Activate, uintptr_t(1) << 16, 0);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (minimized) {
                minimized = false;
                Send(msg::Activate, 1, 0);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Send(msg::KillFocus, 0, 0); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: // as WM_SIZE: width in the low word, height in the high one
            Send(msg::Size, 0, PackPoint(e.window.data1, e.window.data2));
            break;
        case SDL_WINDOWEVENT_ENTER:
            SDL_ShowCursor(Send(msg::SetCursor, 0, intptr_t(HitClient)) ? SDL_DISABLE : SDL_ENABLE);
            break;
        case SDL_WINDOWEVENT_LEAVE: SDL_ShowCursor(SDL_ENABLE); break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        NoteKeyModifiers(e.key.keysym.mod);
        if (uint32_t key = VirtualKey(e.key.keysym.sym, e.key.keysym.mod)) {
            // As on Windows, a key pressed with Alt (and no Ctrl) is a system key.
            bool alt = (e.key.keysym.mod & KMOD_ALT) && !(e.key.keysym.mod & KMOD_CTRL);
            uint32_t down = alt ? msg::SysKeyDown : msg::KeyDown, up = alt ? msg::SysKeyUp : msg::KeyUp;
            intptr_t repeat = e.key.repeat ? intptr_t(1) << 30 : 0; // Windows' previous-state bit
            Send(e.type == SDL_KEYDOWN ? down : up, key, repeat);
        }
        break;
    case SDL_MOUSEMOTION:
        if (dragging)
            Drag(false);
        else
            Send(msg::MouseMove, 0, PackPoint(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (dragging) {
            if (!down && e.button.button == SDL_BUTTON_LEFT)
                Drag(true);
            break;
        }
        uint32_t base = 0;
        if (e.button.button == SDL_BUTTON_LEFT)
            base = msg::LButtonDown;
        else if (e.button.button == SDL_BUTTON_RIGHT)
            base = msg::RButtonDown;
        else if (e.button.button == SDL_BUTTON_MIDDLE)
            base = msg::MButtonDown;
        if (!base)
            break;
        // Windows sends a double click instead of the second press.
        uint32_t message = down ? (e.button.clicks == 2 ? base + 2 : base) : base + 1;
        Send(message, 0, PackPoint(e.button.x, e.button.y));
        break;
    }
    case SDL_MOUSEWHEEL: {
        int delta = e.wheel.y * 120;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            delta = -delta;
        Send(msg::MouseWheel, uintptr_t(uint16_t(int16_t(delta))) << 16, 0);
        break;
    }
    default: break;
    }
}

void SdlWindow::Raise()
{
    // A hidden or minimized window has to be shown and restored before it can come to the front.
    SDL_ShowWindow(window);
    SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
}

// SDL falls back to an invisible driver when there is no display; a window
// nobody can see is a failure unless that driver was asked for.
static bool HasDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    // Only the variable's presence counts, not its value.
    return !invisible || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

// Alt+Enter can take any window to full screen at the display's own mode.
static long LargestFramePixels(int width, int height)
{
    const long window = long(width) * long(height);
    SDL_DisplayMode display;
    if (SDL_GetDesktopDisplayMode(0, &display) != 0)
        return window;
    const long screen = long(display.w) * long(display.h);
    return screen > window ? screen : window;
}

bool OpenDisplay(void (*setLastError)(const char16_t*))
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // The program reads keys, never text: Xlib need not compile the locale's
    // table of compose sequences (thousands of lines) when SDL opens its input
    // method. A user's own setting stays.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    // SDL's events connect to the session bus, and without one libdbus forks a
    // helper. A fork waits while another thread loads a library, so it comes
    // before the driver preload (15 ms sooner on two cores).
    const bool events = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    // The preload's driver reads the environment: nothing changes it meanwhile.
    if (events)
        StartGlDriverPreload();
    if (!events || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::u16string text = u"Failed to register window class.\n" + FromUtf8(SDL_GetError());
        setLastError(text.c_str());
        EndGlDriverPreload();
        return false;
    }
    if (!HasDisplay()) {
        EndGlDriverPreload();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        setLastError(u"Failed to register window class.\nNo display to open the window on.");
        return false;
    }
    return true;
}

bool DisplayReadiesInBackground() { return true; }

void CloseDisplay() { EndGlDriverPreload(); }

Window* CreateMainWindow(int width, int height, WindowStyle style, bool, WindowHandler* handler,
                         void (*setLastError)(const char16_t*))
{
    if (!OpenDisplay(setLastError))
        return nullptr;
    FinishGlDriverPreload();
    DefaultSoftwareRenderThreads(LargestFramePixels(width, height)); // before the window loads the GL driver
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
    if (style == WindowStyle::Borderless)
        flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* window = SDL_CreateWindow("Korvanta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          flags);
    if (!window) {
        std::u16string text = u"Failed to create window.\n" + FromUtf8(SDL_GetError());
        setLastError(text.c_str());
        return nullptr;
    }
    SetWindowIconFromResource(window);
    mainWindow = new SdlWindow(window, handler, style);
    return mainWindow;
}

void DestroyMainWindow(Window* window)
{
    EndGlDriverPreload(); // when no context was made on the window
    if (window == mainWindow)
        mainWindow = nullptr;
    delete window;
}

void RaiseMainWindow()
{
    if (mainWindow)
        mainWindow->Raise();
}

bool OpenFileInMainWindow(const char16_t* path, WString* reason)
{
    *reason = u"the running copy has no window yet";
    return mainWindow && mainWindow->OpenFile(path, reason);
}

bool PumpOneMessage(bool* quit, int* exitCode)
{
    // A quit is reported once, and the two outputs are written only then; otherwise they keep the
    // caller's values.
    if (quitPosted) {
        quitPosted = false;
        *quit = true;
        *exitCode = quitCode;
        return true;
    }
    // Runs on each call without a pending quit, even when no event is waiting.
    PollSingleInstance();
    SDL_Event e;
    if (!SDL_PollEvent(&e))
        return false;
    if (mainWindow)
        mainWindow->Dispatch(e);
    return true;
}

void PostQuit(int exitCode)
{
    // Posting twice before the next pump gives one quit with the later code.
    quitPosted = true;
    quitCode = exitCode;
}

} // namespace platform
