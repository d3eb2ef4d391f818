// The file's sound through a playback stream on the default sink.
#include "platform/SoundOutput.h"

#include "platform/AudioCapture.h"
#include "platform/linux/PulseFormat.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Short enough that the position the server reports is fresh, long enough for
// a busy machine.
constexpr uint32_t TargetBytes = CaptureFramesPerSecond * CaptureBytesPerFrame / 25;
// How far the decoding runs ahead of what the server has been given.
constexpr int64_t AheadFrames = CaptureFramesPerSecond / 2;

class PulsePlayback : public SoundOutput {
public:
    explicit PulsePlayback(SoundSource* source) : source(source) {}
    ~PulsePlayback() override
    {
        if (loop)
            pa_threaded_mainloop_stop(loop);
        if (feeder.joinable()) {
            {
                std::lock_guard<std::mutex> hold(wake);
                stopping = true;
            }
            woken.notify_one();
            feeder.join();
        }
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
        if (!connected || state != PA_CONTEXT_READY)
            return false;
        // Decoding waits on the input (a slow pipe), so it has a thread of its
        // own: neither the server's callbacks nor FramesHeard wait for it.
        source->DecodeUntil(AheadFrames);
        feeder = std::thread(&PulsePlayback::Feed, this);
        return OpenStream();
    }

    int64_t FramesHeard() override
    {
        pa_usec_t heard = 0;
        pa_threaded_mainloop_lock(loop);
        const bool known = pa_stream_get_time(stream, &heard) == 0;
        pa_threaded_mainloop_unlock(loop);
        // The interpolated clock runs on while a stream that has not started
        // yet waits (measured: 1.8 s after connecting to a resuming sink); what
        // was not written has not been heard.
        const int64_t frames = known ? int64_t(heard * CaptureFramesPerSecond / 1000000) : 0;
        return std::min(frames, written.load());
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
            // Not monotonic: after such a wait the clock comes back to what is played.
            const pa_stream_flags_t flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING |
                                                              PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_NOT_MONOTONIC);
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

    void Feed()
    {
        std::unique_lock<std::mutex> hold(wake);
        while (!stopping) {
            hold.unlock();
            source->DecodeUntil(written.load() + AheadFrames);
            hold.lock();
            woken.wait_for(hold, std::chrono::milliseconds(20));
        }
    }

    // The sound from where the stream has got to; what is not decoded yet
    // (a slow pipe) and what follows the end is silence. A stream that ran
    // dry has played silence past what it was given, and the server drops
    // what is written behind its read index: the sound goes on from there, so
    // what is heard is the sound at the time the server reports.
    static void OnWrite(pa_stream* stream, size_t bytes, void* user)
    {
        PulsePlayback* self = static_cast<PulsePlayback*>(user);
        const int total = int(bytes / CaptureBytesPerFrame);
        int64_t at = self->written.load();
        const pa_timing_info* timing = pa_stream_get_timing_info(stream);
        if (timing && !timing->read_index_corrupt && timing->read_index > at * int64_t(CaptureBytesPerFrame))
            at = timing->read_index / int64_t(CaptureBytesPerFrame);
        self->block.resize(size_t(total) * 2);
        self->source->Copy(at, total, self->block.data());
        self->written = at + total;
        self->woken.notify_one();
        pa_stream_write(stream, self->block.data(), size_t(total) * CaptureBytesPerFrame, nullptr,
                        at * int64_t(CaptureBytesPerFrame), PA_SEEK_ABSOLUTE);
    }

    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    SoundSource* source;
    std::atomic<int64_t> written{0};
    std::vector<int16_t> block;
    std::thread feeder;
    std::mutex wake;
    std::condition_variable woken;
    bool stopping = false;
};

} // namespace

SoundOutput* StartSoundOutput(SoundSource* source, WString* reason)
{
    PulsePlayback* output = new PulsePlayback(source);
    if (!output->Connect()) {
        delete output;
        *reason = u"cannot play through the sound server";
        return nullptr;
    }
    return output;
}

} // namespace platform
