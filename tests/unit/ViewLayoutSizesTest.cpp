// Every view drawn on screens smaller and larger than 800 x 500, as a window
// of any size gives them: the numbers are worked out from each view's layout
// rules for 640 x 400 and 1280 x 720.
#include "support/ViewRig.h"
#include "visualizations/AmoebaScope.h"
#include "visualizations/DigitalAnalyzer.h"
#include "visualizations/DoubleScope.h"
#include "visualizations/LazySpectrumA.h"
#include "visualizations/LazySpectrumB.h"
#include "visualizations/PowerSpectrum.h"
#include "visualizations/Scope.h"
#include "visualizations/VuMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ScreenLayout {
    int width, height;
    // Power Spectrum: the bar pitch (W - 44) / 126 and the baseline H - 30.
    int pitch, baseline;
    // The cell grid: column j starts at trunc(j x 0.045 W + 0.03125 W), cells
    // are trunc(0.08 W) x trunc(0.0711 H).
    int columns[20];
    int cellWidth, cellHeight;
    // Row tops: Digital Analyzer's trunc(0.8778 H - r x 0.0444 H) from the
    // bottom, Lazy Spectrum A's trunc(r x 0.0444 H + 0.0889 H) from the top.
    // At 720 the row pitch is a hair under 32, so a top that would be whole
    // truncates one lower.
    int analyzerRows[19];
    int lazyRows[19];
    // Half the screen, where the Vu Meter and the Amoeba centre themselves.
    int halfWidth, halfHeight;
};

const ScreenLayout layouts[] = {
    {640,
     400,
     4,
     370,
     {20, 48, 77, 106, 135, 164, 192, 221, 250, 279, 308, 336, 365, 394, 423, 452, 480, 509, 538, 567},
     51,
     28,
     {351, 333, 315, 297, 280, 262, 244, 226, 208, 191, 173, 155, 137, 120, 102, 84, 66, 48, 31},
     {35, 53, 71, 88, 106, 124, 142, 160, 177, 195, 213, 231, 248, 266, 284, 302, 320, 337, 355},
     320,
     200},
    {1280,
     720,
     9,
     690,
     {40, 97, 155, 212, 270, 328, 385, 443, 500, 558, 616, 673, 731, 788, 846, 904, 961, 1019, 1076, 1134},
     102,
     51,
     {632, 600, 568, 536, 504, 472, 440, 408, 376, 344, 312, 280, 248, 216, 184, 152, 120, 88, 56},
     {64, 96, 128, 160, 192, 223, 255, 288, 320, 351, 383, 415, 447, 479, 511, 544, 576, 607, 639},
     640,
     360},
};

void PrintTo(const ScreenLayout& layout, std::ostream* out) { *out << layout.width << " x " << layout.height; }

void ExpectRect(const RecordedQuad& q, float left, float top, float right, float bottom, const char* what, int index)
{
    EXPECT_FLOAT_EQ(q.Left(), left) << what << " " << index;
    EXPECT_FLOAT_EQ(q.Top(), top) << what << " " << index;
    EXPECT_FLOAT_EQ(q.Right(), right) << what << " " << index;
    EXPECT_FLOAT_EQ(q.Bottom(), bottom) << what << " " << index;
}

// The 20 x 19 background cells, column by column, at the layout's columns and
// the given row tops.
void ExpectCellGrid(const std::vector<RecordedQuad>& grid, const ScreenLayout& layout, const int (&rows)[19])
{
    ASSERT_EQ(grid.size(), 380u);
    for (int c = 0; c < 20; ++c) {
        for (int r = 0; r < 19; ++r) {
            const float x = float(layout.columns[c]), y = float(rows[r]);
            ExpectRect(grid[size_t(19 * c + r)], x, y, x + float(layout.cellWidth), y + float(layout.cellHeight),
                       "cell", 19 * c + r);
        }
    }
}

// The start of a soft line as DrawLine queued it: the middle of its first edge.
PointF LineFrom(const RecordedQuad& q)
{
    return PointF((q.v[0].x + q.v[4].x) / 2 + 0.5f, (q.v[0].y + q.v[4].y) / 2 + 0.5f);
}

