#include "audio/AudioSystem.h"
#include "overlay/OverlayLayout.h"
#include "support/GraphicsFixture.h"
#include "visualizations/Visualization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The top-left corner and colour of every quad drawn with one texture.
struct Quad {
    float x, y;
    uint32_t color;
};

// Six vertices make one quad, two triangles. The corner is the minimum over all six, so it doesn't
// depend on the vertex order, while the colour is taken from the first vertex. An incomplete group
// at the end of a draw is ignored.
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

class OverlayDrawTest : public GraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        time->clock = 8000.0;
        Attach();
        // A 16 x 16 arrow texture, as the program's resources hold.
        ASSERT_TRUE(graphics->cursorTexture.Create(graphics->device, 16, 16, 1, 0, 1, 1));
        ASSERT_TRUE(graphics->LoadFonts());
        log.Forget();
    }
    void TearDown() override
    {
        delete audio;
        GraphicsFixture::TearDown();
    }

    // The frame with the analysis, once a test has made one.
    FrameContext Frame() const
    {
        FrameContext frame = GraphicsFixture::Frame();
        frame.audio = audio;
        return frame;
    }

    std::vector<Quad> DrawCursor()
    {
        log.Forget();
        graphics->BeginBatch();
        overlay->DrawMouseCursor(Frame(), cursorPos, cursorMoveTime);
        graphics->EndBatch();
        return Quads(log, graphics->cursorTexture.texture);
    }

    // Every vertex one drawing step queues, in order.
    template <class Draw> std::vector<platform::Vertex> Record(Draw draw)
    {
        // Runs one drawing step in its own batch and joins the vertices of its draws. Which
        // texture a draw used is lost in the result but stays in log, which is why some tests
        // ignore the result and ask Quads afterwards.
        log.Forget();
        graphics->BeginBatch();
        draw();
        graphics->EndBatch();
        std::vector<platform::Vertex> vertices;
        for (const RecordedDraw& d : log.draws)
            vertices.insert(vertices.end(), d.vertices.begin(), d.vertices.end());
        return vertices;
    }

    void DropMessages() { overlay->messages.DeleteAll(); }

    // Glyph quads (shadow and text) of the bold font whose left edge lies in [from, to).
    int GlyphQuadsBetween(float from, float to)
    {
        // Works on the log of the latest Record call. The left edge is read from the first vertex
        // of each six, and a quad counts once if it lies in the range.
        int n = 0;
        for (const RecordedDraw& d : log.draws) {
            if (d.texture != graphics->boldFont.atlas.texture)
                continue;
            for (size_t v = 0; v < d.vertices.size(); v += 6)
                n += d.vertices[v].x >= from && d.vertices[v].x < to;
        }
        return n;
    }

    AudioSystem* audio = nullptr;
    Point cursorPos;
    double cursorMoveTime = 0;
};

// Compares position, colour and texture coordinates exactly, without tolerance. That works because
// both lists come from the same drawing code with the same inputs; a sum done in a different order
// could already differ.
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
    cursorPos = Point(120, 45);
    cursorMoveTime = time->clock - c.idle;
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

// After 1.9 s without movement half the alpha is left, after 2.0 s nothing is drawn at all.
INSTANTIATE_TEST_SUITE_P(Table, OverlayCursorDraw,
                         ::testing::Values(CursorCase{"JustMoved", 0.0, 1.0f}, CursorCase{"HalfFaded", 1.9, 0.5f},
                                           CursorCase{"Gone", 2.0, 0.0f}),
                         [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

TEST_F(OverlayDrawTest, CursorFadesOutOverASecondWhenSwitchedOff)
{
    cursorMoveTime = time->clock;
    overlay->SetShowCursor(false);
    time->clock += 0.75;
    std::vector<Quad> quads = DrawCursor();
    ASSERT_EQ(quads.size(), 4u);
    Color arrow = graphics->activeColors.peak;
    arrow.alpha *= 0.25f;
    EXPECT_EQ(quads[3].color, Graphics::ColorToD3D(arrow));
    time->clock += 0.25;
    EXPECT_TRUE(DrawCursor().empty());
}

TEST_F(OverlayDrawTest, HelpBlockIsCentredWithItsBodyIndented)
{
    overlay->SetShowHelp(true);
    time->clock += 100; // long typed out
    std::vector<platform::Vertex> drawn = Record([this] { overlay->DrawHelpScreen(Frame()); });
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
                    overlay->DrawHelpScreen(Frame());
                    overlay->DrawAboutScreen(Frame());
                }).empty());
}

