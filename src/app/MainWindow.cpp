/*
 * Opens the display and the main window, and turns the window's messages into application state
 * such as the cursor position, the lamp display and the running or stopped clock. OnWindowMessage
 * passes key and mouse messages on to their own handlers and returns true, with a result, for
 * those it answers itself. A size message only raises windowSized; FollowWindowSize later clears
 * it and gives the graphics the new client size.
 */
#include "app/Application.h"

#include "app/PerformanceTimer.h"
#include "common/LastError.h"
#include "graphics/Graphics.h"
#include "overlay/Overlay.h"
#include "ui/UserInterface.h"

#include <algorithm>

using namespace platform;

// The text goes through "%s" so that a percent sign in it is not read as a format.
static void StoreLastError(const char16_t* text) { SetLastError(u"%s", text); }

bool Application::OpenDisplay() { return platform::OpenDisplay(StoreLastError); }

bool Application::CreateMainWindow(int width, int height, WindowStyle style)
{
    window = platform::CreateMainWindow(width, height, style, options.shadow, this, StoreLastError);
    if (!window)
        return false;
    windowStyle = style;
    if (userInterface)
        userInterface->mainWindow = window; // mouse capture while a widget is dragged
    // The limits never exceed the size asked for, so a window created smaller than the usual
    // minimum keeps its own size as the limit.
    if (options.resizable)
        window->AllowResizing(std::min(width, minimumWindowWidth), std::min(height, minimumWindowHeight));
    return true;
}

void Application::FollowWindowSize()
{
    // With no window or graphics yet, windowSized stays set and the size is picked up by a later
    // call.
    if (!windowSized || !window || !graphics)
        return;
    windowSized = false;
    int width = 0, height = 0;
    window->ClientSize(&width, &height);
    graphics->SetWindowedSize(width, height);
}

void Application::SetCursorPosition(const Point& point)
{
    if (point == cursorPos)
        return;
    cursorPos = point;
    cursorMoveTime = time.clock;
    if (cursorPos.x < 0)
        cursorPos.x = 0;
    if (cursorPos.y < 0)
        cursorPos.y = 0;
    // The right and lower bounds are known only once the graphics are initialized; before that,
    // only negative coordinates are corrected.
    if (graphics && graphics->initialized) {
        if (cursorPos.y > graphics->Height())
            cursorPos.y = graphics->Height();
        if (cursorPos.x > graphics->Width())
            cursorPos.x = graphics->Width();
    }
}

bool Application::OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result)
{
    PerformanceTimer* timer = PerformanceTimer::Instance();
    switch (message) {
    case msg::OpenFile:
        *result = PlayInputFile(reinterpret_cast<const char16_t*>(lParam), reinterpret_cast<WString*>(wParam)) ? 1 : 0;
        return true;
    case msg::Close:
    case msg::Destroy:
        // Darkening twice does no harm when both messages arrive, since only lamps in the wrong
        // state are toggled.
        if (keyboardLedEnabled)
            UpdateKeyboardLeds(0);
        PostQuit(0);
        *result = 1;
        return true;
    case msg::Activate:
        // The high word is nonzero while the window is minimized.
        if ((wParam >> 16) & 0xFFFF) {
            timer->Stop();
        } else if (!minimized) {
            // Reset must come before Start. Stopped at tick 100 and resumed at 500, Reset clears
            // the stop and Start then reads 500; Start alone would read 100 and count the 400
            // ticks of pause as elapsed.
            timer->Reset();
            timer->Start();
        }
        return false;
    case msg::Size: // Wine says "minimised" only here
        // The device follows at the next frame: a drag sends many sizes.
        if (options.resizable && wParam != SizeMinimized)
            windowSized = true;
        if (wParam == SizeMinimized) {
            minimized = true;
            timer->Stop();
        } else if (minimized) {
            minimized = false;
            timer->Reset();
            timer->Start();
        }
        return false;
    case msg::KillFocus:
        if (keyboardLedEnabled) {
            if (overlay)
                overlay->AddMessage(u"keyboard LED: \x02%s\x01", u"off");
            keyboardLedEnabled = false;
            UpdateKeyboardLeds(0);
        }
        return false;
    case msg::SetCursor:
        if ((uintptr_t(lParam) & 0xFFFF) == HitClient) {
            *result = 1; // the overlay draws the program's own cursor
            return true;
        }
        return false;
    // Windows runs its own message loop while the user drags the window or holds a menu open, so
    // the clock rests until that loop ends.
    case msg::EnterSizeMove:
    case msg::EnterMenuLoop: timer->Stop(); return false;
    case msg::ExitSizeMove:
    case msg::ExitMenuLoop:
        timer->Reset();
        timer->Start();
        return false;
    case msg::KeyDown: return OnKeyDown(uint32_t(wParam), result);
    case msg::SysKeyDown:
    case msg::SysChar: return OnSystemKey(message, wParam, lParam, result);
    case msg::KeyUp:
    case msg::MouseMove:
    case msg::LButtonDown:
    case msg::LButtonUp:
    case msg::LButtonDblClk:
    case msg::RButtonDown:
    case msg::RButtonUp:
    case msg::RButtonDblClk:
    case msg::MButtonDown:
    case msg::MButtonUp:
    case msg::MButtonDblClk:
    case msg::MouseWheel: return OnMouseMessage(message, wParam, lParam, result);
    default: return false;
    }
}
