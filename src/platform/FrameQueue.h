#pragma once
#include <cstddef>
#include <cstdint>

// The offline renderer's frames handed to other threads, so the next frame is
// drawn while earlier ones are encoded and written.
namespace platform {

// Called for each frame pushed, with its number from 0; false stops the queue.
using StoreFrame = bool (*)(void* context, int64_t index, const uint32_t* pixels);

class FrameQueue {
public:
    virtual ~FrameQueue() = default;
    // Copies the frame and returns once it is queued (waiting while the queue
    // is full); false once a store failed.
    virtual bool Push(const uint32_t* pixels) = 0;
    // Waits until every frame pushed is stored; false when any store failed.
    virtual bool Drain() = 0;
};

// workers 1 stores the frames in order on one thread; 0 on one thread per
// processor, in any order. A platform without threads stores each frame in Push.
FrameQueue* CreateFrameQueue(std::size_t pixelsPerFrame, int workers, StoreFrame store, void* context);

} // namespace platform
