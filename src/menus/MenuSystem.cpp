#include "menus/MenuSystem.h"

bool MenuSystem::AddMenu(Menu* menu)
{
    if (!menu)
        return false;
    if (!menus.Add(menu)) {
        delete menu;
        return false;
    }
    menu->SetHost(&host);
    return true;
}

Menu* MenuSystem::Current() const { return current < uint32_t(menus.Count()) ? At(current) : nullptr; }

// Moves the open state from the old menu to the new one, so one closes while
// the other opens; selecting the current menu itself toggles it.
void MenuSystem::Select(uint32_t index)
{
    if (menus.Count() == 0)
        return;
    uint32_t k = index % uint32_t(menus.Count());
    uint32_t old = current;
    current = k;
    Menu* oldMenu = At(old);
    if (old != k)
        At(k)->Show(oldMenu ? oldMenu->shown : false);
    if (oldMenu)
        oldMenu->Show(!oldMenu->shown);
}

void MenuSystem::Escape()
{
    Menu* menu = Current();
    Menu* close = At(CloseMenu);
    if (!menu || !close)
        return;
    if (menu->shown) {
        menu->Show(false);
        current = MainMenu;
        return;
    }
    current = CloseMenu;
    close->SelectItem(CloseYes);
    close->Show(true);
}

bool MenuSystem::OnKey(uint32_t key)
{
    Menu* menu = Current();
    return menu && menu->shown ? menu->OnKey(key) : false;
}

bool MenuSystem::OnMouse(int code, const PointF& movement)
{
    Menu* menu = Current();
    return menu && menu->shown ? menu->OnMouse(code, movement) : false;
}
