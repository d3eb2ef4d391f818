#include "platform/linux/GlContext.h"

#include <gtest/gtest.h>

namespace {

// llvmpipe's render threads for the largest frame a run can show, on the cores
// the program may use: none up to 1280 x 720, then four, never more than the
// cores, and none on a single core.
struct ThreadsCase {
    long width, height, cores, threads;
};

class SoftwareRenderThreadChoice : public ::testing::TestWithParam<ThreadsCase> {};

TEST_P(SoftwareRenderThreadChoice, FollowsFrameSizeAndCores)
{
    const ThreadsCase& c = GetParam();
    EXPECT_EQ(platform::SoftwareRenderThreads(c.width * c.height, c.cores), c.threads)
        << c.width << "x" << c.height << " on " << c.cores << " cores";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SoftwareRenderThreadChoice,
                         ::testing::Values(ThreadsCase{800, 500, 15, 0}, ThreadsCase{1024, 768, 15, 0},
                                           ThreadsCase{1280, 720, 15, 0}, ThreadsCase{1281, 720, 15, 4},
                                           ThreadsCase{1280, 1024, 15, 4}, ThreadsCase{1920, 1080, 15, 4},
                                           ThreadsCase{1920, 1080, 4, 4}, ThreadsCase{1920, 1080, 3, 3},
                                           ThreadsCase{1920, 1080, 2, 2}, ThreadsCase{1920, 1080, 1, 0},
                                           ThreadsCase{3840, 2160, 1, 0}));

} // namespace