class ViewLayout : public ::testing::TestWithParam<ScreenLayout> {
protected:
    const ScreenLayout& L() const { return GetParam(); }
    ViewRig rig{GetParam().width, GetParam().height};
};

TEST_P(ViewLayout, PowerSpectrumBarsAndLabelsSpanTheWidth)
{
    rig.audio.spectrumNegated[0][251] = rig.audio.spectrumNegated[1][251] = -100; // bar 125: 100 px
    rig.audio.spectrumNegated[0][252] = rig.audio.spectrumNegated[1][252] = -100;
    PowerSpectrum view;
    const auto bars = rig.Record([&] { EXPECT_TRUE(view.Render(rig.frame)); });
    ASSERT_EQ(bars.size(), 126u);
    for (int j : {0, 63, 124}) {
        const float left = float(22 + L().pitch * j);
        ExpectRect(bars[size_t(j)], left, float(L().baseline - 1), left + float(L().pitch - 1), float(L().baseline),
                   "silent bar", j);
    }
    const float last = float(22 + 125 * L().pitch);
    ExpectRect(bars[125], last, float(L().baseline - 100), last + float(L().pitch - 1), float(L().baseline), "bar",
               125);

    ASSERT_TRUE(rig.graphics.LoadFonts());
    const auto labels = rig.Record([&] { EXPECT_TRUE(view.RenderOverlay(rig.frame)); });
    // Each label queues its shadow's glyphs, then its own: "|20 Hz -" has 8,
    // "- 11025 Hz -" 12, "- 22050 Hz|" 11. The bold "|" starts its box at
    // (x - 1, y), "-" at (x - 2, y + 4); the labels stand 29 px above the
    // bottom, the first at x = 22, the middle one centred on (W - 44) / 2 + 22
    // = W / 2, the last ending at W - 22.
    ASSERT_EQ(labels.size(), 2u * (8 + 12 + 11));
    const float y = float(L().height - 29);
    Point centre, right;
    rig.graphics.MeasureText(rig.graphics.boldFont, u"- 11025 Hz -", &centre);
    rig.graphics.MeasureText(rig.graphics.boldFont, u"- 22050 Hz|", &right);
    EXPECT_FLOAT_EQ(labels[8].Left(), 21);
    EXPECT_FLOAT_EQ(labels[8].Top(), y);
    EXPECT_FLOAT_EQ(labels[2 * 8 + 12].Left(), float(L().width / 2 - centre.x / 2 - 2));
    EXPECT_FLOAT_EQ(labels[2 * 8 + 12].Top(), y + 4);
    EXPECT_FLOAT_EQ(labels[2 * (8 + 12) + 11].Left(), float(L().width - 22 - right.x - 2));
}

TEST_P(ViewLayout, DigitalAnalyzerGridFillsTheScreenFromTheBottom)
{
    rig.audio.bands[0][19] = rig.audio.bands[1][19] = -60; // three segments in the last band
    DigitalAnalyzer view;
    const auto quads = rig.Record([&] { EXPECT_TRUE(view.Render(rig.frame)); });
    const auto grid = WithTexture(quads, rig.DeviceOf(rig.graphics.barBackgroundTexture));
    ExpectCellGrid(grid, L(), L().analyzerRows);
    const auto lit = WithTexture(quads, rig.DeviceOf(rig.graphics.barForegroundTexture));
    ASSERT_EQ(lit.size(), 3u) << "band 19's three segments; unlit ones and silent peaks are not drawn";
    for (int r = 0; r < 3; ++r) {
        EXPECT_FLOAT_EQ(lit[size_t(r)].Left(), float(L().columns[19])) << r;
        EXPECT_FLOAT_EQ(lit[size_t(r)].Top(), float(L().analyzerRows[r])) << r;
    }
}

