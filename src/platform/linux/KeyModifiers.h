#pragma once
#include <cstdint>

namespace platform {

// The modifier state (SDL_Keymod bits) carried by the key event being handled.
// SDL's own state runs ahead of the events still queued, so a quick Shift+Tab
// would otherwise read as a plain Tab.
void NoteKeyModifiers(uint16_t modifiers);

} // namespace platform
