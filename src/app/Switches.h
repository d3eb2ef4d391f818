#pragma once
#include <string>
#include <vector>

class CommandLine;

// The command-line switches the program knows: the information switches and
// every switch of the lists in common/ProgramOptions.h, which are the one
// source of the options, the usage text and the unknown-switch warning. A row
// with only a name is another spelling of the row above.
struct SwitchInfo {
    const char16_t* name;         // as typed, with its "/" or "-"
    const char16_t* form;         // how it is written with a value
    const char16_t* defaultValue; // what holds without the switch
    const char16_t* description;  // one line
};

extern const SwitchInfo knownSwitches[];
extern const int knownSwitchCount;

// The known switch nearest to name by edit distance, ignoring case.
const SwitchInfo& ClosestSwitch(const char16_t* name);
bool IsKnownSwitch(const char16_t* name);

// "Korvanta 2.7.0".
std::u16string VersionText();
// Every switch with its default, the keys and where the settings files live.
std::u16string UsageText(const char16_t* programName, const char16_t* settingsFolder, const char16_t* sampleFile);
// One line (without its line end) per unknown switch, naming the closest known
// one; none when all are known. The first entry, the program's path, is no switch.
std::vector<std::u16string> UnknownSwitchWarnings(const CommandLine& commandLine);
// One line per number switch whose value is not wholly a number (/fps=abc,
// /fps=30x, /amplification=loud), saying what is read instead.
std::vector<std::u16string> MalformedNumberWarnings(const CommandLine& commandLine);

// What the information switches ask for.
enum class InformationRequest { None, Help, Version };
InformationRequest FindInformationRequest(const CommandLine& commandLine);
