// Loading "Presets.ini": names from sections or "id", duplicates, defaults
// from "Default" and derived text colours.
#include "support/GraphicsFixture.h"
#include "support/TempFolder.h"

#include <cmath>
#include <fstream>
#include <random>
#include <sys/stat.h>

namespace {

class PresetFileTest : public GraphicsFixture {
protected:
    // Turns each byte into one UTF-16 unit without decoding, so it is right for ASCII text only.
    static std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

    // Compares names exactly, which lets the tests tell "default" from the built-in "Default". The
    // result is null when no preset has the name, so tests assert on it before reading fields.
    const ColorPreset* Find(const char16_t* name) const
    {
        for (int i = 0; i < presets->colorPresets.Count(); ++i) {
            if (presets->GetColorPreset(unsigned(i))->name.Equals(name))
                return presets->GetColorPreset(unsigned(i));
        }
        return nullptr;
    }
    // Copies the names in list order, so an expected vector checks the order of loading as well as
    // the names.
    std::vector<std::u16string> Names() const
    {
        std::vector<std::u16string> names;
        for (int i = 0; i < presets->colorPresets.Count(); ++i)
            names.push_back(presets->GetColorPreset(unsigned(i))->name.Text());
        return names;
    }
    std::u16string Fixture() const { return Wide(std::string(KORVANTA_TEST_DATA) + "/presets/Presets.ini"); }

    TempFolder folder;
};

// Derived text colours come from roots and powers, which floats can't hold exactly; values read
// straight from a file are compared with == instead.
void ExpectNear(const Color& expected, const Color& actual)
{
    EXPECT_NEAR(expected.alpha, actual.alpha, 1e-6f);
    EXPECT_NEAR(expected.red, actual.red, 1e-6f);
    EXPECT_NEAR(expected.green, actual.green, 1e-6f);
    EXPECT_NEAR(expected.blue, actual.blue, 1e-6f);
}

TEST_F(PresetFileTest, FixtureGivesTheseNamesAndMessages)
{
    // A duplicate name is reported and skipped, but the load goes on and still returns true.
    EXPECT_TRUE(presets->LoadColorPresets(Fixture().c_str()));
    EXPECT_EQ((std::vector<std::u16string>{u"Default", u"Blue", u"Deep Sea", u"default", u"Empty Id", u"Spaces"}),
              Names());
    // Message 0 is the one for the built-in preset, logged before the load, so the comparison
    // starts at 1. A section called "Default" collides with that preset, while "default" counts as
    // a new name.
    EXPECT_EQ((std::vector<std::u16string>{u"color preset added: \x02"
                                           u"Blue\x01",
                                           u"color preset added: \x02"
                                           u"Deep Sea\x01",
                                           u"preset already exists: \x02"
                                           u"Default\x01",
                                           u"color preset added: \x02"
                                           u"default\x01",
                                           u"preset already exists: \x02"
                                           u"Deep Sea\x01",
                                           u"color preset added: \x02"
                                           u"Empty Id\x01",
                                           u"color preset added: \x02"
                                           u"Spaces\x01",
                                           u"color presets loaded: \x02"
                                           u"Presets.ini\x01"}),
              MessagesSince(1));
    EXPECT_EQ(0u, presets->currentPreset); // loading selects nothing
}

TEST_F(PresetFileTest, OnlyTextOneGivesDerivedTextsAndDefaultsElsewhere)
{
    presets->LoadColorPresets(Fixture().c_str());
    const ColorPreset* blue = Find(u"Blue");
    const ColorPreset* base = presets->GetColorPreset(0);
    ASSERT_NE(nullptr, blue);
    // Derived texts are powers of text1, and 0 and 1 are unchanged by any of them, so the three
    // colours come out equal here.
    EXPECT_EQ(Color(1, 0, 0, 1), blue->text1);
    EXPECT_EQ(Color(1, 0, 0, 1), blue->text2);
    EXPECT_EQ(Color(1, 0, 0, 1), blue->text3);
    // Walks the colour fields through member pointers and leaves out the three texts; the others
    // must equal those of preset 0.
    for (Color ColorPreset::*field : presetColors) {
        if (field != &ColorPreset::text1 && field != &ColorPreset::text2 && field != &ColorPreset::text3) {
            EXPECT_EQ(base->*field, blue->*field);
        }
    }
}

TEST_F(PresetFileTest, EveryKeyIsReadIntoItsField)
{
    presets->LoadColorPresets(Fixture().c_str());
    const ColorPreset* sea = Find(u"Deep Sea");
    ASSERT_NE(nullptr, sea);
    // The ten expected colours all differ, so a key read into the wrong field fails the test.
    EXPECT_EQ(Color(0.5f, 0, 0.25f, 1), sea->foreground);
    EXPECT_EQ(Color(1, 0, 0, 0.1f), sea->background);
    EXPECT_EQ(Color(1, 0.25f, 0.5f, 1), sea->text1);
    ExpectNear(Color(1, 0.5f, std::sqrt(0.5f), 1), sea->text2); // empty: derived from text1
    // A text3 given in the file wins over the derived one, which would have red 0.25 * 0.5 =
    // 0.125.
    EXPECT_EQ(Color(1, 0.5f, 0.5f, 0.5f), sea->text3);
    EXPECT_EQ(Color(1, 1, 1, 1), sea->peak);
    EXPECT_EQ(Color(1, 0, 0, 0.5f), sea->backgroundtl);
    EXPECT_EQ(Color(1, 0, 0.5f, 0), sea->backgroundtr);
    EXPECT_EQ(Color(1, 0.5f, 0, 0), sea->backgroundbr);
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 0.5f), sea->backgroundbl);
}

