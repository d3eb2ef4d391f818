#pragma once

// Work split over the processors, for the offline renderer.
namespace platform {

class ParallelRunner {
public:
    virtual ~ParallelRunner() = default;
    virtual int Threads() const = 0;
    // Calls job(context, i) for every i in 0..count-1, spread over the threads
    // (the caller's among them), and returns when all calls have returned.
    virtual void Run(int count, void (*job)(void* context, int index), void* context) = 0;
};

// threads 0 means one per processor. Null where the platform runs everything
// on the calling thread.
ParallelRunner* CreateParallelRunner(int threads);

} // namespace platform
