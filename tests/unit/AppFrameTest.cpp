// The application's frame: the view, the transition between two views over
// the two render targets, the overlays, present, and a lost device.
#include "graphics/Tga.h"
#include "support/FrameFixture.h"
#include "transitions/Transition.h"
#include "visualizations/Visualization.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

// Draws one red rectangle into its target and reports what it was told to.
class ProbeView : public Visualization {
public:
    // Each call counts itself before returning its configurable result, so a test can tell a
    // failed call from one that was not made.
    bool RenderBackground(const FrameContext&) override
    {
        ++backgrounds;
        return backgroundResult;
    }
    bool Render(const FrameContext& frame) override
    {
        // Color takes alpha first, then red, green and blue: (1, 1, 0, 0) is opaque red, which the
        // tests look for as a vertex diffuse of 0xFFFF0000.
        frame.graphics->FillRect(Rect(10, 10, 20, 20), Color(1, 1, 0, 0));
        ++renders;
        return renderResult;
    }
    bool RenderOverlay(const FrameContext&) override
    {
        ++overlays;
        return overlayResult;
    }
    int backgrounds = 0, renders = 0, overlays = 0;
    bool backgroundResult = true, renderResult = true, overlayResult = true;
};

// Halves the rectangle (or, once finished, leaves it whole) and remembers the
// time it was given.
class ProbeTransition : public Transition {
public:
    // The frame passes rectangle and colour by reference and uses what comes back. On a screen 800
    // wide, right goes from 800 to 400, so the new picture fills the left half.
    void Render(const Texture&, Rect& rect, Color& color, float time) override
    {
        if (!finished)
            rect.right /= 2;
        color.alpha = alpha;
        lastTime = time;
        ++calls;
    }
    float lastTime = -1;
    int calls = 0;
    bool finished = false;
    float alpha = 1;
};

// Builds a device over a recording system, with one view and one transition in the lists. Tests
// judge a frame by log, window and the probes' counters. The raw pointers are handed to the lists
// and kept here for inspection; the fixture does not delete them.
class Frame : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        ASSERT_TRUE(graphics->Initialize(new RecordingSystem(&log), &window));
        ASSERT_TRUE(graphics->LoadFonts());
        ASSERT_TRUE(graphics->CreateRenderTargets());
        ASSERT_TRUE(graphics->LoadTextures());
        ASSERT_TRUE(graphics->CreateBatchResources());
        view = new ProbeView();
        view->SetName(u"Probe");
        transition = new ProbeTransition();
        transition->name = u"Half";
        ASSERT_TRUE(views->AddVisualization(view));
        ASSERT_TRUE(transitions->AddTransition(transition));
        // Drops the device calls made by the setup, so that counts and indexes in the tests refer
        // to the frame alone.
        log.Forget();
    }
    platform::DeviceTexture* Target(int i) const { return graphics->renderTargets[i].texture; }
    uint32_t Background() const { return Graphics::ColorToD3D(graphics->activeColors.background); }

    ProbeView* view = nullptr;
    ProbeTransition* transition = nullptr;
};

