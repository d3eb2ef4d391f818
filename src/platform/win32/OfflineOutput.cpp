// The offline renderer's platform part in the Windows program: PNG folders,
// stored on the drawing thread; videos come from the Linux program.
#include "platform/FrameOutput.h"
#include "platform/FrameQueue.h"
#include "platform/ParallelRunner.h"
#include "platform/StopRequests.h"

#include <windows.h>

namespace platform {

namespace {

class InlineFrameQueue : public FrameQueue {
public:
    InlineFrameQueue(StoreFrame store, void* context) : store(store), context(context) {}
    bool Push(const uint32_t* pixels) override
    {
        failed = failed || !store(context, next++, pixels);
        return !failed;
    }
    bool Drain() override { return !failed; }

private:
    StoreFrame store;
    void* context;
    int64_t next = 0;
    bool failed = false;
};

volatile LONG stopEvent = -1;

BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    InterlockedExchange(&stopEvent, LONG(event));
    // Closing the console ends the process when this returns: wait for the render to clean up.
    if (event == CTRL_CLOSE_EVENT)
        Sleep(5000);
    return TRUE;
}

} // namespace

FrameQueue* CreateFrameQueue(std::size_t, int, StoreFrame store, void* context)
{
    return new InlineFrameQueue(store, context);
}

VideoEncoder* StartVideoEncoder(const char16_t*, const FrameFormat&, WString* reason)
{
    *reason = u"the Windows program renders PNG folders only (name a folder); the Linux program renders videos";
    return nullptr;
}

ParallelRunner* CreateParallelRunner(int) { return nullptr; }

void CatchStopRequests() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

const char16_t* StopRequested(int* exitCode)
{
    const LONG event = stopEvent;
    *exitCode = 1;
    switch (event) {
    case -1: return nullptr;
    case CTRL_C_EVENT: return u"Ctrl+C";
    case CTRL_BREAK_EVENT: return u"Ctrl+Break";
    default: return u"closing the console";
    }
}

} // namespace platform
