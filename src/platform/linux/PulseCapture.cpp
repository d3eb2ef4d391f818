#include "platform/linux/PulseCapture.h"
#include "platform/linux/Utf.h"

// The connection to the sound server. Only the first connection is waited
// for; after the server went away (killed, restarted) the loop thread tries
// again every RetryMicroseconds until it is back, and meanwhile the ring
// holds silence.
namespace platform {

namespace {

constexpr pa_usec_t RetryMicroseconds = 250 * PA_USEC_PER_MSEC;
// How long a returned default sink may take to be called the default again;
// PipeWire takes about 30 ms.
constexpr pa_usec_t DefaultSettleMicroseconds = 500 * PA_USEC_PER_MSEC;

void OnContextState(pa_context*, void* device) { static_cast<PulseDevice*>(device)->OnContextState(); }

void OnSubscription(pa_context*, pa_subscription_event_type_t event, uint32_t, void* device)
{
    static_cast<PulseDevice*>(device)->OnSubscription(event);
}

void OnRetry(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* device)
{
    static_cast<PulseDevice*>(device)->Reconnect();
}

void OnSourceRetry(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* device)
{
    static_cast<PulseDevice*>(device)->RetryFailedSource();
}

void OnDefaultCheck(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* device)
{
    static_cast<PulseDevice*>(device)->CheckReturnedDefault();
}

void OnOperationState(pa_operation*, void* loop) { PulseDevice::Signal(loop); }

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

void PulseDevice::Signal(void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); }

bool PulseDevice::WaitFor(pa_operation* operation)
{
    if (!operation)
        return false;
    // A lost connection cancels the operation; that wakes the waiter too.
    pa_operation_set_state_callback(operation, OnOperationState, loop);
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        pa_threaded_mainloop_wait(loop);
    pa_operation_unref(operation);
    return true;
}

bool PulseDevice::NewContext()
{
    context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Korvanta");
    if (!context)
        return false;
    pa_context_set_state_callback(context, platform::OnContextState, this);
    pa_context_set_subscribe_callback(context, platform::OnSubscription, this);
    // A missing server is an error to report, not one to start.
    return pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0;
}

bool PulseDevice::Connect()
{
    loop = pa_threaded_mainloop_new();
    if (!loop)
        return false;
    pa_threaded_mainloop_lock(loop);
    bool ready = NewContext() && pa_threaded_mainloop_start(loop) == 0;
    pa_context_state_t state = PA_CONTEXT_FAILED;
    while (ready && (state = pa_context_get_state(context)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state))
        pa_threaded_mainloop_wait(loop);
    pa_threaded_mainloop_unlock(loop);
    return ready && state == PA_CONTEXT_READY;
}

PulseDevice::~PulseDevice()
{
    if (loop)
        pa_threaded_mainloop_stop(loop);
    CloseStream();
    if (context) {
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    if (loop)
        pa_threaded_mainloop_free(loop);
}

void PulseDevice::OnContextState()
{
    Signal(loop);
    pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) {
        wasReady = true;
        auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE |
                                           PA_SUBSCRIPTION_MASK_SERVER);
        pa_operation* operation = pa_context_subscribe(context, mask, nullptr, nullptr);
        if (operation)
            pa_operation_unref(operation);
        Reconsider();
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        // The start-up connection fails to its waiter; later ones are retried.
        asking = askAgain = false;
        returningDefault.ConnectionLost();
        CloseStream();
        if (wasReady)
            ScheduleReconnect();
    }
}

void PulseDevice::ScheduleRetry(pa_time_event** event, pa_time_event_cb_t callback, pa_usec_t after)
{
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
    struct timeval when;
    pa_timeval_add(pa_gettimeofday(&when), after);
    if (*event)
        api->time_restart(*event, &when);
    else
        *event = api->time_new(api, &when, callback, this);
}

void PulseDevice::ScheduleReconnect() { ScheduleRetry(&retry, OnRetry, RetryMicroseconds); }

void PulseDevice::ScheduleSourceRetry() { ScheduleRetry(&sourceRetry, OnSourceRetry, RetryMicroseconds); }

void PulseDevice::ScheduleDefaultCheck()
{
    if (defaultCheckPending)
        return;
    defaultCheckPending = true;
    ScheduleRetry(&defaultCheck, OnDefaultCheck, DefaultSettleMicroseconds);
}

void PulseDevice::RetryFailedSource()
{
    if (failedSource.empty())
        return;
    failedSource.clear();
    Reconsider();
}

// Out of the failed context's own callbacks, so it can be let go of here.
void PulseDevice::Reconnect()
{
    if (context) {
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_set_subscribe_callback(context, nullptr, nullptr);
        pa_context_unref(context);
        context = nullptr;
    }
    if (!NewContext())
        ScheduleReconnect();
}

// A returned default sink that the server still passes over after
// DefaultSettleMicroseconds is asked about again over a new connection.
void PulseDevice::CheckReturnedDefault()
{
    defaultCheckPending = false;
    if (returningDefault.StillPassedOver(chosen, server))
        ConnectAfresh();
}

void PulseDevice::ConnectAfresh()
{
    CloseStream();
    asking = askAgain = false;
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_set_subscribe_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    Reconnect();
}

void PulseDevice::OnSubscription(pa_subscription_event_type_t event)
{
    unsigned facility = event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    unsigned type = event & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    // Sinks and sources coming and going, or the server's defaults moving;
    // volume and state changes leave the choice as it is.
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER || type != PA_SUBSCRIPTION_EVENT_CHANGE) {
        failedSource.clear();
        Reconsider();
    }
}

void PulseDevice::Announce(const std::string& description)
{
    WString name(FromUtf8(description.c_str()).c_str());
    std::lock_guard<std::mutex> hold(statusMutex);
    if (name.Equals(sourceInUse.Text()))
        return;
    sourceInUse = name;
    sourceChanged = true;
}

bool PulseDevice::PollSourceInUse(WString* name)
{
    std::lock_guard<std::mutex> hold(statusMutex);
    *name = sourceInUse;
    bool changed = sourceChanged;
    sourceChanged = false;
    return changed;
}

} // namespace platform
