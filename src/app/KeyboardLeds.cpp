/*
 * Switches the lock-lamp display on and off, reporting each change on the overlay when there is
 * one, and passes levels on to the system's lamps where they exist.
 */
#include "app/KeyboardLeds.h"

#include "app/Application.h"
#include "graphics/Graphics.h"
#include "overlay/Overlay.h"
#include "platform/LockLamps.h"

bool KeyboardLedsAvailable() { return platform::SystemLockLamps() != nullptr; }

void Application::SetKeyboardLed(bool on)
{
    if (on == keyboardLedEnabled)
        return;
    // Without lamps to drive, say so instead of showing an indicator that does nothing.
    if (on && !KeyboardLedsAvailable()) {
        if (overlay)
            overlay->AddMessage(u"keyboard LED: \x02%s\x01", u"unavailable");
        return;
    }
    if (overlay)
        overlay->AddMessage(u"keyboard LED: \x02%s\x01", on ? u"on" : u"off");
    keyboardLedEnabled = on;
    // Level 0 is above no threshold, so each lamp still lit is switched off.
    if (!on)
        UpdateKeyboardLeds(0);
}

void Application::UpdateKeyboardLeds(float level)
{
    if (platform::LockLamps* lamps = platform::SystemLockLamps())
        UpdateLockLamps(*lamps, level);
}
