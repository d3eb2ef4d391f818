#pragma once
#include "common/Geometry.h"
#include "common/TypedArray.h"
#include "ui/WidgetEvents.h"

#include <cstdint>

class Toolkit;

// Layout bits of Widget::anchors.
namespace anchor {
enum : int32_t { Left = 1, Top = 2, Right = 4, Bottom = 8 };
}

// A node of the widget tree. Children are owned and drawn in list order, the
// focused child last. Coordinates are back-buffer pixels; position is relative
// to the parent's top-left corner.
class Widget {
public:
    Widget() = default;
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    virtual bool Draw();
    virtual bool DrawGuides();
    virtual bool Update();
    virtual bool HandleEvent(uint32_t code, intptr_t a, intptr_t b);
    virtual bool HandleMouse(uint32_t code, const Point* point, intptr_t b);
    virtual bool HandleKey(uint32_t code, uint32_t key, intptr_t b);
    virtual bool HandleOther(uint32_t code, intptr_t a, intptr_t b);
    virtual void SetVisible(bool on);
    virtual bool IsVisible() const;
    virtual void SetEnabled(bool on);
    virtual bool IsEnabled() const;
    virtual void SetFocus();
    virtual void KillFocus();
    virtual void SetFocusFlag(bool on);
    virtual bool HasFocus() const;
    virtual bool FocusNext();
    virtual bool FocusPrevious();
    virtual void SetHover(bool on);
    virtual bool IsHover() const;
    virtual void SetPosition(const Point& point);
    virtual Point GetPosition() const;
    virtual Point GetScreenPosition() const;
    virtual Rect GetScreenRect() const;
    virtual void ToScreen(Point* point) const;
    virtual void ToLocal(Point* point) const;
    virtual void SetSize(const Point& newSize);
    virtual Point GetSize() const;
    virtual void SetParent(Widget* newParent);
    virtual Widget* GetParent() const;
    virtual void SetId(int32_t newId);
    virtual int32_t GetId() const;
    virtual void SetShowGuides(bool on);
    virtual bool IsGuideActive() const;
    virtual void AddChild(Widget* child);
    virtual void RemoveChild(int index);
    virtual Widget* GetChild(int index) const;
    virtual int GetChildCount() const;
    virtual void SetFocusedChild(int index);
    virtual void ClearChildFocus();
    virtual int GetFocusedChildIndex() const;
    virtual int IndexOfChild(const Widget* child) const;
    virtual Widget* ChildAt(const Point& point);
    virtual bool ContainsPoint(const Point& point) const;
    // The toolkit of the tree this widget hangs in; null outside one.
    Toolkit* GetToolkit() const;
    virtual Toolkit* AsToolkit() { return nullptr; }
    // The widget at the top of the tree, this one when it has no parent.
    Widget* TopWidget() const;
    // Removes the widget from its parent and deletes it.
    virtual bool Close();
    virtual void SetAnchors(int32_t bits);
    virtual int32_t GetAnchors() const;

protected:
    // Reports a user action to the parent as (ev::Notify, code, this).
    void Notify(uint32_t code);

    TypedArray<Widget> children;
    Widget* parent = nullptr;
    bool visible = true;
    bool enabled = true;
    bool focusFlag = true;
    bool hover = false;
    bool showGuides = false;
    int32_t id = 0;
    int32_t anchors = 0;
    Point position;
    Point size;
};

// Inclusive on every edge, as hit tests of the toolkit are.
inline bool RectContains(const Rect& r, const Point& p)
{
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}
