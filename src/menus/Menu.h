#pragma once
#include "graphics/FrameContext.h"
#include "common/TypedArray.h"
#include "menus/MenuItem.h"

#include <cstdint>

struct MenuHost;

struct PointF;

// What the mouse did, for Menu::OnMouse and MenuSystem::OnMouse.
namespace menu_mouse {
enum : int {
    Move = 0,
    LeftDown = 1,
    LeftUp = 2, // runs the selected entry
    RightDown = 3,
    WheelTowardsUser = 5, // selects the next entry
    WheelAway = 6,        // selects the previous one
};
} // namespace menu_mouse

// A vertical list of entries with a selection, an open/closed state and a
// command handler. The two time stamps drive the drawing's animations.
class Menu {
public:
    // Called with the activated entry, or null when the selection lies past
    // the last entry.
    using Handler = bool (*)(TextMenuItem* item);

    Menu() = default;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Appends an entry; the menu owns it from then on.
    bool AddItem(TextMenuItem* item);
    TextMenuItem* Item(int index) const { return items.Get(index); }
    int ItemCount() const { return items.Count(); }

    // The menu and its items reach the program through host from now on.
    void SetHost(const MenuHost* host);
    void Show(bool on);
    void SelectItem(uint32_t index);
    // Selects the first enabled entry showing text; false when there is none.
    bool SelectItemByText(const char16_t* text);
    bool OnKey(uint32_t key);
    bool OnMouse(int code, const PointF& movement);
    bool RunCommand();
    void Draw(const FrameContext& frame);

    OwningArray<TextMenuItem> items;
    uint32_t selected = 0;
    uint32_t previous = 0;
    double selectTime = 0;
    Handler handler = nullptr;
    bool shown = false;
    double showTime = 0;
    const MenuHost* host = nullptr;

private:
    bool SelectPreviousEnabled();
    bool SelectNextEnabled();
};
