#pragma once
#include "common/PointerArray.h"

#include <cstdint>

struct PointF;

// One on-screen menu. (Filled by the menu work.)
class Menu {
public:
    void Show(bool on) { shown = on; }
    bool shown = false;
};

class MenuSystem {
public:
    bool Initialize() { return true; }
    Menu* Current() const { return nullptr; }
    void Select(unsigned) {}
    bool OnKey(uint32_t) { return false; }
    bool OnMouse(int, const PointF&) { return false; }
    void Draw() {}

    uint32_t current = 0;
};