TEST_F(Frame, TheFirstFrameDrawsTheViewThenThePreviousPictureThenTheNewOneThroughATransition)
{
    app->RenderFrame();

    EXPECT_EQ(window.shows, 1) << "the window appears with the first frame";
    EXPECT_EQ(view->backgrounds, 1);
    EXPECT_EQ(view->renders, 1);
    EXPECT_EQ(view->overlays, 1);
    // The view drew into target 0; with currentTarget now 1, the next frame will draw into target
    // 1.
    EXPECT_EQ(transitions->currentTarget, 1) << "the transition swapped the targets";
    EXPECT_EQ(transitions->transitionStart, time->clock);
    EXPECT_EQ(transition->calls, 1);
    EXPECT_EQ(transition->lastTime, 0.0f);

    ASSERT_GE(log.draws.size(), 3u);
    const RecordedDraw& picture = log.draws[0];
    EXPECT_EQ(picture.target, Target(0));
    EXPECT_EQ(picture.texture, nullptr);
    EXPECT_EQ(picture.vertices[0].diffuse, 0xFFFF0000u);

    const RecordedDraw& previous = log.draws[1];
    EXPECT_EQ(previous.target, nullptr);
    EXPECT_EQ(previous.texture, Target(1)) << "target 1 still holds the background fill";
    EXPECT_FALSE(previous.alphaBlend);
    // Vertices sit half a pixel to the left of the rectangle's edge: 800 - 0.5 = 799.5 here, and
    // 400 - 0.5 = 399.5 for the halved one below.
    EXPECT_EQ(previous.vertices[1].x, 799.5f) << "the whole screen";

    const RecordedDraw& next = log.draws[2];
    EXPECT_EQ(next.target, nullptr);
    EXPECT_EQ(next.texture, Target(1));
    EXPECT_FALSE(next.alphaBlend);
    EXPECT_EQ(next.vertices[1].x, 399.5f) << "the transition changed the rectangle";
    for (size_t i = 3; i < log.draws.size(); ++i)
        EXPECT_TRUE(log.draws[i].alphaBlend) << "blending is back on for the overlays";

    // The target was cleared to the background before the scene began, and the
    // frame ends with one present after the scene.
    std::vector<Call> order;
    for (const RecordedCall& c : log.calls) {
        if (c.call == Call::SetRenderTarget || c.call == Call::Clear || c.call == Call::BeginScene ||
            c.call == Call::EndScene || c.call == Call::Present || c.call == Call::SetBatchStates)
            order.push_back(c.call);
    }
    // Clear acts on the current target, so the target must be chosen first. The single Clear hits
    // the off-screen target; the back buffer needs none, since the opaque copy of the previous
    // picture covers it.
    EXPECT_EQ(order, (std::vector<Call>{Call::SetRenderTarget, Call::Clear, Call::BeginScene, Call::SetBatchStates,
                                        Call::SetRenderTarget, Call::EndScene, Call::Present}));
    // These indexes count from the start of the whole log, not of the filtered list, so a device
    // call added at the start of a frame shifts them.
    EXPECT_EQ(log.calls[1].texture, Target(0));
    EXPECT_EQ(log.calls[2].value, Background());
    EXPECT_EQ(log.presents, 1);
    EXPECT_FALSE(log.draws.back().bufferWasLocked);
    EXPECT_EQ(log.Count(Call::LockVertexBuffer), log.Count(Call::UnlockVertexBuffer));
}

TEST_F(Frame, AFrameWithNoTransitionRunningStartsOneAtRandom)
{
    for (int i = 1; i < 13; ++i) {
        ProbeTransition* other = new ProbeTransition();
        other->name = (std::u16string(u"Other ") + char16_t(u'a' + i)).c_str();
        ASSERT_TRUE(transitions->AddTransition(other));
    }
    // The fixed seed makes std::rand repeatable for a given library. SetUp's transition and the
    // twelve above make 13; with an even choice, the chance that 200 frames miss one is about 13 x
    // (12/13)^200, or one to two in a million.
    std::srand(1);
    std::set<unsigned> started;
    for (int i = 0; i < 200; ++i) {
        // A start time of 0 means that no transition is running, so the next frame has to pick
        // one.
        transitions->transitionStart = 0;
        app->RenderFrame();
        started.insert(transitions->currentTransition);
        log.Forget();
    }
    EXPECT_EQ(started.size(), 13u);
}

TEST_F(Frame, TheNextFrameDrawsIntoTheOtherTargetAndRunsTheTransitionOn)
{
    app->RenderFrame();
    // Half a second at four units per second gives the transition a time of 0.5 x 4 = 2.
    time->clock += 0.5;
    log.Forget();
    app->RenderFrame();
    EXPECT_EQ(window.shows, 1);
    EXPECT_EQ(transition->calls, 2);
    EXPECT_FLOAT_EQ(transition->lastTime, 2.0f) << "four units per second";
    ASSERT_GE(log.draws.size(), 3u);
    EXPECT_EQ(log.draws[0].target, Target(1));
    EXPECT_EQ(log.draws[1].texture, Target(0)) << "the first picture is now the previous one";
    EXPECT_EQ(log.draws[2].texture, Target(1));
}

