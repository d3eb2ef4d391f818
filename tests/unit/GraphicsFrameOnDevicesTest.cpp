/*
 * Renders whole frames on a working device and compares pixels read back from it, once for the
 * software renderer and once for the headless OpenGL one. The fixture attaches a 320 by 200
 * device, creates the graphics resources on it, then registers one view and one transition that
 * add as little as possible to the picture. Tests call RenderFrame, moving the clock by a second
 * between frames, and read either the back buffer or a render target. Colours are compared per
 * channel with a tolerance of 2, after both sides have had their alpha forced to 255.
 */
#include "support/GraphicsFixture.h"
#include "support/TestDevices.h"
#include "transitions/Transition.h"
#include "visualizations/Visualization.h"

namespace {

// A red square in the middle of the view's target, clear of the overlay texts.
class SquareView : public Visualization {
public:
    bool Render(const FrameContext& frame) override
    {
        // Covers x 150 to 170 and y 90 to 110, so the tests' probe at (160, 100) is its centre and
        // (180, 100) lies ten pixels beyond its right edge. The colour's first component is alpha.
        frame.graphics->FillRect(Rect(150, 90, 170, 110), Color(1, 1, 0, 0));
        return true;
    }
};

class StillTransition : public Transition {
public:
    // Leaves the rectangle and the colour as they were passed in, so the pixels read do not depend
    // on an effect.
    void Render(const Texture&, Rect&, Color&, float) override {}
};

class FrameOnDevice : public GraphicsFixture, public testing::WithParamInterface<DeviceKind> {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        window.width = 320;
        window.height = 200;
        platform::RenderSystem* system = GetParam() == DeviceKind::Software
                                             ? platform::CreateSoftwareRenderSystem(320, 200)
                                             : platform::CreateHeadlessRenderSystem(320, 200);
        // GTEST_SKIP returns from SetUp, so a missing device neither fails the test nor reaches
        // Initialize as a null system.
        if (!system)
            GTEST_SKIP() << "no " << DeviceKindName(GetParam()) << " device here";
        ASSERT_TRUE(graphics->Initialize(system, &window)) << std::string(LastError().begin(), LastError().end());
        ASSERT_TRUE(graphics->LoadFonts());
        ASSERT_TRUE(graphics->CreateRenderTargets());
        ASSERT_TRUE(graphics->LoadTextures());
        ASSERT_TRUE(graphics->CreateBatchResources());
        views->AddVisualization(new SquareView());
        transitions->AddTransition(new StillTransition());
    }
    // A pixel of the back buffer, or of a render target.
    uint32_t BackBuffer(int x, int y, platform::DeviceTexture* target = nullptr)
    {
        std::vector<uint32_t> pixels(320 * 200);
        auto* readback = dynamic_cast<platform::PixelReadback*>(graphics->device);
        EXPECT_NE(readback, nullptr);
        // A failed read gives 0, which no successful read can return because of the forced alpha.
        // A null target reads the back buffer.
        if (!readback || !readback->ReadPixels(target, pixels.data()))
            return 0;
        // Rows follow each other without padding: (160, 100) is element 100 * 320 + 160 = 32160.
        return pixels[size_t(y * 320 + x)] | 0xFF000000u;
    }
    uint32_t Background() const { return Graphics::ColorToD3D(graphics->activeColors.background) | 0xFF000000u; }
};

TEST_P(FrameOnDevice, TheViewReachesTheScreenOnTheSecondFrame)
{
    app->RenderFrame();
    // The first transition runs from the first picture to the other target,
    // which still holds the background.
    EXPECT_LE(ChannelDistance(BackBuffer(160, 100), Background()), 2);
    app->time.clock += 1;
    app->RenderFrame();
    EXPECT_LE(ChannelDistance(BackBuffer(160, 100), 0xFFFF0000u), 2);
    EXPECT_LE(ChannelDistance(BackBuffer(180, 100), Background()), 2);
}

TEST_P(FrameOnDevice, AfterAResetBothTargetsHoldTheBackgroundUntilTheViewDrawsAgain)
{
    app->RenderFrame();
    app->time.clock += 1;
    app->RenderFrame();
    // Proves that the square was in a target before the reset; otherwise the background found
    // afterwards could simply mean that nothing had been drawn.
    ASSERT_LE(ChannelDistance(BackBuffer(160, 100, graphics->renderTargets[transitions->currentTarget].texture),
                              0xFFFF0000u),
              2);
    // The parameters are unchanged, so the targets come back at the size BackBuffer expects.
    ASSERT_TRUE(graphics->ResetDevice(graphics->presentParameters));
    for (int i = 0; i < 2; ++i)
        EXPECT_LE(ChannelDistance(BackBuffer(160, 100, graphics->renderTargets[i].texture), Background()), 2) << i;
    app->time.clock += 1;
    app->RenderFrame();
    EXPECT_LE(ChannelDistance(BackBuffer(160, 100), 0xFFFF0000u), 2);
}

TEST_P(FrameOnDevice, ABorderlessWindowsEdgeLineIsTheOutermostRing)
{
    window.style = platform::WindowStyle::Borderless;
    app->RenderFrame();
    const uint32_t grey = 0xFF333333u;
    // The four corners and the middle of each side, so a line shifted by one pixel misses at least
    // one side.
    const int ring[][2] = {{0, 0}, {160, 0}, {319, 0}, {0, 100}, {319, 100}, {0, 199}, {160, 199}, {319, 199}};
    for (const auto& p : ring)
        EXPECT_LE(ChannelDistance(BackBuffer(p[0], p[1]), grey), 2) << p[0] << "," << p[1];
    // One step diagonally inwards from each corner must already differ from grey, which limits the
    // line to one pixel.
    const int inside[][2] = {{1, 1}, {318, 1}, {1, 198}, {318, 198}};
    for (const auto& p : inside)
        EXPECT_GT(ChannelDistance(BackBuffer(p[0], p[1]), grey), 2) << p[0] << "," << p[1];
}

INSTANTIATE_TEST_SUITE_P(Devices, FrameOnDevice, testing::Values(DeviceKind::Software, DeviceKind::OpenGL),
                         [](const testing::TestParamInfo<DeviceKind>& info) { return DeviceKindName(info.param); });

} // namespace
