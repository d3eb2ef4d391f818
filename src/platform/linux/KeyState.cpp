#include "platform/KeyState.h"

#include <SDL.h>

namespace platform {

bool IsShiftDown() { return (SDL_GetModState() & KMOD_SHIFT) != 0; }

} // namespace platform