// The frame's choices of target and its clears, in order.
std::vector<RecordedCall> TargetsAndClears(const DeviceLog& log)
{
    std::vector<RecordedCall> calls;
    for (const RecordedCall& c : log.calls)
        if (c.call == Call::SetRenderTarget || c.call == Call::Clear)
            calls.push_back(c);
    return calls;
}

// The render targets the frame copied onto the back buffer, in order.
std::vector<platform::DeviceTexture*> CopiedTargets(const DeviceLog& log, platform::DeviceTexture* a,
                                                    platform::DeviceTexture* b)
{
    // Both conditions are needed: the view's own rectangles have no texture and may go straight to
    // the back buffer, and overlays can use other textures.
    std::vector<platform::DeviceTexture*> copied;
    for (const RecordedDraw& d : log.draws)
        if (d.target == nullptr && (d.texture == a || d.texture == b))
            copied.push_back(d.texture);
    return copied;
}

TEST_F(Frame, OnceTheNewPictureCoversTheScreenThePreviousOneIsNotCopied)
{
    app->RenderFrame();
    transition->finished = true;
    time->clock += 1;
    log.Forget();
    app->RenderFrame();
    // Neither is copied: the view draws onto the back buffer itself, after
    // its clear there.
    EXPECT_EQ(CopiedTargets(log, Target(0), Target(1)), std::vector<platform::DeviceTexture*>{});
    ASSERT_FALSE(log.draws.empty());
    EXPECT_EQ(log.draws[0].target, nullptr);
    EXPECT_EQ(log.draws[0].vertices[0].diffuse, 0xFFFF0000u);
    const std::vector<RecordedCall> targets = TargetsAndClears(log);
    ASSERT_GE(targets.size(), 2u);
    EXPECT_EQ(targets[0].call, Call::SetRenderTarget);
    EXPECT_EQ(targets[0].texture, nullptr);
    EXPECT_EQ(targets[1].call, Call::Clear);
    // Two calls after two frames: the frame still asks the transition for its rectangle and
    // colour, as that answer decides whether the copies can be skipped.
    EXPECT_EQ(transition->calls, 2);

    // A covering rectangle drawn fully transparent shows nothing: the old
    // picture must stay under it.
    transition->alpha = 0;
    log.Forget();
    app->RenderFrame();
    // Target 0 has held the old picture since the first frame. The new one, at alpha 0, adds no
    // copy of its own.
    EXPECT_EQ(CopiedTargets(log, Target(0), Target(1)), std::vector<platform::DeviceTexture*>{Target(0)});

    // The next view's transition starts: both pictures again.
    transition->finished = false;
    transition->alpha = 1;
    // Starting a transition swaps the targets: the picture in target 1 becomes the old one and
    // target 0 takes the new one, so the copies come in the order 1, 0.
    ASSERT_TRUE(transitions->StartTransition(0));
    log.Forget();
    app->RenderFrame();
    EXPECT_EQ(CopiedTargets(log, Target(0), Target(1)), (std::vector<platform::DeviceTexture*>{Target(1), Target(0)}));
}

// Remembers the clock and target of every picture it draws.
class ClockedView : public ProbeView {
public:
    // The two lists grow together, one entry per picture, so their size tells how often the view
    // was drawn. A null target is the back buffer.
    bool Render(const FrameContext& frame) override
    {
        clocks.push_back(frame.clock);
        targets.push_back(frame.viewTarget);
        return ProbeView::Render(frame);
    }
    std::vector<double> clocks;
    std::vector<platform::DeviceTexture*> targets;
};

