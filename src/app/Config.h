#pragma once
#include "common/WString.h"

// An INI file read and written one key per call; it is never held open.
class Config {
public:
    explicit Config(const char16_t* path) : path(path) {}
    WString path;
};

class ConfigSection {
public:
    ConfigSection(Config* config, const char16_t* name) : config(config), name(name) {}
    Config* config;
    WString name;
};

// One key; value holds the text last read or written. A key present with an
// empty value leaves value as it was.
class ConfigKey {
public:
    ConfigKey(ConfigSection* section, const char16_t* name) : section(section), name(name) {}

    const WString& ReadString(const char16_t* defaultValue);
    int ReadInt(int defaultValue);
    bool ReadBool(bool defaultValue);
    // False when the file could not be written.
    bool WriteString(const char16_t* text);
    bool WriteInt(int n);
    bool WriteBool(bool b);

    ConfigSection* section;
    WString name;
    WString value;
};
