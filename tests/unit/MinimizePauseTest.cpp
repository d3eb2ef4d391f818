// Frames pause while the window is minimised. Windows says so with the
// minimised flag of Activate; Wine only with a Size of kind "minimised".
#include "app/Application.h"
#include "app/PerformanceTimer.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

constexpr uintptr_t sizeRestored = 0, sizeMinimized = 1, sizeMaximized = 2;
constexpr uintptr_t activeFlag = 1, minimizedFlag = uintptr_t(1) << 16;

class MinimizePause : public testing::Test {
protected:
    void SetUp() override
    {
        timer = PerformanceTimer::Instance();
        timer->Reset();
        timer->Start();
    }
    void TearDown() override
    {
        Application::DeleteInstance();
        PerformanceTimer::DeleteInstance();
    }
    void Send(uint32_t message, uintptr_t wParam)
    {
        intptr_t result = 0;
        Application::Instance()->OnWindowMessage(message, wParam, 0, &result);
    }

    PerformanceTimer* timer = nullptr;
};

TEST_F(MinimizePause, SizeMinimizedPausesUntilTheWindowComesBack)
{
    Send(msg::Size, sizeMinimized);
    EXPECT_TRUE(timer->IsStopped());
    Send(msg::Activate, 0); // losing the focus while minimised is no reason to draw
    EXPECT_TRUE(timer->IsStopped());
    Send(msg::Size, sizeRestored);
    EXPECT_FALSE(timer->IsStopped());

    Send(msg::Size, sizeMinimized);
    Send(msg::Size, sizeMaximized);
    EXPECT_FALSE(timer->IsStopped());
}

TEST_F(MinimizePause, ActivateWithTheMinimizedFlagStillPauses)
{
    Send(msg::Activate, minimizedFlag);
    EXPECT_TRUE(timer->IsStopped());
    Send(msg::Activate, activeFlag);
    EXPECT_FALSE(timer->IsStopped());

    // Windows' order on restoring: still flagged minimised, then the new size.
    Send(msg::Size, sizeMinimized);
    Send(msg::Activate, activeFlag | minimizedFlag);
    Send(msg::Size, sizeRestored);
    EXPECT_FALSE(timer->IsStopped());
}

TEST_F(MinimizePause, ResizingAWindowThatIsShownDoesNotRestartAMoveInProgress)
{
    Send(msg::EnterSizeMove, 0);
    Send(msg::Size, sizeRestored);
    EXPECT_TRUE(timer->IsStopped());
    Send(msg::ExitSizeMove, 0);
    EXPECT_FALSE(timer->IsStopped());
}

} // namespace
