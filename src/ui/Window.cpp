/*
 * Paints a framed window, routes events through it and turns mouse input into moving, resizing,
 * minimizing and closing. HandleEvent offers an event to the focused child first, then by its kind
 * to the child under the cursor, to this window's own HandleMouse or HandleKey, or to the
 * notification receiver. A left press arms one state, a pressed button, a drag or a resize, which
 * later moves and the release act on. Returning true means the event is used up; a modal window
 * also returns true for what nobody handled.
 */
#include "ui/Window.h"

#include "graphics/Graphics.h"
#include "platform/KeyState.h"
#include "platform/Window.h"
#include "ui/Toolkit.h"

namespace vk = platform::vk;

// The platform window is reached through the toolkit, so for a widget outside a tree, or a toolkit
// with no main window, nothing happens.
static void CaptureMouse(const Widget* widget, bool on)
{
    Toolkit* root = widget->GetToolkit();
    if (platform::Window* mainWindow = root ? root->mainWindow : nullptr) {
        if (on)
            mainWindow->SetCapture();
        else
            mainWindow->ReleaseCapture();
    }
}

// These are the codes for which HandleEvent reads a as a Point pointer. The middle button is not
// among them, so its events get no hit test here.
static bool IsMouseCode(uint32_t code)
{
    switch (code) {
    case ev::LeftDown:
    case ev::LeftUp:
    case ev::RightDown:
    case ev::RightUp:
    case ev::LeftDoubleClick:
    case ev::RightDoubleClick:
    case ev::MouseMove: return true;
    default: return false;
    }
}

bool Window::InTitleBar(const Point& point) const
{
    Point p = GetScreenPosition();
    return p.x <= point.x && point.x <= p.x + size.x && p.y <= point.y && point.y <= p.y + titleBarHeight;
}

// For a window at (100, 100) sized 200 by 150 the grip spans x 292 to 300 and y 242 to 250, edges
// included.
bool Window::InResizeGrip(const Point& point) const
{
    Point p = GetScreenPosition();
    int32_t right = p.x + size.x, bottom = p.y + size.y;
    return right - gripSize <= point.x && point.x <= right && bottom - gripSize <= point.y && point.y <= bottom;
}

Rect Window::GetCloseButtonRect() const
{
    Rect r = GetScreenRect();
    return Rect(r.right - 21, r.top + 5, r.right - 5, r.top + 19);
}

// Ends two pixels left of the close button: with the right edge at 300, this one spans x 261 to
// 277 and the other 279 to 295.
Rect Window::GetMinimizeButtonRect() const
{
    Rect r = GetScreenRect();
    return Rect(r.right - 39, r.top + 5, r.right - 23, r.top + 19);
}

// Only the position changes: the size stays and the former place is not remembered. In a parent
// 600 high the window's top goes to y 578.
void Window::Minimize()
{
    if (parent)
        SetPosition(Point(0, parent->GetSize().y - 22));
}

bool Window::Draw()
{
    if (!IsVisible())
        return true;
    Toolkit* ui = GetToolkit();
    Graphics* graphics = ui ? ui->graphics : nullptr;
    if (ui && graphics) {
        Rect r = GetScreenRect();
        ui->DrawPanel(r);
        r = Shrink(r, 3);
        bool active = HasFocus() && IsEnabled();
        graphics->DrawFrame(Rect(r.left, r.top, r.right, r.top + titleBarHeight), 1,
                            active ? ui->ActiveTitleColor() : ui->InactiveTitleColor(), 15);
        Point measured;
        graphics->MeasureText(graphics->uiFont, text.Text(), &measured);
        graphics->DrawText(graphics->uiFont, Point(r.left + 3, r.top - measured.y / 2 + 9), text.Text(),
                           active ? ui->TextColor() : ui->DisabledTextColor());
        if (IsCloseShown()) {
            Rect b = GetCloseButtonRect();
            ui->DrawBox(b, IsClosePressed(), false);
            ui->DrawCloseGlyph(b, IsClosePressed(), IsCloseEnabled());
        }
        if (IsMinimizeShown()) {
            Rect b = GetMinimizeButtonRect();
            ui->DrawBox(b, IsMinimizePressed(), false);
            ui->DrawMinimizeGlyph(b, IsMinimizePressed(), IsMinimizeEnabled());
        }
    }
    // Comes last so that the children are painted over the panel and title bar.
    return Widget::Draw();
}

bool Window::HandleEvent(uint32_t code, intptr_t a, intptr_t b)
{
    if (!IsVisible() || !IsEnabled())
        return false;
    Widget* focused = GetChild(GetFocusedChildIndex());
    if (focused && focused->HandleEvent(code, a, b))
        return true;

    if (IsMouseCode(code)) {
        const Point* point = reinterpret_cast<const Point*>(a);
        if (focused && focused->HandleMouse(code, point, b))
            return true;
        // ChildAt may yield this window itself; without that check HandleEvent would call itself
        // endlessly.
        Widget* under = ChildAt(*point);
        if (under && under != this && (under->HandleEvent(code, a, b) || under->HandleMouse(code, point, b)))
            return true;
        // A release on the close button deletes this window inside HandleMouse, which then returns
        // true. Leaving at once keeps the code below from reading members of a deleted object.
        if (HandleMouse(code, point, b))
            return true;
    } else if (code == ev::Key || code == ev::KeyUp || code == ev::KeyDown) {
        if (focused && focused->HandleKey(code, uint32_t(a), b))
            return true;
        if (HandleKey(code, uint32_t(a), b))
            return true;
    } else if (code == ev::Notify) {
        // The receiver gets the address of this local, so the pointer must not be kept after the
        // call. While a callback is set, the listener is not asked, even if the callback returns
        // false.
        Widget* sender = reinterpret_cast<Widget*>(b);
        if (eventCallback) {
            if (eventCallback(&sender, uint32_t(a), 0))
                return true;
        } else if (listener && listener->OnWidgetEvent(&sender, uint32_t(a), 0)) {
            return true;
        }
    }

    if (!IsPressed())
        return false;
    // A modal window swallows everything; the root still tracks the hover.
    if (code == ev::MouseMove) {
        const Point* point = reinterpret_cast<const Point*>(a);
        if (ContainsPoint(*point) && GetToolkit())
            TopWidget()->HandleMouse(ev::MouseMove, point, 0);
    }
    return true;
}

