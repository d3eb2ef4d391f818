/*
 * Checks the rectangle each registered transition makes of the screen at a given time, and the
 * list that holds the transitions. The table test fills a fresh TransitionList, finds a transition
 * by name and calls Render, which changes the rectangle in place. Times at the start, in the
 * middle and after the end show where a transition begins, how it moves and that it comes to rest
 * on the full screen. The list tests cover the order of registration and the refusal of
 * duplicates.
 */
#include "graphics/Texture.h"
#include "transitions/Transition.h"
#include "transitions/TransitionList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Makes a string of the name, so that comparisons go by its characters and not by its address.
std::u16string Name(const Transition* transition) { return transition->name.Text(); }

struct RectCase {
    const char16_t* name;
    Rect screen;
    float time;
    // The edges need not be in order. While Late is below zero the picture is turned over: TV
    // Horizontal at 0.5 expects a top of 315 and a bottom of 283.
    Rect expected;
};

// Used by the test library to print a failing case. The name is cut to single bytes, which suits
// the ASCII names in the table.
std::ostream& operator<<(std::ostream& out, const RectCase& c)
{
    std::string name;
    for (const char16_t* p = c.name; *p; ++p)
        name += char(*p);
    return out << name << " at " << c.time << " on (" << c.screen.left << ", " << c.screen.top << ", " << c.screen.right
               << ", " << c.screen.bottom << ")";
}

class TransitionRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(TransitionRect, TurnsTheScreenIntoTheRectangleOfItsRule)
{
    TransitionList list;
    RegisterTransitions(&list);
    const RectCase& c = GetParam();
    Transition* found = nullptr;
    // Looked up by name, so the rows do not depend on the order of registration.
    for (int i = 0; i < list.transitions.Count(); ++i) {
        if (Name(list.transitions.At<Transition>(i)) == c.name)
            found = list.transitions.At<Transition>(i);
    }
    // A name that is not in the list must stop the case here, before the pointer is used.
    ASSERT_NE(found, nullptr);

    // Left without a device texture: only the rectangle and the colour are looked at.
    Texture texture;
    // Render writes into the rectangle it is given, so it gets a copy and the screen of the case
    // stays as it was.
    Rect rect = c.screen;
    Color color(1, 0.25f, 0.5f, 0.75f);
    found->Render(texture, rect, color, c.time);
    EXPECT_EQ(rect.left, c.expected.left);
    // Late is about -0.0519 at time 0.5, so a height of 600 gives -31.14. The top is (600 + 31.14)
    // / 2 = 315.57, cut to 315, and the bottom 315 - 31.14 = 283.86, cut to 283.
    EXPECT_EQ(rect.top, c.expected.top);
    EXPECT_EQ(rect.right, c.expected.right);
    EXPECT_EQ(rect.bottom, c.expected.bottom);
    EXPECT_EQ(color, Color(1, 0.25f, 0.5f, 0.75f)); // the tint is the caller's
}

const Rect screen(0, 0, 800, 600);
// The same 800 x 600 size moved by (100, 50), which tells a width from a right edge. TV Center at
// 0.5 gives (200, 150, 600, 450) on the first screen and must give (300, 200, 700, 500) here.
const Rect offset(100, 50, 900, 650);

