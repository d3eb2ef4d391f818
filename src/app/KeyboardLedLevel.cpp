#include "app/KeyboardLeds.h"

#include "platform/LockLamps.h"

// The level above which each lamp is lit: Num Lock, Caps Lock, Scroll Lock.
static const float keyboardLedThresholds[3] = {0.2f, 0.5f, 0.9f};

void UpdateLockLamps(platform::LockLamps& lamps, float level)
{
    bool states[3] = {false, false, false};
    lamps.Read(states);
    for (int k = 0; k < 3; ++k) {
        bool wanted = level > keyboardLedThresholds[k];
        if (wanted != states[k])
            lamps.Toggle(platform::LockKey(k));
    }
}