// Leaves the view named Leaving with two pictures drawn: the first into a render target, the
// second straight onto the back buffer. The picture last shown is thus in neither target, which is
// the state in which a switch needs it drawn once more.
class FrameSwitches : public Frame {
protected:
    void SetUp() override
    {
        Frame::SetUp();
        leaving = new ClockedView();
        leaving->SetName(u"Leaving");
        ASSERT_TRUE(views->AddVisualization(leaving));
        ASSERT_TRUE(views->SelectVisualizationByName(u"Leaving"));
        transitions->transitionStart = 0;
        app->RenderFrame(); // starts the first transition
        transition->finished = true;
        time->clock += 1;
        app->RenderFrame(); // straight onto the back buffer
        ASSERT_EQ(leaving->targets.back(), nullptr);
        shownClock = time->clock;
        transition->finished = false;
        log.Forget();
    }
    ClockedView* leaving = nullptr;
    double shownClock = 0;
};

TEST_F(FrameSwitches, ASwitchDrawsTheLastShownPictureIntoTheOldTargetAsItWasDrawn)
{
    ASSERT_TRUE(views->SelectVisualizationByName(u"Probe"));
    time->clock += 0.25; // drawn later, from what it was drawn from then
    app->KeepShownPicture();
    // Two pictures from SetUp plus the redraw. The redraw takes the clock of the shown frame, not
    // the present one, which is 0.25 later.
    ASSERT_EQ(leaving->clocks.size(), 3u);
    EXPECT_EQ(leaving->clocks.back(), shownClock) << "the clock of the frame that showed it";
    EXPECT_EQ(leaving->targets.back(), Target(1 - transitions->currentTarget));
    const std::vector<RecordedCall> targets = TargetsAndClears(log);
    ASSERT_GE(targets.size(), 2u);
    EXPECT_EQ(targets[0].call, Call::SetRenderTarget);
    EXPECT_EQ(targets[0].texture, Target(1 - transitions->currentTarget));
    EXPECT_EQ(targets[1].call, Call::Clear);
    EXPECT_EQ(targets[1].value, Background());
    EXPECT_EQ(log.presents, 0);

    // Once kept, the frame only copies it.
    time->clock += 0.1;
    app->RenderFrame();
    // Still three: the leaving view is not drawn again. Its kept picture is copied first and the
    // newly selected view's picture goes over it.
    EXPECT_EQ(leaving->clocks.size(), 3u);
    EXPECT_EQ(CopiedTargets(log, Target(0), Target(1)),
              (std::vector<platform::DeviceTexture*>{Target(1 - transitions->currentTarget),
                                                     Target(transitions->currentTarget)}));
}

TEST_F(FrameSwitches, ALostDeviceLeavesThePictureToTheNextTry)
{
    ASSERT_TRUE(views->SelectVisualizationByName(u"Probe"));
    // One queued answer serves one query of the device state, so the first call finds the device
    // lost and the second finds it working.
    log.cooperativeLevels.push_back(platform::DeviceResult::DeviceLost);
    app->KeepShownPicture();
    EXPECT_EQ(leaving->clocks.size(), 2u);
    // The failed try did not cancel the request: this call still draws the picture, with the clock
    // of the frame that showed it.
    app->KeepShownPicture();
    ASSERT_EQ(leaving->clocks.size(), 3u);
    EXPECT_EQ(leaving->clocks.back(), shownClock);
    EXPECT_EQ(leaving->targets.back(), Target(1 - transitions->currentTarget));
}

TEST_F(FrameSwitches, NothingIsRedrawnWithoutASwitchOrWhenTheOldTargetHoldsThePicture)
{
    app->KeepShownPicture();
    EXPECT_EQ(leaving->clocks.size(), 2u) << "no switch";
    EXPECT_TRUE(log.calls.empty());

    // During a transition the view draws into its target, which becomes the
    // old one at the next switch.
    ASSERT_TRUE(transitions->StartTransition(0));
    app->RenderFrame();
    // From 2 to 4: the frame first redraws the shown picture into the old target because a
    // transition has begun, then draws the new picture into the current one.
    ASSERT_EQ(leaving->clocks.size(), 4u) << "kept once, then drawn into the new target";
    ASSERT_TRUE(views->SelectVisualizationByName(u"Probe"));
    log.Forget();
    // The view's last picture already lies in a render target, so this switch needs no redraw.
    app->KeepShownPicture();
    EXPECT_EQ(leaving->clocks.size(), 4u);
    EXPECT_TRUE(TargetsAndClears(log).empty());
    EXPECT_TRUE(log.draws.empty());
}

