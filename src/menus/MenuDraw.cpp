#include "menus/MenuLayout.h"
#include "menus/MenuSystem.h"

#include "graphics/Graphics.h"

void Menu::Draw(const FrameContext& context)
{
    Graphics* graphics = context.graphics;
    if (!graphics)
        return;
    MenuFrame frame;
    frame.clock = context.clock;
    frame.width = graphics->Width();
    frame.height = graphics->Height();
    frame.lineHeight = int(graphics->boldFont.header.lineHeight);
    frame.measure = [graphics](const char16_t* text) {
        Point size;
        graphics->MeasureText(graphics->boldFont, text, &size);
        return size;
    };
    frame.colors = &graphics->activeColors;

    MenuLine lines[maxMenuLines];
    int count = LayoutMenu(*this, frame, lines);
    const Color& text1 = frame.colors->text1;
    const Color& background = frame.colors->background;
    for (int i = 0; i < count; ++i) {
        const MenuLine& line = lines[i];
        // The selected entry looks inverted: a bar in the text colour with
        // corner brackets in the background colour.
        if (line.bar) {
            graphics->FillRectShadowed(line.barRect, Color(line.barAlpha, text1.red, text1.green, text1.blue));
            graphics->DrawCornersShadowed(line.barRect, 4, 1,
                                          Color(line.barAlpha, background.red, background.green, background.blue), 15);
        }
        if (line.underline)
            graphics->FillRectShadowed(line.underlineRect, line.colors[0]);
        graphics->DrawTextMulticolor(graphics->boldFont, line.position, line.text.Text(), line.colors, 2);
    }
}

// Every menu draws, open or not: a closing one keeps fading for half a second.
void MenuSystem::Draw(const FrameContext& frame)
{
    for (int i = 0; i < menus.Count(); ++i)
        menus.Get(i)->Draw(frame);
}
