/*
 * Hands frames from a producer to a pool of threads that call the store function. Push copies a
 * frame into a bounded queue, waiting while it is full; a worker takes the oldest one, stores it
 * and gives the buffer back. One mutex guards the queue, the spare buffers and the flags. Stores
 * can finish out of order, so each gets its frame's index.
 */
#include "platform/FrameQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace platform {

namespace {

int ProcessorCount()
{
    cpu_set_t set;
    // Counts the processors this process may run on, which can be fewer than the machine has.
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

class ThreadFrameQueue : public FrameQueue {
public:
    ThreadFrameQueue(std::size_t pixels, int workers, StoreFrame store, void* context)
        : pixels(pixels), store(store), context(context)
    {
        // With 4 threads the limit becomes 9 queued frames.
        const int threads = workers > 0 ? workers : ProcessorCount();
        // A few frames in flight for each thread keeps it busy without much memory.
        limit = std::size_t(threads) * 2 + 1;
        for (int i = 0; i < threads; ++i)
            this->workers.emplace_back([this] { Work(); });
    }
    ~ThreadFrameQueue() override { Stop(); }
    ThreadFrameQueue(const ThreadFrameQueue&) = delete;
    ThreadFrameQueue& operator=(const ThreadFrameQueue&) = delete;

    bool Push(const uint32_t* frame) override
    {
        std::unique_lock<std::mutex> hold(mutex);
        room.wait(hold, [this] { return queue.size() < limit || failed; });
        if (failed)
            return false;
        // Buffers go round: fresh ones would cost a page fault per 4 KiB.
        Frame next{pushed++, {}};
        // A spare buffer already has the capacity for a frame, so assign copies without
        // allocating.
        if (!spare.empty()) {
            next.pixels = std::move(spare.back());
            spare.pop_back();
        }
        next.pixels.assign(frame, frame + pixels);
        queue.push_back(std::move(next));
        work.notify_one();
        return true;
    }

    bool Drain() override
    {
        // Once the threads are joined, the flag can be read without the mutex.
        Stop();
        return !failed;
    }

private:
    struct Frame {
        int64_t index;
        std::vector<uint32_t> pixels;
    };

    void Stop()
    {
        {
            // Set under the mutex, so a worker between its test and its sleep cannot miss the
            // wake-up.
            std::lock_guard<std::mutex> hold(mutex);
            closing = true;
        }
        work.notify_all();
        for (std::thread& t : workers)
            t.join();
        // Lets the destructor call Stop again after Drain with nothing left to join.
        workers.clear();
    }

    void Work()
    {
        std::unique_lock<std::mutex> hold(mutex);
        while (true) {
            work.wait(hold, [this] { return !queue.empty() || closing || failed; });
            // Closing alone does not end a worker while frames are queued; a failure does, and
            // drops them.
            if (failed || queue.empty())
                return;
            Frame frame = std::move(queue.front());
            queue.pop_front();
            room.notify_one();
            // The mutex is released while storing, so several threads can be inside the store
            // function at once.
            hold.unlock();
            const bool stored = store(context, frame.index, frame.pixels.data());
            hold.lock();
            spare.push_back(std::move(frame.pixels));
            if (!stored && !failed) {
                failed = true;
                // Wakes a waiting Push, which then returns false.
                room.notify_all();
                work.notify_all();
            }
        }
    }

    std::size_t pixels;
    StoreFrame store;
    void* context;
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable work, room;
    std::deque<Frame> queue;
    std::vector<std::vector<uint32_t>> spare;
    std::size_t limit = 1;
    int64_t pushed = 0;
    bool closing = false, failed = false;
};

} // namespace

FrameQueue* CreateFrameQueue(std::size_t pixels, int workers, StoreFrame store, void* context)
{
    return new ThreadFrameQueue(pixels, workers, store, context);
}

} // namespace platform
