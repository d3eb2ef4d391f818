#include "support/RecordingDevice.h"
#include "support/ToolkitFixture.h"
#include "ui/ComboBox.h"
#include "ui/Slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// One untextured quad as drawn: its rectangle and packed colour.
struct Quad {
    Rect rect;
    uint32_t color;
    bool operator==(const Quad& o) const { return rect == o.rect && color == o.color; }
};

// Prints the colour in hex so its channels can be read. std::hex stays set on a stream, so
// std::dec restores it for the numbers that follow.
void PrintTo(const Quad& q, std::ostream* os)
{
    *os << "(" << q.rect.left << "," << q.rect.top << "," << q.rect.right << "," << q.rect.bottom << " #" << std::hex
        << q.color << std::dec << ")";
}

// Draws through a recording device and reads the solid quads back.
class WidgetDraw : public ToolkitFixture {
protected:
    // The recorder has to be attached before the batch is opened, and the base SetUp has to come
    // before both because it provides `graphics`.
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        AttachRecordingDevice(graphics, &log);
        graphics->BeginBatch();
    }

    // Returns the solid quads drawn since the previous call, in drawing order. Since it ends one
    // batch and begins another, a test can draw, read, and draw again.
    std::vector<Quad> Drawn()
    {
        graphics->EndBatch();
        std::vector<Quad> quads;
        for (const RecordedDraw& draw : log.draws) {
            if (draw.texture)
                continue; // glyphs
            // Six vertices, two triangles, make one quad. Writing the test as i + 6 <= size keeps
            // it right for an empty list, where size - 6 would wrap round to a huge unsigned
            // number.
            for (size_t i = 0; i + 6 <= draw.vertices.size(); i += 6) {
                // The bounds start inside out, so the first vertex replaces all four, and the
                // result does not depend on the order of the corners.
                float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
                for (size_t k = i; k < i + 6; ++k) {
                    l = std::min(l, draw.vertices[k].x), r = std::max(r, draw.vertices[k].x);
                    t = std::min(t, draw.vertices[k].y), b = std::max(b, draw.vertices[k].y);
                }
                // Adding 0.5 before the cast rounds to the nearest pixel, so 39.5 becomes 40; this
                // holds for coordinates from zero up. The colour is taken from the first vertex,
                // which assumes a quad of one colour.
                quads.push_back({Rect(int32_t(l + 0.5f), int32_t(t + 0.5f), int32_t(r + 0.5f), int32_t(b + 0.5f)),
                                 draw.vertices[i].diffuse});
            }
        }
        // Without this the next call would return these quads again.
        log.Forget();
        graphics->BeginBatch();
        return quads;
    }

    static uint32_t Packed(const Color& c) { return Graphics::ColorToD3D(c); }
    // The four bars DrawFrame puts around r with width 1.
    static std::vector<Quad> Frame(const Rect& r, const Color& c)
    {
        uint32_t p = Packed(c);
        // The order is top, bottom, left, right. The top and bottom bars include the corners and
        // the side bars fit between them, so nothing overlaps. For (40, 80, 340, 360) the top bar
        // is (39, 79, 341, 80).
        return {{Rect(r.left - 1, r.top - 1, r.right + 1, r.top), p},
                {Rect(r.left - 1, r.bottom, r.right + 1, r.bottom + 1), p},
                {Rect(r.left - 1, r.top, r.left, r.bottom), p},
                {Rect(r.right, r.top, r.right + 1, r.bottom), p}};
    }
    static void Append(std::vector<Quad>* to, const std::vector<Quad>& more)
    {
        to->insert(to->end(), more.begin(), more.end());
    }

    // The recorder writes here through the pointer passed in SetUp.
    DeviceLog log;
};