TEST_F(PresetFileTest, OddValuesAndSpelling)
{
    presets->LoadColorPresets(Fixture().c_str());
    const ColorPreset* lower = Find(u"default");
    ASSERT_NE(nullptr, lower);
    EXPECT_EQ(Color(1, 1, 1, 1), lower->foreground); // "0.3": white, not the default
    EXPECT_EQ(Color(1, 0, 1, 0), Find(u"Empty Id")->peak);

    const ColorPreset* spaces = Find(u"Spaces");
    ASSERT_NE(nullptr, spaces);
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1), spaces->foreground);
    // The channels are squares, which makes the derivation easy to follow: text2 is the root, 0.64
    // to 0.8, and text3 is the power 1.5, 0.8 * 0.8 * 0.8 = 0.512. Alpha stays 1.
    EXPECT_EQ(Color(1, 0.64f, 0.36f, 0.16f), spaces->text1);
    ExpectNear(Color(1, 0.8f, 0.6f, 0.4f), spaces->text2);
    ExpectNear(Color(1, 0.512f, 0.216f, 0.064f), spaces->text3);
}

TEST_F(PresetFileTest, MissingFileLeavesOnlyDefault)
{
    // A missing file, here in a missing folder, is no error: the load returns true and logs its
    // closing message with the bare file name.
    EXPECT_TRUE(presets->LoadColorPresets(folder.File16("none/Presets.ini").c_str()));
    EXPECT_EQ(std::vector<std::u16string>{u"Default"}, Names());
    EXPECT_EQ(std::vector<std::u16string>{u"color presets loaded: \x02"
                                          u"Presets.ini\x01"},
              MessagesSince(1));
}

TEST_F(PresetFileTest, UnreadableFileAddsNoPreset)
{
    // A folder in place of the file can't be read as one even by root, whom permission bits would
    // not stop.
    ASSERT_EQ(0, mkdir(folder.File("Presets.ini").c_str(), 0755));
    EXPECT_TRUE(presets->LoadColorPresets(folder.File16("Presets.ini").c_str()));
    EXPECT_EQ(std::vector<std::u16string>{u"Default"}, Names());
}

TEST_F(PresetFileTest, WithoutPathReadsTheSettingsFolder)
{
    folder.Write("Presets.ini", "[Here]\ntext1=0 0 0\n");
    // The temporary returned by PresetsFile lives until the end of the full expression, so its
    // Text() pointer stays valid during the load.
    presets->LoadColorPresets(PresetList::PresetsFile(Wide(folder.path + "/").c_str()).Text());
    EXPECT_EQ((std::vector<std::u16string>{u"Default", u"Here"}), Names());
}

TEST_F(PresetFileTest, LongNamesAreCutAndTheNameListIsBounded)
{
    // The 600-letter section comes first, so it uses up part of the name list and only a few
    // hundred of the 3000 short names still fit.
    std::string bytes = "[" + std::string(600, 'L') + "]\ntext1=0 1 0\n";
    for (int i = 0; i < 3000; ++i)
        bytes += "[Preset " + std::to_string(i) + "]\n";
    folder.Write("Presets.ini", bytes);
    presets->LoadColorPresets(folder.File16("Presets.ini").c_str());
    ASSERT_GT(presets->colorPresets.Count(), 2);
    const ColorPreset* first = presets->GetColorPreset(1);
    EXPECT_EQ(511, first->name.Length());
    EXPECT_EQ(Color(1, 0, 1, 0), first->text1); // keys still read with the full section name
    // Names beyond the 4096-character list are not seen.
    int last = presets->colorPresets.Count() - 1;
    // Were no name dropped, the last index would be 3001: the built-in preset, the long one and
    // 3000 more.
    EXPECT_LT(last, 3000);
    // "Preset 0" sits at index 2, after the built-in and the long-named preset, so "Preset 3" is
    // at 5.
    EXPECT_EQ(u"Preset 3", std::u16string(presets->GetColorPreset(5)->name.Text()));
}

} // namespace
