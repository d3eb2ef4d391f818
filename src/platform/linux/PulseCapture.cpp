#include "platform/linux/PulseCapture.h"
#include "platform/linux/Utf.h"

namespace platform {

namespace {

// About 10 ms of audio per fragment, so the ring is never far behind.
constexpr uint32_t FragmentBytes = CaptureFramesPerSecond * CaptureBytesPerFrame / 100;

void OnContextState(pa_context*, void* loop)
{
    PulseDevice::Signal(loop);
}

void OnStreamState(pa_stream*, void* loop)
{
    PulseDevice::Signal(loop);
}

void OnStreamRead(pa_stream* stream, size_t, void* user)
{
    PulseBuffer* buffer = static_cast<PulseBuffer*>(user);
    while (pa_stream_readable_size(stream) > 0) {
        const void* data = nullptr;
        size_t bytes = 0;
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0)
            return;
        buffer->Write(data, bytes); // null data is a hole: silence
        pa_stream_drop(stream);
    }
}

struct Result {
    pa_threaded_mainloop* loop;
    bool success;
};

void OnSuccess(pa_stream*, int success, void* user)
{
    Result* result = static_cast<Result*>(user);
    result->success = success != 0;
    PulseDevice::Signal(result->loop);
}

struct SourceName {
    pa_threaded_mainloop* loop;
    WString* name;
};

void OnSourceName(pa_context*, const pa_source_info* info, int eol, void* user)
{
    SourceName* result = static_cast<SourceName*>(user);
    if (eol != 0) {
        PulseDevice::Signal(result->loop);
        return;
    }
    const char* text = info->description ? info->description : info->name;
    *result->name = FromUtf8(text ? text : "").c_str();
}

} // namespace

CaptureDevice* CreateCaptureDevice()
{
    PulseDevice* device = new PulseDevice();
    if (!device->Connect()) {
        delete device;
        return nullptr;
    }
    return device;
}

void PulseDevice::Signal(void* loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

bool PulseDevice::WaitFor(pa_operation* operation)
{
    if (!operation)
        return false;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        pa_threaded_mainloop_wait(loop);
    pa_operation_unref(operation);
    return true;
}

bool PulseDevice::Connect()
{
    loop = pa_threaded_mainloop_new();
    if (!loop)
        return false;
    context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Korvanta");
    if (!context)
        return false;
    pa_context_set_state_callback(context, OnContextState, loop);
    // A missing server is an error to report, not one to start.
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    pa_threaded_mainloop_lock(loop);
    if (pa_threaded_mainloop_start(loop) < 0) {
        pa_threaded_mainloop_unlock(loop);
        return false;
    }
    pa_context_state_t state;
    while ((state = pa_context_get_state(context)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state))
        pa_threaded_mainloop_wait(loop);
    pa_threaded_mainloop_unlock(loop);
    return state == PA_CONTEXT_READY;
}

PulseDevice::~PulseDevice()
{
    if (loop)
        pa_threaded_mainloop_stop(loop);
    if (context) {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    if (loop)
        pa_threaded_mainloop_free(loop);
}

CaptureBuffer* PulseDevice::CreateBuffer()
{
    PulseBuffer* created = new PulseBuffer(this);
    if (!created->Connect()) {
        delete created;
        return nullptr;
    }
    buffer = created;
    return created;
}

bool PulseBuffer::Connect()
{
    pa_sample_spec spec;
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = CaptureFramesPerSecond;
    spec.channels = CaptureChannels;
    pa_buffer_attr attributes;
    attributes.maxlength = uint32_t(-1);
    attributes.tlength = uint32_t(-1);
    attributes.prebuf = uint32_t(-1);
    attributes.minreq = uint32_t(-1);
    attributes.fragsize = FragmentBytes;

    pa_threaded_mainloop* loop = device->loop;
    pa_threaded_mainloop_lock(loop);
    stream = pa_stream_new(device->context, "Capture", &spec, nullptr);
    bool ready = false;
    if (stream) {
        pa_stream_set_state_callback(stream, OnStreamState, loop);
        pa_stream_set_read_callback(stream, OnStreamRead, this);
        pa_stream_flags_t flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED);
        if (pa_stream_connect_record(stream, nullptr, &attributes, flags) == 0) {
            pa_stream_state_t state;
            while ((state = pa_stream_get_state(stream)) != PA_STREAM_READY && PA_STREAM_IS_GOOD(state))
                pa_threaded_mainloop_wait(loop);
            ready = state == PA_STREAM_READY;
        }
        if (ready) {
            SourceName result = {loop, &device->sourceInUse};
            uint32_t source = pa_stream_get_device_index(stream);
            device->sourceChanged =
                device->WaitFor(pa_context_get_source_info_by_index(device->context, source, OnSourceName, &result));
        }
    }
    pa_threaded_mainloop_unlock(loop);
    return ready;
}

bool PulseBuffer::Start()
{
    pa_threaded_mainloop_lock(device->loop);
    Result result = {device->loop, false};
    bool started = device->WaitFor(pa_stream_cork(stream, 0, OnSuccess, &result)) && result.success;
    pa_threaded_mainloop_unlock(device->loop);
    return started;
}

PulseBuffer::~PulseBuffer()
{
    if (device->buffer == this)
        device->buffer = nullptr;
    if (!stream)
        return;
    pa_threaded_mainloop_lock(device->loop);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    pa_threaded_mainloop_unlock(device->loop);
}

} // namespace platform
