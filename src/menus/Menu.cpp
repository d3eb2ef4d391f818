/*
 * Keeps the selection and open state of a list of entries, and turns keys and mouse actions into
 * selection moves or a call to the handler. The selection moves here all end in SelectItem, which
 * notes the previous entry and the time for the animations. Times come from the host and are 0
 * without one.
 */
#include "menus/Menu.h"

#include "menus/MenuHost.h"
#include "platform/Window.h"

bool Menu::AddItem(TextMenuItem* item)
{
    if (!item)
        return false;
    if (!items.Add(item)) {
        // The menu takes ownership even when adding fails, so the caller must not use or delete
        // the item after a false result.
        delete item;
        return false;
    }
    item->host = host;
    return true;
}

void Menu::SetHost(const MenuHost* menuHost)
{
    host = menuHost;
    for (int i = 0; i < items.Count(); ++i)
        Item(i)->host = host;
}

void Menu::Show(bool on)
{
    // Repeating the current state keeps showTime, so a running animation does not start over.
    if (on == shown)
        return;
    shown = on;
    showTime = host ? host->Now() : 0;
}

void Menu::SelectItem(uint32_t index)
{
    if (items.Count() == 0)
        return;
    // An index past the end wraps round: with 5 entries, 7 selects entry 2. Whether the entry is
    // disabled is not checked here.
    uint32_t i = index % uint32_t(items.Count());
    if (i == selected)
        return;
    previous = selected;
    selected = i;
    selectTime = host ? host->Now() : 0;
}

bool Menu::SelectItemByText(const char16_t* text)
{
    if (!text || !*text)
        return false;
    for (int i = 0; i < items.Count(); ++i) {
        // Disabled entries are passed over, so a later enabled one with the same text can still
        // match.
        if (!Item(i)->disabled && StrCmp16(Item(i)->GetText(), text) == 0) {
            SelectItem(uint32_t(i));
            return true;
        }
    }
    return false;
}

// Index 0 holds the title, so the upward search stops at 1.
bool Menu::SelectPreviousEnabled()
{
    for (int i = int(selected) - 1; i >= 1; --i) {
        // The upper bound matters when selected lies past the last entry.
        if (i < items.Count() && !Item(i)->disabled) {
            SelectItem(uint32_t(i));
            return true;
        }
    }
    return false;
}

// Stops at the last entry without wrapping; on false the selection stays where it was.
bool Menu::SelectNextEnabled()
{
    for (int i = int(selected) + 1; i < items.Count(); ++i) {
        if (!Item(i)->disabled) {
            SelectItem(uint32_t(i));
            return true;
        }
    }
    return false;
}

bool Menu::RunCommand()
{
    if (!handler)
        return false;
    TextMenuItem* item = selected < uint32_t(items.Count()) ? Item(int(selected)) : nullptr;
    return handler(item);
}

bool Menu::OnKey(uint32_t key)
{
    switch (key) {
    // Closes the menu, yet returns false just as an unknown key does.
    case platform::vk::Back: Show(false); return false;
    case platform::vk::Return: return RunCommand();
    case platform::vk::Up: return SelectPreviousEnabled();
    case platform::vk::Down: return SelectNextEnabled();
    default: return false;
    }
}

// The pointer's position never moves the selection; only the wheel does.
bool Menu::OnMouse(int code, const PointF&)
{
    switch (code) {
    case menu_mouse::LeftUp: RunCommand(); break;
    case menu_mouse::WheelTowardsUser: SelectNextEnabled(); break;
    case menu_mouse::WheelAway: SelectPreviousEnabled(); break;
    default: break;
    }
    return false;
}
