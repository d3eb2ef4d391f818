#pragma once
#include "common/AppClock.h"
#include "common/Color.h"
#include "common/MessageSink.h"
#include "common/TypedArray.h"
#include "common/WString.h"
#include "graphics/ColorPreset.h"

#include <cstdint>

// The colour presets, the selected one and the fade of the colours everything
// is drawn in towards it. The constructor adds "Default" and selects it.
class PresetList {
public:
    // activeColors are the colours being drawn with (the graphics' own);
    // messages and clock may be null.
    PresetList(ColorPreset* activeColors, MessageSink* messages, const AppClock* clock);
    ~PresetList();
    PresetList(const PresetList&) = delete;
    PresetList& operator=(const PresetList&) = delete;

    void AddDefaultPreset();
    void DeleteColorPresets();
    // "Presets.ini" in the settings folder of the program in exeDirectory.
    static WString PresetsFile(const char16_t* exeDirectory);
    bool LoadColorPresets(const char16_t* path);
    bool AddColorPreset(ColorPreset* preset);
    bool SelectColorPreset(unsigned index);
    bool SelectColorPresetByName(const char16_t* name);
    ColorPreset* GetColorPreset(unsigned index) const;
    void UpdateColorFade();
    double Now() const { return time ? time->clock : 0; }
    static void FadeColor(Color* color, const Color& target, double x);
    static Color ParseColor(const char16_t* text);
    static Color ReadColor(const char16_t* section, const char16_t* key, const Color& defaultColor,
                           const char16_t* path);

    OwningArray<ColorPreset> colorPresets;
    uint32_t currentPreset = 0;
    double presetChangeTime = 0;
    ColorPreset* activeColors;
    MessageSink* messageSink;
    const AppClock* time;

private:
    template <class... A> void AddMessage(const char16_t* format, const A&... args)
    {
        if (messageSink)
            messageSink->AddMessage(format, args...);
    }
};
