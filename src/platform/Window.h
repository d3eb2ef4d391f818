#pragma once
#include <cstdint>

// The main window. Messages reach the core as Windows window messages with
// Windows virtual-key codes on every platform, so the input tables read the
// same everywhere; the Linux backend translates its events into them.
namespace platform {

namespace msg {
enum : uint32_t {
    Destroy = 0x0002,
    Size = 0x0005,
    Activate = 0x0006,
    KillFocus = 0x0008,
    Close = 0x0010,
    SetCursor = 0x0020,
    KeyDown = 0x0100,
    KeyUp = 0x0101,
    SysKeyDown = 0x0104, // a key pressed with Alt held
    SysKeyUp = 0x0105,
    SysChar = 0x0106,
    MouseMove = 0x0200,
    LButtonDown = 0x0201,
    LButtonUp = 0x0202,
    LButtonDblClk = 0x0203,
    RButtonDown = 0x0204,
    RButtonUp = 0x0205,
    RButtonDblClk = 0x0206,
    MButtonDown = 0x0207,
    MButtonUp = 0x0208,
    MButtonDblClk = 0x0209,
    MouseWheel = 0x020A,
    EnterMenuLoop = 0x0211,
    ExitMenuLoop = 0x0212,
    EnterSizeMove = 0x0231,
    ExitSizeMove = 0x0232,
    // Play the sound file lParam (const char16_t*) as the input; wParam is the
    // WString* for the reason of a failure; *result 1 when it plays.
    OpenFile = 0x8001,
};
} // namespace msg

namespace vk {
enum : uint32_t {
    Back = 0x08,
    Tab = 0x09,
    Return = 0x0D,
    Shift = 0x10,
    Control = 0x11,
    Menu = 0x12,
    Capital = 0x14,
    Escape = 0x1B,
    Space = 0x20,
    Prior = 0x21,
    Next = 0x22,
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    Insert = 0x2D,
    Delete = 0x2E,
    F1 = 0x70,
    F8 = 0x77,
    F9 = 0x78,
    F11 = 0x7A,
    F12 = 0x7B,
    NumLock = 0x90,
    Scroll = 0x91,
};
} // namespace vk

// wParam of Size when the window was minimised.
constexpr uintptr_t SizeMinimized = 1;

// Hit-test code of the client area, the low word of lParam in SetCursor.
constexpr uint32_t HitClient = 1;

// The two looks of the main window: a pop-up with caption, system menu and
// minimise box, or one with the system menu only.
enum class WindowStyle { Framed, Borderless };

// The core's window procedure. Returns true when it handled the message, with
// *result the value to return; false lets the platform do its default.
class WindowHandler {
public:
    virtual bool OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result) = 0;
    // Whether a left press at this client point would move the window, asked
    // before the press arrives where the system moves windows itself
    // (Wayland). Nothing may change.
    virtual bool IsDragArea(int x, int y) const = 0;

protected:
    ~WindowHandler() = default;
};

struct ClientPoint {
    int x, y;
};

class Window {
public:
    virtual ~Window() = default;
    virtual bool Show() = 0;
    virtual bool IsVisible() const = 0;
    virtual void ClientSize(int* width, int* height) const = 0;
    virtual WindowStyle Style() const = 0;
    // Cursor position in client coordinates; inside is false outside the client area.
    virtual ClientPoint CursorPosition(bool* inside) const = 0;
    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    // Start moving the window with the mouse, as a press on its caption does.
    virtual void BeginDrag(intptr_t lParam) = 0;
    // on: cover the display, width x height, without frame. Off: back to the
    // place, size and frame the window had before.
    virtual bool SetFullScreen(bool on, int width, int height) = 0;
    // Lets the user size the window down to minWidth x minHeight; every new
    // client size is announced with a Size message.
    virtual void AllowResizing(int minWidth, int minHeight) = 0;
    // The handle the render device attaches to (HWND or SDL_Window*).
    virtual void* NativeHandle() const = 0;
};

// Opens the display the main window will be on, false (with the reason given
// to the setter) when there is none.
bool OpenDisplay(void (*setLastError)(const char16_t* text));
// True when the opened display keeps getting ready for the window in the
// background (Linux loads the GL driver then): work that needs no window is
// best done before the window is made.
bool DisplayReadiesInBackground();
// Lets go of what OpenDisplay set up for a window that was never made (a
// start-up that failed before it); destroying the main window does it too.
void CloseDisplay();
// Creates the hidden main window centred by its client size, opening the
// display first if need be; null on failure after the reason went to the
// error text of the given setter.
Window* CreateMainWindow(int width, int height, WindowStyle style, bool dropShadow, WindowHandler* handler,
                         void (*setLastError)(const char16_t* text));
void DestroyMainWindow(Window* window);

// Takes one message from the queue and dispatches it. Returns false when the
// queue was empty. *quit is set (with *exitCode) when the message was the quit
// request.
bool PumpOneMessage(bool* quit, int* exitCode);
void PostQuit(int exitCode);

} // namespace platform
