/*
 * Turns key and mouse messages into actions on the widgets, menu, views, presets and overlay. Key
 * presses, mouse moves and buttons are offered to the widget tree first, and what it claims goes
 * no further. A menu that is shown comes next, and what is left falls to the program's own
 * bindings or, for a left press, to dragging the window. A handler returns true when it has used
 * the message, with the answer in *result.
 */
#include "app/Application.h"

#include "graphics/Graphics.h"
#include "menus/MenuSystem.h"
#include "overlay/Overlay.h"
#include "presets/PresetList.h"
#include "ui/UserInterface.h"
#include "visualizations/VisualizationList.h"

#include <cstdint>

using namespace platform;

// Offers an input event to the widget tree first.
#define OFFER_TO_TOOLKIT(code, a)                                                                                      \
    do {                                                                                                               \
        if (userInterface && userInterface->HandleEvent((code), intptr_t(a), 0)) {                                     \
            *result = 1;                                                                                               \
            return true;                                                                                               \
        }                                                                                                              \
    } while (0)

// Each mouse button message: the widget event it becomes, whether it takes the
// mouse capture (a press) or gives it back, and what it tells an open menu
// (-1: nothing).
struct ButtonRule {
    uint32_t message;
    uint32_t widgetEvent;
    bool press;
    int menuCode;
};

// Presses and releases must pair up, so that a capture taken is given back. The double-click rows
// count as presses because Windows sends that message in place of the second button-down, and a
// button-up still follows. RButtonUp has no menu code since OnMouseMessage answers it with
// BackAction.
static const ButtonRule buttonRules[] = {
    {msg::LButtonDown, ev::LeftDown, true, menu_mouse::LeftDown},
    {msg::LButtonUp, ev::LeftUp, false, menu_mouse::LeftUp},
    {msg::RButtonDown, ev::RightDown, true, menu_mouse::RightDown},
    {msg::RButtonUp, ev::RightUp, false, -1},
    {msg::MButtonDown, ev::MiddleDown, true, -1},
    {msg::MButtonUp, ev::MiddleUp, false, -1},
    {msg::LButtonDblClk, ev::LeftDoubleClick, true, -1},
    {msg::RButtonDblClk, ev::RightDoubleClick, true, -1},
    {msg::MButtonDblClk, ev::MiddleDoubleClick, true, -1},
};

// Goes one step back: from another menu to menu 0, and from menu 0 to hidden. Callers must have
// checked that a current menu exists.
void Application::BackAction()
{
    Menu* menu = menus->Current();
    if (menus->current != 0)
        menus->Select(0);
    else
        menu->Show(false);
}

// *result counts only when this returns true; on several false paths it has already been set to 1.
bool Application::OnKeyDown(uint32_t key, intptr_t* result)
{
    OFFER_TO_TOOLKIT(ev::KeyDown, key);
    Menu* menu = graphics && menus ? menus->Current() : nullptr;
    *result = 1;
    switch (key) {
    case vk::Back:
        if (!menu)
            return false;
        BackAction();
        return true;
    case vk::Return:
        if (!menu)
            return false;
        // Return has two roles: it acts on the menu while that is shown, and opens it while it is
        // hidden.
        if (menu->shown)
            *result = menus->OnKey(vk::Return);
        else
            menu->Show(true);
        return true;
    case vk::Escape:
        if (!menu)
            return false;
        menus->Escape();
        return true;
    case vk::Up:
    case vk::Down:
        if (!menu || !menu->shown)
            return false;
        *result = menus->OnKey(key);
        return true;
    case vk::Prior:
        if (!graphics || !visualizationList || visualizationList->currentVisualization == 0)
            return false;
        visualizationList->SelectVisualization(visualizationList->currentVisualization - 1);
        return true;
    case vk::Next:
        // Stepping does not wrap round: with 5 views, index 3 may still move on and 4 is refused.
        // For an empty list the limit is -1, and the cast to int keeps the comparison signed, so 0
        // is refused as well.
        if (!graphics || !visualizationList ||
            int(visualizationList->currentVisualization) >= visualizationList->visualizations.Count() - 1)
            return false;
        visualizationList->SelectVisualization(visualizationList->currentVisualization + 1);
        return true;
    case vk::Home:
        if (!graphics || !presetList || presetList->currentPreset == 0)
            return false;
        presetList->SelectColorPreset(presetList->currentPreset - 1);
        return true;
    case vk::End:
        if (!graphics || !presetList || int(presetList->currentPreset) >= presetList->colorPresets.Count() - 1)
            return false;
        presetList->SelectColorPreset(presetList->currentPreset + 1);
        return true;
    case vk::Insert:
        if (!graphics || !overlay)
            return false;
        overlay->SetShowPeaks(!overlay->showPeaks.on);
        return true;
    case vk::Delete:
        if (!graphics || !overlay)
            return false;
        overlay->ClearMessages();
        return true;
    case vk::F1:
        if (!graphics || !overlay)
            return false;
        overlay->SetShowHelp(!overlay->showHelp.on);
        return true;
    case vk::F12:
        if (!graphics || !overlay)
            return false;
        overlay->SetShowAbout(!overlay->showAbout.on);
        return true;
    case vk::F8:
        if (!userInterface)
            return false;
        userInterface->SetShowGuides(!userInterface->IsGuideActive());
        return true;
    case vk::F9:
        if (!userInterface)
            return false;
        userInterface->SetVisible(!userInterface->IsVisible());
        return true;
    case vk::F11:
        if (!userInterface)
            return false;
        userInterface->SetEnabled(!userInterface->IsEnabled());
        return true;
    default: return false;
    }
}

