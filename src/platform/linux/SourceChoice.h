#pragma once
#include <string>
#include <vector>

namespace platform {

// One source of the sound server: its name, and the description users see.
struct SourceEntry {
    std::string name;
    std::string description;
};

// What the server looks like to the choice: every source, and its defaults.
struct ServerSources {
    std::vector<SourceEntry> sources;
    std::string defaultSinkMonitor; // empty when there is no default sink
    std::string defaultSource;
};

// The source to record: the one the user chose while it exists, else the
// monitor of the default sink (what plays), else the default source. Null
// when none of them exists.
const SourceEntry* ChooseSource(const std::string& chosen, const ServerSources& server);

} // namespace platform
