#pragma once

// The keyboard's three lock states (Num Lock, Caps Lock, Scroll Lock), read
// and toggled the way the user's own key presses do, so every program sees
// the same lock states.
namespace platform {

enum class LockKey { NumLock = 0, CapsLock = 1, ScrollLock = 2 };

class LockLamps {
public:
    virtual ~LockLamps() = default;
    // states[k] receives the lock state of LockKey k.
    virtual void Read(bool states[3]) = 0;
    // One press and release of the lock key.
    virtual void Toggle(LockKey key) = 0;
};

// The system's lock lamps, or null where the system offers no way to read and
// toggle them. The object lives until the process ends.
LockLamps* SystemLockLamps();

} // namespace platform