TEST_P(ViewLayout, LazySpectrumAGridAndBothHalvesFollowTheScreen)
{
    for (int k = 197; k < 256; ++k)
        rig.audio.spectrum[0][k] = rig.audio.spectrum[1][k] = 20 * 25; // both outermost columns full
    LazySpectrumA view;
    const auto quads = rig.Record([&] { EXPECT_TRUE(view.Render(rig.frame)); });
    const auto grid = WithTexture(quads, rig.DeviceOf(rig.graphics.lazyBackgroundTexture));
    ExpectCellGrid(grid, L(), L().lazyRows);
    // Lit cells (unlit ones are not drawn): the left half's column 0, then
    // the right half's column 9 (screen column 19), row by row.
    const auto lit = WithTexture(quads, rig.DeviceOf(rig.graphics.lazyForegroundTexture));
    ASSERT_EQ(lit.size(), 2u * 19);
    for (int r = 0; r < 19; ++r) {
        const RecordedQuad& left = lit[size_t(r)];
        const RecordedQuad& right = lit[size_t(19 + r)];
        EXPECT_FLOAT_EQ(left.Left(), float(L().columns[0])) << r;
        EXPECT_FLOAT_EQ(left.Top(), float(L().lazyRows[r])) << r;
        EXPECT_FLOAT_EQ(right.Left(), float(L().columns[19])) << r;
        EXPECT_FLOAT_EQ(right.Right(), float(L().columns[19] + L().cellWidth)) << r;
        EXPECT_FLOAT_EQ(right.Bottom(), float(L().lazyRows[r] + L().cellHeight)) << r;
    }
}

// Lazy Spectrum B, Scope and Double Scope keep their 800 x 500 layout on every
// screen, as they do in full screen.
TEST_P(ViewLayout, FixedLayoutViewsKeepTheirPlaces)
{
    LazySpectrumB lazyB;
    const auto cells = rig.Record([&] { EXPECT_TRUE(lazyB.Render(rig.frame)); });
    ASSERT_EQ(cells.size(), 700u);
    ExpectRect(cells[0], 21, 30, 57, 41, "Lazy Spectrum B cell", 0);
    ExpectRect(cells[1], 401, 30, 437, 41, "Lazy Spectrum B cell", 1);
    ExpectRect(cells[699], 401 + 38 * 9, 13 * 34 + 30, 401 + 38 * 9 + 36, 13 * 34 + 41, "Lazy Spectrum B cell", 699);

    Scope scope;
    const auto trace = rig.Record([&] { EXPECT_TRUE(scope.Render(rig.frame)); });
    ASSERT_EQ(trace.size(), 2u * 511);
    EXPECT_FLOAT_EQ(LineFrom(trace[0]).x, 42); // the shadow
    EXPECT_FLOAT_EQ(LineFrom(trace[0]).y, 252);
    EXPECT_FLOAT_EQ(LineFrom(trace[511]).x, 40);
    EXPECT_FLOAT_EQ(LineFrom(trace[511]).y, 250);

    DoubleScope doubleScope;
    const auto traces = rig.Record([&] { EXPECT_TRUE(doubleScope.Render(rig.frame)); });
    ASSERT_EQ(traces.size(), 6u * 255);
    EXPECT_FLOAT_EQ(LineFrom(traces[4 * 255]).x, 40); // the upper trace
    EXPECT_FLOAT_EQ(LineFrom(traces[4 * 255]).y, 220);
    EXPECT_FLOAT_EQ(LineFrom(traces[5 * 255]).y, 280); // the lower one
}

