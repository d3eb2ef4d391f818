#include "menus/MenuSystem.h"

#include "app/Application.h"
#include "graphics/Graphics.h"

namespace {

float Clamp01(float v)
{
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

float SmoothStep(float t)
{
    return 3 * t * t - 2 * t * t * t;
}

// The highlight bar of an entry: text colour bar with corner brackets in the
// background colour, both drawn at the given alpha.
void DrawBar(Graphics* graphics, const Rect& bar, float alpha)
{
    const ColorPreset& colors = graphics->activeColors;
    graphics->FillRectShadowed(bar, Color(alpha, colors.text1.red, colors.text1.green, colors.text1.blue));
    graphics->DrawCornersShadowed(
        bar, 4, 1, Color(alpha, colors.background.red, colors.background.green, colors.background.blue), 15);
}

} // namespace

void Menu::Draw()
{
    Application* app = Application::Instance();
    Graphics* graphics = app->graphics;
    if (!graphics)
        return;
    double dt = app->clock - showTime;
    double ds = app->clock - selectTime;
    if (!shown && dt > 0.5)
        return;

    // Opening takes 0.125 s, closing 0.5 s.
    float a = Clamp01(float(shown ? 8 * dt : 2 * dt));
    if (!shown)
        a = 1 - a;
    float p = Clamp01(float(ds / 0.11));

    const int count = items.Count();
    const int first = selected > 25 ? int(selected) - 25 : 0;
    const int last = first + 50 < count ? first + 50 : count;
    const int n = last - first;

    const float L = float(graphics->boldFont.header.lineHeight);
    float h = L * float(n);
    if (first > 0) {
        if (previous < selected)
            h += L * p;
        else if (previous > selected)
            h += L * (1 - p);
    }
    float y = float(unsigned(graphics->Height()) / 2) - a * h / 2;
    const int right = graphics->Width() - 5;
    const ColorPreset& active = graphics->activeColors;
    WString text;
    WString shownPart;

    for (int i = first; i < last; ++i) {
        TextMenuItem* item = Item(i);
        text.Clear();
        if (item->kind == TextMenuItem::Entry || item->kind == TextMenuItem::Title) {
            const char16_t* itemText = item->GetText();
            if (itemText && itemText[0]) {
                text = u"|";
                text.Append(itemText);
                text.Append(u"|");
            }
        } else if (item->kind == TextMenuItem::Separator) {
            text = u"|";
        }
        if (text.Empty()) {
            y += L;
            continue;
        }

        const int length = text.Length();
        double typed = shown ? dt * 200 : length - dt * 200;
        int c = int(typed < 0 ? 0 : typed > length ? length : typed);
        if (c == 0)
            continue;

        const int top = int(y);
        Point full;
        graphics->MeasureText(graphics->boldFont, text.Text(), &full);
        const int bottom = top + full.y;

        Color colors[2] = {active.text1, active.text2};
        float fraction = float(c) / float(length);
        colors[0].alpha *= fraction;
        colors[1].alpha *= fraction;
        // The window is cut off here: more entries lie beyond this one.
        if ((i == first && first > 0) || (i == last - 1 && last < count)) {
            colors[0].alpha *= 0.5f;
            colors[1].alpha *= 0.5f;
        }

        shownPart.Assign(text.Text(), c);
        Point part;
        graphics->MeasureText(graphics->boldFont, shownPart.Text(), &part);
        const int left = right - part.x;
        const int half = (right - left) / 2;

        if (uint32_t(i) == selected) {
            colors[0].SmoothLerp(active.background, p);
            colors[1].SmoothLerp(active.background, p);
            int o = int(float(-half) * (1 - SmoothStep(p)));
            DrawBar(graphics, Rect(left - o, top, right + o, bottom), colors[0].alpha * p);
        } else if (uint32_t(i) == previous) {
            colors[0].SmoothLerp(active.background, 1 - p);
            colors[1].SmoothLerp(active.background, 1 - p);
            int o = int(float(-half) * SmoothStep(p));
            DrawBar(graphics, Rect(left - o, top, right + o, bottom), colors[0].alpha * (1 - p));
        }
        if (item->disabled && item->kind == TextMenuItem::Entry) {
            for (Color& k : colors) {
                k.Desaturate(0.4f);
                k.Pow(0.5f);
            }
        }
        if (item->kind == TextMenuItem::Title)
            graphics->FillRectShadowed(Rect(left + 2, bottom, right - 2, bottom + 1), colors[0]);

        graphics->DrawTextMulticolor(graphics->boldFont, Point(left, top), shownPart.Text(), colors);
        y += L * a;
    }
}

// Every menu draws, open or not: a closing one keeps fading for half a second.
void MenuSystem::Draw()
{
    for (int i = 0; i < menus.Count(); ++i)
        menus.At<Menu>(i)->Draw();
}
