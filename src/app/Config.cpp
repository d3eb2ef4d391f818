// "Config.ini": the user's choices, read at start-up and on "read config",
// written only on "write config".
#include "app/Application.h"
#include "app/Config.h"
#include "audio/AudioSystem.h"
#include "platform/PathName.h"
#include "graphics/Graphics.h"
#include "overlay/Overlay.h"
#include "presets/PresetList.h"
#include "platform/SettingsFolder.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

// There may be no current visualization, hence the fallback text. Otherwise the pointer leads into
// the visualization's own name, so use it at once.
static const char16_t* VisualizationName(const VisualizationList* list)
{
    const Visualization* current = list->CurrentVisualization();
    return current ? current->GetName()->Text() : u"";
}

// Reads one key at a time and hands the result to the matching setter, so the running program
// changes as the reads go on. The result is true whatever the reads gave.
bool Application::LoadConfig(const char16_t* path)
{
    WString folder = platform::SettingsFolder(exeDirectory.Text());
    Config config(path ? path : JoinPath(folder.Text(), u"Config.ini").Text());
    // The section keeps a pointer to config, and each key a pointer to the section, so both must
    // stay alive while keys are read.
    ConfigSection main(&config, u"Main");
    // Every default is the current setting, so a missing key changes nothing.
    auto readString = [&main](const char16_t* name, const char16_t* current) {
        // ReadString returns a reference into this temporary key. The lambda's deduced return type
        // is a plain WString, so the caller gets a value that outlives the key.
        return ConfigKey(&main, name).ReadString(current);
    };
    auto readBool = [&main](const char16_t* name, const TimedFlag& flag) {
        return ConfigKey(&main, name).ReadBool(flag.on);
    };
    auto readInt = [&main](const char16_t* name, int level) { return ConfigKey(&main, name).ReadInt(level); };

    presetList->SelectColorPresetByName(readString(u"Preset", graphics->activeColors.name.Text()).Text());
    visualizationList->SelectVisualizationByName(
        readString(u"Visualization", VisualizationName(visualizationList)).Text());
    // The one key whose default is a fixed text instead of the current state.
    audio->SelectCaptureSourceByName(readString(u"Mixer", u"").Text());
    overlay->SetShowPeaks(readBool(u"Peaks", overlay->showPeaks));
    overlay->SetShowCursor(readBool(u"Cursor", overlay->showCursor));
    overlay->SetShowFps(readBool(u"Fps", overlay->showFps));
    overlay->SetShowOutput(readBool(u"Output", overlay->showOutput));
    overlay->SetShowTimer(readBool(u"Timer", overlay->showTimer));
    overlay->SetShowVisualizationName(readBool(u"Name", overlay->showVisualizationName));
    // The key names here and in SaveConfig must match letter for letter, or a saved level would
    // not be found again.
    audio->SetEqFalloff(readInt(u"Eq Falloff", audio->GetEqFalloffLevel()));
    audio->SetPeakFalloff(readInt(u"Peak Falloff", audio->GetPeakFalloffLevel()));
    audio->SetPeakDelay(readInt(u"Peak Delay", audio->GetPeakDelayLevel()));
    // autoGainOn is handed over as it is, without the on member that readBool takes from a
    // TimedFlag.
    audio->SetAutoGain(ConfigKey(&main, u"Auto Gain").ReadBool(audio->autoGainOn));

    overlay->AddMessage(u"configuration loaded: \x02%s\x01", DisplayFileName(config.path.Text()));
    return true;
}

// "Mixer" and "Cursor" are only read: a value typed into the file survives.
// Each key is one replace of the whole file, so the file is always complete;
// the first failure ends the save.
bool Application::SaveConfig(const char16_t* path)
{
    WString folder = platform::SettingsFolder(exeDirectory.Text());
    Config config(path ? path : JoinPath(folder.Text(), u"Config.ini").Text());
    ConfigSection main(&config, u"Main");

    // Only the default folder is created; with a path from the caller, its folder is the caller's
    // concern. If creation fails, saved is false and the && chain below writes no key.
    bool saved = path || platform::CreateSettingsFolder(folder.Text());
    // A failure further down does not undo earlier keys: if Peaks cannot be written, Preset and
    // Visualization already have their new values in the file.
    saved = saved && ConfigKey(&main, u"Preset").WriteString(graphics->activeColors.name.Text());
    saved = saved && ConfigKey(&main, u"Visualization").WriteString(VisualizationName(visualizationList));
    saved = saved && ConfigKey(&main, u"Peaks").WriteBool(overlay->showPeaks.on);
    saved = saved && ConfigKey(&main, u"Fps").WriteBool(overlay->showFps.on);
    saved = saved && ConfigKey(&main, u"Output").WriteBool(overlay->showOutput.on);
    saved = saved && ConfigKey(&main, u"Timer").WriteBool(overlay->showTimer.on);
    saved = saved && ConfigKey(&main, u"Name").WriteBool(overlay->showVisualizationName.on);
    saved = saved && ConfigKey(&main, u"Eq Falloff").WriteInt(audio->GetEqFalloffLevel());
    saved = saved && ConfigKey(&main, u"Peak Falloff").WriteInt(audio->GetPeakFalloffLevel());
    saved = saved && ConfigKey(&main, u"Peak Delay").WriteInt(audio->GetPeakDelayLevel());
    saved = saved && ConfigKey(&main, u"Auto Gain").WriteBool(audio->autoGainOn);

    overlay->AddMessage(saved ? u"configuration saved: \x02%s\x01" : u"configuration not saved: \x02%s\x01",
                        DisplayFileName(config.path.Text()));
    return saved;
}