TEST_P(ViewLayout, VuMeterDialsAndFansSitAboutTheScreenCentre)
{
    rig.audio.levels[0] = 0.5f;
    VuMeter view;
    const auto quads = rig.Record([&] { EXPECT_TRUE(view.Render(rig.frame)); });
    const int hw = L().halfWidth, hh = L().halfHeight;

    // Dials at (W/2 -/+ 120, H/2 + 20); the first tick 100 px out at 0.04 - 10/11 pi.
    const auto ticks = WithTexture(quads, rig.graphics.lineTexture.texture);
    ASSERT_EQ(ticks.size(), 28u);
    const double phi = 0.04 - 10.0 / 11 * M_PI;
    EXPECT_NEAR(LineFrom(ticks[0]).x, hw - 120 + 100 * std::cos(phi), 1e-2);
    EXPECT_NEAR(LineFrom(ticks[0]).y, hh + 20 + 100 * std::sin(phi), 1e-2);
    EXPECT_NEAR(LineFrom(ticks[14]).x, hw + 120 + 100 * std::cos(phi), 1e-2);

    // The left needle at level 0.5 turns by pi/11 about its pivot, 9 px above
    // the dial centre; its first corner lands (14.8, -111.17) from the pivot
    // (the 800 x 500 case: pivot (280, 261), corner (294.8, 149.83)).
    const auto glow = WithTexture(quads, rig.DeviceOf(rig.graphics.dialGlowTexture));
    ASSERT_EQ(glow.size(), 2u);
    EXPECT_NEAR(glow[0].Corner(0).x, hw - 120 + 14.79981f, 2e-3);
    EXPECT_NEAR(glow[0].Corner(0).y, hh + 11 - 111.17256f, 2e-3);

    // The fans: the 800 x 500 sprites moved by the change of the screen's
    // half size; the first pair 25 x 50 around (W/2 -/+ 20, H/2 + 200).
    const float at800[][4] = {{367, 425, 392, 475}, {407, 425, 432, 475}, {354, 421, 381, 475}, {418, 421, 445, 475},
                              {340, 416, 369, 474}, {430, 416, 459, 474}, {324, 412, 355, 474}, {443, 412, 474, 474}};
    const auto sockets = WithTexture(quads, rig.DeviceOf(rig.graphics.beatTexture));
    ASSERT_EQ(sockets.size(), 32u);
    const float dx = float(hw - 400), dy = float(hh - 250);
    for (int i = 0; i < 8; ++i)
        ExpectRect(sockets[size_t(i)], at800[i][0] + dx, at800[i][1] + dy, at800[i][2] + dx, at800[i][3] + dy,
                   "fan sprite", i);
}

TEST_P(ViewLayout, AmoebaLoopsAroundTheScreenCentre)
{
    AmoebaScope view;
    const auto quads = rig.Record([&] { EXPECT_TRUE(view.Render(rig.frame)); });
    ASSERT_EQ(quads.size(), 2u * 1023);
    // Silent: radius 30 vertically, twice that across.
    const float cx = float(L().halfWidth), cy = float(L().halfHeight);
    for (size_t pass = 0; pass < 2; ++pass) {
        const RecordedQuad* loop = &quads[pass * 1023];
        EXPECT_NEAR(LineFrom(loop[0]).x, cx, 1e-3);
        EXPECT_NEAR(LineFrom(loop[0]).y, cy + 30, 1e-3);
        EXPECT_NEAR(LineFrom(loop[256]).x, cx + 60, 1e-3);
        EXPECT_NEAR(LineFrom(loop[512]).y, cy - 30, 1e-3);
        EXPECT_NEAR(LineFrom(loop[768]).x, cx - 60, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewLayout, ::testing::ValuesIn(layouts),
                         [](const ::testing::TestParamInfo<ScreenLayout>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// An amplified level past full scale carries the needle past the scale's end:
// level 1.5 points at 1.5 pi - 10/11 pi, the quad turned 90 degrees more.
TEST(VuMeterNeedle, GoesPastTheScaleAboveFullLevel)
{
    ViewRig rig(1280, 720);
    rig.audio.levels[0] = 1.5f;
    rig.audio.levels[1] = 1.0f;
    VuMeter view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    const auto glow = WithTexture(quads, rig.DeviceOf(rig.graphics.dialGlowTexture));
    ASSERT_EQ(glow.size(), 2u);
    auto turned = [](const RecordedQuad& q) {
        const double a = std::atan2(q.v[1].y - q.v[0].y, q.v[1].x - q.v[0].x) * 180 / M_PI;
        return a < 0 ? a + 360 : a;
    };
    EXPECT_NEAR(turned(glow[0]), 1.5 * 180 - 163.636 + 90, 0.05); // 196.4
    EXPECT_NEAR(turned(glow[1]), 1.0 * 180 - 163.636 + 90, 0.05); // 106.4
}

} // namespace
