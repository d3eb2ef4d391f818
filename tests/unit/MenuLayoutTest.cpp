#include "menus/Menu.h"
#include "menus/MenuLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace {

// A font of 7-pixel glyphs and 13-pixel lines; colour codes take no room.
Point Measure(const char16_t* text)
{
    int width = 0;
    for (const char16_t* c = text; *c; ++c)
        if (*c >= 32)
            width += 7;
    return Point(width, 13);
}

const double clockNow = 9000.0;

class MenuLayoutTest : public ::testing::Test {
protected:
    MenuLayoutTest()
    {
        colors.text1 = Color(1, 1, 1, 1);
        colors.text2 = Color(1, 1, 0.5f, 0);
        colors.background = Color(1, 0, 0, 0.25f);
        frame.clock = clockNow;
        frame.width = 800;
        frame.height = 500;
        frame.lineHeight = 13;
        frame.measure = Measure;
        frame.colors = &colors;
    }

    // 'T' title, 'g' gap, 's' separator, 'e' entry, 'd' disabled entry; entry
    // texts are "entry" followed by the index.
    void Build(const std::string& layout)
    {
        for (char c : layout) {
            int32_t kind = c == 'T'   ? TextMenuItem::Title
                           : c == 'g' ? TextMenuItem::Gap
                           : c == 's' ? TextMenuItem::Separator
                                      : TextMenuItem::Entry;
            std::u16string text = c == 'T' ? u"title"
                                           : u"entry" + std::u16string(1, char16_t(u'0' + menu.ItemCount() % 10));
            menu.AddItem(new TextMenuItem(kind, text.c_str(), 1, c != 'e', nullptr));
        }
    }

    // Open since the given time, with the selection settled long ago.
    void OpenFor(double seconds, uint32_t selected)
    {
        menu.shown = true;
        menu.showTime = clockNow - seconds;
        menu.selected = menu.previous = selected;
        menu.selectTime = 0;
    }

    int Layout() { return LayoutMenu(menu, frame, lines); }

    Menu menu;
    ColorPreset colors;
    MenuFrame frame;
    MenuLine lines[maxMenuLines];
};

TEST_F(MenuLayoutTest, AnOpenMenuIsARightAlignedColumnCentredOnTheScreen)
{
    Build("Tgese");
    OpenFor(10, 2);
    ASSERT_EQ(Layout(), 4);
    // Five lines of 13 pixels: the first top is 250 - 32.5; the gap takes a line.
    struct Want {
        int item;
        std::u16string text;
        int top;
    } want[] = {{0, u"|title|", 217}, {2, u"|entry2|", 243}, {3, u"|", 256}, {4, u"|entry4|", 269}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].item, want[i].item);
        EXPECT_EQ(std::u16string(lines[i].text.Text()), want[i].text);
        EXPECT_EQ(lines[i].position.y, want[i].top) << i;
        EXPECT_EQ(lines[i].position.x, 795 - 7 * int(want[i].text.size())) << i;
    }
    EXPECT_TRUE(lines[0].underline);
    EXPECT_EQ(lines[0].underlineRect, Rect(795 - 49 + 2, 230, 793, 231));
    EXPECT_FALSE(lines[2].underline);
}

// In windows of other sizes the column stays right-aligned 5 pixels from the
// edge and centred: tops at trunc(H / 2 - 32.5) + 13 k.
class MenuOnScreen : public MenuLayoutTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MenuOnScreen, KeepsTheColumnAtTheRightEdgeAndTheMiddle)
{
    frame.width = GetParam().first;
    frame.height = GetParam().second;
    Build("Tgese");
    OpenFor(10, 2);
    ASSERT_EQ(Layout(), 4);
    const int top = frame.height == 400 ? 167 : 327;
    EXPECT_EQ(lines[0].position.y, top);
    EXPECT_EQ(lines[3].position.y, top + 52);
    EXPECT_EQ(lines[0].position.x, frame.width - 5 - 7 * 7) << "|title|";
    EXPECT_EQ(lines[1].position.x, frame.width - 5 - 7 * 8) << "|entry2|";
    EXPECT_EQ(lines[0].underlineRect, Rect(frame.width - 5 - 49 + 2, top + 13, frame.width - 7, top + 14));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuOnScreen, ::testing::Values(std::make_pair(640, 400), std::make_pair(1280, 720)));

struct TypingCase {
    const char* name;
    bool shown;
    double sinceShow;
    int lineCount;
    int typed;   // characters of "|entry2|" shown
    float alpha; // of the first text colour
    int top;     // of the entry
};

class MenuTyping : public MenuLayoutTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(MenuTyping, TypesAt200CharactersASecondWhileTheColumnUnfolds)
{
    const TypingCase& c = GetParam();
    Build("Tgee");
    OpenFor(c.sinceShow, 3);
    menu.shown = c.shown;
    int n = Layout();
    ASSERT_EQ(n, c.lineCount);
    if (n == 0)
        return;
    const MenuLine& entry = lines[1];
    EXPECT_EQ(entry.item, 2);
    EXPECT_EQ(entry.text.Length(), c.typed);
    EXPECT_FLOAT_EQ(entry.colors[0].alpha, c.alpha);
    EXPECT_EQ(entry.position.y, c.top);
}

