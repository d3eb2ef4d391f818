/*
 * Reads the lock keys' toggle states from the thread's keyboard state and flips one by
 * synthesising a press and a release.
 */
#include "platform/LockLamps.h"

#include <windows.h>

namespace platform {

namespace {

// Indexed both by LockKey's value and by the slot in Read's states, so the order matters to both.
const BYTE lockKeys[3] = {VK_NUMLOCK, VK_CAPITAL, VK_SCROLL};

class Win32LockLamps : public LockLamps {
public:
    void Read(bool states[3]) override
    {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        // The low bit is the toggle state; the high bit would tell whether the key is down.
        for (int k = 0; k < 3; ++k)
            states[k] = (keys[lockKeys[k]] & 1) != 0;
    }

    void Toggle(LockKey key) override
    {
        BYTE vk = lockKeys[int(key)];
        keybd_event(vk, 0, 0, 0);
        keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
    }
};

} // namespace

LockLamps* SystemLockLamps()
{
    static Win32LockLamps lamps;
    return &lamps;
}

} // namespace platform
