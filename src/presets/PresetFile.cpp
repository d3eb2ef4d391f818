// "Presets.ini": one section per preset, read once at start-up.
#include "app/Application.h"
#include "app/FileHandle.h"
#include "common/PathName.h"
#include "graphics/Graphics.h"
#include "platform/Profile.h"
#include "platform/SettingsFolder.h"

static ColorPreset* ReadPreset(const char16_t* section, const ColorPreset& base, const char16_t* path)
{
    ColorPreset* preset = new ColorPreset();
    char16_t name[512];
    if (platform::ProfileReadString(section, u"id", section, name, 512, path) == 0) {
        preset->name.Assign(section, StrLen16(section) < 511 ? StrLen16(section) : 511);
    } else {
        preset->name = name;
    }
    preset->foreground = Graphics::ReadColor(section, u"foreground", base.foreground, path);
    preset->background = Graphics::ReadColor(section, u"background", base.background, path);
    preset->text1 = Graphics::ReadColor(section, u"text1", base.text1, path);
    preset->text2 = Graphics::ReadColor(section, u"text2", LighterTextColor(preset->text1), path);
    preset->text3 = Graphics::ReadColor(section, u"text3", DarkerTextColor(preset->text1), path);
    preset->peak = Graphics::ReadColor(section, u"peak", base.peak, path);
    preset->backgroundbl = Graphics::ReadColor(section, u"backgroundbl", base.backgroundbl, path);
    preset->backgroundbr = Graphics::ReadColor(section, u"backgroundbr", base.backgroundbr, path);
    preset->backgroundtl = Graphics::ReadColor(section, u"backgroundtl", base.backgroundtl, path);
    preset->backgroundtr = Graphics::ReadColor(section, u"backgroundtr", base.backgroundtr, path);
    return preset;
}

static bool FileExists(const char16_t* path)
{
    FileHandle file;
    return file.Open(path, 0, 2, 0);
}

// The user's own file, else the sample an installation ships.
static WString DefaultPresetsFile()
{
    const char16_t* programFolder = Application::Instance()->exeDirectory.Text();
    WString own = JoinPath(platform::SettingsFolder(programFolder).Text(), u"Presets.ini");
    WString sample = platform::SamplePresetsFile(programFolder);
    return FileExists(own.Text()) || sample.Empty() || !FileExists(sample.Text()) ? own : sample;
}

bool Graphics::LoadColorPresets(const char16_t* path)
{
    WString file = path ? WString(path) : DefaultPresetsFile();

    // Missing colours come from the first preset, which is "Default".
    if (!GetColorPreset(0))
        AddDefaultPreset();
    const ColorPreset& base = *GetColorPreset(0);

    // A file the profile functions cannot read returns 0 and may leave the
    // buffer as it was: only the returned length is walked.
    char16_t names[4096] = {};
    const uint32_t length = platform::ProfileReadSectionNames(names, 4096, file.Text());
    for (uint32_t at = 0; at < length && at < 4095 && names[at]; at += uint32_t(StrLen16(names + at)) + 1)
        AddColorPreset(ReadPreset(names + at, base, file.Text()));

    AddMessage(u"color presets loaded: \x02%s\x01", DisplayFileName(file.Text()));
    return true;
}
