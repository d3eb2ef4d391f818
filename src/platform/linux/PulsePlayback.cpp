// The file's sound through a playback stream on the default sink.
#include "platform/SoundOutput.h"

#include "platform/AudioCapture.h"
#include "platform/linux/PulseFormat.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Short enough that the position the server reports is fresh, long enough for
// a busy machine.
constexpr uint32_t TargetBytes = CaptureFramesPerSecond * CaptureBytesPerFrame / 25;

class PulsePlayback : public SoundOutput {
public:
    PulsePlayback(const int16_t* frames, int64_t count, bool looping) : frames(frames), count(count), looping(looping)
    {
    }
    ~PulsePlayback() override
    {
        if (loop)
            pa_threaded_mainloop_stop(loop);
        if (stream) {
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
        }
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop)
            pa_threaded_mainloop_free(loop);
    }
    PulsePlayback(const PulsePlayback&) = delete;
    PulsePlayback& operator=(const PulsePlayback&) = delete;

    // A connection of its own: the capture side follows the server's
    // changes, this stream only plays.
    bool Connect()
    {
        loop = pa_threaded_mainloop_new();
        if (!loop)
            return false;
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Korvanta");
        if (!context)
            return false;
        pa_context_set_state_callback(context, OnContextState, loop);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        pa_threaded_mainloop_lock(loop);
        bool connected = pa_threaded_mainloop_start(loop) == 0;
        pa_context_state_t state = PA_CONTEXT_FAILED;
        while (connected && (state = pa_context_get_state(context)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state))
            pa_threaded_mainloop_wait(loop);
        pa_threaded_mainloop_unlock(loop);
        return connected && state == PA_CONTEXT_READY && OpenStream();
    }

    int64_t FramesHeard() override
    {
        pa_usec_t heard = 0;
        pa_threaded_mainloop_lock(loop);
        const bool known = pa_stream_get_time(stream, &heard) == 0;
        pa_threaded_mainloop_unlock(loop);
        return known ? int64_t(heard * CaptureFramesPerSecond / 1000000) : 0;
    }

private:
    bool OpenStream()
    {
        const pa_sample_spec spec = PulseSampleSpec();
        pa_buffer_attr attributes = ServerBufferAttributes();
        attributes.tlength = TargetBytes;
        pa_threaded_mainloop_lock(loop);
        stream = pa_stream_new(context, "Playback", &spec, nullptr);
        bool ready = false;
        if (stream) {
            pa_stream_set_state_callback(stream, OnState, loop);
            pa_stream_set_write_callback(stream, OnWrite, this);
            const pa_stream_flags_t flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING |
                                                              PA_STREAM_AUTO_TIMING_UPDATE);
            if (pa_stream_connect_playback(stream, nullptr, &attributes, flags, nullptr, nullptr) == 0) {
                pa_stream_state_t state;
                while ((state = pa_stream_get_state(stream)) != PA_STREAM_READY && PA_STREAM_IS_GOOD(state))
                    pa_threaded_mainloop_wait(loop);
                ready = state == PA_STREAM_READY;
            }
        }
        pa_threaded_mainloop_unlock(loop);
        return ready;
    }

    static void OnContextState(pa_context*, void* loop)
    {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }
    static void OnState(pa_stream*, void* loop)
    {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }

    // The clip from where the stream has got to, looping or followed by silence.
    static void OnWrite(pa_stream* stream, size_t bytes, void* user)
    {
        PulsePlayback* self = static_cast<PulsePlayback*>(user);
        const size_t total = bytes / CaptureBytesPerFrame;
        self->block.assign(total * 2, 0);
        for (size_t done = 0; done < total;) {
            int64_t at = self->written;
            if (self->looping)
                at %= self->count;
            const int64_t available = at < self->count ? self->count - at : 0;
            const size_t n = available > 0 ? std::min(total - done, size_t(available)) : total - done;
            if (available > 0)
                std::copy(self->frames + 2 * at, self->frames + 2 * (at + int64_t(n)), self->block.begin() + 2 * done);
            done += n;
            self->written += int64_t(n);
        }
        pa_stream_write(stream, self->block.data(), total * CaptureBytesPerFrame, nullptr, 0, PA_SEEK_RELATIVE);
    }

    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    const int16_t* frames;
    int64_t count;
    bool looping;
    int64_t written = 0;
    std::vector<int16_t> block;
};

} // namespace

SoundOutput* StartSoundOutput(const int16_t* frames, int64_t count, bool loop, WString* reason)
{
    PulsePlayback* output = new PulsePlayback(frames, count, loop);
    if (!output->Connect()) {
        delete output;
        *reason = u"cannot play through the sound server";
        return nullptr;
    }
    return output;
}

} // namespace platform
