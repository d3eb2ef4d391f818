// "Config.ini": the exact text a save writes, keys typed by hand surviving a
// save, how values read back, and saves that fail.
#include "app/Config.h"
#include "support/AppFixture.h"

#include <cstdlib>

namespace {

class ConfigFileTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        AddViews();
    }

    // Separate from SetUp because a test that calls Restart has to fill the new list again. Power
    // Spectrum gets index 0 and Scope index 1.
    void AddViews()
    {
        views->AddVisualization(new NamedView(u"Power Spectrum"));
        views->AddVisualization(new NamedView(u"Scope"));
    }

    // A copy of the first preset under another name, so that a saved preset name other than
    // Default can be found again on loading.
    void AddOcean()
    {
        ColorPreset* ocean = new ColorPreset(*presets->GetColorPreset(0));
        ocean->name = u"Ocean";
        presets->AddColorPreset(ocean);
    }

    // Returned by value, so the pointer from Path().c_str() is good until the end of the statement
    // that uses it.
    std::u16string Path() const { return folder.File16("Config.ini"); }
};

TEST_F(ConfigFileTest, RoundTripKeepsHandEditedKeys)
{
    AddOcean();
    presets->SelectColorPresetByName(u"Ocean");
    views->SelectVisualizationByName(u"Scope");
    overlay->SetShowTimer(false);
    audio->SetEqFalloff(-1);
    audio->SetPeakDelay(1);
    audio->SetAutoGain(true);
    // Start-up and the setters above may have left messages, so the comparison takes those from
    // this count on.
    std::size_t before = Messages().size();
    EXPECT_TRUE(app->SaveConfig(Path().c_str()));
    // The message gives the bare file name between two control characters. The literal is split
    // after \x02 because the C of Config is a hex digit and would join the escape.
    EXPECT_EQ(std::vector<std::u16string>{u"configuration saved: \x02"
                                          u"Config.ini\x01"},
              MessagesSince(before));
    // Pins the fixed key order and the CRLF line ends. A save writes no Mixer or Cursor key of its
    // own, which makes those two fit for the hand-edited part below.
    EXPECT_EQ("[Main]\r\n"
              "Preset=Ocean\r\n"
              "Visualization=Scope\r\n"
              "Peaks=True\r\n"
              "Fps=True\r\n"
              "Output=True\r\n"
              "Timer=False\r\n"
              "Name=True\r\n"
              "Eq Falloff=-1\r\n"
              "Peak Falloff=0\r\n"
              "Peak Delay=1\r\n"
              "Auto Gain=True\r\n",
              folder.Read("Config.ini"));

    // The user adds "Mixer" and "Cursor" and a comment by hand.
    std::string edited = folder.Read("Config.ini");
    // Goes in the middle of the section, with a lower-case key and blanks around the =, to show
    // that a save keeps position, case and spacing of lines it does not own.
    edited.insert(edited.find("Visualization"), "; typed by hand\r\nMixer=Line In\r\ncursor = False\r\n");
    folder.Write("Config.ini", edited);
    // One setting changes, so the second save may alter the Fps line and nothing else.
    overlay->SetShowFps(false);
    EXPECT_TRUE(app->SaveConfig(Path().c_str()));
    const std::string saved = "[Main]\r\n"
                              "Preset=Ocean\r\n"
                              "; typed by hand\r\n"
                              "Mixer=Line In\r\n"
                              "cursor = False\r\n"
                              "Visualization=Scope\r\n"
                              "Peaks=True\r\n"
                              "Fps=False\r\n"
                              "Output=True\r\n"
                              "Timer=False\r\n"
                              "Name=True\r\n"
                              "Eq Falloff=-1\r\n"
                              "Peak Falloff=0\r\n"
                              "Peak Delay=1\r\n"
                              "Auto Gain=True\r\n";
    EXPECT_EQ(saved, folder.Read("Config.ini"));

    // A fresh start with built-in settings reads it all back.
    Restart();
    // Both lists must be filled before loading, because the file stores names: without a Scope or
    // Ocean entry there would be nothing to select.
    AddViews();
    AddOcean();
    before = Messages().size();
    EXPECT_TRUE(app->LoadConfig(Path().c_str()));
    EXPECT_EQ(u"Ocean", std::u16string(graphics->activeColors.name.Text()));
    EXPECT_EQ(1u, views->currentVisualization);
    // The hand-typed key is lower case with blanks around its =, and it is read all the same.
    EXPECT_FALSE(overlay->showCursor.on);
    EXPECT_FALSE(overlay->showFps.on);
    EXPECT_FALSE(overlay->showTimer.on);
    EXPECT_TRUE(overlay->showPeaks.on);
    EXPECT_EQ(-1, audio->GetEqFalloffLevel());
    EXPECT_EQ(0, audio->GetPeakFalloffLevel());
    EXPECT_EQ(1, audio->GetPeakDelayLevel());
    EXPECT_TRUE(audio->autoGainOn);
    // Settings that already match the file are silent: Peaks, Output, Name and Peak Falloff have
    // no line here. The order is that of the loading code and not of the file, where the cursor
    // key stands before the visualization.
    EXPECT_EQ((std::vector<std::u16string>{u"color preset: \x02"
                                           u"Ocean\x01",
                                           u"visualization: \x02"
                                           u"Scope\x01",
                                           u"cursor: \x02"
                                           u"off\x01",
                                           u"fps: \x02"
                                           u"off\x01",
                                           u"timer: \x02"
                                           u"off\x01",
                                           u"eq falloff: \x02"
                                           u"slow\x01",
                                           u"peak delay: \x02"
                                           u"high\x01",
                                           u"auto gain: \x02"
                                           u"on\x01",
                                           u"configuration loaded: \x02"
                                           u"Config.ini\x01"}),
              MessagesSince(before));
    EXPECT_EQ(saved, folder.Read("Config.ini")); // loading writes nothing
}