TEST_F(WidgetDraw, ThePaletteFollowsTheActiveColours)
{
    // Color takes alpha first, then red, green and blue. The channels differ so that a mix-up
    // would show.
    graphics->activeColors.foreground = Color(0.8f, 0.5f, 0.25f, 1.0f);
    graphics->activeColors.text1 = Color(1.0f, 0.5f, 1.0f, 0.0f);
    // The title colours scale red, green and blue by 0.8 or 0.4 and keep the alpha of 0.8; the
    // disabled text does the same with 0.5.
    EXPECT_EQ(root->ActiveTitleColor(), Color(0.8f, 0.5f * 0.8f, 0.25f * 0.8f, 0.8f));
    EXPECT_EQ(root->InactiveTitleColor(), Color(0.8f, 0.5f * 0.4f, 0.25f * 0.4f, 0.4f));
    EXPECT_EQ(root->DisabledTextColor(), Color(1.0f, 0.25f, 0.5f, 0.0f));
    // The fill lies halfway between the foreground and white: 0.5 becomes 0.75 and 0.25 becomes
    // 0.625. The highlight goes 70 percent of the way, giving 0.85 and 0.775.
    EXPECT_EQ(root->FillColor(), Color(0.2f, 0.75f, 0.625f, 1.0f));
    EXPECT_EQ(root->HighlightColor(), Color(0.2f, 0.5f + 0.5f * 0.7f, 0.25f + 0.75f * 0.7f, 1.0f));
    EXPECT_EQ(root->BorderColor(), graphics->activeColors.foreground);
    EXPECT_EQ(root->CursorColor(), graphics->activeColors.peak);
}

struct BoxCase {
    bool pressed, highlighted;
    int frameInset; // how far the frame lies inside the given rect
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << (c.pressed ? "pressed" : "raised") << (c.highlighted ? ", highlighted" : "");
}

class WidgetDrawBox : public WidgetDraw, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(WidgetDrawBox, FramesAndFillsInsideTheRect)
{
    Rect r(100, 50, 175, 73);
    root->DrawBox(r, GetParam().pressed, GetParam().highlighted);
    std::vector<Quad> expected;
    // The highlight fills the whole rectangle and comes first, so the frame and fill are painted
    // over it.
    if (GetParam().highlighted)
        expected.push_back({r, Packed(root->HighlightColor())});
    Rect frame = Shrink(r, GetParam().frameInset);
    Append(&expected, Frame(frame, root->BorderColor()));
    // The bars lie just outside `frame` and the fill starts 1 inside it, which leaves a ring of
    // one pixel. With an inset of 1 the left bar is at x 100 and the fill starts at 102, so the
    // highlight shows through at 101.
    expected.push_back({Shrink(frame, 1), Packed(root->FillColor())});
    EXPECT_EQ(Drawn(), expected);
}

INSTANTIATE_TEST_SUITE_P(Looks, WidgetDrawBox,
                         ::testing::Values(BoxCase{false, false, 0}, BoxCase{true, false, 1}, BoxCase{false, true, 1},
                                           BoxCase{true, true, 2}));

// Which glyph to draw and the state of its button. The number also picks the entry in the tables
// of names and rows, so their order must match.
struct GlyphCase {
    int glyph; // 0 arrow, 1 minimize, 2 close
    bool pressed, enabled;
};

void PrintTo(const GlyphCase& c, std::ostream* os)
{
    static const char* const names[] = {"arrow", "minimize", "close"};
    *os << names[c.glyph] << (c.pressed ? ", pressed" : "") << (c.enabled ? "" : ", disabled");
}

class WidgetDrawGlyph : public WidgetDraw, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(WidgetDrawGlyph, UsesItsExactRows)
{
    const Rect button(200, 60, 216, 74);
    const GlyphCase& c = GetParam();
    // Rows as (row, from, to) relative to the corner.
    static const std::vector<std::array<int, 3>> rows[] = {{{6, 4, 11}, {7, 5, 10}, {8, 6, 9}, {9, 7, 8}},
                                                           {{9, 4, 10}, {10, 4, 10}},
                                                           {{3, 4, 6},
                                                            {3, 10, 12},
                                                            {4, 5, 7},
                                                            {4, 9, 11},
                                                            {5, 6, 10},
                                                            {6, 7, 9},
                                                            {7, 6, 10},
                                                            {8, 5, 7},
                                                            {8, 9, 11},
                                                            {9, 4, 6},
                                                            {9, 10, 12}}};
    if (c.glyph == 0)
        root->DrawArrowGlyph(button, c.pressed, c.enabled);
    else if (c.glyph == 1)
        root->DrawMinimizeGlyph(button, c.pressed, c.enabled);
    else
        root->DrawCloseGlyph(button, c.pressed, c.enabled);

