#pragma once
#include <cstdint>

namespace platform {

// The Windows virtual-key code of an SDL key (SDL_Keycode, with the event's
// SDL_Keymod bits), or 0 for a key the program has no use for.
uint32_t VirtualKey(int32_t key, uint16_t modifiers);

} // namespace platform
