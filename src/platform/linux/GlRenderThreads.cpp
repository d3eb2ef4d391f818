#include "platform/linux/GlContext.h"

#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {

// llvmpipe starts one render thread per core, and every scene wakes all of
// them; four keep a full-screen 1920 x 1080 frame inside 11 ms for less CPU
// than one per core, where one or two would miss 60 Hz. The user's own
// LP_NUM_THREADS is kept, and hardware drivers do not read it.
void DefaultSoftwareRenderThreads()
{
    // The cores the program may run on: more threads than those only take turns.
    cpu_set_t allowed;
    const long cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed)
                                                                           : sysconf(_SC_NPROCESSORS_ONLN);
    const long threads = cores > 0 && cores < softwareRenderThreadsDefault ? cores : softwareRenderThreadsDefault;
    setenv(softwareRenderThreadsVariable, std::to_string(threads).c_str(), 0);
}

} // namespace platform
