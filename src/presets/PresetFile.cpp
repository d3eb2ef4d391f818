// "Presets.ini": one section per preset, read once at start-up.
#include "platform/PathName.h"
#include "platform/Profile.h"
#include "platform/SettingsFolder.h"
#include "platform/System.h"
#include "presets/PresetList.h"

// Builds a preset the caller owns. A colour without an entry is taken from base, apart from text2
// and text3.
static ColorPreset* ReadPreset(const char16_t* section, const ColorPreset& base, const char16_t* path)
{
    ColorPreset* preset = new ColorPreset();
    char16_t name[512];
    if (platform::ProfileReadString(section, u"id", section, name, 512, path) == 0) {
        // Without an id the section name serves, cut to the 511 characters that a 512 buffer holds
        // beside its terminator.
        preset->name.Assign(section, StrLen16(section) < 511 ? StrLen16(section) : 511);
    } else {
        preset->name = name;
    }
    preset->foreground = PresetList::ReadColor(section, u"foreground", base.foreground, path);
    preset->background = PresetList::ReadColor(section, u"background", base.background, path);
    preset->text1 = PresetList::ReadColor(section, u"text1", base.text1, path);
    // The fallbacks come from this preset's own text1, so it must be read first. A text1 red of
    // 0.25 gives 0.5 here and 0.125 for text3.
    preset->text2 = PresetList::ReadColor(section, u"text2", LighterTextColor(preset->text1), path);
    preset->text3 = PresetList::ReadColor(section, u"text3", DarkerTextColor(preset->text1), path);
    preset->peak = PresetList::ReadColor(section, u"peak", base.peak, path);
    preset->backgroundbl = PresetList::ReadColor(section, u"backgroundbl", base.backgroundbl, path);
    preset->backgroundbr = PresetList::ReadColor(section, u"backgroundbr", base.backgroundbr, path);
    preset->backgroundtl = PresetList::ReadColor(section, u"backgroundtl", base.backgroundtl, path);
    preset->backgroundtr = PresetList::ReadColor(section, u"backgroundtr", base.backgroundtr, path);
    return preset;
}

// A file that exists but cannot be opened for reading counts as absent. OpenExisting keeps the
// test from creating one.
static bool FileExists(const char16_t* path)
{
    platform::File* file = platform::OpenFile(path, platform::FileAccess::Read, platform::FileShare::ReadWrite,
                                              platform::FileDisposition::OpenExisting);
    if (file)
        platform::CloseFile(file);
    return file != nullptr;
}

// The user's own file, else the sample an installation ships.
WString PresetList::PresetsFile(const char16_t* exeDirectory)
{
    // The own path is also the answer when neither file exists, so the result may name a file that
    // is not there.
    WString own = JoinPath(platform::SettingsFolder(exeDirectory).Text(), u"Presets.ini");
    WString sample = platform::SamplePresetsFile(exeDirectory);
    return FileExists(own.Text()) || sample.Empty() || !FileExists(sample.Text()) ? own : sample;
}

bool PresetList::LoadColorPresets(const char16_t* path)
{
    WString file(path);

    // Missing colours come from the first preset, which is "Default".
    if (!GetColorPreset(0))
        AddDefaultPreset();
    // The list holds pointers, so this reference stays valid while presets are added below.
    const ColorPreset& base = *GetColorPreset(0);

    // A file the profile functions cannot read returns 0 and may leave the
    // buffer as it was: only the returned length is walked.
    char16_t names[4096] = {};
    // The names lie one after another, each with its terminator: "A" and "Bar" start at 0 and 2,
    // and the walk ends at 6.
    const uint32_t length = platform::ProfileReadSectionNames(names, 4096, file.Text());
    // AddColorPreset drops a name already in the list, so the first of two equal names wins and a
    // "Default" section leaves the built-in one in place.
    for (uint32_t at = 0; at < length && at < 4095 && names[at]; at += uint32_t(StrLen16(names + at)) + 1)
        AddColorPreset(ReadPreset(names + at, base, file.Text()));

    AddMessage(u"color presets loaded: \x02%s\x01", DisplayFileName(file.Text()));
    return true;
}
