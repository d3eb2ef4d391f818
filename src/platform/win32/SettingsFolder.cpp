#include "platform/SettingsFolder.h"

#include "platform/win32/Wide.h"

#include <windows.h>

#include <string>

namespace platform {

// A Windows install keeps its settings next to the executable. The profile
// functions take no path of MAX_PATH characters or more: a longer folder is
// given by its short name where the volume has one.
WString SettingsFolder(const char16_t* programFolder)
{
    const std::size_t room = MAX_PATH - sizeof "Presets.ini";
    if (std::char_traits<char16_t>::length(programFolder) < room)
        return WString(programFolder);
    std::u16string shortName(32768, u'\0');
    DWORD n = GetShortPathNameW(W(programFolder), W(&shortName[0]), DWORD(shortName.size()));
    if (n == 0 || n >= shortName.size())
        return WString(programFolder);
    shortName.resize(n);
    return WString(shortName.c_str());
}

bool CreateSettingsFolder(const char16_t*) { return true; }

// The zip puts the sample next to the executable, where the settings are.
WString SamplePresetsFile(const char16_t*) { return WString(); }

} // namespace platform
