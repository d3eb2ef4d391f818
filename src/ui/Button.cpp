/*
 * Turns mouse and space bar events into a pressed state and a click. A press sets the state, and
 * only a release that finds it set can notify, so press and release must come in that order.
 */
#include "ui/Button.h"

#include "platform/Window.h"
#include "ui/Toolkit.h"

bool Button::Draw()
{
    if (!IsVisible())
        return true;
    if (Toolkit* ui = GetToolkit()) {
        Rect r = GetScreenRect();
        ui->DrawBox(r, IsPressed(), HasFocus());
        ui->DrawCenteredText(r, text.Text(), IsPressed(), IsEnabled());
    }
    return Widget::Draw();
}

bool Button::HandleMouse(uint32_t code, const Point* point, intptr_t)
{
    if (!IsVisible() || !IsEnabled())
        return false;
    if ((code == ev::LeftDown || code == ev::LeftDoubleClick) && ContainsPoint(*point)) {
        if (!HasFocus())
            SetFocus();
        // The call is virtual: ComboBox opens its list from it.
        SetPressed(true);
        return true;
    }
    if (code == ev::LeftUp && IsPressed()) {
        SetPressed(false);
        // Releasing elsewhere cancels the click, but the event still counts as handled.
        if (ContainsPoint(*point))
            Notify(note::Click);
        return true;
    }
    return false;
}

bool Button::HandleKey(uint32_t code, uint32_t key, intptr_t)
{
    if (!IsVisible() || !IsEnabled() || key != platform::vk::Space)
        return false;
    if (code == ev::KeyUp) {
        // A key release without a press before it is consumed without a click.
        if (IsPressed()) {
            SetPressed(false);
            Notify(note::Click);
        }
        return true;
    }
    if (code == ev::KeyDown) {
        SetPressed(true);
        return true;
    }
    return false;
}
