/*
 * Checks a Catmull-Rom curve by setting its input, calling Evaluate and comparing the result with
 * known values. A table runs the three ready-made key sets over seven times. Single cases then
 * cover inputs outside the keys, a middle key with neighbours on both sides, and a curve without
 * keys.
 */
#include "transitions/Transition.h"
#include "transitions/TransitionCurve.h"

#include <gtest/gtest.h>

namespace {

struct KeySet {
    const char* name;
    void (*addKeys)(TransitionCurve&);
    float values[7]; // at times 0, 0.25, ... 1.5
};

class KeySetValues : public ::testing::TestWithParam<KeySet> {};

TEST_P(KeySetValues, FollowTheSplineThroughTheirKeys)
{
    const KeySet& set = GetParam();
    CatmullRomCurve curve;
    set.addKeys(curve);
    for (int i = 0; i < 7; ++i) {
        curve.input = 0.25f * float(i);
        // The table is rounded to four decimals, so 5e-5 is half a unit in its last digit. With
        // the end keys repeated as outer neighbours, Ramp at s = 0.25 gives 0.2266 - 0.0234 =
        // 0.2031.
        EXPECT_NEAR(curve.Evaluate(), set.values[i], 5e-5) << set.name << " at " << curve.input;
    }
}

INSTANTIATE_TEST_SUITE_P(
    RampLateFall, KeySetValues,
    ::testing::Values(KeySet{"Ramp", AddRampKeys, {0, 0.2031f, 0.5f, 0.7969f, 1, 1, 1}},
                      KeySet{"Late", AddLateKeys, {0.01f, -0.0132f, -0.0519f, -0.0596f, 0.01f, 0.505f, 1}},
                      KeySet{"Fall", AddFallKeys, {1, 0.7969f, 0.5f, 0.2031f, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<KeySet>& info) { return std::string(info.param.name); });

TEST(TransitionCurve, HoldsTheEndValuesOutsideItsKeys)
{
    CatmullRomCurve curve;
    curve.AddKey(0, 1);
    curve.AddKey(1, 0);
    curve.input = 0.5f;
    EXPECT_FLOAT_EQ(curve.Evaluate(), 0.5f);
    // Past the last key the result is that key's value, exactly, hence EXPECT_EQ.
    curve.input = 2;
    EXPECT_EQ(curve.Evaluate(), 0.0f);
    curve.input = -3;
    EXPECT_EQ(curve.Evaluate(), 1.0f);
}

TEST(TransitionCurve, PassesThroughAMiddleKeyAndUsesBothNeighbours)
{
    // With a middle key the outer keys steer the segments next to it.
    CatmullRomCurve curve;
    curve.AddKey(0, 2);
    curve.AddKey(1, 1);
    curve.AddKey(2, 0);
    curve.AddKey(3, 1);
    curve.input = 1;
    EXPECT_EQ(curve.Evaluate(), 1.0f);
    // Segment 1..2 at s = 0.5 weighs p0..p3 = 2, 1, 0, 1 by -1/8, 9/8, 9/8, -1/8.
    curve.input = 1.5f;
    EXPECT_FLOAT_EQ(curve.Evaluate(), 0.375f);
}

TEST(TransitionCurve, WithoutKeysIsZero)
{
    CatmullRomCurve curve;
    curve.input = 0.5f;
    EXPECT_EQ(curve.Evaluate(), 0.0f);
}

} // namespace
