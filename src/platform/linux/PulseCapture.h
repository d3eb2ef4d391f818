#pragma once
#include "common/WString.h"
#include "platform/linux/CaptureRing.h"
#include "platform/linux/SourceChoice.h"

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class PulseBuffer;

// A connection to the sound server on a threaded main loop, and the one record
// stream feeding the ring. The loop thread keeps the stream on the source the
// choice rule names, follows the server's changes, and reconnects after the
// server went away; the main thread only waits at start-up and when the user
// selects a source.
class PulseDevice : public CaptureDevice {
public:
    ~PulseDevice() override;
    bool Connect();

    CaptureBuffer* CreateBuffer() override;
    bool SelectSource(uint32_t index, OwningArray<WString>& names) override;
    bool PollSourceInUse(WString* name) override;

    // Runs on the loop thread: wakes the main thread where it waits.
    static void Signal(void* loop);
    // Waits, with the loop locked, until the operation is done; false when it
    // could not be started.
    bool WaitFor(pa_operation* operation);

    // Main thread, with the loop locked: the ring starts or goes away.
    bool Start();
    void Detach(PulseBuffer* ring);

    // Loop thread only.
    void OnContextState();
    void OnSubscription(pa_subscription_event_type_t event);
    void OnServerInfo(const pa_server_info* info);
    void OnSinkInfo(const pa_sink_info* info, int eol);
    void OnSourceInfo(const pa_source_info* info, int eol);
    void OnStreamState();
    void OnStreamRead();
    void Reconnect();
    void RetryFailedSource();
    void CheckReturnedDefault();

private:
    bool NewContext();
    // Calls back once, after the given time (again from now when the event
    // is pending already).
    void ScheduleRetry(pa_time_event** event, pa_time_event_cb_t callback, pa_usec_t after);
    void ScheduleReconnect();
    void ScheduleSourceRetry();
    void ScheduleDefaultCheck(); // unless one is pending
    // Asks the server what it has now; when the answers are in, the stream
    // goes to the source the choice rule names.
    void Reconsider();
    // After the last answer (complete) or a failed question of a round.
    void EndRound(bool complete);
    void Decide();
    // Drops a working connection and makes a new one.
    void ConnectAfresh();
    void OpenStream(const SourceEntry& source);
    void CloseStream();
    void Announce(const std::string& description);
    // Waits, with the loop locked, until the choice is settled and the stream
    // is no longer being made.
    void WaitUntilSettled();
    bool ListSources(std::vector<std::string>* sourceNames, OwningArray<WString>& names);

    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_time_event* retry = nullptr;        // the next connection attempt
    pa_time_event* sourceRetry = nullptr;  // the failed source tried again
    pa_time_event* defaultCheck = nullptr; // a returned default sink looked at again
    bool defaultCheckPending = false;
    bool wasReady = false;

    PulseBuffer* buffer = nullptr; // the ring the stream writes into
    pa_stream* stream = nullptr;
    std::string streamSource; // name of the source the stream records
    std::string failedSource; // refused a stream since the server last changed or the retry came
    bool started = false;

    std::string chosen; // the user's choice for this run, by source name
    ServerSources server;
    bool asking = false;   // a round of questions to the server is out
    bool askAgain = false; // something changed while it was out
    ReturningDefault returningDefault;

    std::mutex statusMutex;
    WString sourceInUse;
    bool sourceChanged = false;
};

// The ring the core reads; it outlives streams and connections.
class PulseBuffer : public CaptureRing {
public:
    PulseBuffer(pa_threaded_mainloop* loop, PulseDevice* device) : loop(loop), device(device) {}
    ~PulseBuffer() override;
    bool Start() override;

private:
    pa_threaded_mainloop* loop;
    PulseDevice* device;
};

} // namespace platform