// Ramp is 0.5 at time 0.5, Late about -0.0519 and Fall 0.5; Late starts at
// 0.01 held as a float, just below 0.01, so a 6-pixel line truncates to 5.
INSTANTIATE_TEST_SUITE_P(
    AllThirteen, TransitionRect,
    ::testing::Values(
        RectCase{u"TV Horizontal", screen, 0, Rect(400, 297, 400, 302)},
        RectCase{u"TV Horizontal", screen, 0.5f, Rect(200, 315, 600, 283)},
        RectCase{u"TV Horizontal", screen, 1.5f, screen}, RectCase{u"TV Vertical", screen, 0, Rect(396, 300, 403, 300)},
        RectCase{u"TV Vertical", screen, 0.5f, Rect(420, 150, 378, 450)},
        RectCase{u"TV Vertical", screen, 1.5f, screen}, RectCase{u"TV Center", screen, 0, Rect(400, 300, 400, 300)},
        RectCase{u"TV Center", screen, 0.5f, Rect(200, 150, 600, 450)}, RectCase{u"TV Center", screen, 1, screen},
        RectCase{u"TV Center", offset, 0.5f, Rect(300, 200, 700, 500)},
        RectCase{u"Stretch Left", screen, 0, Rect(0, 0, 0, 600)},
        RectCase{u"Stretch Left", screen, 0.5f, Rect(0, 0, 400, 600)}, RectCase{u"Stretch Left", screen, 1, screen},
        RectCase{u"Stretch Top", screen, 0, Rect(0, 0, 800, 0)},
        RectCase{u"Stretch Top", screen, 0.5f, Rect(0, 0, 800, 300)}, RectCase{u"Stretch Top", screen, 1, screen},
        RectCase{u"Stretch Right", screen, 0, Rect(800, 0, 800, 600)},
        RectCase{u"Stretch Right", screen, 0.5f, Rect(400, 0, 800, 600)},
        RectCase{u"Stretch Right", offset, 0.5f, Rect(500, 50, 900, 650)},
        RectCase{u"Stretch Right", screen, 1, screen}, RectCase{u"Stretch Bottom", screen, 0, Rect(0, 600, 800, 600)},
        RectCase{u"Stretch Bottom", screen, 0.5f, Rect(0, 300, 800, 600)},
        RectCase{u"Stretch Bottom", screen, 1, screen}, RectCase{u"Stretch-In Left", screen, 0, Rect(0, 297, 0, 302)},
        RectCase{u"Stretch-In Left", screen, 0.5f, Rect(0, 315, 400, 283)},
        RectCase{u"Stretch-In Left", screen, 1.5f, screen},
        RectCase{u"Stretch-In Top", screen, 0, Rect(396, 0, 403, 0)},
        RectCase{u"Stretch-In Top", screen, 0.5f, Rect(420, 0, 378, 300)},
        RectCase{u"Stretch-In Top", screen, 1.5f, screen}, RectCase{u"Slide-In Top", screen, 0, Rect(0, -600, 800, 0)},
        RectCase{u"Slide-In Top", screen, 0.5f, Rect(0, -300, 800, 300)},
        RectCase{u"Slide-In Top", offset, 0.5f, Rect(100, -250, 900, 350)},
        RectCase{u"Slide-In Top", screen, 1, screen}, RectCase{u"Slide-In Bottom", screen, 0, Rect(0, 600, 800, 1200)},
        RectCase{u"Slide-In Bottom", screen, 0.5f, Rect(0, 300, 800, 900)},
        RectCase{u"Slide-In Bottom", screen, 1, screen}, RectCase{u"Slide-In Left", screen, 0, Rect(800, 0, 1600, 600)},
        RectCase{u"Slide-In Left", screen, 0.5f, Rect(400, 0, 1200, 600)},
        RectCase{u"Slide-In Left", screen, 1, screen}, RectCase{u"Slide-In Right", screen, 0, Rect(-800, 0, 0, 600)},
        RectCase{u"Slide-In Right", screen, 0.5f, Rect(-400, 0, 400, 600)},
        RectCase{u"Slide-In Right", screen, 1, screen},
        // Long after the change the frame still asks every frame.
        RectCase{u"TV Horizontal", screen, 400, screen}, RectCase{u"Slide-In Right", screen, 400, screen}));

TEST(TransitionList, RegistersTheThirteenInStartUpOrder)
{
    TransitionList list;
    RegisterTransitions(&list);
    const char16_t* names[] = {u"TV Horizontal",  u"TV Vertical",   u"TV Center",       u"Stretch Left",
                               u"Stretch Top",    u"Stretch Right", u"Stretch Bottom",  u"Stretch-In Left",
                               u"Stretch-In Top", u"Slide-In Top",  u"Slide-In Bottom", u"Slide-In Left",
                               u"Slide-In Right"};
    // The loop reads thirteen entries, so a shorter list has to end the test first.
    ASSERT_EQ(list.transitions.Count(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(Name(list.transitions.At<Transition>(i)), names[i]) << i;
}

TEST(TransitionList, RefusesANameAlreadyPresent)
{
    TransitionList list;
    RegisterTransitions(&list);
    Transition* first = list.transitions.At<Transition>(0);
    RegisterTransitions(&list); // every second copy is refused and deleted
    EXPECT_EQ(list.transitions.Count(), 13);
    // The same pointer shows that the first copy stayed in its place and was not replaced by the
    // second.
    EXPECT_EQ(list.transitions.At<Transition>(0), first);
    // A null transition is refused through the return value, like any other that cannot be added.
    EXPECT_FALSE(list.AddTransition(nullptr));
}

} // namespace
