#pragma once
#include "common/Color.h"
#include "ui/Window.h"

class Graphics;
namespace platform {
class Window;
}
class ComboBox;
class Label;
class Slider;

// The root of the widget tree: a frameless window over the whole back buffer
// holding the top-level windows. It also carries the toolkit's look: the
// palette taken from the active colours and the drawing helpers every control
// uses.
class UserInterface : public Window {
public:
    UserInterface();

    bool Draw() override;
    bool Update() override;
    UserInterface* AsRoot() override { return this; }
    // A shown, enabled window of the tree lies under point: a press there is
    // the toolkit's.
    bool HasWindowAt(const Point& point);

    // What the toolkit draws with and captures the mouse on; set by the program.
    Graphics* graphics = nullptr;
    platform::Window* mainWindow = nullptr;

    // Palette, read from the active colours at every call.
    Color ActiveTitleColor() const;
    Color InactiveTitleColor() const;
    Color TextColor() const;
    Color DisabledTextColor() const;
    Color FillColor() const;
    Color BorderColor() const;
    Color HighlightColor() const;
    Color CursorColor() const;

    // Drawing helpers. A pressed look moves text and glyphs one pixel down and
    // right; a disabled one dims them.
    void DrawPanel(const Rect& rect);
    void DrawBox(const Rect& rect, bool pressed, bool highlighted);
    void DrawCenteredText(const Rect& rect, const char16_t* text, bool pressed, bool enabled);
    void DrawTextLeft(const Rect& rect, const char16_t* text, bool pressed, bool enabled);
    void DrawTextTopLeft(const Rect& rect, const char16_t* text, bool pressed, bool enabled);
    void DrawArrowGlyph(const Rect& rect, bool pressed, bool enabled);
    void DrawMinimizeGlyph(const Rect& rect, bool pressed, bool enabled);
    void DrawCloseGlyph(const Rect& rect, bool pressed, bool enabled);
    void DrawSliderTrack(const Rect& slider, const Rect& thumb, bool enabled, bool highlighted);
    void DrawGuideLines(const Rect& rect);

    // Factories; the caller owns the result until it adds it somewhere. The
    // window is added to this root at once.
    Window* CreateWindow(const Point& position, const Point& size, const Point& minimum, const Point& maximum,
                         const char16_t* title);
    Button* CreateButton(int32_t id, const Point& position, const Point& size, const char16_t* text);
    ComboBox* CreateComboBox(int32_t id, const Point& position, const Point& size);
    Label* CreateLabel(const Point& position, const Point& size, const char16_t* text);
    Slider* CreateSlider(int32_t id, const Point& position, const Point& size, uint32_t maximum, uint32_t value);
};
