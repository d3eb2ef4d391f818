// Random bytes as both "Config.ini" and "Presets.ini": start-up reads them
// without crashing and leaves both files exactly as they were.
#include "support/AppFixture.h"

#include <random>

namespace {

// Mostly INI punctuation, line ends, blanks, NUL and bytes above 127, so that
// the garbage forms sections, keys and broken UTF-8 often.
std::string RandomIni(std::mt19937& random, std::size_t size, const std::string& start)
{
    static const char alphabet[] = "[]=;\"' \t\r\n\r\n0123456789.-xMainPresetidtext1\xEF\xBB\xBF\xFF\xFE\xC3\x80";
    std::string bytes = start;
    std::uniform_int_distribution<int> pick(0, int(sizeof alphabet) - 1); // the last one is the NUL
    std::uniform_int_distribution<int> anyByte(0, 255);
    while (bytes.size() < size)
        bytes += random() % 4 ? alphabet[pick(random)] : char(anyByte(random));
    return bytes;
}

class ConfigGarbageTest : public AppFixture, public testing::WithParamInterface<unsigned> {};

TEST_P(ConfigGarbageTest, LoadsWithoutCrashOrChange)
{
    std::mt19937 random(GetParam());
    static const std::string starts[] = {"", "\xFF\xFE", "\xEF\xBB\xBF", "[Main]\n"};
    std::size_t size = 1 + random() % 40000;
    std::string config = RandomIni(random, size, starts[GetParam() % 4]);
    std::string presetText = RandomIni(random, size, starts[(GetParam() / 4) % 4]);
    folder.Write("Config.ini", config);
    folder.Write("Presets.ini", presetText);

    presets->LoadColorPresets(PresetList::PresetsFile(app->exeDirectory.Text()).Text());
    EXPECT_TRUE(app->LoadConfig());
    for (unsigned i = 0; i < unsigned(presets->colorPresets.Count()); ++i)
        EXPECT_TRUE(presets->SelectColorPreset(i));
    app->time.clock += 1;
    presets->UpdateColorFade();

    EXPECT_EQ(config, folder.Read("Config.ini"));
    EXPECT_EQ(presetText, folder.Read("Presets.ini"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ConfigGarbageTest, testing::Range(1u, 33u));

} // namespace
