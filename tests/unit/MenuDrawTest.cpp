/*
 * Draws a menu through the real graphics code into a device log and compares the recorded quads
 * with a layout computed separately. The fixture loads the fonts, builds a four-item menu, opens
 * it and moves the clock on until its animations are over. Each test then clears the log, draws
 * inside one batch and reads the log after the batch has ended. The expected rectangles come from
 * LayoutMenu, so it has to be given the same clock, window size, font and colours as the drawing.
 */
#include "graphics/Graphics.h"
#include "menus/MenuLayout.h"
#include "menus/MenuSystem.h"
#include "support/GraphicsFixture.h"

#include <gtest/gtest.h>

namespace {

// Edges in whole pixels, stored as floats, with right and bottom just past the last pixel covered.
struct Box {
    float left, top, right, bottom;
    uint32_t color;
};

// Untextured quads, as boxes in pixel coordinates.
std::vector<Box> PlainQuads(const DeviceLog& log)
{
    std::vector<Box> boxes;
    for (const RecordedDraw& d : log.draws) {
        if (d.texture)
            continue;
        // Six vertices, two triangles, make one quad. The bound v + 6 leaves out an incomplete
        // group at the end.
        for (size_t v = 0; v + 6 <= d.vertices.size(); v += 6) {
            // The edges start inside out so that the first vertex replaces all four. The colour is
            // taken from the first vertex alone.
            Box b{1e9f, 1e9f, -1e9f, -1e9f, d.vertices[v].diffuse};
            for (size_t k = v; k < v + 6; ++k) {
                // The vertices lie half a pixel up and left of the pixel edges; adding 0.5 turns
                // 9.5 into 10, which HasBox can compare exactly.
                b.left = std::min(b.left, d.vertices[k].x + 0.5f);
                b.top = std::min(b.top, d.vertices[k].y + 0.5f);
                b.right = std::max(b.right, d.vertices[k].x + 0.5f);
                b.bottom = std::max(b.bottom, d.vertices[k].y + 0.5f);
            }
            boxes.push_back(b);
        }
    }
    return boxes;
}

class MenuDrawTest : public GraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        time->clock = 4000.0;
        Attach();
        // If this fails, SetUp returns before the menu is made. TearDown still runs, and deleting
        // the null pointer does nothing.
        ASSERT_TRUE(graphics->LoadFonts());
        menu = new Menu();
        menu->AddItem(new TextMenuItem(TextMenuItem::Title, u"main menu", 0, true, nullptr));
        menu->AddItem(new TextMenuItem(TextMenuItem::Gap, nullptr, 0, true, nullptr));
        menu->AddItem(new TextMenuItem(TextMenuItem::Entry, u"visualizations", 1, false, nullptr));
        menu->AddItem(new TextMenuItem(TextMenuItem::Entry, u"options", 2, false, nullptr));
        // Index 2 is "visualizations", since the title and the gap count as items 0 and 1.
        menu->SelectItem(2);
        menu->Show(true);
        time->clock += 10; // open and settled
    }
    void TearDown() override
    {
        // The menu goes first, while what the base fixture set up still exists.
        delete menu;
        GraphicsFixture::TearDown();
    }

    // Looks only for one exact match in edges and packed colour; other boxes in the list do not
    // matter.
    bool HasBox(const std::vector<Box>& boxes, const Rect& r, const Color& c)
    {
        uint32_t color = Graphics::ColorToD3D(c);
        for (const Box& b : boxes) {
            if (b.left == float(r.left) && b.top == float(r.top) && b.right == float(r.right) &&
                b.bottom == float(r.bottom) && b.color == color)
                return true;
        }
        return false;
    }

    Menu* menu = nullptr;
};

TEST_F(MenuDrawTest, DrawsTheSelectedEntryInvertedAndTheTitleUnderlined)
{
    log.Forget();
    graphics->BeginBatch();
    menu->Draw(Frame());
    graphics->EndBatch();

    // Where the layout puts things, measured with the real bold font.
    MenuFrame frame;
    // The clock has not moved since the drawing, so the layout yields the same positions and
    // alphas.
    frame.clock = time->clock;
    frame.width = 800;
    frame.height = 500;
    frame.lineHeight = int(graphics->boldFont.header.lineHeight);
    frame.measure = [this](const char16_t* text) {
        Point size;
        graphics->MeasureText(graphics->boldFont, text, &size);
        return size;
    };
    frame.colors = &graphics->activeColors;
    MenuLine lines[maxMenuLines];
    // The gap takes up room but yields no line, so four items give three lines: lines[0] is the
    // title and lines[1] the selected entry.
    ASSERT_EQ(LayoutMenu(*menu, frame, lines), 3);

    std::vector<Box> boxes = PlainQuads(log);
    const Color& text1 = graphics->activeColors.text1;
    const Color& background = graphics->activeColors.background;
    // The highlight bar in the first text colour, its shadow one pixel down and right.
    EXPECT_TRUE(HasBox(boxes, lines[1].barRect, Color(lines[1].barAlpha, text1.red, text1.green, text1.blue)));
    const Rect& bar = lines[1].barRect;
    EXPECT_TRUE(HasBox(boxes, Rect(bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1),
                       graphics->ShadowColor(Color(lines[1].barAlpha, text1.red, text1.green, text1.blue))));
    // A corner bracket in the background colour, outside the bar: along the top from the left corner.
    EXPECT_TRUE(HasBox(boxes, Rect(bar.left - 1, bar.top - 1, bar.left + 4 + 1, bar.top),
                       Color(lines[1].barAlpha, background.red, background.green, background.blue)));
    // The title's underline, inset by two pixels, one pixel below the text.
    EXPECT_TRUE(HasBox(boxes, lines[0].underlineRect, lines[0].colors[0]));
    EXPECT_EQ(lines[0].underlineRect.bottom - lines[0].underlineRect.top, 1);

    // Every shown character is a glyph quad, twice with its shadow.
    int glyphs = 0;
    for (const RecordedDraw& d : log.draws)
        if (d.texture == graphics->boldFont.atlas.texture)
            glyphs += int(d.vertices.size() / 6);
    // The bars around each text count too: 11 + 16 + 9 = 36 characters, so 72 quads.
    EXPECT_EQ(glyphs, 2 * int(StrLen16(u"|main menu|") + StrLen16(u"|visualizations|") + StrLen16(u"|options|")));
}

TEST_F(MenuDrawTest, AClosedMenuDrawsNothingAfterHalfASecond)
{
    menu->Show(false);
    time->clock += 0.51;
    // Clearing the log after closing leaves only what the next batch records, which must be
    // nothing at all.
    log.Forget();
    graphics->BeginBatch();
    menu->Draw(Frame());
    graphics->EndBatch();
    EXPECT_TRUE(log.draws.empty());
}

} // namespace
