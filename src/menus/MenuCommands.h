#pragma once
#include "menus/MenuItem.h"

// The command handlers of the program's menus and the text providers of the
// entries whose text follows the program's state.
namespace menu_commands {

// Command ids of the options menu.
enum OptionId : int32_t {
    DrawPeaks = 1,
    DrawHelp,
    DrawAbout,
    DrawOutput,
    DrawFps,
    DrawVisualizationName,
    DrawTimer,
    KeyboardLed,
    EqFalloff,
    PeakFalloff,
    PeakDelay,
    AutomaticGain,
    WriteConfig,
    ReadConfig,
    OptionsBack,
};

bool MainMenu(TextMenuItem* item);
bool CloseMenu(TextMenuItem* item);
bool CaptureSources(TextMenuItem* item);
bool Options(TextMenuItem* item);
bool Info(TextMenuItem* item);
bool Visualizations(TextMenuItem* item);
bool ColorPresets(TextMenuItem* item);

const char16_t* OptionText(TextMenuItem* item);
const char16_t* InfoText(TextMenuItem* item);

// One step of the level cycle normal -> fast -> slow -> normal.
int NextLevel(int level);

} // namespace menu_commands
