#pragma once

namespace platform {
class LockLamps;
}

// Brings the three lock states to the level: each lamp is lit when the level
// is above its threshold. Lamps already right are not touched.
void UpdateLockLamps(platform::LockLamps& lamps, float level);

// False where the system's lock lamps cannot be driven.
bool KeyboardLedsAvailable();
