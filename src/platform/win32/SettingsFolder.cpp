#include "platform/SettingsFolder.h"

namespace platform {

// A Windows install keeps its settings next to the executable.
WString SettingsFolder(const char16_t* programFolder)
{
    return WString(programFolder);
}

bool CreateSettingsFolder(const char16_t*)
{
    return true;
}

// The zip puts the sample next to the executable, where the settings are.
WString SamplePresetsFile(const char16_t*)
{
    return WString();
}

} // namespace platform
