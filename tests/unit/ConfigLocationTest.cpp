// Where the settings live on Linux: beside the program for a portable
// install, else in the user's configuration folder, created on the first save.
#include "platform/SettingsFolder.h"
#include "support/AppFixture.h"

#include <cstdlib>

namespace {

// Sets or unsets one environment variable for the length of a scope and puts the earlier state
// back in the destructor. Two objects for the same variable may be nested: they are destroyed in
// reverse order, so the inner one restores the value that the outer one had set.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name)
    {
        // The text behind getenv's pointer may change or go away with the next setenv, so it is
        // copied into oldValue before the variable is touched.
        const char* old = std::getenv(name);
        hadOld = old != nullptr;
        oldValue = old ? old : "";
        // A null value asks for the variable to be absent, which is not the same as setting it to
        // an empty string.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (hadOld)
            setenv(name, oldValue.c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept and the destructor reads it again, so the name must outlive the
    // object. A string literal does.
    const char* name;
    // Tells a variable that was unset from one that was set but empty; oldValue is "" in both
    // cases.
    bool hadOld;
    std::string oldValue;
};

std::u16string Folder(const std::string& program)
{
    // Widens byte by byte without decoding UTF-8, which is right only while the temporary paths
    // are plain ASCII.
    std::u16string wide(program.begin(), program.end());
    return platform::SettingsFolder(wide.c_str()).Text();
}

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

TEST(SettingsFolderTest, PortableOrUserFolder)
{
    TempFolder folder;
    ScopedEnv xdg("XDG_CONFIG_HOME", (folder.path + "/xdg").c_str());
    // The program folder wins although XDG_CONFIG_HOME is set as well.
    EXPECT_EQ(Wide(folder.path + "/"), Folder(folder.path + "/")); // writable program folder
    // A program folder passed without its final slash comes back with one, so a file name can be
    // appended directly.
    EXPECT_EQ(Wide(folder.path + "/"), Folder(folder.path));
    EXPECT_EQ(Wide(folder.path + "/xdg/korvanta/"), Folder("/nonexistent/bin/"));
    {
        // Hides the outer value until the block ends; the lookup then has to go on to HOME and add
        // .config itself.
        ScopedEnv relative("XDG_CONFIG_HOME", "relative/path"); // not absolute: ignored
        ScopedEnv home("HOME", (folder.path + "/home").c_str());
        EXPECT_EQ(Wide(folder.path + "/home/.config/korvanta/"), Folder("/nonexistent/bin/"));
    }
}

TEST(SettingsFolderTest, CreatesMissingParents)
{
    TempFolder folder;
    // Neither a nor a/b exists yet, so one call has to make three levels.
    std::u16string nested = Wide(folder.path + "/a/b/korvanta/");
    EXPECT_TRUE(platform::CreateSettingsFolder(nested.c_str()));
    EXPECT_TRUE(folder.Exists("a/b/korvanta"));
    EXPECT_TRUE(platform::CreateSettingsFolder(nested.c_str())); // already there
    // A regular file now stands where a parent folder is needed, so the creation has to report
    // failure.
    folder.Write("file", "x");
    EXPECT_FALSE(platform::CreateSettingsFolder(Wide(folder.path + "/file/korvanta/").c_str()));
}

class ConfigLocationTest : public AppFixture {};

TEST_F(ConfigLocationTest, SaveCreatesTheUserFolderAndLoadReadsIt)
{
    ScopedEnv xdg("XDG_CONFIG_HOME", (folder.path + "/xdg").c_str());
    // A program folder that does not exist cannot hold the settings, which sends the save to the
    // user folder.
    app->exeDirectory = u"/nonexistent/bin/";
    overlay->SetShowFps(false);
    std::size_t before = Messages().size();
    EXPECT_TRUE(app->SaveConfig());
    // The literal is split after \x02 because a hex escape takes in all hex digits that follow:
    // joined up, the C of Config would turn it into \x2C.
    EXPECT_EQ(std::vector<std::u16string>{u"configuration saved: \x02"
                                          u"Config.ini\x01"},
              MessagesSince(before));
    ASSERT_TRUE(folder.Exists("xdg/korvanta/Config.ini"));
    EXPECT_NE(std::string::npos, folder.Read("xdg/korvanta/Config.ini").find("Fps=False\r\n"));

    folder.Write("xdg/korvanta/Presets.ini", "[Mine]\n");
    Restart();
    // Set before PresetsFile is asked, since that derives the path of the presets from the program
    // folder.
    app->exeDirectory = u"/nonexistent/bin/";
    presets->LoadColorPresets(PresetList::PresetsFile(app->exeDirectory.Text()).Text());
    // The built-in Default and [Mine] from the file.
    EXPECT_EQ(2, presets->colorPresets.Count());
    app->LoadConfig();
    EXPECT_FALSE(overlay->showFps.on);
}

TEST_F(ConfigLocationTest, PortableInstallKeepsItsFilesBesideTheProgram)
{
    EXPECT_TRUE(app->SaveConfig());
    EXPECT_TRUE(folder.Exists("Config.ini"));
}

TEST(SamplePresetsTest, SitsInTheShareFolderBesideTheProgramsBinFolder)
{
    // The last folder of the program's path is replaced by share/korvanta, with or without a final
    // slash: /opt/k/bin gives /opt/k/share/korvanta. A bare name has no parent to start from and
    // gives an empty path.
    EXPECT_EQ(std::u16string(platform::SamplePresetsFile(u"/usr/bin/").Text()), u"/usr/share/korvanta/Presets.ini");
    EXPECT_EQ(std::u16string(platform::SamplePresetsFile(u"/opt/k/bin").Text()), u"/opt/k/share/korvanta/Presets.ini");
    EXPECT_EQ(std::u16string(platform::SamplePresetsFile(u"korvanta").Text()), u"");
}

// An installation under folder/usr: the program in bin/, the sample in share/korvanta/.
class SamplePresetsLoad : public AppFixture {
protected:
    // The base SetUp has to run first, because folder and app are used right after it. The quotes
    // in the command keep a temporary path with blanks in one piece.
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_EQ(
            std::system(
                ("mkdir -p '" + folder.File("usr/bin") + "' '" + folder.File("usr/share/korvanta") + "'").c_str()),
            0);
        // Ember has no colours of its own but still counts as a preset.
        folder.Write("usr/share/korvanta/Presets.ini", "[Ocean]\ntext1=0.35 0.72 0.92\n[Ember]\n");
        app->exeDirectory = Wide(folder.File("usr/bin/")).c_str();
    }
    std::vector<std::u16string> Names() const
    {
        std::vector<std::u16string> names;
        for (int i = 0; i < presets->colorPresets.Count(); ++i)
            names.push_back(presets->GetColorPreset(unsigned(i))->name.Text());
        return names;
    }
};

TEST_F(SamplePresetsLoad, WithoutPresetsOfTheUsersOwnTheSampleIsRead)
{
    presets->LoadColorPresets(PresetList::PresetsFile(app->exeDirectory.Text()).Text());
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Default", u"Ocean", u"Ember"}));
    EXPECT_EQ(Messages().back(), u"color presets loaded: \x02Presets.ini\x01");
}

TEST_F(SamplePresetsLoad, TheUsersOwnPresetsWin)
{
    // Both files exist now. Ocean and Ember must not show up, so the sample is a replacement and
    // is not merged in.
    folder.Write("usr/bin/Presets.ini", "[Mine]\n");
    presets->LoadColorPresets(PresetList::PresetsFile(app->exeDirectory.Text()).Text());
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Default", u"Mine"}));
}

TEST_F(SamplePresetsLoad, AnEmptyFileOfTheUsersOwnStillKeepsTheSampleAway)
{
    // The presence of the file decides, not its content: a user who emptied the list gets Default
    // alone.
    folder.Write("usr/bin/Presets.ini", "");
    presets->LoadColorPresets(PresetList::PresetsFile(app->exeDirectory.Text()).Text());
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Default"}));
}

} // namespace