TEST_F(ConfigFileTest, LoadingWhatWasJustSavedOnlyAnnouncesTheLoad)
{
    // These values differ from the built-in ones, so the silence below comes from comparing with
    // the current state and not with the defaults.
    views->SelectVisualizationByName(u"Scope");
    audio->SetPeakFalloff(1);
    ASSERT_TRUE(app->SaveConfig(Path().c_str()));
    std::size_t before = Messages().size();
    EXPECT_TRUE(app->LoadConfig(Path().c_str()));
    EXPECT_EQ(std::vector<std::u16string>{u"configuration loaded: \x02"
                                          u"Config.ini\x01"},
              MessagesSince(before));
}

TEST_F(ConfigFileTest, MissingFileChangesNothingAndCreatesNothing)
{
    std::size_t before = Messages().size();
    // A missing file is not an error: loading succeeds and is announced, and the settings keep
    // their values.
    EXPECT_TRUE(app->LoadConfig(Path().c_str()));
    EXPECT_EQ(std::vector<std::u16string>{u"configuration loaded: \x02"
                                          u"Config.ini\x01"},
              MessagesSince(before));
    EXPECT_FALSE(folder.Exists("Config.ini"));
    EXPECT_TRUE(overlay->showPeaks.on && overlay->showFps.on && overlay->showCursor.on);
    EXPECT_EQ(0, audio->GetEqFalloffLevel());
}

TEST_F(ConfigFileTest, NamesMatchExactly)
{
    AddOcean();
    // Stored names are compared with case, so ocean does not select Ocean and scope does not
    // select Scope. An unknown name leaves the current choice in place.
    folder.Write("Config.ini", "[main]\npreset=ocean\nvisualization=scope\n");
    app->LoadConfig(Path().c_str());
    EXPECT_EQ(u"Default", std::u16string(graphics->activeColors.name.Text()));
    EXPECT_EQ(0u, views->currentVisualization);
}

struct BoolCase {
    const char* line;
    bool on;
};

// ConfigFileTest already brings the GoogleTest base class, so just the parameter interface is
// added.
class ConfigBoolTest : public ConfigFileTest, public testing::WithParamInterface<BoolCase> {};

TEST_P(ConfigBoolTest, PeaksValue)
{
    // Starts from off, so a row that expects on passes only if its line was read. The row without
    // a key shows that a missing key keeps the current value, since the built-in one is on.
    overlay->SetShowPeaks(false);
    folder.Write("Config.ini", std::string("[Main]\n") + GetParam().line + "\n");
    app->LoadConfig(Path().c_str());
    EXPECT_EQ(GetParam().on, overlay->showPeaks.on) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Values, ConfigBoolTest,
                         testing::Values(BoolCase{"Peaks=1", true}, BoolCase{"Peaks=TRUE", true},
                                         BoolCase{"Peaks=0x1", true}, BoolCase{"Peaks=-3", true},
                                         BoolCase{"Peaks = true ", true}, BoolCase{"Peaks=yes", false},
                                         BoolCase{"Peaks=0", false}, BoolCase{"Peaks=False", false},
                                         // Present but empty reads as an empty text, not as the default.
                                         BoolCase{"Peaks=", false}, BoolCase{"; no key", false}));

