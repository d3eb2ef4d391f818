#include "common/WString.h"
#include "platform/linux/PulseCapture.h"
#include "platform/linux/Utf.h"

// Every source of the server, monitors of the outputs included, named by its
// description. Selecting one moves only this program's stream; the system
// default stays as it is, and the server remembers the choice for the program.
namespace platform {

namespace {

struct SourceList {
    pa_threaded_mainloop* loop;
    std::vector<uint32_t>* indices;
    PointerArray* names;
    bool failed;
};

void OnSourceInfo(pa_context*, const pa_source_info* info, int eol, void* user)
{
    SourceList* list = static_cast<SourceList*>(user);
    if (eol < 0)
        list->failed = true;
    if (eol != 0) {
        PulseDevice::Signal(list->loop);
        return;
    }
    const char* text = info->description ? info->description : info->name;
    std::u16string name = FromUtf8(text ? text : "");
    WString* entry = new WString(name.c_str());
    if (!list->names->Add(entry)) {
        delete entry;
        return;
    }
    list->indices->push_back(info->index);
}

struct MoveResult {
    pa_threaded_mainloop* loop;
    bool success;
};

void OnMoved(pa_context*, int success, void* user)
{
    MoveResult* result = static_cast<MoveResult*>(user);
    result->success = success != 0;
    PulseDevice::Signal(result->loop);
}

} // namespace

bool PulseDevice::ListSources(std::vector<uint32_t>* indices, PointerArray& names)
{
    SourceList list = {loop, indices, &names, false};
    return WaitFor(pa_context_get_source_info_list(context, OnSourceInfo, &list)) && !list.failed;
}

bool PulseDevice::SelectSource(uint32_t index, PointerArray& names)
{
    std::vector<uint32_t> indices;
    pa_threaded_mainloop_lock(loop);
    bool ok = ListSources(&indices, names);
    if (ok && index != uint32_t(-1) && index < indices.size()) {
        if (buffer && buffer->stream) {
            MoveResult result = {loop, false};
            uint32_t output = pa_stream_get_index(buffer->stream);
            ok = WaitFor(pa_context_move_source_output_by_index(context, output, indices[index], OnMoved, &result)) &&
                 result.success;
            if (ok) {
                sourceInUse = *names.At<WString>(names.Count() - int(indices.size()) + int(index));
                sourceChanged = true;
            }
        } else {
            ok = false;
        }
    }
    pa_threaded_mainloop_unlock(loop);
    return ok;
}

} // namespace platform

namespace platform {

bool PulseDevice::PollSourceInUse(WString* name)
{
    pa_threaded_mainloop_lock(loop);
    *name = sourceInUse;
    bool changed = sourceChanged;
    sourceChanged = false;
    pa_threaded_mainloop_unlock(loop);
    return changed;
}

} // namespace platform
