/*
 * Checks two functions of a typing effect against tables of times: the blinking cursor's alpha and
 * the number of characters shown. Both take a time t and a text length n, with typing running from
 * t = 0 to t = n. The cursor cases expect the full alpha at -pi, 0 and n, a factor of sin(|t| / 2)
 * while it blinks, and 0 once t is below -50 or above n + 50.
 */
#include "graphics/TypedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

// As a float this rounds to slightly more than pi, which is why its sine comes out just below
// zero.
const float pi = 3.14159265f;

struct CursorCase {
    const char* name;
    float t;
    int n;
    // Expected factor on the colour's alpha; sign tells visible from hidden.
    float factor;
};

std::ostream& operator<<(std::ostream& out, const CursorCase& c) { return out << c.name; }

class FontTypedCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(FontTypedCursor, FollowsTheBlinkTable)
{
    const CursorCase& c = GetParam();
    // The factors are rounded to five decimals, an error of at most 0.000004 after the 0.8, so the
    // tolerance covers it.
    EXPECT_NEAR(TypedCursorAlpha(c.t, c.n, 0.8f), 0.8f * c.factor, 1e-5f);
}

// sin values: sin(25) = -0.13235, sin(10.25) = -0.73470, sin(32) = 0.55143.
INSTANTIATE_TEST_SUITE_P(Times, FontTypedCursor,
                         ::testing::Values(CursorCase{"long after erasing", -50.01f, 14, 0},
                                           CursorCase{"first blink after erasing", -50, 14, -0.13235f},
                                           CursorCase{"full at minus pi", -pi, 14, 1},
                                           CursorCase{"start of typing", 0, 14, 1},
                                           CursorCase{"end of typing", 14, 14, 1},
                                           CursorCase{"blink runs on t, not t - n", 20.5f, 20, -0.73470f},
                                           CursorCase{"last blink", 64, 14, 0.55143f},
                                           CursorCase{"gone after the blinks", 64.01f, 14, 0}));

// A plain TEST can share this name because the table's suite is registered as
// Times/FontTypedCursor.
TEST(FontTypedCursor, IsInvisibleAtMinusTwoPi)
{
    // sin(pi) in f32 is a tiny negative number: the bar must not show.
    EXPECT_LE(TypedCursorAlpha(-2 * pi, 14, 1), 0);
}

struct RevealCase {
    float t;
    int n;
    int visible;
};

std::ostream& operator<<(std::ostream& out, const RevealCase& c) { return out << "t " << c.t << " n " << c.n; }

class FontTypedReveal : public ::testing::TestWithParam<RevealCase> {};

TEST_P(FontTypedReveal, ShowsTheEasedLength)
{
    EXPECT_EQ(TypedVisibleLength(GetParam().t, GetParam().n), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Times, FontTypedReveal,
                         ::testing::Values(RevealCase{10, 20, 10},    // half the time shows exactly half
                                           RevealCase{10.9f, 20, 10}, // t truncated before easing
                                           RevealCase{5, 20, 3},      // slow start: 20 * 0.15625
                                           RevealCase{15, 20, 16},    // slow end: 20 * 0.84375
                                           RevealCase{0, 20, 0}, RevealCase{-3, 20, 0}, RevealCase{20, 20, 20},
                                           RevealCase{25, 20, 20}, RevealCase{0.5f, 1, 0}, RevealCase{1, 1, 1},
                                           RevealCase{std::numeric_limits<float>::quiet_NaN(), 20, 0}));

} // namespace
