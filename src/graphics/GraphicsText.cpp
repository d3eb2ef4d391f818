#include "common/LastError.h"
#include "common/WString.h"
#include "graphics/Graphics.h"
#include "graphics/TypedText.h"

bool Graphics::LoadFonts()
{
    struct Step {
        BitmapFont* font;
        unsigned id;
        const char16_t* failure;
    };
    const Step steps[] = {
        {&boldFont, 164, u"Failed to create bold font."},
        {&uiFont, 163, u"Failed to create ui font."},
        {&largeBoldFont, 165, u"Failed to create large bold font."},
    };
    for (const Step& step : steps) {
        if (!step.font->LoadFromResource(device, step.id, u"RT_FONT")) {
            boldFont.Unload();
            uiFont.Unload();
            largeBoldFont.Unload();
            fontsLoaded = false;
            SetLastError(step.failure);
            return false;
        }
    }
    fontsLoaded = true;
    return true;
}

void Graphics::MeasureText(const BitmapFont& font, const char16_t* text, Point* size) const
{
    font.MeasureText(text, 0, size);
}

void Graphics::DrawText(const BitmapFont& font, const Point& position, const char16_t* text, const Color& color)
{
    if (color.alpha <= 0)
        return;
    font.DrawString(*this, position, text, 0, color);
}

void Graphics::DrawTextShadowed(const BitmapFont& font, const Point& position, const char16_t* text,
                                const Color& color)
{
    if (color.alpha <= 0)
        return;
    font.DrawString(*this, Point(position.x + 1, position.y + 1), text, 0, ShadowColor(color));
    font.DrawString(*this, position, text, 0, color);
}

void Graphics::DrawTextMulticolor(const BitmapFont& font, const Point& position, const char16_t* text,
                                  const Color* colors, int colorCount)
{
    if (colors[0].alpha <= 0)
        return;
    font.DrawString(*this, Point(position.x + 1, position.y + 1), text, 0, ShadowColor(colors[0]));
    font.DrawStringMulticolor(*this, position, text, 0, colors, colorCount);
}

void Graphics::DrawTextTyped(const BitmapFont& font, const Point& position, const char16_t* text, float t,
                             const Color* colors, int colorCount)
{
    const int n = StrLen16(text);
    if (colors[0].alpha <= 0 || n == 0)
        return;
    Color cursor = colors[0];
    cursor.alpha = TypedCursorAlpha(t, n, cursor.alpha);

    WString visible;
    visible.Assign(text, TypedVisibleLength(t, n));
    Point caret, blank;
    font.MeasureCaret(visible.Text(), 0, &caret);
    font.MeasureText(u" ", 0, &blank);
    const int barWidth = int(2.0f * float(blank.x));

    DrawTextMulticolor(font, position, visible.Text(), colors, colorCount);
    const int left = position.x + caret.x + 2;
    const int bottom = position.y + caret.y + blank.y;
    FillRectShadowed(Rect(left, bottom - blank.y / 5, left + barWidth, bottom), cursor);
}
