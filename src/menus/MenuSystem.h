#pragma once
#include "common/TypedArray.h"
#include "menus/Menu.h"
#include "menus/MenuHost.h"

#include <cstdint>

struct PointF;

// Owns the menus; one of them is current. Every submenu leads back to the
// main menu, index 0; there is no stack.
class MenuSystem {
public:
    // Menu indices, in creation order.
    enum : uint32_t {
        MainMenu = 0,
        CloseMenu = 1,
        CaptureSourceMenu = 2,
        OptionsMenu = 3,
        InfoMenu = 4,
        VisualizationsMenu = 5,
        ColorPresetsMenu = 6,
    };

    // Places of the close menu's two entries.
    enum : uint32_t { CloseYes = 2, CloseNo = 3 };

    MenuSystem() = default;
    MenuSystem(const MenuSystem&) = delete;
    MenuSystem& operator=(const MenuSystem&) = delete;

    // Builds the program's menus from the lists that exist at this moment.
    bool Initialize(const MenuHost& host);
    // Appends a menu; the system owns it from then on.
    bool AddMenu(Menu* menu);
    Menu* Current() const;
    Menu* At(uint32_t index) const { return menus.Get(int(index)); }
    void Select(uint32_t index);
    // Esc: hides an open menu (the next Enter opens the main menu again), or
    // with none open shows the close menu with "yes" selected.
    void Escape();
    bool OnKey(uint32_t key);
    bool OnMouse(int code, const PointF& movement);
    void Draw(const FrameContext& frame);

    OwningArray<Menu> menus;
    uint32_t current = 0;
    MenuHost host;
};
