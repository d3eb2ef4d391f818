/*
 * Keeps a looping byte ring filled from an endpoint stream without a thread of its own.
 * GetReadPosition runs Pump, which may swap or reopen the stream, drains the waiting packets
 * through the converter and turns long gaps into silence. Each stream taken over goes through Use,
 * so the converter and the retry timers restart with it.
 */
#include "platform/capture/EndpointRing.h"

#include "platform/capture/EndpointCapture.h"

namespace platform {

EndpointRing::EndpointRing(EndpointCapture* owner, EndpointStream* opened) : device(owner)
{
    uint32_t now = device->Calls().Milliseconds();
    Use(opened, now);
    lastFed = now;
}

EndpointRing::~EndpointRing()
{
    device->Forget(this);
    delete stream;
}

void EndpointRing::Use(EndpointStream* opened, uint32_t now)
{
    delete stream;
    stream = opened;
    lastOpened = lastRevisit = now;
    nextTry = now + RetryMs;
    if (!stream)
        return;
    converter.Reset(stream->Format());
    // A stream that will not start is dropped, but nextTry stays set, so the next attempt waits
    // RetryMs.
    if (started && !stream->Start()) {
        delete stream;
        stream = nullptr;
    }
}

void EndpointRing::Replace(EndpointStream* opened) { Use(opened, device->Calls().Milliseconds()); }

bool EndpointRing::Start()
{
    started = true;
    lastFed = device->Calls().Milliseconds();
    return stream && stream->Start();
}

void EndpointRing::Drain(uint32_t now)
{
    for (int packets = 0; packets < MostPacketsPerRead; ++packets) {
        const void* data = nullptr;
        uint32_t frames = 0;
        PacketStatus status = stream->Next(&data, &frames);
        if (status == PacketStatus::Empty)
            return;
        if (status == PacketStatus::Lost) {
            delete stream;
            stream = nullptr;
            // Counted from the opening, not the loss: opened at 1000 and lost at 5000 gives 1500,
            // already past, so Pump reopens at once; lost at 1100 it waits until 1500.
            nextTry = lastOpened + RetryMs;
            return;
        }
        converted.clear();
        converter.Convert(data, frames, &converted);
        ring.Write(converted.data(), converted.size() * sizeof(int16_t));
        if (frames > 0)
            lastFed = now;
    }
}

void EndpointRing::Pump()
{
    if (!started)
        return;
    uint32_t now = device->Calls().Milliseconds();
    if (stream && now - lastRevisit >= RetryMs) {
        lastRevisit = now;
        if (EndpointStream* better = device->Revisit())
            Use(better, now);
    }
    if (stream)
        Drain(now);
    // The signed difference keeps the comparison right when the millisecond counter wraps.
    if (!stream && int32_t(now - nextTry) >= 0) {
        Use(device->OpenChosen(), now);
        if (stream)
            Drain(now);
    }
    // Loopback sends nothing while nothing plays, and a lost device sends
    // nothing at all: both read as silence, not as the last sound heard.
    uint32_t quiet = now - lastFed;
    if (quiet >= SilenceAfterMs) {
        // Whole frames only: 100 ms at 44100 frames per second is 4410 frames.
        ring.Write(nullptr, std::size_t(quiet) * CaptureFramesPerSecond / 1000 * CaptureBytesPerFrame);
        lastFed = now;
    }
}

bool EndpointRing::GetReadPosition(uint32_t* position)
{
    Pump();
    *position = ring.WritePosition();
    return true;
}

bool EndpointRing::Lock(uint32_t offset, uint32_t count, const void** piece1, uint32_t* size1, const void** piece2,
                        uint32_t* size2)
{
    // A refused region leaves locked unset, so it needs no Unlock.
    if (locked || !ring.Pieces(offset, count, piece1, size1, piece2, size2))
        return false;
    locked = true;
    return true;
}

bool EndpointRing::Unlock(const void*, uint32_t, const void*, uint32_t)
{
    if (!locked)
        return false;
    locked = false;
    return true;
}

} // namespace platform
