// The offline renderer needs PNG and video encoders this program does not carry.
#include "platform/FrameOutput.h"
#include "platform/ParallelRunner.h"

namespace platform {

FrameWriter* CreateFrameWriter(const char16_t*, const FrameFormat&, WString* reason)
{
    *reason = u"/render is not available in the Windows program; the Linux program renders files";
    return nullptr;
}

ParallelRunner* CreateParallelRunner(int) { return nullptr; }

} // namespace platform
