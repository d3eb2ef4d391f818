#pragma once
// Choosing a menu entry by its id, as Enter on it does.
#include "menus/Menu.h"

#include <gtest/gtest.h>

#include <cstdint>

inline bool ActivateEntry(Menu* menu, int32_t id)
{
    for (int i = 0; i < menu->ItemCount(); ++i) {
        if (menu->Item(i)->id == id && !menu->Item(i)->disabled)
            return menu->handler(menu->Item(i));
    }
    ADD_FAILURE() << "no entry " << id;
    return false;
}
