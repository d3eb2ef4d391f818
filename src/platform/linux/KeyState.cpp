/*
 * Answers Shift queries from the last noted modifiers, so each event's bits must be noted first.
 */
#include "platform/KeyState.h"

#include "platform/linux/KeyModifiers.h"

#include <SDL.h>

namespace platform {

static uint16_t eventModifiers = 0;

void NoteKeyModifiers(uint16_t modifiers) { eventModifiers = modifiers; }

bool IsShiftDown() { return (eventModifiers & KMOD_SHIFT) != 0; }

} // namespace platform
