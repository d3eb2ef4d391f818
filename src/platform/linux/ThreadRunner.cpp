/*
 * Runs numbered jobs on a fixed set of threads and returns when the whole batch is done. Run
 * publishes a batch under the mutex, wakes the workers and then takes indices itself through the
 * same Work loop. The mutex guards the batch state, so only one Run may be active at a time.
 */
#include "platform/ParallelRunner.h"

#include <condition_variable>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace platform {

namespace {

// A fixed set of threads that take job indices from a shared counter.
class ThreadRunner : public ParallelRunner {
public:
    explicit ThreadRunner(int threads)
    {
        // Starts at 1 because the thread that calls Run does its share: four threads mean three
        // workers.
        for (int i = 1; i < threads; ++i)
            workers.emplace_back([this] { Serve(); });
    }
    ~ThreadRunner() override
    {
        {
            std::lock_guard<std::mutex> hold(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& t : workers)
            t.join();
    }

    int Threads() const override { return int(workers.size()) + 1; }

    void Run(int count, void (*job)(void*, int), void* context) override
    {
        std::unique_lock<std::mutex> hold(mutex);
        currentJob = job;
        currentContext = context;
        next = 0;
        total = count;
        unfinished = count;
        // Tells a sleeping worker that the batch is new, even if it has as many jobs as the last
        // one.
        ++generation;
        wake.notify_all();
        Work(hold);
        done.wait(hold, [this] { return unfinished == 0; });
    }

private:
    // Takes indices until none is left; called with the lock held.
    void Work(std::unique_lock<std::mutex>& hold)
    {
        while (next < total) {
            const int index = next++;
            hold.unlock();
            // Runs without the lock so that jobs overlap. The job and its context can't change
            // meanwhile: this index is still unfinished, so Run has not returned.
            currentJob(currentContext, index);
            hold.lock();
            if (--unfinished == 0)
                done.notify_all();
        }
    }

    void Serve()
    {
        std::unique_lock<std::mutex> hold(mutex);
        // A worker that gets here only after a batch was published sits that one out; the other
        // threads take its indices.
        unsigned seen = generation;
        while (true) {
            wake.wait(hold, [&] { return stopping || generation != seen; });
            if (stopping)
                return;
            seen = generation;
            Work(hold);
        }
    }

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake, done;
    void (*currentJob)(void*, int) = nullptr;
    void* currentContext = nullptr;
    int next = 0, total = 0, unfinished = 0;
    unsigned generation = 0;
    bool stopping = false;
};

} // namespace

ParallelRunner* CreateParallelRunner(int threads)
{
    if (threads <= 0) {
        // The processors this process may run on (taskset), not all there are.
        cpu_set_t set;
        threads = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    }
    return new ThreadRunner(threads < 1 ? 1 : threads);
}

} // namespace platform