// Four lines, h = 52: the column's top is 250 - a * 26; gaps take 13 pixels,
// typed lines 13 x a. Times are binary fractions so that the counts are exact.
INSTANTIATE_TEST_SUITE_P(Table, MenuTyping,
                         ::testing::Values(TypingCase{"NothingAtTheFirstInstant", true, 0.0, 0, 0, 0, 0},
                                           // 1/64 s: 3.125 characters, a = 0.125, so 246.75 + 1.625 + 13.
                                           TypingCase{"ThreeCharactersAfter1_64s", true, 1.0 / 64, 3, 3, 0.375f, 261},
                                           // 0.125 s: fully unfolded, the texts typed out.
                                           TypingCase{"FullyOpen", true, 0.125, 3, 8, 1.0f, 250},
                                           // Closing for 1/128 s: 1.5625 characters un-typed, a = 0.984375.
                                           TypingCase{"ClosingUntypes", false, 1.0 / 128, 3, 6, 0.75f, 250},
                                           TypingCase{"ClosedAfterHalfASecond", false, 0.51, 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST_F(MenuLayoutTest, ASelectionChangeGrowsTheNewBarAndShrinksTheOld)
{
    Build("Tgee");
    OpenFor(10, 3);
    menu.previous = 2;
    menu.selectTime = clockNow - 0.055; // p = 0.5, eased 0.5
    ASSERT_EQ(Layout(), 3);
    const MenuLine& old = lines[1];
    const MenuLine& now = lines[2];
    // "|entry2|" is 56 pixels wide from 739 to 795; half of it is 28, and at
    // the middle of the animation both bars are 14 pixels narrower each side.
    EXPECT_TRUE(now.bar);
    EXPECT_EQ(now.barRect, Rect(753, now.position.y, 781, now.position.y + 13));
    EXPECT_TRUE(old.bar);
    EXPECT_EQ(old.barRect, Rect(753, old.position.y, 781, old.position.y + 13));
    // Both texts are half way to the background colour.
    EXPECT_FLOAT_EQ(now.colors[0].red, 0.5f);
    EXPECT_FLOAT_EQ(old.colors[0].red, 0.5f);
    EXPECT_FLOAT_EQ(now.barAlpha, 0.5f);
    EXPECT_FLOAT_EQ(old.barAlpha, 0.5f);
}

TEST_F(MenuLayoutTest, ASettledSelectionIsInvertedAndTheOldBarIsGone)
{
    Build("Tgee");
    OpenFor(10, 3);
    menu.previous = 2;
    menu.selectTime = clockNow - 1;
    ASSERT_EQ(Layout(), 3);
    EXPECT_EQ(lines[2].barRect, Rect(739, lines[2].position.y, 795, lines[2].position.y + 13));
    EXPECT_FLOAT_EQ(lines[2].barAlpha, 1.0f);
    EXPECT_EQ(lines[2].colors[0], colors.background);
    EXPECT_FLOAT_EQ(lines[1].barAlpha, 0.0f);
    EXPECT_EQ(lines[1].colors[0], colors.text1);
}

TEST_F(MenuLayoutTest, DisabledEntriesAreGreyedAndLighter)
{
    Build("Tgde");
    OpenFor(10, 3);
    ASSERT_EQ(Layout(), 3);
    // text2 (1, 0.5, 0): 40 % of the way to its grey 0.5, then the square root.
    const Color& k = lines[1].colors[1];
    EXPECT_FLOAT_EQ(k.red, std::sqrt(0.8f));
    EXPECT_FLOAT_EQ(k.green, std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(k.blue, std::sqrt(0.2f));
    EXPECT_FLOAT_EQ(k.alpha, 1.0f);
}

struct WindowCase {
    uint32_t selected;
    int firstItem, lastItem;
    bool firstHalved, lastHalved;
};

class MenuWindow : public MenuLayoutTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(MenuWindow, ShowsFiftyEntriesAroundTheSelection)
{
    const WindowCase& c = GetParam();
    Build(std::string(60, 'e'));
    OpenFor(10, c.selected);
    int n = Layout();
    ASSERT_EQ(n, c.lastItem - c.firstItem + 1);
    EXPECT_EQ(lines[0].item, c.firstItem);
    EXPECT_EQ(lines[n - 1].item, c.lastItem);
    float selectedAlpha = 1.0f;
    EXPECT_FLOAT_EQ(lines[0].colors[1].alpha, c.firstHalved ? 0.5f : selectedAlpha);
    EXPECT_FLOAT_EQ(lines[n - 1].colors[1].alpha, c.lastHalved ? 0.5f : selectedAlpha);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuWindow,
                         ::testing::Values(WindowCase{10, 0, 49, false, true}, WindowCase{25, 0, 49, false, true},
                                           WindowCase{30, 5, 54, true, true}, WindowCase{40, 15, 59, true, false}));

TEST_F(MenuLayoutTest, ScrollingAddsTheMovingLineToTheColumnHeight)
{
    Build(std::string(60, 'e'));
    OpenFor(10, 30);
    menu.previous = 29;
    menu.selectTime = clockNow - 0.055; // p = 0.5
    Layout();
    // 50 lines + half a line: the top is 250 - 656.5 / 2.
    EXPECT_EQ(lines[0].position.y, int(250 - 656.5f / 2));
}

} // namespace
