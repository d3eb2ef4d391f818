#include "platform/LockLamps.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>

namespace platform {

namespace {

const char* const indicatorNames[3] = {"Num Lock", "Caps Lock", "Scroll Lock"};

// Num Lock and Caps Lock change with a synthetic key press through the X
// server, like a real one. The default keymap binds no modifier to Scroll
// Lock, so its indicator is set by name instead.
class X11LockLamps : public LockLamps {
public:
    explicit X11LockLamps(Display* display) : display(display)
    {
        for (int k = 0; k < 3; ++k)
            indicators[k] = XInternAtom(display, indicatorNames[k], False);
        keycodes[0] = XKeysymToKeycode(display, XK_Num_Lock);
        keycodes[1] = XKeysymToKeycode(display, XK_Caps_Lock);
    }

    ~X11LockLamps() override { XCloseDisplay(display); }

    void Read(bool states[3]) override
    {
        for (int k = 0; k < 3; ++k) {
            Bool on = False;
            states[k] = XkbGetNamedIndicator(display, indicators[k], nullptr, &on, nullptr, nullptr) && on;
        }
    }

    void Toggle(LockKey key) override
    {
        int k = int(key);
        if (key == LockKey::ScrollLock) {
            bool states[3];
            Read(states);
            XkbSetNamedIndicator(display, indicators[k], True, states[k] ? False : True, False, nullptr);
        } else if (keycodes[k] != 0) {
            XTestFakeKeyEvent(display, keycodes[k], True, CurrentTime);
            XTestFakeKeyEvent(display, keycodes[k], False, CurrentTime);
        }
        XFlush(display);
    }

private:
    Display* display;
    Atom indicators[3];
    KeyCode keycodes[2];
};

// A connection of its own, so the lamps work whatever the window system
// library does with its own connection. Null when there is no X server or it
// lacks the keyboard or test extensions.
std::unique_ptr<X11LockLamps> OpenLockLamps()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    int testEvent = 0, testError = 0, testMajor = 0, testMinor = 0;
    if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor) ||
        !XTestQueryExtension(display, &testEvent, &testError, &testMajor, &testMinor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::make_unique<X11LockLamps>(display);
}

} // namespace

LockLamps* SystemLockLamps()
{
    static std::unique_ptr<X11LockLamps> lamps = OpenLockLamps();
    return lamps.get();
}

} // namespace platform
