#include "support/FrameFixture.h"
#include "support/TestDevices.h"
#include "transitions/Transition.h"
#include "visualizations/Visualization.h"

namespace {

// A red square in the middle of the view's target, clear of the overlay texts.
class SquareView : public Visualization {
public:
    bool Render(const FrameContext& frame) override
    {
        frame.graphics->FillRect(Rect(150, 90, 170, 110), Color(1, 1, 0, 0));
        return true;
    }
};

class StillTransition : public Transition {
public:
    void Render(const Texture&, Rect&, Color&, float) override {}
};

class DeviceFrames : public FrameFixture {
protected:
    void Start(DeviceKind kind)
    {
        FrameFixture::SetUp();
        window.width = 320;
        window.height = 200;
        platform::RenderSystem* system = kind == DeviceKind::Software ? platform::CreateSoftwareRenderSystem(320, 200)
                                                                      : platform::CreateHeadlessRenderSystem(320, 200);
        if (!system)
            GTEST_SKIP() << "no " << DeviceKindName(kind) << " device here";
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
        if (!readback || !readback->ReadPixels(target, pixels.data()))
            return 0;
        return pixels[size_t(y * 320 + x)] | 0xFF000000u;
    }
    uint32_t Background() const { return Graphics::ColorToD3D(graphics->activeColors.background) | 0xFF000000u; }
};

class FrameOnDevice : public DeviceFrames, public testing::WithParamInterface<DeviceKind> {
protected:
    void SetUp() override { Start(GetParam()); }
};

TEST_P(FrameOnDevice, TheViewReachesTheScreenOnTheSecondFrame)
{
    app->RenderFrame();
    // The first transition runs from the first picture to the other target,
    // which still holds the background.
    EXPECT_LE(ChannelDistance(BackBuffer(160, 100), Background()), 2);
    time->clock += 1;
    app->RenderFrame();
    EXPECT_LE(ChannelDistance(BackBuffer(160, 100), 0xFFFF0000u), 2);
    EXPECT_LE(ChannelDistance(BackBuffer(180, 100), Background()), 2);
}

TEST_P(FrameOnDevice, AfterAResetBothTargetsHoldTheBackgroundUntilTheViewDrawsAgain)
{
    // The first frame leaves its picture in the old target (later frames draw
    // straight onto the back buffer).
    app->RenderFrame();
    ASSERT_LE(ChannelDistance(BackBuffer(160, 100, graphics->renderTargets[1 - transitions->currentTarget].texture),
                              0xFFFF0000u),
              2);
    ASSERT_TRUE(graphics->ResetDevice(graphics->presentParameters));
    for (int i = 0; i < 2; ++i)
        EXPECT_LE(ChannelDistance(BackBuffer(160, 100, graphics->renderTargets[i].texture), Background()), 2) << i;
    time->clock += 1;
    app->RenderFrame();
    EXPECT_LE(ChannelDistance(BackBuffer(160, 100), 0xFFFF0000u), 2);
}

TEST_P(FrameOnDevice, ABorderlessWindowsEdgeLineIsTheOutermostRing)
{
    window.style = platform::WindowStyle::Borderless;
    app->RenderFrame();
    const uint32_t grey = 0xFF333333u;
    const int ring[][2] = {{0, 0}, {160, 0}, {319, 0}, {0, 100}, {319, 100}, {0, 199}, {160, 199}, {319, 199}};
    for (const auto& p : ring)
        EXPECT_LE(ChannelDistance(BackBuffer(p[0], p[1]), grey), 2) << p[0] << "," << p[1];
    const int inside[][2] = {{1, 1}, {318, 1}, {1, 198}, {318, 198}};
    for (const auto& p : inside)
        EXPECT_GT(ChannelDistance(BackBuffer(p[0], p[1]), grey), 2) << p[0] << "," << p[1];
}

// A blue cell kept in the static layer and a red bar over it that moves with
// the clock, 10 px per second from x = 100.
class LayeredBarView : public Visualization {
public:
    LayeredBarView() { usesStaticLayer = true; }
    bool Render(const FrameContext& frame) override
    {
        if (BeginUnchanging(frame, 0xFF0000FFu))
            frame.graphics->FillRect(Rect(40, 40, 60, 60), Color(1, 0, 0, 1));
        EndUnchanging(frame);
        const int x = 100 + int(frame.clock * 10);
        frame.graphics->FillRect(Rect(x, 90, x + 10, 110), Color(1, 1, 0, 0));
        return true;
    }
};

// Steady frames of a layered view draw straight onto the back buffer: the
// layer's copy there, then what changes, with nothing of the last frame left.
TEST_P(FrameOnDevice, ALayeredViewLeavesNothingOfTheLastFrameBehind)
{
    views->visualizations.DeleteAll();
    ASSERT_TRUE(views->AddVisualization(new LayeredBarView()));
    time->clock = 1;
    app->RenderFrame();
    for (double clock : {3.0, 4.0, 6.0}) {
        time->clock = clock;
        app->RenderFrame();
    }
    // The bar at 160..169 now; at 140..149 a frame ago.
    EXPECT_LE(ChannelDistance(BackBuffer(165, 100), 0xFFFF0000u), 2);
    EXPECT_LE(ChannelDistance(BackBuffer(145, 100), Background()), 2);
    EXPECT_LE(ChannelDistance(BackBuffer(50, 50), 0xFF0000FFu), 2);
    EXPECT_LE(ChannelDistance(BackBuffer(70, 50), Background()), 2);
}

// A bar that moves with the clock: x = x0 + 10 px per second.
class BarView : public Visualization {
public:
    BarView(const char16_t* name, int x0, const Color& color) : x0(x0), color(color) { SetName(name); }
    bool Render(const FrameContext& frame) override
    {
        const int x = x0 + int(frame.clock * 10);
        frame.graphics->FillRect(Rect(x, 90, x + 10, 110), color);
        return true;
    }
    int x0;
    Color color;
};

// The new picture on the left half for two seconds, then on all of the screen.
class HalfTransition : public Transition {
public:
    void Render(const Texture&, Rect& rect, Color&, float time) override
    {
        if (time < 8)
            rect.right /= 2;
    }
};

struct SwitchCase {
    DeviceKind device;
    int switches; // between two frames, each to the next view
};

class FrameSwitch : public DeviceFrames, public testing::WithParamInterface<SwitchCase> {
protected:
    void SetUp() override { Start(GetParam().device); }
};

// The views' bars: the leaving view's on the right half, where the transition
// still shows the old picture, the others' on the left.
TEST_P(FrameSwitch, TheTransitionShowsTheLeavingViewsLastPicture)
{
    views->visualizations.DeleteAll();
    transitions->transitions.DeleteAll();
    ASSERT_TRUE(views->AddVisualization(new BarView(u"Red", 180, Color(1, 1, 0, 0))));
    ASSERT_TRUE(views->AddVisualization(new BarView(u"Green", 20, Color(1, 0, 1, 0))));
    ASSERT_TRUE(views->AddVisualization(new BarView(u"Blue", 20, Color(1, 0, 0, 1))));
    ASSERT_TRUE(transitions->AddTransition(new HalfTransition()));
    time->clock = 1;
    ASSERT_TRUE(views->SelectVisualization(0));
    app->RenderFrame();
    time->clock = 4;
    app->RenderFrame(); // the transition is over: the red bar at 220..229 straight on the back buffer
    ASSERT_LE(ChannelDistance(BackBuffer(222, 100), 0xFFFF0000u), 2);

    for (int i = 1; i <= GetParam().switches; ++i)
        ASSERT_TRUE(views->SelectVisualization(unsigned(1 + (i + 1) % 2)));
    app->KeepShownPicture(); // as Tick does before the clock moves on
    time->clock = 4.5;
    app->RenderFrame();
    // The red bar where the last frame showed it (220..229), not where the
    // view would draw it now (225..234) nor the background of an old target.
    EXPECT_LE(ChannelDistance(BackBuffer(222, 100), 0xFFFF0000u), 2);
    EXPECT_LE(ChannelDistance(BackBuffer(232, 100), Background()), 2);
    EXPECT_LE(ChannelDistance(BackBuffer(242, 100), Background()), 2);
    // The view switched to last, squeezed into the left half: its bar at
    // 65..74 lands on 32..37.
    const uint32_t last = GetParam().switches % 2 ? 0xFF00FF00u : 0xFF0000FFu;
    EXPECT_LE(ChannelDistance(BackBuffer(35, 100), last), 2);
    EXPECT_LE(ChannelDistance(BackBuffer(25, 100), Background()), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameSwitch,
                         testing::Values(SwitchCase{DeviceKind::Software, 1}, SwitchCase{DeviceKind::Software, 2},
                                         SwitchCase{DeviceKind::Software, 3}, SwitchCase{DeviceKind::OpenGL, 1},
                                         SwitchCase{DeviceKind::OpenGL, 2}, SwitchCase{DeviceKind::OpenGL, 3}),
                         [](const testing::TestParamInfo<SwitchCase>& info) {
                             return DeviceKindName(info.param.device) + "_" + std::to_string(info.param.switches);
                         });

INSTANTIATE_TEST_SUITE_P(Devices, FrameOnDevice, testing::Values(DeviceKind::Software, DeviceKind::OpenGL),
                         [](const testing::TestParamInfo<DeviceKind>& info) { return DeviceKindName(info.param); });

} // namespace