struct LevelCase {
    const char* value;
    int level;
};

class ConfigLevelTest : public ConfigFileTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(ConfigLevelTest, EqFalloffValue)
{
    // Starts from 1, so the rows that expect 0 or -1 prove that the file replaced it. The text abc
    // therefore reads as 0 and does not keep the old level.
    audio->SetEqFalloff(1);
    folder.Write("Config.ini", std::string("[Main]\nEq Falloff=") + GetParam().value + "\n");
    app->LoadConfig(Path().c_str());
    EXPECT_EQ(GetParam().level, audio->GetEqFalloffLevel()) << GetParam().value;
}

// Levels are held to the range -1 to 1, so 7 gives 1 and -5 gives -1. Huge numbers must not wrap:
// 4294967295 cut to 32 bits would be -1, but 1 is expected. 012 gives 1 whether it is read as
// octal or decimal.
INSTANTIATE_TEST_SUITE_P(Values, ConfigLevelTest,
                         testing::Values(LevelCase{"-5", -1}, LevelCase{"7", 1}, LevelCase{"abc", 0},
                                         LevelCase{"-1", -1}, LevelCase{"0x0", 0}, LevelCase{"012", 1},
                                         LevelCase{"99999999999", 1}, LevelCase{"-99999999999", -1},
                                         LevelCase{"4294967295", 1}));

TEST_F(ConfigFileTest, SaveThatCannotWriteSaysSoAndKeepsTheOldFile)
{
    std::size_t before = Messages().size();
    // The file would go into a folder that the test does not create. The message again names the
    // file without its folder.
    EXPECT_FALSE(app->SaveConfig(folder.File16("missing/Config.ini").c_str()));
    EXPECT_EQ(std::vector<std::u16string>{u"configuration not saved: \x02"
                                          u"Config.ini\x01"},
              MessagesSince(before));

    // A file too large to be a configuration is left exactly as it was.
    std::string old = "[Main]\nPeaks=True\n" + std::string(65 << 20, ';');
    // 65 << 20 is 68157440 filler characters, or 65 MiB, in one comment line after a valid start.
    folder.Write("Config.ini", old);
    // Differs from the Peaks=True in the file, so a save that went through would change the text
    // compared below.
    overlay->SetShowPeaks(false);
    EXPECT_FALSE(app->SaveConfig(Path().c_str()));
    EXPECT_EQ(old, folder.Read("Config.ini"));
}

TEST_F(ConfigFileTest, KeyValueKeepsTheLastTextRead)
{
    folder.Write("Config.ini", "[Main]\nEmpty=\nText=abc\n");
    Config config(Path().c_str());
    // The section is given the address of the config, and the key that of the section, so they are
    // declared in this order and destroyed in reverse.
    ConfigSection main(&config, u"Main");
    ConfigKey key(&main, u"Text");
    EXPECT_EQ(u"abc", std::u16string(key.ReadString(u"x").Text()));
    // One key object is pointed at other entries through its name while its value stays, which is
    // what makes the leftover text visible.
    key.name = u"Empty";
    EXPECT_EQ(u"abc", std::u16string(key.ReadString(u"x").Text())); // an empty value leaves it
    key.name = u"Missing";
    // A missing key differs from an empty one: the default is returned and replaces the abc left
    // from before.
    EXPECT_EQ(u"x", std::u16string(key.ReadString(u"x").Text()));
    EXPECT_EQ(7, key.ReadInt(7));
    EXPECT_TRUE(key.ReadBool(true));
    // Creates the Missing key that the reads above did not find, and leaves the written text in
    // value.
    EXPECT_TRUE(key.WriteInt(-12));
    EXPECT_EQ(u"-12", std::u16string(key.value.Text()));
    // A fresh key object reads the number back, so the write reached the config and not just
    // key.value. The lower-case name shows that keys match without regard to case.
    EXPECT_EQ(-12, ConfigKey(&main, u"missing").ReadInt(0));
}

} // namespace
