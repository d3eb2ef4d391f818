#include "ui/ComboBox.h"

#include "graphics/Graphics.h"
#include "platform/Window.h"
#include "ui/Toolkit.h"

using namespace platform;

// Without a toolkit or graphics the height is 0, so the rows collapse instead of reading a missing
// font.
static int32_t LineHeight(const Widget* widget)
{
    Toolkit* root = widget->GetToolkit();
    Graphics* graphics = root ? root->graphics : nullptr;
    return graphics ? int32_t(graphics->uiFont.header.lineHeight) : 0;
}

void ComboBox::AddItem(const char16_t* itemText)
{
    WString* item = new WString(itemText);
    // Only an accepted text belongs to the array; a refused one must be freed here.
    if (!items.Add(item))
        delete item;
}

void ComboBox::RemoveItem(uint32_t index)
{
    if (index >= GetItemCount())
        return;
    items.Delete(int(index));
}

const char16_t* ComboBox::GetItem(uint32_t index) const
{
    WString* item = index < GetItemCount() ? items.Get(int(index)) : nullptr;
    return item ? item->Text() : u"";
}

void ComboBox::SetSelected(uint32_t index)
{
    if (index < GetItemCount())
        selected = index;
}

void ComboBox::SetOpen(bool on)
{
    open = on;
    // Both opening and closing put the highlight back on the selection, so a highlight to be kept
    // must be committed before SetOpen(false).
    highlight = selected;
}

void ComboBox::SetPressed(bool on)
{
    // Only the change from released to pressed opens the list, so the test must precede the base
    // call that sets the flag. Repeated presses of a held key do not reopen it.
    if (on && !IsPressed())
        SetOpen(true);
    Button::SetPressed(on);
}

Rect ComboBox::GetArrowRect() const
{
    Rect r = GetScreenRect();
    int32_t h = r.bottom - r.top;
    // The width follows the control's height: with height 19 and right edge 290 the arrow box
    // spans 274 to 288.
    return Rect(r.right - h + 3, r.top + 2, r.right - 2, r.bottom - 2);
}

Rect ComboBox::GetTextRect() const
{
    Rect r = GetScreenRect();
    int32_t h = r.bottom - r.top;
    // The right edge equals the arrow box's left edge, so the two areas meet without overlapping.
    return Rect(r.left + 2, r.top + 2, r.right - h + 3, r.bottom - 2);
}

Rect ComboBox::GetListRect() const
{
    Point p = GetScreenPosition();
    int32_t top = p.y + size.y;
    // The extra 2 is for the one-pixel frame above and below the rows: five rows of 12 give a
    // height of 62.
    return Rect(p.x, top, p.x + size.x, top + int32_t(GetItemCount()) * LineHeight(this) + 2);
}

Rect ComboBox::GetEntryRect(uint32_t index) const
{
    Rect list = GetListRect();
    int32_t lh = LineHeight(this);
    // The 1 skips the top frame line; Draw places its rows the same way, and the two must stay in
    // step for the mouse to hit the row that is seen.
    int32_t top = list.top + 1 + int32_t(index) * lh;
    return Rect(list.left + 1, top, list.right - 1, top + lh);
}

bool ComboBox::Draw()
{
    if (!IsVisible())
        return true;
    Toolkit* ui = GetToolkit();
    Graphics* graphics = ui ? ui->graphics : nullptr;
    if (ui && graphics) {
        ui->DrawPanel(GetScreenRect());
        Rect arrow = GetArrowRect();
        ui->DrawBox(arrow, IsPressed(), false);
        ui->DrawArrowGlyph(arrow, IsPressed(), IsEnabled());

        Rect textArea = Shrink(GetTextRect(), 1);
        // The focus bar is left out while the list is open, when the highlighted row shows the
        // position instead.
        if (HasFocus() && IsEnabled() && !open)
            graphics->FillRect(textArea, ui->BorderColor());
        if (GetItemCount() > 0) {
            textArea.left += 2;
            ui->DrawTextLeft(textArea, GetItem(selected), false, IsEnabled());
        }
        if (open) {
            Rect list = GetListRect();
            graphics->DrawFrame(list, 1, ui->BorderColor(), 15);
            list = Shrink(list, 1);
            graphics->FillRect(list, ui->FillColor());
            int32_t lh = LineHeight(this);
            for (uint32_t i = 0; i < GetItemCount(); ++i) {
                int32_t rowTop = list.top + int32_t(i) * lh;
                Point at(list.left + 2, rowTop);
                if (i == highlight) {
                    graphics->FillRect(Rect(list.left, rowTop, list.right, rowTop + lh), ui->BorderColor());
                    graphics->DrawText(graphics->uiFont, at, GetItem(i), Color(1, 1, 1, 1));
                } else {
                    graphics->DrawText(graphics->uiFont, at, GetItem(i), ui->TextColor());
                }
            }
        }
    }
    return Widget::Draw();
}

bool ComboBox::HandleMouse(uint32_t code, const Point* point, intptr_t b)
{
    if (!IsVisible() || !IsEnabled())
        return false;
    if (open && code == ev::MouseMove) {
        if (!RectContains(GetListRect(), *point))
            return Button::HandleMouse(code, point, b);
        // On the frame no row matches: the highlight stays where it was and the move is still
        // consumed.
        for (uint32_t i = 0; i < GetItemCount(); ++i) {
            if (RectContains(GetEntryRect(i), *point)) {
                SetHighlight(i);
                break;
            }
        }
        return true;
    }
    if (open && code == ev::LeftDown) {
        Rect list = GetListRect();
        if (!RectContains(list, *point)) {
            // A press outside closes the list without committing, then gets Button's normal
            // treatment.
            SetOpen(false);
            return Button::HandleMouse(code, point, b);
        }
        Rect inside = Shrink(list, 1);
        bool inBorder = point->x >= inside.left && point->x < inside.right && point->y >= inside.top &&
                        point->y < inside.bottom;
        // A press on the frame itself, or on the entry already selected, closes the list without a
        // notification.
        if (inBorder && highlight != selected) {
            SetSelected(highlight);
            Notify(note::SelectionChanged);
        }
        SetOpen(false);
        return true;
    }
    return Button::HandleMouse(code, point, b);
}

bool ComboBox::HandleKey(uint32_t code, uint32_t key, intptr_t b)
{
    if (!IsVisible() || !IsEnabled())
        return false;
    if (code != ev::KeyDown)
        return Button::HandleKey(code, key, b);
    uint32_t last = GetItemCount() - 1; // wraps for an empty list, as the steps expect
    if (!open) {
        switch (key) {
        case vk::Up:
            if (selected == 0)
                return true;
            SetSelected(selected - 1);
            break;
        case vk::Down:
            if (selected >= last)
                return true;
            SetSelected(selected + 1);
            break;
        case vk::Home: SetSelected(0); break;
        case vk::End: SetSelected(last); break;
        default: return Button::HandleKey(code, key, b);
        }
        Notify(note::SelectionChanged);
        return true;
    }
    switch (key) {
    case vk::Return:
        if (highlight != selected) {
            SetSelected(highlight);
            Notify(note::SelectionChanged);
        }
        SetOpen(false);
        return true;
    case vk::Home: SetHighlight(0); return true;
    case vk::End: SetHighlight(last); return true;
    case vk::Up:
        if (highlight != 0)
            SetHighlight(highlight - 1);
        return true;
    case vk::Down:
        if (highlight < last)
            SetHighlight(highlight + 1);
        return true;
    default: return Button::HandleKey(code, key, b);
    }
}
