// The preset list on Graphics: the built-in preset, adding, selecting and the
// fade of the active colours.
#include "support/GraphicsFixture.h"

#include <cmath>

namespace {

class PresetListTest : public GraphicsFixture {
protected:
    // Gives the fields in presetColors one value in all four channels, so a single number tells
    // which preset a colour came from and keeps the fade sums simple.
    ColorPreset* MakePreset(const char16_t* name, float value)
    {
        ColorPreset* preset = new ColorPreset();
        preset->name = name;
        for (Color ColorPreset::*field : presetColors)
            preset->*field = Color(value, value, value, value);
        return preset;
    }
};

// The tolerance is absolute and applies to each channel on its own, alpha included.
void ExpectNear(const Color& expected, const Color& actual, float tolerance)
{
    EXPECT_NEAR(expected.alpha, actual.alpha, tolerance);
    EXPECT_NEAR(expected.red, actual.red, tolerance);
    EXPECT_NEAR(expected.green, actual.green, tolerance);
    EXPECT_NEAR(expected.blue, actual.blue, tolerance);
}

TEST_F(PresetListTest, ConstructionAddsAndShowsDefault)
{
    ASSERT_EQ(1, presets->colorPresets.Count());
    const ColorPreset* preset = presets->GetColorPreset(0);
    EXPECT_EQ(u"Default", std::u16string(preset->name.Text()));
    EXPECT_EQ(0u, presets->currentPreset);
    EXPECT_EQ(std::vector<std::u16string>{u"color preset added: \x02"
                                          u"Default\x01"},
              Messages());

    // The six-digit decimals of the table; 0.262745 * 255 stays below 67 in floats.
    EXPECT_EQ(Color(0.729412f, 1, 0.443137f, 0.12549f), preset->foreground);
    EXPECT_EQ(Color(1, 0.0862745f, 0, 0.0901961f), preset->background);
    EXPECT_EQ(Color(1, 0.215686f, 0.541176f, 0.756863f), preset->text1);
    // The built-in preset's other texts follow from text1 too: red 0.215686 has the root 0.46442,
    // and 0.215686 * 0.46442 = 0.100169 is the red of text3.
    ExpectNear(Color(1, 0.46442f, 0.735647f, 0.869979f), preset->text2, 1e-6f);
    ExpectNear(Color(1, 0.100169f, 0.398114f, 0.658455f), preset->text3, 1e-6f);
    EXPECT_EQ(Color(1, 0.262745f, 0.45098f, 0.639216f), preset->peak);
    EXPECT_EQ(66, int(preset->peak.red * 255));
    // The four corner colours are white with alpha 0; the first number of a Color is its alpha.
    for (const Color* corner :
         {&preset->backgroundtl, &preset->backgroundtr, &preset->backgroundbr, &preset->backgroundbl})
        EXPECT_EQ(Color(0, 1, 1, 1), *corner);

    // Shown at once, without a fade.
    EXPECT_EQ(u"Default", std::u16string(graphics->activeColors.name.Text()));
    for (Color ColorPreset::*field : presetColors)
        EXPECT_EQ(preset->*field, graphics->activeColors.*field);
}

TEST_F(PresetListTest, NamesAreUniqueAndCompareExactly)
{
    EXPECT_TRUE(presets->AddColorPreset(MakePreset(u"Ocean", 0.5f)));
    // The same name with another value: the return is false and the list doesn't grow. The 0.5
    // checked below shows that the stored preset was not overwritten.
    EXPECT_FALSE(presets->AddColorPreset(MakePreset(u"Ocean", 0.25f)));
    EXPECT_TRUE(presets->AddColorPreset(MakePreset(u"ocean", 0.25f)));
    EXPECT_FALSE(presets->AddColorPreset(MakePreset(u"Default", 0.25f)));
    ASSERT_EQ(3, presets->colorPresets.Count());
    EXPECT_EQ(0.5f, presets->GetColorPreset(1)->foreground.red); // the first one stays
    // Valid indices are 0 to 2 here; an index equal to the count gives null.
    EXPECT_EQ(nullptr, presets->GetColorPreset(3));
    EXPECT_EQ((std::vector<std::u16string>{u"color preset added: \x02"
                                           u"Ocean\x01",
                                           u"preset already exists: \x02"
                                           u"Ocean\x01",
                                           u"color preset added: \x02"
                                           u"ocean\x01",
                                           u"preset already exists: \x02"
                                           u"Default\x01"}),
              MessagesSince(1));
}

TEST_F(PresetListTest, SelectionAnnouncesChangesAndRestartsTheFade)
{
    presets->AddColorPreset(MakePreset(u"Ocean", 0.5f));
    // Taken after Ocean was added, so that its "added" message stays out of the comparison at the
    // end.
    std::size_t before = Messages().size();

    // Index 2 is one past the end and "ocean" differs in case. Both selections are refused, and
    // neither the current index nor the change time moves.
    EXPECT_FALSE(presets->SelectColorPreset(2));
    EXPECT_FALSE(presets->SelectColorPresetByName(u"ocean"));
    EXPECT_EQ(0u, presets->currentPreset);
    EXPECT_EQ(1000.0, presets->presetChangeTime); // the selection of Default at construction

    time->clock = 1001.0;
    EXPECT_TRUE(presets->SelectColorPresetByName(u"Ocean"));
    EXPECT_EQ(1u, presets->currentPreset);
    EXPECT_EQ(1001.0, presets->presetChangeTime);
    // The name switches at once, while the colours keep their old values until UpdateColorFade
    // moves them.
    EXPECT_EQ(u"Ocean", std::u16string(graphics->activeColors.name.Text()));
    EXPECT_EQ(presets->GetColorPreset(0)->foreground, graphics->activeColors.foreground); // fades, no jump

    time->clock = 1002.0;
    // Selecting the current preset again succeeds and restarts the fade time, but logs nothing:
    // the list below holds one message for two selections.
    EXPECT_TRUE(presets->SelectColorPreset(1));
    EXPECT_EQ(1002.0, presets->presetChangeTime);
    EXPECT_EQ(std::vector<std::u16string>{u"color preset: \x02"
                                          u"Ocean\x01"},
              MessagesSince(before));
}

TEST_F(PresetListTest, FadeReachesTheSelectedPresetAfterPointNineSeconds)
{
    presets->AddColorPreset(MakePreset(u"Ocean", 0.5f));
    presets->SelectColorPreset(1);
    // Read before any update, so these are still the colours of Default, from which the fade sets
    // out.
    const Color start = graphics->activeColors.peak;

    time->clock = 999.0; // before the selection: nothing moves
    presets->UpdateColorFade();
    EXPECT_EQ(start, graphics->activeColors.peak);

    // Progress is (1000.45 - 1000) / 0.9 = 0.5. The fade blends into the active colour itself, so
    // the plain midpoint holds only because the update at 999.0 left that colour alone.
    time->clock = 1000.45; // halfway: w is 0.5
    presets->UpdateColorFade();
    EXPECT_EQ(0.5f * 0.5f + 0.5f * start.red, graphics->activeColors.peak.red);
    EXPECT_EQ(0.5f * 0.5f + 0.5f * start.alpha, graphics->activeColors.peak.alpha);

    // At full progress the weight is 1 and the old colour drops out, so the result is exact
    // however many updates came before.
    time->clock = 1000.9;
    presets->UpdateColorFade();
    for (Color ColorPreset::*field : presetColors)
        EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 0.5f), graphics->activeColors.*field);

    // From then on edits of the selected preset show in the next frame.
    presets->GetColorPreset(1)->text1 = Color(1, 0, 1, 0);
    // Progress has to be held at 1 after the end: 5 / 0.9 is about 5.6, where the cosine weight by
    // itself would have swung back to about 0.41.
    time->clock = 1005.0;
    presets->UpdateColorFade();
    EXPECT_EQ(Color(1, 0, 1, 0), graphics->activeColors.text1);
}

