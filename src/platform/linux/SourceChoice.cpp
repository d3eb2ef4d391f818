/*
 * Picks the recording source from a snapshot of the server and tracks a default monitor that
 * vanished. Note moves the name from followed to awaited when its source is gone, and PassedOver
 * compares the awaited name with later snapshots.
 */
#include "platform/linux/SourceChoice.h"

namespace platform {

const SourceEntry* FindSource(const std::vector<SourceEntry>& sources, const std::string& name)
{
    if (name.empty())
        return nullptr;
    // The result points into the caller's vector and is valid only while that stays unchanged.
    for (const SourceEntry& source : sources)
        if (source.name == name)
            return &source;
    return nullptr;
}

const SourceEntry* ChooseSource(const std::string& chosen, const ServerSources& server)
{
    for (const std::string* name : {&chosen, &server.defaultSinkMonitor, &server.defaultSource})
        if (const SourceEntry* source = FindSource(server.sources, *name))
            return source;
    return nullptr;
}

bool ReturningDefault::Note(const SourceEntry* target, const std::string& chosen, const ServerSources& server)
{
    // Must run before followed is overwritten below. If "A" was followed and is no longer listed,
    // "A" is awaited; once it is listed again while the default is still "B", PassedOver is true.
    if (!followed.empty() && !FindSource(server.sources, followed))
        awaited = followed;
    const bool followsDefault = target && chosen.empty() && target->name == server.defaultSinkMonitor;
    followed = followsDefault ? target->name : "";
    // An explicit choice, or the awaited monitor being the default again, ends the wait.
    if (!chosen.empty() || awaited == server.defaultSinkMonitor)
        awaited.clear();
    return PassedOver(chosen, server);
}

void ReturningDefault::ConnectionLost()
{
    if (!followed.empty())
        awaited = followed;
    followed.clear();
}

bool ReturningDefault::StillPassedOver(const std::string& chosen, const ServerSources& server)
{
    const bool passedOver = PassedOver(chosen, server);
    if (passedOver)
        awaited.clear();
    return passedOver;
}

bool ReturningDefault::PassedOver(const std::string& chosen, const ServerSources& server) const
{
    return chosen.empty() && !awaited.empty() && awaited != server.defaultSinkMonitor &&
           FindSource(server.sources, awaited);
}

} // namespace platform