TEST_F(OverlayDrawTest, MessagesStackUpwardsAndTheLeavingOneSlidesDownLeft)
{
    const float L = float(graphics->boldFont.header.lineHeight);
    DropMessages(); // the constructor's own messages are not part of this
    overlay->AddMessage(u"first");
    time->clock += 3.9; // the first is half way through its fade
    overlay->AddMessage(u"second");
    time->clock += 0.5;
    overlay->AddMessage(u"third");
    time->clock += 0.5; // first: 4.9 s old, gone; second 1 s, third 0.5 s
    std::vector<platform::Vertex> drawn = Record([this] { overlay->DrawMessages(Frame()); });
    std::vector<platform::Vertex> want = Record([&] {
        Color colors[2] = {graphics->activeColors.text1, graphics->activeColors.text2};
        graphics->DrawTextTyped(graphics->boldFont, Point(5, int(500 - 5 - L)), u"|second|", 100.0f, colors, 2);
        graphics->DrawTextTyped(graphics->boldFont, Point(5, int(500 - 5 - 2 * L)), u"|third|", 50.0f, colors, 2);
    });
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(SameVertices(drawn, want));

    // Fading: 3.9 s old, s = 0.5: half a line down and left, both alphas halved.
    time->clock += 2.9;
    drawn = Record([this] { overlay->DrawMessages(Frame()); });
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
    overlay->SetShowOutput(false); // its own "off" message is still shown
    time->clock += 0.5;
    overlay->AddMessage(u"hidden");
    time->clock += 0.5;
    std::vector<platform::Vertex> drawn = Record([this] { overlay->DrawMessages(Frame()); });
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
    audio = new AudioSystem();
    time->frameScale = 1; // the rate reads 030.00
    views->AddVisualization(new NamedView(u"Scope"));
    const Color text1(1, 0.2f, 0.6f, 0.4f);
    graphics->activeColors.text1 = text1;
    Record([this] {
        const Visualization* shown = views->CurrentVisualization();
        overlay->DrawStatusLine(Frame(), shown->GetName()->Text());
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
    audio = new AudioSystem();
    auto draw = [this](bool probing) {
        Record([this, probing] {
            FrameContext frame = Frame();
            frame.pacerProbing = probing;
            overlay->DrawStatusLine(frame, u"Scope");
        });
    };
    time->frameScale = float(30 / 1146.92);
    for (int frame = 0; frame < 30; ++frame) { // the pacer times 30 probe presents
        time->clock += 1.0 / 1146.92;
        draw(true);
    }
    EXPECT_EQ(overlay->fps, 0.0f);
    time->frameScale = 0.5f;
    time->clock += 1.0 / 60;
    draw(false);
    EXPECT_FLOAT_EQ(overlay->fps, 60.0f);
}

TEST_F(OverlayDrawTest, NoSignalAlternatesWithTheNameAfterLongSilence)
{
    audio = new AudioSystem();
    views->AddVisualization(new NamedView(u"Scope"));
    time->frameScale = 5;
    // Glyph quads in the middle of the status line: shadow and text of each character.
    auto centre = [this] {
        Record([this] {
            const Visualization* shown = views->CurrentVisualization();
            overlay->DrawStatusLine(Frame(), shown->GetName()->Text());
        });
        return GlyphQuadsBetween(250, 550);
    };
    const int name = 2 * 7, noSignal = 2 * 11; // "|Scope|", "|no signal|"
    for (int frame = 1; frame <= 10; ++frame)
        EXPECT_EQ(centre(), name) << frame; // 50 units of silence are not yet enough
    EXPECT_EQ(centre(), noSignal);
    time->clock += 1.5; // the blink flag flips with each frame-rate sample
    EXPECT_EQ(centre(), name);
    time->clock += 1.5;
    EXPECT_EQ(centre(), noSignal);
    audio->levels[0] = audio->levels[1] = 0.02f; // one frame of sound resets the count
    EXPECT_EQ(centre(), name);
    audio->levels[0] = audio->levels[1] = 0;
    EXPECT_EQ(centre(), name);
}

} // namespace
