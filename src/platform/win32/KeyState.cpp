/*
 * Reads Shift as held when the high bit makes GetKeyState's result negative.
 */
#include "platform/KeyState.h"

#include <windows.h>

namespace platform {

bool IsShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

} // namespace platform
