#include "presets/PresetList.h"

PresetList::PresetList(ColorPreset* colors, MessageSink* messages, const AppClock* clock)
    : activeColors(colors), messageSink(messages), time(clock)
{
    // Selecting the preset writes to activeColors, which therefore must not be null.
    AddDefaultPreset();
}

PresetList::~PresetList() { DeleteColorPresets(); }

void PresetList::AddDefaultPreset()
{
    // Index 0 is the new preset only if the list was empty, as it is in the constructor and in
    // LoadColorPresets.
    AddColorPreset(CreateDefaultPreset());
    SelectColorPreset(0);
}

void PresetList::DeleteColorPresets() { colorPresets.DeleteAll(); }

// Takes ownership in every case: after false the preset has been deleted and the pointer must not
// be used.
bool PresetList::AddColorPreset(ColorPreset* preset)
{
    for (int i = 0; i < colorPresets.Count(); ++i) {
        if (colorPresets.Get(i)->name.Equals(preset->name.Text())) {
            AddMessage(u"preset already exists: \x02%s\x01", preset->name);
            delete preset;
            return false;
        }
    }
    if (!colorPresets.Add(preset)) {
        delete preset;
        return false;
    }
    AddMessage(u"color preset added: \x02%s\x01", preset->name);
    return true;
}

bool PresetList::SelectColorPreset(unsigned index)
{
    ColorPreset* preset = GetColorPreset(index);
    if (!preset)
        return false;
    if (index != currentPreset)
        AddMessage(u"color preset: \x02%s\x01", preset->name);
    currentPreset = index;
    // Choosing the current preset again also restarts the fade, just without a message.
    presetChangeTime = Now();
    if (activeColors->name.Empty())
        *activeColors = *preset; // nothing shown yet: no fade
    else
        activeColors->name = preset->name;
    return true;
}

bool PresetList::SelectColorPresetByName(const char16_t* name)
{
    for (int i = 0; i < colorPresets.Count(); ++i) {
        if (colorPresets.Get(i)->name.Equals(name))
            return SelectColorPreset(unsigned(i));
    }
    return false;
}

ColorPreset* PresetList::GetColorPreset(unsigned index) const
{
    // A negative number converted to unsigned becomes huge and so gives null too.
    return index < unsigned(colorPresets.Count()) ? colorPresets.Get(int(index)) : nullptr;
}
