#pragma once
#include "common/WString.h"

// Where "Config.ini" and "Presets.ini" live, given the executable's folder.
// The result ends with a separator.
namespace platform {

WString SettingsFolder(const char16_t* programFolder);
// Creates the folder (and its parents) if needed before a file is written
// into it; false when it cannot be created.
bool CreateSettingsFolder(const char16_t* folder);
// The sample Presets.ini an installation ships, read when the settings folder
// holds none; empty where the program finds its sample beside itself.
WString SamplePresetsFile(const char16_t* programFolder);

} // namespace platform
