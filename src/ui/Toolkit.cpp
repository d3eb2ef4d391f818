#include "ui/Toolkit.h"

#include "graphics/Graphics.h"

static Color Scaled(const Color& c, float factor)
{
    return Color(c.alpha, c.red * factor, c.green * factor, c.blue * factor);
}

// Each channel moved the given share of the way towards 1.
static Color Lightened(const Color& c, float alpha, float share)
{
    // A share of 0.5 turns a channel of 0.4 into 0.7; 1 stays 1.
    return Color(alpha, c.red + (1 - c.red) * share, c.green + (1 - c.green) * share, c.blue + (1 - c.blue) * share);
}

Color Toolkit::ActiveTitleColor() const { return Scaled(graphics->activeColors.foreground, 0.8f); }
Color Toolkit::InactiveTitleColor() const { return Scaled(graphics->activeColors.foreground, 0.4f); }
Color Toolkit::TextColor() const { return graphics->activeColors.text1; }
Color Toolkit::DisabledTextColor() const { return Scaled(graphics->activeColors.text1, 0.5f); }
// The low alpha lets what lies behind a control show through its fill.
Color Toolkit::FillColor() const { return Lightened(graphics->activeColors.foreground, 0.2f, 0.5f); }
Color Toolkit::BorderColor() const { return graphics->activeColors.foreground; }
Color Toolkit::HighlightColor() const { return Lightened(graphics->activeColors.foreground, 0.2f, 0.7f); }
Color Toolkit::CursorColor() const { return graphics->activeColors.peak; }

void Toolkit::DrawPanel(const Rect& rect)
{
    graphics->DrawFrame(rect, 1, BorderColor(), 15);
    // The fill starts inside the frame, so the translucent colour does not blend over the border
    // line.
    graphics->FillRect(Shrink(rect, 1), FillColor());
}

void Toolkit::DrawBox(const Rect& rect, bool pressed, bool highlighted)
{
    Rect r = rect;
    if (highlighted) {
        graphics->FillRect(r, HighlightColor());
        // The highlight remains visible as a rim around the frame drawn next. A press shrinks the
        // frame once more, so both effects can show together.
        r = Shrink(r, 1);
    }
    if (pressed)
        r = Shrink(r, 1);
    graphics->DrawFrame(r, 1, BorderColor(), 15);
    graphics->FillRect(Shrink(r, 1), FillColor());
}

void Toolkit::DrawCenteredText(const Rect& rect, const char16_t* text, bool pressed, bool enabled)
{
    Graphics* g = graphics;
    Point m;
    g->MeasureText(g->uiFont, text, &m);
    int32_t o = pressed ? 1 : 0;
    Point at(rect.left + (rect.right - rect.left) / 2 + o - m.x / 2,
             rect.top + (rect.bottom - rect.top) / 2 + o - m.y / 2);
    g->DrawText(g->uiFont, at, text, enabled ? TextColor() : DisabledTextColor());
}

void Toolkit::DrawTextLeft(const Rect& rect, const char16_t* text, bool pressed, bool enabled)
{
    Graphics* g = graphics;
    Point m;
    g->MeasureText(g->uiFont, text, &m);
    int32_t o = pressed ? 1 : 0;
    // Centred in height only; the measured width is not needed.
    Point at(rect.left + o, rect.top + o + (rect.bottom - rect.top) / 2 - m.y / 2);
    g->DrawText(g->uiFont, at, text, enabled ? TextColor() : DisabledTextColor());
}

void Toolkit::DrawTextTopLeft(const Rect& rect, const char16_t* text, bool pressed, bool enabled)
{
    Graphics* g = graphics;
    int32_t o = pressed ? 1 : 0;
    g->DrawText(g->uiFont, Point(rect.left + o, rect.top + o), text, enabled ? TextColor() : DisabledTextColor());
}

// Glyphs are rows of [from, to) columns relative to the pressed-shifted corner.
struct GlyphRow {
    int32_t row, from, to;
};

static void DrawGlyphRows(Graphics* graphics, const Rect& rect, bool pressed, const Color& color, const GlyphRow* rows,
                          int count)
{
    int32_t o = pressed ? 1 : 0;
    int32_t x0 = rect.left + o, y0 = rect.top + o;
    for (int i = 0; i < count; ++i)
        graphics->FillRect(Rect(x0 + rows[i].from, y0 + rows[i].row, x0 + rows[i].to, y0 + rows[i].row + 1), color);
}

void Toolkit::DrawArrowGlyph(const Rect& rect, bool pressed, bool enabled)
{
    // The strips are 7, 5, 3 and 1 pixels wide around column 7, a triangle pointing down.
    static const GlyphRow rows[] = {{6, 4, 11}, {7, 5, 10}, {8, 6, 9}, {9, 7, 8}};
    DrawGlyphRows(graphics, rect, pressed, enabled ? TextColor() : DisabledTextColor(), rows, 4);
}

void Toolkit::DrawMinimizeGlyph(const Rect& rect, bool pressed, bool enabled)
{
    int32_t o = pressed ? 1 : 0;
    int32_t x0 = rect.left + o, y0 = rect.top + o;
    // A bar 6 pixels wide and 2 high, near the bottom of the title button.
    graphics->FillRect(Rect(x0 + 4, y0 + 9, x0 + 10, y0 + 11), enabled ? TextColor() : DisabledTextColor());
}

void Toolkit::DrawCloseGlyph(const Rect& rect, bool pressed, bool enabled)
{
    static const GlyphRow rows[] = {{3, 4, 6},  {3, 10, 12}, {4, 5, 7},  {4, 9, 11}, {5, 6, 10}, {6, 7, 9},
                                    {7, 6, 10}, {8, 5, 7},   {8, 9, 11}, {9, 4, 6},  {9, 10, 12}};
    DrawGlyphRows(graphics, rect, pressed, enabled ? TextColor() : DisabledTextColor(), rows, 11);
}

void Toolkit::DrawSliderTrack(const Rect& slider, const Rect& thumb, bool, bool highlighted)
{
    // The track is 2 pixels high from the middle down: a slider 18 high has it at rows 9 and 10.
    int32_t mid = slider.top + (slider.bottom - slider.top) / 2;
    graphics->FillRect(Rect(slider.left, mid, slider.right, mid + 2), TextColor());
    // The thumb comes after the track so that it lies on top.
    DrawBox(thumb, false, highlighted);
}

void Toolkit::DrawGuideLines(const Rect& r)
{
    Graphics* g = graphics;
    int32_t w = g->Width(), h = g->Height();
    const Color green(1, 0, 1, 0), grey(1, 0.5f, 0.5f, 0.5f), black(1, 0, 0, 0);
    // The lines run across the whole drawing area just outside r, leaving the pixels of r itself
    // uncovered by them.
    g->FillRect(Rect(0, r.top - 1, w, r.top), green);
    g->FillRect(Rect(0, r.bottom, w, r.bottom + 1), green);
    g->FillRect(Rect(r.left - 1, 0, r.left, h), green);
    g->FillRect(Rect(r.right, 0, r.right + 1, h), green);
    const Point corners[] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    for (const Point& c : corners)
        g->FillRect(Rect(c.x - 2, c.y - 2, c.x + 2, c.y + 2), grey);
    // A second pass, so that on a very small rectangle the grey square of one corner cannot cover
    // the frame of another.
    for (const Point& c : corners)
        g->DrawFrame(Rect(c.x - 2, c.y - 2, c.x + 2, c.y + 2), 1, black, 15);
}