    int o = c.pressed ? 1 : 0;
    uint32_t color = Packed(c.enabled ? root->TextColor() : root->DisabledTextColor());
    std::vector<Quad> expected;
    if (c.glyph == 1) {
        expected.push_back({Rect(200 + o + 4, 60 + o + 9, 200 + o + 10, 60 + o + 11), color});
    } else {
        for (const auto& row : rows[c.glyph])
            expected.push_back({Rect(200 + o + row[1], 60 + o + row[0], 200 + o + row[2], 60 + o + row[0] + 1), color});
    }
    EXPECT_EQ(Drawn(), expected);
}

INSTANTIATE_TEST_SUITE_P(Glyphs, WidgetDrawGlyph,
                         ::testing::Values(GlyphCase{0, false, true}, GlyphCase{0, true, false},
                                           GlyphCase{1, false, true}, GlyphCase{1, true, true},
                                           GlyphCase{2, false, true}, GlyphCase{2, true, false}));

TEST_F(WidgetDraw, TheGuideLinesCrossTheScreenAndMarkTheCorners)
{
    Rect r(40, 80, 340, 360);
    root->DrawGuideLines(r);
    uint32_t green = Packed(Color(1, 0, 1, 0)), grey = Packed(Color(1, 0.5f, 0.5f, 0.5f));
    // The lines run across the full 800 x 500 screen and lie one pixel outside the rectangle: its
    // top edge at 80 has its line from 79 to 80.
    std::vector<Quad> expected{{Rect(0, 79, 800, 80), green},
                               {Rect(0, 360, 800, 361), green},
                               {Rect(39, 0, 40, 500), green},
                               {Rect(340, 0, 341, 500), green}};
    const Point corners[] = {{40, 80}, {340, 80}, {340, 360}, {40, 360}};
    for (const Point& c : corners)
        expected.push_back({Rect(c.x - 2, c.y - 2, c.x + 2, c.y + 2), grey});
    // A separate loop, because all four grey squares are drawn before the first black frame.
    for (const Point& c : corners)
        Append(&expected, Frame(Rect(c.x - 2, c.y - 2, c.x + 2, c.y + 2), Color(1, 0, 0, 0)));
    EXPECT_EQ(Drawn(), expected);
}

TEST_F(WidgetDraw, ASliderDrawsItsTrackAndThumb)
{
    Window* window = root->CreateWindow(Point(0, 0), Point(400, 300), Point(), Point(), u"");
    Slider* slider = root->CreateSlider(30, Point(10, 75), Point(280, 18), 255, 255);
    window->AddChild(slider);
    // Draws the slider alone, so nothing of the window is recorded.
    slider->Draw();
    // The track starts at 75 + 18 / 2 = 84 and is 2 pixels high. The thumb comes later and covers
    // its end.
    std::vector<Quad> expected{{Rect(10, 84, 290, 86), Packed(root->TextColor())}};
    Rect thumb(286, 77, 294, 95);
    Append(&expected, Frame(thumb, root->BorderColor()));
    expected.push_back({Shrink(thumb, 1), Packed(root->FillColor())});
    EXPECT_EQ(Drawn(), expected);
}

