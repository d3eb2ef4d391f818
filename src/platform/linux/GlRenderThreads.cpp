#include "platform/linux/GlContext.h"

#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {

long SoftwareRenderThreads(long largestFramePixels, long cores)
{
    // Drawing on the program's own thread wakes nobody; extra threads only
    // pay once a frame is too big for one core, and beyond the cores the
    // program may use they only take turns.
    if (cores <= 1 || largestFramePixels <= softwareRenderOneThreadPixels)
        return 0;
    return cores < softwareRenderThreadsDefault ? cores : softwareRenderThreadsDefault;
}

void DefaultSoftwareRenderThreads(long largestFramePixels)
{
    // A taskset or a container's CPU set counts, not the machine's cores.
    cpu_set_t allowed;
    const long cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed)
                                                                           : sysconf(_SC_NPROCESSORS_ONLN);
    const long threads = SoftwareRenderThreads(largestFramePixels, cores);
    setenv(softwareRenderThreadsVariable, std::to_string(threads).c_str(), 0);
}

} // namespace platform
