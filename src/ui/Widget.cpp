#include "ui/Widget.h"

#include "ui/Toolkit.h"

Widget::~Widget()
{
    for (int i = children.Count() - 1; i >= 0; --i)
        delete children.Get(i);
    // The pointers are stale by now, so the list is emptied before its own destructor runs.
    children.RemoveAll();
}

bool Widget::Draw()
{
    if (IsGuideActive())
        DrawGuides();
    // The focused child goes last so that it lies on top.
    int focused = GetFocusedChildIndex();
    for (int i = 0; i < children.Count(); ++i)
        if (i != focused)
            children.Get(i)->Draw();
    // The index is -1 without a focused child; GetChild has to answer null for it, here and in the
    // other callers that pass an index on untested.
    if (Widget* child = GetChild(focused))
        child->Draw();
    return true;
}

Widget* Widget::TopWidget() const
{
    Widget* top = const_cast<Widget*>(this);
    while (top->parent)
        top = top->parent;
    return top;
}

// Only the top widget is asked, so a widget in a detached tree gets null unless that top is itself
// a toolkit.
Toolkit* Widget::GetToolkit() const { return TopWidget()->AsToolkit(); }

bool Widget::DrawGuides()
{
    if (Toolkit* root = GetToolkit())
        root->DrawGuideLines(GetScreenRect());
    return true;
}

bool Widget::Update()
{
    int focused = GetFocusedChildIndex();
    for (int i = 0; i < children.Count(); ++i)
        if (i != focused)
            children.Get(i)->Update();
    if (Widget* child = GetChild(focused))
        child->Update();
    return true;
}

bool Widget::HandleEvent(uint32_t, intptr_t, intptr_t) { return false; }
bool Widget::HandleMouse(uint32_t, const Point*, intptr_t) { return false; }
bool Widget::HandleKey(uint32_t, uint32_t, intptr_t) { return false; }
bool Widget::HandleOther(uint32_t, intptr_t, intptr_t) { return false; }

void Widget::SetVisible(bool on)
{
    if (visible == on)
        return;
    visible = on;
    // Reports the effective state: showing a widget whose parent is hidden sends 0.
    HandleEvent(ev::VisibilityChanged, IsVisible(), 0);
}

bool Widget::IsVisible() const { return visible && (!parent || parent->IsVisible()); }

void Widget::SetEnabled(bool on)
{
    if (enabled == on)
        return;
    enabled = on;
    HandleEvent(ev::EnabledChanged, IsEnabled(), 0);
}

bool Widget::IsEnabled() const { return enabled && (!parent || parent->IsEnabled()); }

// Climbs to the root through SetFocusedChild, so that the whole path down to this widget ends up
// focused.
void Widget::SetFocus()
{
    if (parent)
        parent->SetFocusedChild(parent->IndexOfChild(this));
    else
        SetFocusFlag(true);
}

// Clears this widget's flag alone; its ancestors stay focused, and its children keep their flags
// and count as focused again when it does.
void Widget::KillFocus() { SetFocusFlag(false); }

void Widget::SetFocusFlag(bool on)
{
    if (focusFlag == on)
        return;
    focusFlag = on;
    HandleEvent(HasFocus() ? ev::FocusGained : ev::FocusLost, 0, 0);
}

bool Widget::HasFocus() const { return focusFlag && (!parent || parent->HasFocus()); }

bool Widget::FocusNext()
{
    int count = children.Count();
    if (count == 0)
        return false;
    int focused = GetFocusedChildIndex();
    // Wraps round: with three children, index 2 goes to 0, and no focus (-1) starts at 0.
    SetFocusedChild(focused < 0 ? 0 : (focused + 1) % count);
    return true;
}

bool Widget::FocusPrevious()
{
    int count = children.Count();
    if (count == 0)
        return false;
    int focused = GetFocusedChildIndex();
    // Both no focus and index 0 lead to the last child.
    SetFocusedChild(focused <= 0 ? count - 1 : focused - 1);
    return true;
}

void Widget::SetHover(bool on)
{
    if (hover == on)
        return;
    hover = on;
    HandleEvent(ev::HoverChanged, IsHover(), 0);
}

bool Widget::IsHover() const { return hover; }

void Widget::SetPosition(const Point& point)
{
    if (position == point)
        return;
    position = point;
    HandleEvent(ev::PositionChanged, intptr_t(&position), 0);
}

Point Widget::GetPosition() const { return position; }

Point Widget::GetScreenPosition() const
{
    Point p = position;
    ToScreen(&p);
    return p;
}

Rect Widget::GetScreenRect() const
{
    Point p = GetScreenPosition();
    return Rect(p.x, p.y, p.x + size.x, p.y + size.y);
}

// Expects a point relative to the parent, as position is, not to this widget. With the parent at
// (100, 50) on screen, (10, 20) becomes (110, 70).
void Widget::ToScreen(Point* point) const
{
    if (!parent)
        return;
    Point origin = parent->GetScreenPosition();
    point->x += origin.x;
    point->y += origin.y;
}

// The inverse of ToScreen: the result is relative to the parent's corner.
void Widget::ToLocal(Point* point) const
{
    if (!parent)
        return;
    Point origin = parent->GetScreenPosition();
    point->x -= origin.x;
    point->y -= origin.y;
}

