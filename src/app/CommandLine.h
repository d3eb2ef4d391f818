#pragma once
#include "common/ProgramOptions.h"
#include "common/TypedArray.h"
#include "common/WString.h"

struct SwitchEntry {
    WString name;
    WString value;
    WString text; // as written, without its quotes
};

// The process command line as name/value pairs, parsed once at start-up.
class CommandLine {
public:
    static CommandLine* Instance();
    static void DeleteInstance();

    CommandLine() = default;
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    void Parse(const char16_t* text);
    bool HasSwitch(const char16_t* name) const;
    const WString& GetString(const char16_t* name, const WString& defaultValue) const;
    bool GetBool(const char16_t* name, bool defaultValue) const;
    // The value's leading decimal number; the default when the switch is
    // missing or its value does not start with digits.
    int GetInt(const char16_t* name, int defaultValue) const;
    // Every switch the program knows, looked up once.
    ProgramOptions ReadOptions() const;
    static ProgramOptions OptionsFrom(const char16_t* text);

    // Whether entry i (after the program's path) is a file named on its own,
    // as a desktop opens one: a word with a folder separator or an extension
    // with a letter ("song.flac", "/home/me/a.wav", "C:\\Music\\a.wav"), not
    // a switch ("/input=a.wav") nor a stray word ("0.5").
    bool IsFileArgument(int i) const;

    int Count() const { return entries.Count(); }
    const SwitchEntry* Entry(int i) const { return entries.Get(i); }

private:
    const SwitchEntry* Find(const char16_t* name) const;

    OwningArray<SwitchEntry> entries;
};