TEST_F(WidgetDraw, AWindowDrawsItsPanelTitleBarButtonsAndThenItsChildren)
{
    Window* window = root->CreateWindow(Point(40, 80), Point(300, 280), Point(), Point(), u"");
    // Leaves the close button as the one button in the title bar, which keeps the expected list
    // short.
    window->SetMinimizeShown(false);
    Slider* slider = root->CreateSlider(30, Point(10, 75), Point(280, 18), 255, 0);
    window->AddChild(slider);
    root->Draw();
    std::vector<Quad> drawn = Drawn();

    std::vector<Quad> expected = Frame(Rect(40, 80, 340, 360), root->BorderColor());
    expected.push_back({Rect(41, 81, 339, 359), Packed(root->FillColor())});
    Append(&expected, Frame(Rect(43, 83, 337, 101), root->InactiveTitleColor())); // not focused
    // The button is 16 x 14 and sits 2 pixels in from the title bar's top, right and bottom edges.
    Rect close(319, 85, 335, 99);
    Append(&expected, Frame(close, root->BorderColor()));
    expected.push_back({Shrink(close, 1), Packed(root->FillColor())});
    // The close glyph has 11 rows and the slider's track is one more quad. The track's position
    // adds the window's: 40 + 10 = 50 across and 80 + 75 + 9 = 164 down.
    ASSERT_GE(drawn.size(), expected.size() + 11 + 1);
    EXPECT_EQ(std::vector<Quad>(drawn.begin(), drawn.begin() + long(expected.size())), expected);
    // The close glyph follows, then the slider's track.
    EXPECT_EQ(drawn[expected.size() + 11].rect, Rect(50, 164, 330, 166));
}

TEST_F(WidgetDraw, TheFocusedChildIsDrawnLastAndAHiddenTreeNotAtAll)
{
    Window* first = root->CreateWindow(Point(10, 10), Point(100, 100), Point(), Point(), u"");
    root->CreateWindow(Point(200, 10), Point(100, 100), Point(), Point(), u"");
    // Finds a window in the drawing order by the top bar of its frame, which differs between the
    // two windows.
    auto topBarIndex = [](const std::vector<Quad>& quads, const Rect& bar) {
        for (size_t i = 0; i < quads.size(); ++i)
            if (quads[i].rect == bar)
                return long(i);
        return -1L;
    };
    const Rect firstBar(9, 9, 111, 10), secondBar(199, 9, 301, 10);
    root->Draw();
    std::vector<Quad> drawn = Drawn();
    EXPECT_LT(topBarIndex(drawn, firstBar), topBarIndex(drawn, secondBar)); // list order
    // Focusing the first window moves it behind the second in drawing order, so it ends up on top.
    first->SetFocus();
    root->Draw();
    drawn = Drawn();
    EXPECT_GT(topBarIndex(drawn, firstBar), topBarIndex(drawn, secondBar));

    root->SetVisible(false);
    root->Draw();
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(WidgetDraw, AnOpenComboBoxListMarksTheHighlightedEntry)
{
    graphics->uiFont.header.lineHeight = 13;
    Window* window = root->CreateWindow(Point(0, 0), Point(400, 300), Point(), Point(), u"");
    ComboBox* combo = root->CreateComboBox(20, Point(10, 30), Point(280, 19));
    window->AddChild(combo);
    for (const char16_t* item : {u"a", u"b", u"c"})
        combo->AddItem(item);
    combo->SetOpen(true);
    combo->SetHighlight(2);
    combo->Draw();
    std::vector<Quad> drawn = Drawn();
    std::vector<Quad> list = Frame(Rect(10, 49, 290, 90), root->BorderColor());
    list.push_back({Rect(11, 50, 289, 89), Packed(root->FillColor())});
    // Rows start at 50, below the border. Entry 2 begins two rows of 13 further down, at 76, and
    // ends at 89, where the fill ends too.
    list.push_back({Rect(11, 50 + 26, 289, 50 + 39), Packed(root->BorderColor())});
    ASSERT_GE(drawn.size(), list.size());
    // Compares just the tail: the list must be painted after the combo box itself, whose own quads
    // are not checked here. The size check above keeps the iterator from running off the front.
    EXPECT_EQ(std::vector<Quad>(drawn.end() - long(list.size()), drawn.end()), list);
}

} // namespace
