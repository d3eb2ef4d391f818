#include "app/Application.h"
#include "overlay/Overlay.h"
#include "presets/PresetList.h"
#include "transitions/TransitionList.h"
#include "visualizations/VisualizationList.h"
#include "audio/AudioSystem.h"
#include "overlay/OverlayLayout.h"
#include "visualizations/Visualization.h"
#include "graphics/Graphics.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The top-left corner and colour of every quad drawn with one texture.
struct Quad {
    float x, y;
    uint32_t color;
};

std::vector<Quad> Quads(const DeviceLog& log, platform::DeviceTexture* texture)
{
    std::vector<Quad> quads;
    for (const RecordedDraw& draw : log.draws) {
        if (draw.texture != texture)
            continue;
        for (size_t v = 0; v + 6 <= draw.vertices.size(); v += 6) {
            Quad q{draw.vertices[v].x, draw.vertices[v].y, draw.vertices[v].diffuse};
            for (size_t k = v; k < v + 6; ++k) {
                q.x = std::min(q.x, draw.vertices[k].x);
                q.y = std::min(q.y, draw.vertices[k].y);
            }
            quads.push_back(q);
        }
    }
    return quads;
}

class OverlayDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = Application::Instance();
        app->time.clock = 8000.0;
        app->graphics = graphics = new Graphics();
        app->CreateDrawnSubsystems();
        AttachRecordingDevice(graphics, &log);
        // A 16 x 16 arrow texture, as the program's resources hold.
        ASSERT_TRUE(graphics->cursorTexture.Create(graphics->device, 16, 16, 1, 0, 1, 1));
        ASSERT_TRUE(graphics->LoadFonts());
        log.Forget();
    }
    void TearDown() override { Application::DeleteInstance(); }

    std::vector<Quad> DrawCursor()
    {
        log.Forget();
        graphics->BeginBatch();
        app->overlay->DrawMouseCursor(app->Frame(), app->cursorPos, app->cursorMoveTime);
        graphics->EndBatch();
        return Quads(log, graphics->cursorTexture.texture);
    }

    // Every vertex one drawing step queues, in order.
    template <class Draw> std::vector<platform::Vertex> Record(Draw draw)
    {
        log.Forget();
        graphics->BeginBatch();
        draw();
        graphics->EndBatch();
        std::vector<platform::Vertex> vertices;
        for (const RecordedDraw& d : log.draws)
            vertices.insert(vertices.end(), d.vertices.begin(), d.vertices.end());
        return vertices;
    }

    void DropMessages() { app->overlay->messages.DeleteAll(); }

    // Glyph quads (shadow and text) of the bold font whose left edge lies in [from, to).
    int GlyphQuadsBetween(float from, float to)
    {
        int n = 0;
        for (const RecordedDraw& d : log.draws) {
            if (d.texture != graphics->boldFont.atlas.texture)
                continue;
            for (size_t v = 0; v < d.vertices.size(); v += 6)
                n += d.vertices[v].x >= from && d.vertices[v].x < to;
        }
        return n;
    }

    Application* app = nullptr;
    Graphics* graphics = nullptr;
    DeviceLog log;
};

bool SameVertices(const std::vector<platform::Vertex>& a, const std::vector<platform::Vertex>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].diffuse != b[i].diffuse || a[i].u != b[i].u ||
            a[i].v != b[i].v)
            return false;
    }
    return true;
}

class NamedView : public Visualization {
public:
    explicit NamedView(const char16_t* name) { SetName(name); }
    bool Render(const FrameContext&) override { return true; }
};

struct CursorCase {
    const char* name;
    double idle;       // seconds since the mouse last moved
    float alphaFactor; // on the peak colour's alpha
};

