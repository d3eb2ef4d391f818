/*
 * Translates SDL key codes into Windows virtual-key codes, with 0 for keys that have no mapping.
 * VirtualKey tries the keypad's navigation meaning first, then the contiguous ranges, then a table
 * of single keys.
 */
#include "platform/linux/KeyMapping.h"

#include "platform/Window.h"

#include <SDL.h>

namespace platform {

// With Num Lock off the keypad sends the navigation keys, as on Windows; SDL
// names the keypad keys the same either way.
static uint32_t KeypadNavigationKey(int32_t key)
{
    // Keypad 5 has no entry, so it yields 0 and falls through to the general mapping, which has
    // none either.
    switch (key) {
    case SDLK_KP_0: return vk::Insert;
    case SDLK_KP_PERIOD: return vk::Delete;
    case SDLK_KP_1: return vk::End;
    case SDLK_KP_2: return vk::Down;
    case SDLK_KP_3: return vk::Next;
    case SDLK_KP_4: return vk::Left;
    case SDLK_KP_6: return vk::Right;
    case SDLK_KP_7: return vk::Home;
    case SDLK_KP_8: return vk::Up;
    case SDLK_KP_9: return vk::Prior;
    default: return 0;
    }
}

uint32_t VirtualKey(int32_t key, uint16_t modifiers)
{
    // Only a nonzero result returns here, so with Num Lock off the other keys still reach the
    // tests below.
    if (!(modifiers & KMOD_NUM)) {
        if (uint32_t navigation = KeypadNavigationKey(key))
            return navigation;
    }
    // SDL letter codes are lower-case ASCII while the virtual keys are the capitals: 'c' is 2 past
    // 'a' and becomes 'C'.
    if (key >= SDLK_a && key <= SDLK_z)
        return uint32_t('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return uint32_t('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return vk::F1 + uint32_t(key - SDLK_F1);
    switch (key) {
    case SDLK_BACKSPACE: return vk::Back;
    case SDLK_TAB: return vk::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vk::Return;
    // Left and right modifiers share one code, so callers can't tell the sides apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return vk::Control;
    case SDLK_LALT:
    case SDLK_RALT: return vk::Menu;
    case SDLK_CAPSLOCK: return vk::Capital;
    case SDLK_ESCAPE: return vk::Escape;
    case SDLK_SPACE: return vk::Space;
    case SDLK_PAGEUP: return vk::Prior;
    case SDLK_PAGEDOWN: return vk::Next;
    case SDLK_END: return vk::End;
    case SDLK_HOME: return vk::Home;
    case SDLK_LEFT: return vk::Left;
    case SDLK_UP: return vk::Up;
    case SDLK_RIGHT: return vk::Right;
    case SDLK_DOWN: return vk::Down;
    case SDLK_INSERT: return vk::Insert;
    case SDLK_DELETE: return vk::Delete;
    case SDLK_NUMLOCKCLEAR: return vk::NumLock;
    case SDLK_SCROLLLOCK: return vk::Scroll;
    default: return 0;
    }
}

} // namespace platform