void Widget::SetSize(const Point& newSize)
{
    if (size == newSize)
        return;
    int dx = newSize.x - size.x;
    int dy = newSize.y - size.y;
    size = newSize;
    // A child anchored on both sides of an axis stretches, one anchored only at the far side
    // moves, and any other stays. When the parent grows from 200 to 250 wide, a child 80 wide with
    // Left and Right becomes 130 wide, while one with Right alone at x 100 moves to 150.
    for (int i = 0; i < children.Count(); ++i) {
        Widget* child = children.Get(i);
        int bits = child->GetAnchors();
        if (bits & anchor::Right) {
            if (bits & anchor::Left) {
                Point s = child->GetSize();
                child->SetSize(Point(s.x + dx, s.y));
            } else {
                Point p = child->GetPosition();
                child->SetPosition(Point(p.x + dx, p.y));
            }
        }
        if (bits & anchor::Bottom) {
            if (bits & anchor::Top) {
                Point s = child->GetSize();
                child->SetSize(Point(s.x, s.y + dy));
            } else {
                Point p = child->GetPosition();
                child->SetPosition(Point(p.x, p.y + dy));
            }
        }
    }
    HandleEvent(ev::SizeChanged, intptr_t(&size), 0);
}

Point Widget::GetSize() const { return size; }

// Changes only the back pointer; AddChild and RemoveChild keep it in step with the child list.
void Widget::SetParent(Widget* newParent)
{
    if (parent == newParent)
        return;
    parent = newParent;
    HandleEvent(ev::ParentChanged, intptr_t(newParent), 0);
}

Widget* Widget::GetParent() const { return parent; }

void Widget::SetId(int32_t newId)
{
    if (id == newId)
        return;
    id = newId;
    HandleEvent(ev::IdChanged, newId, 0);
}

int32_t Widget::GetId() const { return id; }

void Widget::SetShowGuides(bool on) { showGuides = on; }

// The flag counts only at the top of the tree; below it, guides follow the path of focus.
bool Widget::IsGuideActive() const { return parent ? parent->IsGuideActive() && HasFocus() : showGuides; }

// Takes ownership. The child must not sit in another parent's list, as it is not taken out of
// there and both would delete it.
void Widget::AddChild(Widget* child)
{
    if (!child || !children.Add(child))
        return;
    child->SetParent(this);
    // A widget starts with its flag set; clearing it keeps a newcomer from taking the focus beside
    // a sibling.
    child->SetFocusFlag(false);
    HandleEvent(ev::ChildAdded, intptr_t(child), 0);
}

// Hands the child back undeleted, so the caller owns it again. An index without a child changes
// nothing.
void Widget::RemoveChild(int index)
{
    Widget* child = GetChild(index);
    if (!child)
        return;
    child->SetParent(nullptr);
    // As the top of its own tree the widget has no parent to give it focus, so it gets the flag
    // back.
    child->SetFocusFlag(true);
    children.Remove(index);
    HandleEvent(ev::ChildRemoved, index, 0);
}

Widget* Widget::GetChild(int index) const { return children.Get(index); }

int Widget::GetChildCount() const { return children.Count(); }

void Widget::SetFocusedChild(int index)
{
    Widget* child = GetChild(index);
    if (!child)
        return;
    // The ancestors must be focused first: ClearChildFocus goes by HasFocus, which is false for
    // every child of an unfocused parent, and an old sibling's flag would survive.
    SetFocus();
    ClearChildFocus();
    child->SetFocusFlag(true);
}

void Widget::ClearChildFocus()
{
    for (int i = 0; i < children.Count(); ++i) {
        Widget* child = children.Get(i);
        if (child->HasFocus())
            child->SetFocusFlag(false);
    }
}

// Answers -1 as long as this widget itself lacks focus, even if a child has its flag set.
int Widget::GetFocusedChildIndex() const
{
    for (int i = 0; i < children.Count(); ++i)
        if (children.Get(i)->HasFocus())
            return i;
    return -1;
}

int Widget::IndexOfChild(const Widget* child) const
{
    for (int i = 0; i < children.Count(); ++i)
        if (children.Get(i) == child)
            return i;
    return -1;
}

// Looks at direct children only, and the first match in list order wins. Children are tried before
// the widget's own rectangle, so one reaching beyond it can still be hit. The widget itself is the
// answer where no child is.
Widget* Widget::ChildAt(const Point& point)
{
    for (int i = 0; i < children.Count(); ++i) {
        Widget* child = children.Get(i);
        if (child->ContainsPoint(point) && child->IsEnabled() && child->IsVisible())
            return child;
    }
    if (ContainsPoint(point) && IsEnabled() && IsVisible())
        return this;
    return nullptr;
}

bool Widget::ContainsPoint(const Point& point) const { return IsVisible() && RectContains(GetScreenRect(), point); }

bool Widget::Close()
{
    // The parent has to let go first, or its destructor would delete this widget a second time.
    if (parent)
        parent->RemoveChild(parent->IndexOfChild(this));
    HandleEvent(ev::Closing, 0, 0);
    // Requires a widget made with new; callers must not touch it after Close returns.
    delete this;
    return true;
}

void Widget::SetAnchors(int32_t bits) { anchors = bits; }

int32_t Widget::GetAnchors() const { return anchors; }

void Widget::Notify(uint32_t code)
{
    if (parent)
        parent->HandleEvent(ev::Notify, code, intptr_t(this));
}
