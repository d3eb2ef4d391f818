#pragma once
#include "common/Color.h"
#include "common/Geometry.h"

class Graphics;
namespace platform {
class Window;
}

// What every control of the toolkit draws with: the palette taken from the
// active colours and the drawing helpers, and the main window that takes the
// mouse capture. The root of the widget tree provides it.
class Toolkit {
public:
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
};