bool Window::HandleMouse(uint32_t code, const Point* point, intptr_t)
{
    if (!IsVisible() || !IsEnabled())
        return false;
    switch (code) {
    case ev::LeftDown:
        if (!ContainsPoint(*point)) {
            // A press outside takes the focus away, except from a modal window, which holds on to
            // it.
            if (!IsPressed() && HasFocus())
                KillFocus();
            return false;
        }
        if (!HasFocus()) {
            SetFocus(); // the first click only brings the window to the top
            return true;
        }
        // Both buttons overlap the title bar, so they must be tested before it, or pressing them
        // would start a drag.
        if (IsCloseShown() && InCloseButton(*point)) {
            SetClosePressed(true);
            return true;
        }
        if (IsMinimizeShown() && InMinimizeButton(*point)) {
            SetMinimizePressed(true);
            return true;
        }
        if (InTitleBar(*point) && movable) {
            dragging = true;
            dragAnchor = *point;
            CaptureMouse(this, true);
            return true;
        }
        if (InResizeGrip(*point) && resizable) {
            resizing = true;
            resizeAnchor = *point;
            CaptureMouse(this, true);
            return true;
        }
        return false;
    case ev::LeftUp:
        if (IsClosePressed()) {
            // Cleared before Close, after which no member may be touched. Releasing outside the
            // button just cancels the press.
            SetClosePressed(false);
            if (InCloseButton(*point))
                Close(); // deletes this window
            return true;
        }
        if (IsMinimizePressed()) {
            SetMinimizePressed(false);
            if (InMinimizeButton(*point))
                Minimize();
            return true;
        }
        if (!dragging && !resizing)
            return false;
        dragging = resizing = false;
        CaptureMouse(this, false);
        return true;
    case ev::MouseMove: {
        // Hover is updated before the drag test, so it follows each move that gets here, dragging
        // or not.
        Widget* under = ChildAt(*point);
        if (under != hoveredChild) {
            if (hoveredChild)
                hoveredChild->SetHover(false);
            hoveredChild = under;
            if (under)
                under->SetHover(true);
        }
        if (!dragging && !resizing)
            return false;
        if (dragging) {
            // The anchor is the cursor's place at the previous move, so each move adds just the
            // difference. From anchor (110, 105) to cursor (115, 103), position (40, 60) becomes
            // (45, 58).
            Point p = GetPosition();
            SetPosition(Point(p.x + point->x - dragAnchor.x, p.y + point->y - dragAnchor.y));
            dragAnchor = *point;
        }
        if (resizing) {
            SetSize(Point(size.x + point->x - resizeAnchor.x, size.y + point->y - resizeAnchor.y));
            resizeAnchor = *point;
        }
        return true;
    }
    default: return false;
    }
}

bool Window::HandleKey(uint32_t code, uint32_t key, intptr_t)
{
    if (code != ev::KeyDown || !IsVisible() || !IsEnabled())
        return false;
    switch (key) {
    case vk::Tab:
        // When FocusPrevious reports false, the focus goes forward instead. Tab counts as handled
        // even if the focus could not move, whereas the arrow keys pass on the result.
        if (platform::IsShiftDown()) {
            if (!FocusPrevious())
                FocusNext();
        } else {
            FocusNext();
        }
        return true;
    case vk::Left:
    case vk::Down: return FocusNext();
    case vk::Up:
    case vk::Right: return FocusPrevious();
    default: return false;
    }
}

// Each axis is limited separately and a limit of 0 means none. The minimum is applied last, so it
// wins over a smaller maximum. With limits 200 and 300, a width of 350 becomes 300.
void Window::SetSize(const Point& newSize)
{
    Point s = newSize;
    if (maxSize.x != 0 && s.x > maxSize.x)
        s.x = maxSize.x;
    if (maxSize.y != 0 && s.y > maxSize.y)
        s.y = maxSize.y;
    if (minSize.x != 0 && s.x < minSize.x)
        s.x = minSize.x;
    if (minSize.y != 0 && s.y < minSize.y)
        s.y = minSize.y;
    Widget::SetSize(s);
}

// The hover pointer does not own its child, so it is dropped before the child goes; otherwise the
// next mouse move would call SetHover through a stale pointer.
void Window::RemoveChild(int index)
{
    Widget* child = GetChild(index);
    if (child && child == hoveredChild)
        hoveredChild = nullptr;
    Widget::RemoveChild(index);
}
