#include "platform/linux/PulseCapture.h"
#include "platform/linux/PulseFormat.h"

// The record stream: made for the source the choice names, dropped when the
// source or the server goes; the ring it feeds stays and is silent meanwhile.
namespace platform {

namespace {

// About 5 ms of audio per fragment, so the ring is never far behind.
// PipeWire's server sends a record stream's data in whole fragments: a sound
// reached the ring there 3-4 ms sooner than with 10 ms fragments, for about
// 120 more wake-ups a second.
constexpr uint32_t FragmentBytes = CaptureFramesPerSecond * CaptureBytesPerFrame / 200;

void OnStreamState(pa_stream*, void* device) { static_cast<PulseDevice*>(device)->OnStreamState(); }

// A stream given up while the server was still making it: it ends itself
// once the answer is in.
void OnAbandonedState(pa_stream* stream, void*)
{
    pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) {
        pa_stream_disconnect(stream);
    } else if (!PA_STREAM_IS_GOOD(state)) {
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_unref(stream);
    }
}

void OnStreamRead(pa_stream*, size_t, void* device) { static_cast<PulseDevice*>(device)->OnStreamRead(); }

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

} // namespace

void PulseDevice::OpenStream(const SourceEntry& source)
{
    CloseStream();
    const pa_sample_spec spec = PulseSampleSpec();
    pa_buffer_attr attributes = ServerBufferAttributes();
    attributes.fragsize = FragmentBytes;

    stream = pa_stream_new(context, "Capture", &spec, nullptr);
    if (!stream)
        return;
    pa_stream_set_state_callback(stream, platform::OnStreamState, this);
    pa_stream_set_read_callback(stream, platform::OnStreamRead, this);
    // Where the stream records is this program's decision: when its source
    // goes, the server ends the stream rather than moving it to its default.
    auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE |
                                   (started ? 0 : PA_STREAM_START_CORKED));
    if (pa_stream_connect_record(stream, source.name.c_str(), &attributes, flags) != 0) {
        CloseStream();
        return;
    }
    streamSource = source.name;
}

void PulseDevice::CloseStream()
{
    if (buffer)
        buffer->Write(nullptr, CaptureRingBytes);
    Announce("");
    streamSource.clear();
    if (!stream)
        return;
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_CREATING) {
        // Cannot be disconnected yet; left alone it would record on unseen.
        pa_stream_set_state_callback(stream, OnAbandonedState, nullptr);
    } else {
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        if (state == PA_STREAM_READY)
            pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }
    stream = nullptr;
}

void PulseDevice::OnStreamState()
{
    Signal(loop);
    pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) {
        for (const SourceEntry& source : server.sources)
            if (source.name == streamSource)
                Announce(source.description);
    } else if (!PA_STREAM_IS_GOOD(state)) {
        // Not tried again on the same source until the server changes or a
        // retry period has passed, so a source that refuses streams cannot keep
        // the loop busy, and one that refused only while it was being set up
        // (a restarted server's new nodes) is recorded soon after.
        failedSource = streamSource;
        CloseStream();
        ScheduleSourceRetry();
        if (pa_context_get_state(context) == PA_CONTEXT_READY)
            Reconsider();
    }
}

void PulseDevice::OnStreamRead()
{
    while (pa_stream_readable_size(stream) > 0) {
        const void* data = nullptr;
        size_t bytes = 0;
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0)
            return;
        if (buffer)
            buffer->Write(data, bytes); // null data is a hole: silence
        pa_stream_drop(stream);
    }
}

bool PulseDevice::Start()
{
    started = true;
    if (!stream || pa_stream_get_state(stream) != PA_STREAM_READY)
        return true; // the next stream starts uncorked
    Result result = {loop, false};
    return WaitFor(pa_stream_cork(stream, 0, OnSuccess, &result)) && result.success;
}

void PulseDevice::Detach(PulseBuffer* ring)
{
    if (buffer != ring)
        return;
    CloseStream();
    buffer = nullptr;
}

CaptureBuffer* PulseDevice::CreateBuffer()
{
    PulseBuffer* created = new PulseBuffer(loop, this);
    pa_threaded_mainloop_lock(loop);
    buffer = created;
    Reconsider();
    WaitUntilSettled();
    bool ready = stream && pa_stream_get_state(stream) == PA_STREAM_READY;
    pa_threaded_mainloop_unlock(loop);
    if (!ready) {
        delete created;
        return nullptr;
    }
    return created;
}

bool PulseBuffer::Start()
{
    pa_threaded_mainloop_lock(loop);
    bool started = device->Start();
    pa_threaded_mainloop_unlock(loop);
    return started;
}

PulseBuffer::~PulseBuffer()
{
    pa_threaded_mainloop_lock(loop);
    device->Detach(this);
    pa_threaded_mainloop_unlock(loop);
}

} // namespace platform