// Alt+Enter toggles full screen; Windows sends Alt combinations as system keys,
// and the Linux backend does the same. Held keys repeat with bit 30 set.
bool Application::OnSystemKey(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result)
{
    // Key-up and character messages for Return are claimed along with the key-down, but only a
    // first key-down toggles the mode.
    if (wParam != vk::Return || !graphics)
        return false;
    *result = 0;
    if (message == msg::SysKeyDown && !(uintptr_t(lParam) & (uintptr_t(1) << 30)))
        graphics->SetFullScreen(!graphics->IsFullScreen(), window);
    return true; // the character of the combination too, which would only beep
}

// The answer the left press below would give: the toolkit's windows and an
// open menu keep the press, anywhere else it drags.
bool Application::IsDragArea(int x, int y) const
{
    Menu* menu = graphics && menus ? menus->Current() : nullptr;
    // A shown menu takes presses wherever they land, so the position does not matter here.
    if (menu && menu->shown)
        return false;
    return !userInterface || !userInterface->HasWindowAt(Point(x, y));
}

bool Application::OnMouseMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result)
{
    if (message == msg::KeyUp) {
        OFFER_TO_TOOLKIT(ev::KeyUp, wParam);
        return false;
    }
    Menu* menu = graphics && menus ? menus->Current() : nullptr;
    bool shown = menu && menu->shown;
    PointF still(0, 0);
    switch (message) {
    case msg::MouseMove: {
        Point old = cursorPos;
        // x is in the low 16 bits and y in the high 16. The int16_t casts keep positions left of
        // or above the window negative: 0xFFF6 is -10, not 65526. This must come before the offer,
        // which passes a pointer to cursorPos.
        SetCursorPosition(Point(int16_t(lParam & 0xFFFF), int16_t((lParam >> 16) & 0xFFFF)));
        OFFER_TO_TOOLKIT(ev::MouseMove, &cursorPos);
        if (!shown)
            return false;
        // The menu gets the distance moved, not the position, which is why the old position was
        // saved before the update.
        PointF moved(float(cursorPos.x - old.x), float(cursorPos.y - old.y));
        *result = menus->OnMouse(menu_mouse::Move, moved);
        return true;
    }
    case msg::MouseWheel: {
        // The wheel step is the signed high word of wParam: 0xFF88 is -120, towards the user. Only
        // its sign is used, so a step of 240 still makes one menu call.
        int delta = int16_t((wParam >> 16) & 0xFFFF);
        if (!shown || delta == 0)
            return false;
        *result = menus->OnMouse(delta < 0 ? menu_mouse::WheelTowardsUser : menu_mouse::WheelAway, still);
        return true;
    }
    default: break;
    }
    for (const ButtonRule& rule : buttonRules) {
        if (rule.message != message)
            continue;
        // The capture is set before the widgets are asked, so a widget that claims the press also
        // gets the release when the mouse has left the window.
        if (rule.press)
            window->SetCapture();
        else
            window->ReleaseCapture();
        OFFER_TO_TOOLKIT(rule.widgetEvent, &cursorPos);
        if (shown && rule.menuCode >= 0) {
            *result = menus->OnMouse(rule.menuCode, still);
            return true;
        }
        if (message == msg::LButtonDown) {
            // The capture taken above is given back first, so that the window drag can follow the
            // mouse.
            window->ReleaseCapture();
            window->BeginDrag(lParam); // nobody claimed the press: drag the window
            return false;
        }
        // Only the right and middle releases go on from here, so a left double-click starts no
        // drag. Right steps back through BackAction; middle opens a hidden menu and is claimed
        // even if the menu is already shown.
        if (!menu || (message != msg::RButtonUp && message != msg::MButtonUp))
            return false;
        if (message == msg::RButtonUp)
            BackAction();
        else if (!menu->shown)
            menu->Show(true);
        *result = 1;
        return true;
    }
    return false;
}