// The quads of the window-edge line: the four bars around (1, 1, 799, 499).
int EdgeLineQuads(const DeviceLog& log)
{
    // A quad is six vertices and one draw may batch several quads, so quads are counted instead of
    // draws, each judged by its first vertex. Writing q + 6 <= size avoids size - 6, which would
    // wrap round for an empty draw.
    int n = 0;
    for (const RecordedDraw& d : log.draws)
        for (size_t q = 0; q + 6 <= d.vertices.size(); q += 6)
            n += d.target == nullptr && d.texture == nullptr && d.vertices[q].diffuse == 0xFF333333u;
    return n;
}

TEST_F(Frame, ABorderlessWindowGetsADarkGreyEdgeLine)
{
    app->RenderFrame();
    EXPECT_EQ(EdgeLineQuads(log), 0);
    window.style = platform::WindowStyle::Borderless;
    log.Forget();
    app->RenderFrame();
    EXPECT_EQ(EdgeLineQuads(log), 4);
}

TEST_F(Frame, BlurKeepsTheLastPictureInTheTargetForTheViewToFade)
{
    app->options.blur = true;
    app->RenderFrame();
    int blurredClears = log.Count(Call::Clear);
    app->options.blur = false;
    log.Forget();
    app->RenderFrame();
    // With blur on the target is not cleared, so its earlier content stays for the view to draw
    // over. The view's background call is made in both modes.
    EXPECT_EQ(blurredClears, 0);
    EXPECT_EQ(log.Count(Call::Clear), 1);
    EXPECT_EQ(view->backgrounds, 2);
}

// One flag of Graphics per case, as a pointer to member. The text becomes part of the test name,
// so it must not contain spaces.
struct GateCase {
    const char* what;
    bool Graphics::*flag;
};

class FrameGate : public Frame, public testing::WithParamInterface<GateCase> {};

