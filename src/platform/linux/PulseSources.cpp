#include "common/WString.h"
#include "platform/linux/PulseCapture.h"
#include "platform/linux/Utf.h"

// Every source of the server, monitors of the outputs included, named by its
// description. Until the user chooses one, the stream records what plays:
// the monitor of the server's default sink (looked up through the server
// information, since some servers resolve "@DEFAULT_MONITOR@" to a
// microphone), following the default sink as it changes. A choice lasts for
// the run and moves only this program's stream; the system defaults stay.
namespace platform {

namespace {

std::string Text(const char* text) { return text ? text : ""; }

void OnServerInfo(pa_context*, const pa_server_info* info, void* device)
{
    static_cast<PulseDevice*>(device)->OnServerInfo(info);
}

void OnSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* device)
{
    static_cast<PulseDevice*>(device)->OnSinkInfo(info, eol);
}

void OnSourceInfo(pa_context*, const pa_source_info* info, int eol, void* device)
{
    static_cast<PulseDevice*>(device)->OnSourceInfo(info, eol);
}

struct SourceList {
    pa_threaded_mainloop* loop;
    std::vector<std::string>* sourceNames;
    OwningArray<WString>* names;
    bool failed;
};

void OnListedSource(pa_context*, const pa_source_info* info, int eol, void* user)
{
    SourceList* list = static_cast<SourceList*>(user);
    if (eol < 0)
        list->failed = true;
    if (eol != 0) {
        PulseDevice::Signal(list->loop);
        return;
    }
    std::u16string name = FromUtf8(info->description ? info->description : Text(info->name).c_str());
    WString* entry = new WString(name.c_str());
    if (!list->names->Add(entry)) {
        delete entry;
        return;
    }
    list->sourceNames->push_back(Text(info->name));
}

} // namespace

bool PulseDevice::ListSources(std::vector<std::string>* sourceNames, OwningArray<WString>& names)
{
    if (!context || pa_context_get_state(context) != PA_CONTEXT_READY)
        return false;
    SourceList list = {loop, sourceNames, &names, false};
    return WaitFor(pa_context_get_source_info_list(context, OnListedSource, &list)) && !list.failed;
}

bool PulseDevice::SelectSource(uint32_t index, OwningArray<WString>& names)
{
    std::vector<std::string> sourceNames;
    pa_threaded_mainloop_lock(loop);
    bool ok = ListSources(&sourceNames, names);
    if (ok && index != uint32_t(-1) && index < sourceNames.size()) {
        chosen = sourceNames[index];
        failedSource.clear();
        Reconsider();
        WaitUntilSettled();
        ok = stream && pa_stream_get_state(stream) == PA_STREAM_READY && streamSource == chosen;
    }
    pa_threaded_mainloop_unlock(loop);
    return ok;
}

void PulseDevice::WaitUntilSettled()
{
    while (asking || (stream && pa_stream_get_state(stream) == PA_STREAM_CREATING))
        pa_threaded_mainloop_wait(loop);
}

// One round asks for the defaults, then the default sink's monitor, then
// every source. A change while a round is out asks again once it is done.
void PulseDevice::Reconsider()
{
    if (asking) {
        askAgain = true;
        return;
    }
    if (!context || pa_context_get_state(context) != PA_CONTEXT_READY)
        return;
    pa_operation* operation = pa_context_get_server_info(context, platform::OnServerInfo, this);
    if (!operation)
        return;
    pa_operation_unref(operation);
    asking = true;
    askAgain = false;
}

void PulseDevice::OnServerInfo(const pa_server_info* info)
{
    server = ServerSources();
    pa_operation* operation = nullptr;
    if (info) {
        server.defaultSource = Text(info->default_source_name);
        if (info->default_sink_name)
            operation = pa_context_get_sink_info_by_name(context, info->default_sink_name, platform::OnSinkInfo, this);
        else
            operation = pa_context_get_source_info_list(context, platform::OnSourceInfo, this);
    }
    if (operation)
        pa_operation_unref(operation);
    else
        EndRound(false);
}

void PulseDevice::OnSinkInfo(const pa_sink_info* info, int eol)
{
    if (eol == 0) {
        server.defaultSinkMonitor = Text(info->monitor_source_name);
        return;
    }
    // A default sink that is gone (eol < 0) just has no monitor.
    pa_operation* operation = pa_context_get_source_info_list(context, platform::OnSourceInfo, this);
    if (operation)
        pa_operation_unref(operation);
    else
        EndRound(false);
}

void PulseDevice::OnSourceInfo(const pa_source_info* info, int eol)
{
    if (eol == 0) {
        server.sources.push_back({Text(info->name), Text(info->description ? info->description : info->name)});
        return;
    }
    EndRound(eol > 0);
}

void PulseDevice::EndRound(bool complete)
{
    asking = false;
    if (complete)
        Decide();
    Signal(loop);
    if (askAgain)
        Reconsider();
}

void PulseDevice::Decide()
{
    const SourceEntry* target = ChooseSource(chosen, server);
    if (returningDefault.Note(target, chosen, server))
        ScheduleDefaultCheck();
    if (!target || target->name == failedSource) {
        CloseStream();
    } else if (!stream || streamSource != target->name) {
        OpenStream(*target);
    } else if (pa_stream_get_state(stream) == PA_STREAM_READY) {
        Announce(target->description);
    }
}

} // namespace platform
