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

// The source of that name; null when there is none (or the name is empty).
const SourceEntry* FindSource(const std::vector<SourceEntry>& sources, const std::string& name);

// The source to record: the one the user chose while it exists, else the
// monitor of the default sink (what plays), else the default source. Null
// when none of them exists.
const SourceEntry* ChooseSource(const std::string& chosen, const ServerSources& server);

// While the stream records what plays, the default sink's monitor it records
// may go (a headset unplugged, the server gone) and come back. The server
// should then call its sink the default again; PipeWire's PulseAudio service
// (0.3.65) sometimes goes on naming the fallback to a client that was
// connected meanwhile, while new clients are told the returned sink.
class ReturningDefault {
public:
    // After each complete look at the server, with the source chosen to
    // record: true when the awaited monitor is back but not the default's.
    bool Note(const SourceEntry* target, const std::string& chosen, const ServerSources& server);
    // The connection went while the stream recorded.
    void ConnectionLost();
    // A while after Note said so: true when the monitor is still back and
    // passed over, which is then no longer awaited (asked about once).
    bool StillPassedOver(const std::string& chosen, const ServerSources& server);

private:
    // Following what plays, the awaited monitor is listed and not the default's.
    bool PassedOver(const std::string& chosen, const ServerSources& server) const;

    std::string followed; // the default sink's monitor being recorded
    std::string awaited;  // that monitor, gone, until its sink is the default again
};

} // namespace platform
