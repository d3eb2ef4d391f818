#pragma once
#include "ui/Button.h"
#include "ui/WidgetEventListener.h"

// A framed window with a title bar, close and minimize buttons and an optional
// resize grip. It dispatches events to its children and hands their
// notifications to its callback or listener. The inherited text is the title,
// the inherited pressed flag makes it modal.
class Window : public Button {
public:
    // Shared by Draw and the hit tests, so the painted bar and the area that drags keep the same
    // height.
    static constexpr int32_t titleBarHeight = 18;
    static constexpr int32_t gripSize = 8;

    bool Draw() override;
    bool HandleEvent(uint32_t code, intptr_t a, intptr_t b) override;
    bool HandleMouse(uint32_t code, const Point* point, intptr_t b) override;
    bool HandleKey(uint32_t code, uint32_t key, intptr_t b) override;
    void SetSize(const Point& newSize) override;
    void RemoveChild(int index) override;

    void SetResizable(bool on) { resizable = on; }
    bool IsResizable() const { return resizable; }
    void SetMaxSize(const Point& limit) { maxSize = limit; }
    void SetMinSize(const Point& limit) { minSize = limit; }
    bool InTitleBar(const Point& point) const;
    bool InResizeGrip(const Point& point) const;
    bool InCloseButton(const Point& point) const { return RectContains(GetCloseButtonRect(), point); }
    bool InMinimizeButton(const Point& point) const { return RectContains(GetMinimizeButtonRect(), point); }
    void SetEventCallback(WidgetEventCallback callback) { eventCallback = callback; }
    void SetListener(WidgetListener* newListener) { listener = newListener; }
    Rect GetCloseButtonRect() const;
    Rect GetMinimizeButtonRect() const;
    void SetClosePressed(bool on) { closePressed = on; }
    bool IsClosePressed() const { return closePressed; }
    void SetMinimizePressed(bool on) { minimizePressed = on; }
    bool IsMinimizePressed() const { return minimizePressed; }
    bool IsCloseEnabled() const { return closeEnabled && IsEnabled(); }
    void SetMinimizeEnabled(bool on) { minimizeEnabled = on; }
    bool IsMinimizeEnabled() const { return minimizeEnabled && IsEnabled(); }
    bool IsCloseShown() const { return closeShown && IsVisible(); }
    void SetMinimizeShown(bool on) { minimizeShown = on; }
    bool IsMinimizeShown() const { return minimizeShown && IsVisible(); }
    // Parks the window at its parent's bottom-left corner, only the title showing.
    void Minimize();

protected:
    bool movable = true;
    bool resizable = false;
    bool dragging = false;
    bool resizing = false;
    bool closePressed = false;
    bool minimizePressed = false;
    bool closeShown = true;
    bool minimizeShown = true;
    bool closeEnabled = true;
    bool minimizeEnabled = true;
    Point maxSize;
    Point minSize;
    // Cursor position at the last drag step, in back-buffer pixels; meaningful only while dragging
    // is set.
    Point dragAnchor;
    Point resizeAnchor;
    // Not owned; it can be this window itself, and RemoveChild clears it when the child it points
    // to leaves.
    Widget* hoveredChild = nullptr;
    WidgetEventCallback eventCallback = nullptr;
    WidgetListener* listener = nullptr;
};
