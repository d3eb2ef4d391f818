/*
 * Derives each line's text, place and colours from the time since the menu was shown or hidden and
 * since the selection moved, keeping nothing between frames. FramedText gives an entry's full
 * text; LayoutMenu picks the window of entries, cuts each text to its typed part and aligns it to
 * the right edge. The caller must set frame.measure and frame.colors, which are used unchecked.
 */
#include "menus/MenuLayout.h"

#include "menus/Menu.h"

namespace {

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Flat at both ends for t from 0 to 1: 0.25 gives about 0.16, 0.5 gives 0.5.
float SmoothStep(float t) { return 3 * t * t - 2 * t * t * t; }

// Titles and entries are framed by bars, a separator is a bar alone, gaps
// have no text.
void FramedText(TextMenuItem* item, WString* text)
{
    // The caller reuses one string for all entries, so a gap must not keep the previous text.
    text->Clear();
    if (item->kind == TextMenuItem::Entry || item->kind == TextMenuItem::Title) {
        const char16_t* itemText = item->GetText();
        if (itemText && itemText[0]) {
            *text = u"|";
            text->Append(itemText);
            text->Append(u"|");
        }
    } else if (item->kind == TextMenuItem::Separator) {
        *text = u"|";
    }
}

} // namespace

int LayoutMenu(Menu& menu, const MenuFrame& frame, MenuLine* lines)
{
    const double dt = frame.clock - menu.showTime;
    const double ds = frame.clock - menu.selectTime;
    if (!menu.shown && dt > 0.5)
        return 0;

    // Opening takes 0.125 s, closing 0.5 s.
    float a = Clamp01(float(menu.shown ? 8 * dt : 2 * dt));
    // Closing runs backwards: 0.25 s after hiding, a is 1 - 0.5 = 0.5.
    if (!menu.shown)
        a = 1 - a;
    const float p = Clamp01(float(ds / 0.11));
    const float s = SmoothStep(p);

    const int count = menu.ItemCount();
    // With entry 30 selected the window starts at 5; up to entry 25 it starts at 0.
    const int first = menu.selected > 25 ? int(menu.selected) - 25 : 0;
    const int last = first + maxMenuLines < count ? first + maxMenuLines : count;
    const float L = float(frame.lineHeight);
    float h = L * float(last - first);
    if (first > 0) {
        if (menu.previous < menu.selected)
            h += L * p;
        else if (menu.previous > menu.selected)
            h += L * (1 - p);
    }
    // The column unfolds from the middle: 10 lines of 20 pixels in a height of 600 start at 300
    // when a is 0 and at 200 when a is 1.
    float y = float(unsigned(frame.height) / 2) - a * h / 2;
    const int right = frame.width - 5;
    const ColorPreset& active = *frame.colors;

    int n = 0;
    WString text;
    for (int i = first; i < last; ++i) {
        TextMenuItem* item = menu.Item(i);
        FramedText(item, &text);
        if (text.Empty()) {
            y += L; // a gap keeps its full line while the column folds
            continue;
        }
        const int length = text.Length();
        // At 200 characters a second, 20 characters take 0.1 s to appear or vanish.
        const double typed = menu.shown ? dt * 200 : length - dt * 200;
        const int c = int(typed < 0 ? 0 : typed > length ? length : typed);
        // y stays put, so lines below close up over a vanished one.
        if (c == 0)
            continue;

        MenuLine& line = lines[n++];
        line = MenuLine();
        line.item = i;
        const int top = int(y);
        const int bottom = top + frame.measure(text.Text()).y;

        line.colors[0] = active.text1;
        line.colors[1] = active.text2;
        const float fraction = float(c) / float(length);
        line.colors[0].alpha *= fraction;
        line.colors[1].alpha *= fraction;
        // More entries lie beyond a cut-off end of the window.
        if ((i == first && first > 0) || (i == last - 1 && last < count)) {
            line.colors[0].alpha *= 0.5f;
            line.colors[1].alpha *= 0.5f;
        }

        line.text.Assign(text.Text(), c);
        // Measures the typed part only, so the text grows leftwards from a fixed right edge.
        const int left = right - frame.measure(line.text.Text()).x;
        const int half = (right - left) / 2;
        line.position = Point(left, top);

        // The new selection's bar grows from the centre of its text, the old one shrinks back.
        const bool isSelected = uint32_t(i) == menu.selected;
        if (isSelected || uint32_t(i) == menu.previous) {
            const float t = isSelected ? p : 1 - p;
            line.colors[0].SmoothLerp(active.background, t);
            line.colors[1].SmoothLerp(active.background, t);
            // With left 100, right 200 and s at 0.5, o is -25 and the bar spans 125 to 175.
            const int o = int(float(-half) * (isSelected ? 1 - s : s));
            line.bar = true;
            line.barRect = Rect(left - o, top, right + o, bottom);
            line.barAlpha = line.colors[0].alpha * t;
        }
        // Titles and separators are disabled too, but must keep their colours.
        if (item->disabled && item->kind == TextMenuItem::Entry) {
            for (Color& k : line.colors) {
                k.Desaturate(0.4f);
                k.Pow(0.5f);
            }
        }
        if (item->kind == TextMenuItem::Title) {
            line.underline = true;
            line.underlineRect = Rect(left + 2, bottom, right - 2, bottom + 1);
        }
        y += L * a;
    }
    return n;
}
