/*
 * Works out where settings and sample presets live, as UTF-16 paths, and creates the settings
 * folder. SettingsFolder only picks a path and creates nothing, so CreateSettingsFolder has to
 * succeed before a file can be written to a folder that is new.
 */
#include "platform/SettingsFolder.h"

#include "platform/linux/Utf.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

static bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A portable install (settings already beside the program, or a folder the
// user may write) keeps them there; a system-wide one uses the user's
// configuration folder.
WString SettingsFolder(const char16_t* programFolder)
{
    std::string program = ToUtf8(programFolder);
    if (!program.empty() && program.back() != '/')
        program += '/';
    if (Exists(program + "Config.ini") || Exists(program + "Presets.ini") ||
        (!program.empty() && access(program.c_str(), W_OK) == 0))
        return WString(FromUtf8(program.c_str()).c_str());

    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !home[0]) {
            // Without HOME the password database gives the folder; with no entry there either, the
            // base becomes "/.config".
            const passwd* user = getpwuid(getuid());
            home = user ? user->pw_dir : "";
        }
        base = std::string(home) + "/.config";
    }
    return WString(FromUtf8((base + "/korvanta/").c_str()).c_str());
}

bool CreateSettingsFolder(const char16_t* folder)
{
    std::string path = ToUtf8(folder);
    // The search starts at 1 to skip the root slash: "/a/b/" makes "/a", then "/a/b". Parents that
    // exist already report EEXIST, which counts as success.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // EEXIST is also what mkdir gives when a plain file has the name, so only this check proves
    // that a folder is there.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// PREFIX/bin/korvanta reads PREFIX/share/korvanta/Presets.ini, wherever the
// prefix is.
WString SamplePresetsFile(const char16_t* programFolder)
{
    std::string prefix = ToUtf8(programFolder);
    // Trailing slashes must go first, or rfind would find them and not the one before the last
    // folder: "/usr/bin/" becomes "/usr/bin", then "/usr/".
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    std::size_t slash = prefix.rfind('/');
    if (slash == std::string::npos)
        return WString();
    prefix.resize(slash + 1);
    return WString(FromUtf8((prefix + "share/korvanta/Presets.ini").c_str()).c_str());
}

} // namespace platform