struct FadeCase {
    double x;
    float weight;
};

class FadeColorTest : public testing::TestWithParam<FadeCase> {};

// The weight is (1 - cos(pi * x)) / 2, so x = 0.25 gives (1 - 0.7071) / 2 = 0.1464. The new
// channel is w * target + (1 - w) * old.
TEST_P(FadeColorTest, MovesByTheCosineWeight)
{
    const FadeCase& c = GetParam();
    // Each channel tests something different: alpha rises from 0 and shows w itself, red falls
    // from 1 and shows 1 - w, green already equals its target and must not move, and blue goes
    // between two inner values, 0.25 to about 0.323 at x = 0.25.
    Color color(0.0f, 1.0f, 0.5f, 0.25f);
    const Color target(1.0f, 0.0f, 0.5f, 0.75f);
    PresetList::FadeColor(&color, target, c.x);
    float w = c.weight;
    EXPECT_FLOAT_EQ(w * 1.0f, color.alpha);
    EXPECT_FLOAT_EQ(1.0f - w, color.red);
    EXPECT_FLOAT_EQ(0.5f, color.green);
    EXPECT_FLOAT_EQ(w * 0.75f + (1 - w) * 0.25f, color.blue);
}

INSTANTIATE_TEST_SUITE_P(Weights, FadeColorTest,
                         testing::Values(FadeCase{0.0, 0.0f}, FadeCase{0.25, 0.1464466f}, FadeCase{0.5, 0.5f},
                                         FadeCase{0.75, 0.8535534f}, FadeCase{1.0, 1.0f}));

} // namespace