TEST_P(FrameGate, NothingIsDrawnOrPresentedWithoutEveryResource)
{
    // Member access binds tighter than ->*, so this reads as graphics->*(GetParam().flag). SetUp
    // has created the resources themselves; one false flag is enough to stop the frame.
    graphics->*GetParam().flag = false;
    app->RenderFrame();
    EXPECT_EQ(log.presents, 0);
    EXPECT_TRUE(log.draws.empty());
    EXPECT_EQ(window.shows, 0);
    EXPECT_EQ(view->renders, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameGate,
                         testing::Values(GateCase{"fonts", &Graphics::fontsLoaded},
                                         GateCase{"renderTargets", &Graphics::renderTargetsReady},
                                         GateCase{"textures", &Graphics::texturesLoaded},
                                         GateCase{"batch", &Graphics::batchReady}),
                         [](const testing::TestParamInfo<GateCase>& info) { return info.param.what; });

TEST_F(Frame, AFailedBeginSceneStillPresentsButDrawsNothing)
{
    log.failBeginScene = true;
    app->RenderFrame();
    EXPECT_TRUE(log.draws.empty());
    // EndScene belongs to a BeginScene that succeeded, so a failed one must not be closed.
    EXPECT_EQ(log.Count(Call::EndScene), 0);
    EXPECT_EQ(log.presents, 1);
}

// Picks the ProbeView call that fails and the exact error text, final newline included. Picture
// and overlay failures share one text.
struct ViewFailureCase {
    const char* what;
    bool ProbeView::*result;
    const char16_t* text;
};

class FrameViewFailure : public Frame, public testing::WithParamInterface<ViewFailureCase> {};

TEST_P(FrameViewFailure, StoresItsTextAndTheFrameGoesOn)
{
    view->*GetParam().result = false;
    app->RenderFrame();
    EXPECT_EQ(LastError(), GetParam().text);
    EXPECT_EQ(log.presents, 1);
    // The overlay is still called when the background or the picture failed before it.
    EXPECT_EQ(view->overlays, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameViewFailure,
    testing::Values(ViewFailureCase{"background", &ProbeView::backgroundResult,
                                    u"Failed to render visualization background.\n"},
                    ViewFailureCase{"picture", &ProbeView::renderResult, u"Failed to render visualization.\n"},
                    ViewFailureCase{"overlay", &ProbeView::overlayResult, u"Failed to render visualization.\n"}),
    [](const testing::TestParamInfo<ViewFailureCase>& info) { return info.param.what; });

TEST_F(Frame, WithoutViewsOrTransitionsTheFrameStillPresents)
{
    // The lists no longer hold the probes after this, so the test must not read view or
    // transition; it relies on the log instead.
    views->visualizations.DeleteAll();
    transitions->transitions.DeleteAll();
    app->RenderFrame();
    EXPECT_EQ(log.presents, 1);
    EXPECT_EQ(transitions->transitionStart, 0.0);
}

TEST_F(Frame, ALostDeviceSkipsTheFrameAfterTwoWaits)
{
    log.cooperativeLevels = {platform::DeviceResult::DeviceLost};
    app->RenderFrame();
    EXPECT_EQ(log.presents, 0);
    EXPECT_TRUE(log.draws.empty());
    // One wait of 50 follows the bad answer, and a second follows because the device stays
    // unusable. A device that recovers within the frame costs just the first, as the reset test
    // shows.
    EXPECT_EQ(sleeps(), (std::vector<unsigned>{50, 50}));
    EXPECT_EQ(LastError(), u"Display device lost.");
    EXPECT_EQ(log.Count(Call::Reset), 0);
    EXPECT_TRUE(graphics->renderTargetsReady) << "nothing is released while the device is lost";

    app->RenderFrame();
    EXPECT_EQ(log.presents, 1);
}

TEST_F(Frame, ADeviceReadyForResetIsResetAndEverythingComesBackAsNew)
{
    app->RenderFrame();
    const int live = log.liveTextures;
    // Serial numbers grow with each texture made, so a larger one proves a new object even if the
    // allocator reuses the old address.
    const int oldSerial = static_cast<RecordedTexture*>(Target(0))->serial;
    log.Forget();

    log.cooperativeLevels = {platform::DeviceResult::DeviceNotReset};
    app->RenderFrame();

    ASSERT_EQ(log.resets.size(), 1u);
    EXPECT_EQ(log.resets[0].backBufferWidth, 800);
    EXPECT_EQ(sleeps(), (std::vector<unsigned>{50}));
    EXPECT_TRUE(graphics->initialized);
    EXPECT_TRUE(graphics->batchReady);
    EXPECT_TRUE(graphics->renderTargetsReady);
    EXPECT_TRUE(graphics->texturesLoaded);
    EXPECT_TRUE(log.vertexBufferExists);
    EXPECT_EQ(log.liveTextures, live) << "every texture was released and made again";
    EXPECT_EQ(log.Count(Call::ReleaseVertexBuffer), 1);

    // Both targets were made anew and filled with the background, so the
    // previous picture of this frame is the plain fill.
    for (int i = 0; i < 2; ++i) {
        const RecordedTexture* t = static_cast<RecordedTexture*>(Target(i));
        EXPECT_GT(t->serial, oldSerial);
        EXPECT_TRUE(t->filled);
    }
    EXPECT_EQ(static_cast<RecordedTexture*>(Target(0))->fillColor, Background());
    const RecordedTexture* previous = static_cast<RecordedTexture*>(Target(1 - transitions->currentTarget));
    EXPECT_EQ(previous->fillColor, Background());
    EXPECT_EQ(previous->Pixel(400, 250), Background());
    EXPECT_EQ(log.presents, 1) << "the frame goes on after a good reset";

    // The font atlases come back from the images the fonts kept.
    const Texture& atlas = graphics->boldFont.atlas;
    ASSERT_NE(atlas.texture, nullptr);
    const RecordedTexture* restored = static_cast<const RecordedTexture*>(atlas.texture);
    EXPECT_GT(restored->serial, oldSerial);
    TgaImage original;
    ASSERT_TRUE(ReadTga(atlas.image, atlas.imageSize, &original));
    // Rows are compared one at a time because the texture's rows start pitch bytes apart, which
    // may exceed the width x 4 bytes of pixels, while the image's rows follow one another without
    // gaps.
    for (uint32_t row = 0; row < original.height; ++row)
        ASSERT_EQ(std::memcmp(&restored->bits[row * size_t(restored->pitch)],
                              original.pixels + row * original.width * 4, original.width * 4),
                  0)
            << "row " << row;
}

TEST_F(Frame, AResetThatFindsTheDeviceLostAgainKeepsTryingEveryFrame)
{
    log.cooperativeLevels = {platform::DeviceResult::DeviceNotReset};
    // DeviceLost from the reset counts as temporary, unlike Failed in the next test: the graphics
    // stay initialised so that a later frame can try again.
    log.resetResult = platform::DeviceResult::DeviceLost;
    app->RenderFrame();
    EXPECT_EQ(LastError(), u"Failed to reset the display device.");
    EXPECT_EQ(log.presents, 0);
    EXPECT_EQ(sleeps(), (std::vector<unsigned>{50, 50}));
    EXPECT_TRUE(graphics->initialized);
    EXPECT_FALSE(graphics->renderTargetsReady);
    EXPECT_FALSE(graphics->texturesLoaded);
    EXPECT_FALSE(graphics->batchReady);
    EXPECT_EQ(log.liveTextures, 0);

    log.cooperativeLevels = {platform::DeviceResult::DeviceNotReset};
    log.resetResult = platform::DeviceResult::Ok;
    app->RenderFrame();
    // The log was not cleared in between, so this counts both frames: one reset that failed and
    // one that worked.
    EXPECT_EQ(log.resets.size(), 2u);
    EXPECT_TRUE(graphics->texturesLoaded);
    EXPECT_EQ(log.presents, 1);
}

TEST_F(Frame, AFailedResetDestroysTheGraphics)
{
    log.cooperativeLevels = {platform::DeviceResult::DeviceNotReset};
    log.resetResult = platform::DeviceResult::Failed;
    app->RenderFrame();
    EXPECT_EQ(LastError(), u"Failed to reset the display device, destroyed graphics.");
    EXPECT_FALSE(graphics->initialized);
    EXPECT_EQ(graphics->device, nullptr);
    EXPECT_TRUE(log.deviceDeleted);
    EXPECT_EQ(log.presents, 0);
    // Every resource of the device went with it; the views are the program's, not the device's.
    EXPECT_FALSE(graphics->fontsLoaded || graphics->texturesLoaded || graphics->renderTargetsReady);
}

TEST_F(Frame, AFailedRestoreDestroysTheGraphics)
{
    log.cooperativeLevels = {platform::DeviceResult::DeviceNotReset};
    // The reset itself succeeds here; two textures can be made and the third, the second render
    // target, fails. A half-restored set is not kept: the graphics are destroyed as after a failed
    // reset.
    log.failCreateTextureAfter = 2; // line texture and one render target
    app->RenderFrame();
    EXPECT_EQ(LastError(), u"Failed to restore device objects.");
    EXPECT_FALSE(graphics->initialized);
    EXPECT_EQ(graphics->device, nullptr);
}

TEST_F(Frame, AnOtherDeviceErrorGoesOnWithTheFrame)
{
    // An answer that is neither lost nor not reset costs one wait, then the frame is drawn and
    // presented without a reset.
    log.cooperativeLevels = {platform::DeviceResult::Failed};
    app->RenderFrame();
    EXPECT_EQ(sleeps(), (std::vector<unsigned>{50}));
    EXPECT_EQ(log.Count(Call::Reset), 0);
    EXPECT_EQ(log.presents, 1);
}

} // namespace
