#include "platform/linux/SourceChoice.h"

namespace platform {

namespace {

const SourceEntry* Find(const std::vector<SourceEntry>& sources, const std::string& name)
{
    if (name.empty())
        return nullptr;
    for (const SourceEntry& source : sources)
        if (source.name == name)
            return &source;
    return nullptr;
}

} // namespace

const SourceEntry* ChooseSource(const std::string& chosen, const ServerSources& server)
{
    for (const std::string* name : {&chosen, &server.defaultSinkMonitor, &server.defaultSource})
        if (const SourceEntry* source = Find(server.sources, *name))
            return source;
    return nullptr;
}

} // namespace platform
