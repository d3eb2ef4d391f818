#include "app/Application.h"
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
        app->clock = 8000.0;
        app->graphics = graphics = new Graphics();
        AttachRecordingDevice(graphics, &log);
        // A 16 x 16 arrow texture, as the program's resources hold.
        ASSERT_TRUE(graphics->cursorTexture.Create(16, 16, 1, 0, 1, 1));
        log.Forget();
    }
    void TearDown() override { Application::DeleteInstance(); }

    std::vector<Quad> DrawCursor()
    {
        log.Forget();
        graphics->BeginBatch();
        graphics->DrawMouseCursor();
        graphics->EndBatch();
        return Quads(log, graphics->cursorTexture.texture);
    }

    Application* app = nullptr;
    Graphics* graphics = nullptr;
    DeviceLog log;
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
    app->cursorMoveTime = app->clock - c.idle;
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
    app->cursorMoveTime = app->clock;
    graphics->SetShowCursor(false);
    app->clock += 0.75;
    std::vector<Quad> quads = DrawCursor();
    ASSERT_EQ(quads.size(), 4u);
    Color arrow = graphics->activeColors.peak;
    arrow.alpha *= 0.25f;
    EXPECT_EQ(quads[3].color, Graphics::ColorToD3D(arrow));
    app->clock += 0.25;
    EXPECT_TRUE(DrawCursor().empty());
}

} // namespace