class OverlayCursorDraw : public OverlayDrawTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(OverlayCursorDraw, DrawsThreeShadowsAndTheArrowInThePeakColour)
{
    const CursorCase& c = GetParam();
    app->cursorPos = Point(120, 45);
    app->cursorMoveTime = app->time.clock - c.idle;
    std::vector<Quad> quads = DrawCursor();
    if (c.alphaFactor == 0) {
        EXPECT_TRUE(quads.empty());
        return;
    }
    Color arrow = graphics->activeColors.peak;
    arrow.alpha *= c.alphaFactor;
    const uint32_t shadow = Graphics::ColorToD3D(Color(0.2f * arrow.alpha, 0, 0, 0));
    const Quad want[] = {{120.5f, 45.5f, shadow},
                         {120.5f, 44.5f, shadow},
                         {119.5f, 45.5f, shadow},
                         {119.5f, 44.5f, Graphics::ColorToD3D(arrow)}};
    ASSERT_EQ(quads.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quads[i].x, want[i].x) << i;
        EXPECT_FLOAT_EQ(quads[i].y, want[i].y) << i;
        EXPECT_EQ(quads[i].color, want[i].color) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OverlayCursorDraw,
                         ::testing::Values(CursorCase{"JustMoved", 0.0, 1.0f}, CursorCase{"HalfFaded", 1.9, 0.5f},
                                           CursorCase{"Gone", 2.0, 0.0f}),
                         [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

TEST_F(OverlayDrawTest, CursorFadesOutOverASecondWhenSwitchedOff)
{
    app->cursorMoveTime = app->time.clock;
    app->overlay->SetShowCursor(false);
    app->time.clock += 0.75;
    std::vector<Quad> quads = DrawCursor();
    ASSERT_EQ(quads.size(), 4u);
    Color arrow = graphics->activeColors.peak;
    arrow.alpha *= 0.25f;
    EXPECT_EQ(quads[3].color, Graphics::ColorToD3D(arrow));
    app->time.clock += 0.25;
    EXPECT_TRUE(DrawCursor().empty());
}

TEST_F(OverlayDrawTest, HelpBlockIsCentredWithItsBodyIndented)
{
    app->overlay->SetShowHelp(true);
    app->time.clock += 100; // long typed out
    std::vector<platform::Vertex> drawn = Record([this] { app->overlay->DrawHelpScreen(app->Frame()); });
    Point title, body;
    graphics->MeasureText(graphics->largeBoldFont, helpTitle, &title);
    graphics->MeasureText(graphics->boldFont, helpText, &body);
    int m = std::max(title.x, body.x + 20);
    Point origin(400 - m / 2, 250 - (title.y + 2 + body.y) / 2);
    std::vector<platform::Vertex> want = Record([&] {
        const Color* colors = &graphics->activeColors.text1;
        graphics->DrawTextTyped(graphics->largeBoldFont, origin, helpTitle, 1e6f, colors);
        graphics->DrawTextTyped(graphics->boldFont, Point(origin.x + 10, origin.y + title.y + 2), helpText, 1e6f,
                                colors);
    });
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(SameVertices(drawn, want));
}

TEST_F(OverlayDrawTest, HiddenScreensDrawNothingOnceErased)
{
    // Off since construction: erased long ago, cursor bar gone too.
    EXPECT_TRUE(Record([this] {
                    app->overlay->DrawHelpScreen(app->Frame());
                    app->overlay->DrawAboutScreen(app->Frame());
                }).empty());
}

TEST_F(OverlayDrawTest, MessagesStackUpwardsAndTheLeavingOneSlidesDownLeft)
{
    const float L = float(graphics->boldFont.header.lineHeight);
    DropMessages(); // the constructor's own messages are not part of this
    app->overlay->AddMessage(u"first");
    app->time.clock += 3.9; // the first is half way through its fade
    app->overlay->AddMessage(u"second");
    app->time.clock += 0.5;
    app->overlay->AddMessage(u"third");
    app->time.clock += 0.5; // first: 4.9 s old, gone; second 1 s, third 0.5 s
    std::vector<platform::Vertex> drawn = Record([this] { app->overlay->DrawMessages(app->Frame()); });
    std::vector<platform::Vertex> want = Record([&] {
        Color colors[2] = {graphics->activeColors.text1, graphics->activeColors.text2};
        graphics->DrawTextTyped(graphics->boldFont, Point(5, int(500 - 5 - L)), u"|second|", 100.0f, colors, 2);
        graphics->DrawTextTyped(graphics->boldFont, Point(5, int(500 - 5 - 2 * L)), u"|third|", 50.0f, colors, 2);
    });
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(SameVertices(drawn, want));

    // Fading: 3.9 s old, s = 0.5: half a line down and left, both alphas halved.
    app->time.clock += 2.9;
    drawn = Record([this] { app->overlay->DrawMessages(app->Frame()); });
    want = Record([&] {
        Color colors[2] = {graphics->activeColors.text1, graphics->activeColors.text2};
        Color fading[2] = {colors[0], colors[1]};
        fading[0].alpha *= 0.5f;
        fading[1].alpha *= 0.5f;
        float y = 500 - 5 - L + 0.5f * L;
        graphics->DrawTextTyped(graphics->boldFont, Point(int(5 - 0.5f * L), int(y)), u"|second|", 390.0f, fading, 2);
        graphics->DrawTextTyped(graphics->boldFont, Point(5, int(y - L)), u"|third|", 340.0f, colors, 2);
    });
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(SameVertices(drawn, want));
}

TEST_F(OverlayDrawTest, MessagesAddedWhileOutputIsOffStayHidden)
{
    DropMessages();
    app->overlay->SetShowOutput(false); // its own "off" message is still shown
    app->time.clock += 0.5;
    app->overlay->AddMessage(u"hidden");
    app->time.clock += 0.5;
    std::vector<platform::Vertex> drawn = Record([this] { app->overlay->DrawMessages(app->Frame()); });
    std::vector<platform::Vertex> want = Record([&] {
        Color colors[2] = {graphics->activeColors.text1, graphics->activeColors.text2};
        graphics->DrawTextTyped(graphics->boldFont, Point(5, int(500 - 5 - graphics->boldFont.header.lineHeight)),
                                u"|output strings: \x02off\x01|", 100.0f, colors, 2);
    });
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(SameVertices(drawn, want));
}

TEST_F(OverlayDrawTest, StatusLineHasTheRateAtFiveFiveTheTimerFiveFromTheRightAndTheNameCentred)
{
    app->audio = new AudioSystem();
    app->time.frameScale = 1; // the rate reads 030.00
    app->visualizationList->AddVisualization(new NamedView(u"Scope"));
    const Color text1(1, 0.2f, 0.6f, 0.4f);
    graphics->activeColors.text1 = text1;
    Record([this] {
        const Visualization* shown = app->visualizationList->CurrentVisualization();
        app->overlay->DrawStatusLine(app->Frame(), shown->GetName()->Text());
    });
    const std::vector<Quad> glyphs = Quads(log, graphics->boldFont.atlas.texture);
    // Timer "|hh:mm:ss:cc|", rate "|fps: 030.00|", name "|Scope|": each its
    // shadow first, then its glyphs.
    ASSERT_EQ(glyphs.size(), 2u * (13 + 13 + 7));
    // The bold "|" (xOffset 1, width 2, yOffset -8, padding 2, baseline 10) of a
    // text at (x, y) has its box at (x - 1, y), its vertices half a pixel less.
    const BitmapFont& bold = graphics->boldFont;
    ASSERT_EQ(int(bold.glyphs['|' - 32].xOffset), 1);
    ASSERT_EQ(int(bold.glyphs['|' - 32].width), 2);
    ASSERT_EQ(int(bold.glyphs['|' - 32].yOffset), -8);
    ASSERT_EQ(int(bold.header.baseline), 10);
    ASSERT_EQ(int(bold.header.padLeft), 2);

    const Quad& rate = glyphs[26 + 13];
    EXPECT_FLOAT_EQ(rate.x, 5 - 1 - 0.5f);
    EXPECT_FLOAT_EQ(rate.y, 5 - 0.5f);
    EXPECT_EQ(rate.color, Graphics::ColorToD3D(text1));

    // The timer's last "|" ends its ink 5 pixels from the right edge: its pen
    // is at 800 - 5 - (1 + 2), whatever the digits.
    const Quad& timerEnd = glyphs[25];
    EXPECT_FLOAT_EQ(timerEnd.x, 792 - 1 - 0.5f);
    EXPECT_FLOAT_EQ(timerEnd.y, 5 - 0.5f);

    Point name;
    graphics->MeasureText(bold, u"|Scope|", &name);
    const Quad& nameStart = glyphs[26 + 26 + 7];
    EXPECT_FLOAT_EQ(nameStart.x, float((800 - name.x) / 2) - 1 - 0.5f);
    EXPECT_FLOAT_EQ(nameStart.y, 5 - 0.5f);
    // Its shadow one pixel right and down.
    EXPECT_FLOAT_EQ(glyphs[26 + 26].x, float((800 - name.x) / 2) - 0.5f);
    EXPECT_FLOAT_EQ(glyphs[26 + 26].y, 5 + 1 - 0.5f);
}

// The pacer's probe presents run unpaced; the rate shown starts with the
// first paced frame (60 fps: frameScale 0.5).
TEST_F(OverlayDrawTest, RateLeavesOutThePacersProbeFrames)
{
    app->audio = new AudioSystem();
    app->visualizationList->AddVisualization(new NamedView(u"Scope"));
    auto draw = [this] {
        Record([this] {
            const Visualization* shown = app->visualizationList->CurrentVisualization();
            app->overlay->DrawStatusLine(app->Frame(), shown->GetName()->Text());
        });
    };
    app->pacer = FramePacer(60, 60, true);
    ASSERT_TRUE(app->pacer.Probing());
    app->time.frameScale = float(30 / 1146.92);
    for (int frame = 0; frame < FramePacer::ProbeFrames; ++frame) {
        app->time.clock += 1.0 / 1146.92;
        draw();
    }
    EXPECT_EQ(app->overlay->fps, 0.0f);
    app->pacer = FramePacer(60, 60, false);
    app->time.frameScale = 0.5f;
    app->time.clock += 1.0 / 60;
    draw();
    EXPECT_FLOAT_EQ(app->overlay->fps, 60.0f);
}

TEST_F(OverlayDrawTest, NoSignalAlternatesWithTheNameAfterLongSilence)
{
    app->audio = new AudioSystem();
    app->visualizationList->AddVisualization(new NamedView(u"Scope"));
    app->time.frameScale = 5;
    // Glyph quads in the middle of the status line: shadow and text of each character.
    auto centre = [this] {
        Record([this] {
            const Visualization* shown = app->visualizationList->CurrentVisualization();
            app->overlay->DrawStatusLine(app->Frame(), shown->GetName()->Text());
        });
        return GlyphQuadsBetween(250, 550);
    };
    const int name = 2 * 7, noSignal = 2 * 11; // "|Scope|", "|no signal|"
    for (int frame = 1; frame <= 10; ++frame)
        EXPECT_EQ(centre(), name) << frame; // 50 units of silence are not yet enough
    EXPECT_EQ(centre(), noSignal);
    app->time.clock += 1.5; // the blink flag flips with each frame-rate sample
    EXPECT_EQ(centre(), name);
    app->time.clock += 1.5;
    EXPECT_EQ(centre(), noSignal);
    app->audio->levels[0] = app->audio->levels[1] = 0.02f; // one frame of sound resets the count
    EXPECT_EQ(centre(), name);
    app->audio->levels[0] = app->audio->levels[1] = 0;
    EXPECT_EQ(centre(), name);
}

} // namespace
