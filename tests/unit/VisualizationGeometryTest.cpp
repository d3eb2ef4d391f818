#include "support/ViewRig.h"
#include "visualizations/LazySpectrumColumns.h"
#include "visualizations/AmoebaScope.h"
#include "visualizations/DigitalAnalyzer.h"
#include "visualizations/DoubleScope.h"
#include "visualizations/LazySpectrumA.h"
#include "visualizations/LazySpectrumB.h"
#include "visualizations/PowerSpectrum.h"
#include "visualizations/Scope.h"
#include "visualizations/VisualizationList.h"
#include "visualizations/VuMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cmath>
#include <string>

namespace {

// Fixed colours, chosen so that no channel lands on a byte boundary.
const Color foreground(0.9f, 0.25f, 0.5f, 0.95f);
// Differs from foreground in all four channels, so a swapped or wrongly blended colour shows up in
// whichever byte is compared.
const Color peak(0.8f, 0.9f, 0.3f, 0.1f);
// The dim cell colour of that foreground: alpha x 0.2, c -> (c + mean)/4 + 0.5.
const Color dim(0.18f, 0.704167f, 0.766667f, 0.879167f);

// Unpacks a 32-bit colour with alpha in the top byte, then red, green and blue. The expected part
// is truncated and one step either way is allowed, so code that rounds passes too: 0.25 x 255 =
// 63.75 is wanted as 63, and 64 is accepted.
void ExpectColor(uint32_t diffuse, const Color& expected, const char* what)
{
    const float parts[4] = {expected.alpha, expected.red, expected.green, expected.blue};
    for (int i = 0; i < 4; ++i) {
        const int got = int((diffuse >> (24 - 8 * i)) & 0xFF);
        const int want = int(parts[i] * 255);
        EXPECT_NEAR(got, want, 1) << what << ", byte " << i << " of " << std::hex << diffuse;
    }
}

// The bold font's "|": xOffset 1, yOffset -8, padding 2, baseline 10, scale 1,
// so for a text drawn at (x, y) its box starts at (x - 2 + 1, y + 10 - 2 - 8).
// "-" (xOffset 0, yOffset -4) starts at (x - 2, y + 4), "0" (0, -8) at (x - 2, y).
void ExpectBoldMetrics(const BitmapFont& bold)
{
    EXPECT_EQ(int(bold.header.baseline), 10);
    EXPECT_EQ(int(bold.header.padLeft), 2);
    EXPECT_EQ(int(bold.header.padTop), 2);
    EXPECT_EQ(float(bold.header.scale), 1.0f);
    // The glyph table starts at the space, code 32, so "|" (124) is entry 92.
    EXPECT_EQ(int(bold.glyphs['|' - 32].xOffset), 1);
    EXPECT_EQ(int(bold.glyphs['|' - 32].yOffset), -8);
    EXPECT_EQ(int(bold.glyphs['-' - 32].yOffset), -4);
    EXPECT_EQ(int(bold.glyphs['0' - 32].yOffset), -8);
}

void ExpectBoxAt(const RecordedQuad& q, float left, float top, const char* what)
{
    EXPECT_FLOAT_EQ(q.Left(), left) << what;
    EXPECT_FLOAT_EQ(q.Top(), top) << what;
}

// Glyphs (code units 32 and up) of a text: each draws one quad.
size_t GlyphCount(const char16_t* text)
{
    // Codes 1 and 2 inside the labels switch the text colour and draw nothing, while a space does
    // count. The left Power Spectrum label has ten code units and eight glyphs.
    size_t n = 0;
    for (const char16_t* p = text; *p; ++p)
        n += *p >= 32;
    return n;
}

int BoldWidth(Graphics& graphics, const char16_t* text)
{
    // Asks the same Graphics that lays the labels out, so the centred and right-aligned positions
    // below follow the loaded font. Callers pass the text without its colour codes.
    Point size;
    graphics.MeasureText(graphics.boldFont, text, &size);
    return size.x;
}

// Text colours for the labels, told apart from each other and from peak.
const Color text1(1, 0.2f, 0.6f, 0.4f);
// Also fixes which part of a label is which: the numbers take this colour, while the bars at the
// ends take text1.
const Color text2(1, 0.7f, 0.1f, 0.3f);

class ViewGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.graphics.activeColors.foreground = foreground;
        rig.graphics.activeColors.peak = peak;
    }
    // Returns false when the fonts cannot be loaded, so callers wrap it in ASSERT_TRUE before they
    // index glyph quads. It also checks the font metrics that the label positions are worked out
    // from; if the font changes, those checks fail first and point to the cause.
    bool LoadFontsForLabels()
    {
        rig.graphics.activeColors.text1 = text1;
        rig.graphics.activeColors.text2 = text2;
        if (!rig.graphics.LoadFonts())
            return false;
        ExpectBoldMetrics(rig.graphics.boldFont);
        return true;
    }
    ViewRig rig;
};

// --- Power Spectrum ------------------------------------------------------------

struct BarCase {
    int width, height;
    int bar;
    // The view averages the channels, so 100 and 300 make a bar of 200.
    float channel0, channel1; // bin k1 of each channel; bin k2 holds their mean
    int left, top, right, bottom;
    // The height divided by 400, at most 1: a bar of 1.5 gives 0.00375, and one of 480 is held at
    // 1.
    float blend; // of peak into the top corners
};

class PowerSpectrumBars : public ::testing::TestWithParam<BarCase> {};

TEST_P(PowerSpectrumBars, StandOnTheBaselineAndBlendTowardPeakAsTheyGrow)
{
    const BarCase& c = GetParam();
    ViewRig rig(c.width, c.height);
    rig.graphics.activeColors.foreground = foreground;
    rig.graphics.activeColors.peak = peak;
    // Bar j reads two bins and bin 0 is left out: bar 0 takes bins 1 and 2, bar 125 takes 251 and
    // 252. Both bins average to the same level over the channels, so the expected height does not
    // depend on how the two are combined.
    const int k1 = 2 * c.bar + 1, k2 = 2 * c.bar + 2;
    // This view reads the spectrum with its sign turned, so a positive level has to be stored as a
    // negative value.
    rig.audio.spectrumNegated[0][k1] = -c.channel0;
    rig.audio.spectrumNegated[1][k1] = -c.channel1;
    rig.audio.spectrumNegated[0][k2] = rig.audio.spectrumNegated[1][k2] = -(c.channel0 + c.channel1) / 2;

    PowerSpectrum view;
    const auto quads = rig.Record([&] { EXPECT_TRUE(view.Render(rig.frame)); });
    // The number of bars is fixed whatever the width; a wider screen only raises the pitch. The
    // check must stop the test, since bar 125 is indexed below.
    ASSERT_EQ(quads.size(), 126u);
    const RecordedQuad& q = quads[size_t(c.bar)];
    EXPECT_EQ(q.texture, nullptr);
    EXPECT_FLOAT_EQ(q.Left(), float(c.left));
    EXPECT_FLOAT_EQ(q.Top(), float(c.top));
    EXPECT_FLOAT_EQ(q.Right(), float(c.right));
    EXPECT_FLOAT_EQ(q.Bottom(), float(c.bottom));
    // A straight blend in each channel, alpha included: at 0.5 the alpha is 0.9 + 0.5 x (0.8 -
    // 0.9) = 0.85. The bottom corners stay pure foreground, so the device shades the bar between
    // them.
    const Color top(foreground.alpha + c.blend * (peak.alpha - foreground.alpha),
                    foreground.red + c.blend * (peak.red - foreground.red),
                    foreground.green + c.blend * (peak.green - foreground.green),
                    foreground.blue + c.blend * (peak.blue - foreground.blue));
    ExpectColor(q.Corner(0).diffuse, top, "top left");
    ExpectColor(q.Corner(1).diffuse, top, "top right");
    ExpectColor(q.Corner(2).diffuse, foreground, "bottom right");
    ExpectColor(q.Corner(3).diffuse, foreground, "bottom left");
}

INSTANTIATE_TEST_SUITE_P(Table, PowerSpectrumBars,
                         ::testing::Values(
                             // Silence: a one-pixel bar in foreground.
                             BarCase{800, 500, 0, 0, 0, 22, 469, 27, 470, 0},
                             // 200 pixels, the channels averaged: halfway to peak.
                             BarCase{800, 500, 10, 100, 300, 82, 270, 87, 470, 0.5f},
                             // Taller than 400: all peak, and past the top edge.
                             BarCase{800, 500, 125, 480, 480, 772, -10, 777, 470, 1},
                             // A larger screen widens the pitch to 7; 738 - 1.5 truncates to 736.
                             BarCase{1024, 768, 3, 1.5f, 1.5f, 43, 736, 49, 738, 0.00375f},
                             BarCase{1024, 768, 125, 0, 0, 897, 737, 903, 738, 0},
                             // Narrower than 170 pixels: no pitch, every bar inside out by one pixel.
                             BarCase{150, 500, 5, 10, 10, 22, 460, 21, 470, 0.025f}));

TEST_F(ViewGeometry, SilentPowerSpectrumIsARowOfOnePixelForegroundBars)
{
    PowerSpectrum view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    ASSERT_EQ(quads.size(), 126u);
    for (size_t j = 0; j < quads.size(); ++j) {
        // At 800 pixels the pitch is 6 and a bar is 5 wide, which leaves a gap of one pixel; the
        // last bar starts at 22 + 6 x 125 = 772.
        EXPECT_FLOAT_EQ(quads[j].Left(), 22.0f + 6 * float(j));
        EXPECT_FLOAT_EQ(quads[j].Bottom() - quads[j].Top(), 1.0f);
        ExpectColor(quads[j].Corner(0).diffuse, foreground, "silent bar top");
    }
}

TEST_F(ViewGeometry, PowerSpectrumLabelsSitUnderTheBaselineAtBothEndsAndTheMiddle)
{
    ASSERT_TRUE(LoadFontsForLabels());
    PowerSpectrum view;
    const auto quads = rig.Record([&] { EXPECT_TRUE(view.RenderOverlay(rig.frame)); });
    const char16_t* left = u"|\x02"
                           u"20\x01 Hz -";
    const char16_t* centre = u"- \x02"
                             u"11025\x01 Hz -";
    const char16_t* right = u"- \x02"
                            u"22050\x01 Hz|";
    const size_t nl = GlyphCount(left), nc = GlyphCount(centre), nr = GlyphCount(right);
    // Each label: its shadow, then its glyphs.
    ASSERT_EQ(quads.size(), 2 * (nl + nc + nr));
    const float y = 500 - 29;
    const RecordedQuad& leftBar = quads[nl];
    ExpectBoxAt(leftBar, 22 - 1, y, "left label at x = 22");
    ExpectColor(leftBar.Corner(0).diffuse, text1, "left label bar");
    ExpectColor(quads[nl + 1].Corner(0).diffuse, text2, "20");
    ExpectBoxAt(quads[0], 22 - 1 + 1, y + 1, "left label shadow");

    // (800 - 44) / 2 - w / 2 + 22, both halvings truncated.
    const int wc = BoldWidth(rig.graphics, u"- 11025 Hz -");
    const RecordedQuad& centreDash = quads[2 * nl + nc];
    ExpectBoxAt(centreDash, float(378 - wc / 2 + 22) - 2, y + 4, "centre label");
    ExpectColor(quads[2 * nl + nc + 2].Corner(0).diffuse, text2, "11025");

    // Right-aligned on 800 - 22.
    const int wr = BoldWidth(rig.graphics, u"- 22050 Hz|");
    const RecordedQuad& rightDash = quads[2 * nl + 2 * nc + nr];
    ExpectBoxAt(rightDash, float(778 - wr) - 2, y + 4, "right label");
    ExpectColor(quads.back().Corner(0).diffuse, text1, "right label bar");
}

// --- Digital Analyzer ------------------------------------------------------------

TEST_F(ViewGeometry, DigitalAnalyzerLightsSevenAndAHalfSegmentsForLevel150)
{
    // The bands are stored negated, like the bins of the Power Spectrum. A segment stands for 20
    // units, so the mean of 150 makes 7.5 segments: seven whole ones and an eighth at half
    // strength.
    rig.audio.bands[0][5] = -100; // the channels are averaged to 150
    rig.audio.bands[1][5] = -200;
    DigitalAnalyzer view;
    const auto quads = rig.Record([&] { EXPECT_TRUE(view.Render(rig.frame)); });

    const auto grid = WithTexture(quads, rig.DeviceOf(rig.graphics.barBackgroundTexture));
    // 20 columns of 19 rows. Columns are the outer loop and row 0 is at the bottom here, so the
    // last quad, 379 = 19 x 19 + 18, is the top cell of column 19.
    ASSERT_EQ(grid.size(), 380u);
    // Column 0, row 0: x = 800 x 0.03125, y = trunc(500 x 0.8777778), 64 x 35.
    EXPECT_FLOAT_EQ(grid[0].Left(), 25);
    EXPECT_FLOAT_EQ(grid[0].Top(), 438);
    EXPECT_FLOAT_EQ(grid[0].Right(), 89);
    EXPECT_FLOAT_EQ(grid[0].Bottom(), 473);
    ExpectColor(grid[0].Corner(0).diffuse, dim, "grid");
    // Column 19, row 18.
    EXPECT_FLOAT_EQ(grid[379].Left(), 709);
    EXPECT_FLOAT_EQ(grid[379].Top(), 38);

    // Silent peaks draw nothing, so every lit quad is a bar segment of band 5.
    const auto lit = WithTexture(quads, rig.DeviceOf(rig.graphics.barForegroundTexture));
    ASSERT_EQ(lit.size(), 8u);
    for (int r = 0; r < 8; ++r) {
        // Segments get stronger with height until the cap: row 0 has 0.5, row 9 about 0.97, and
        // from row 10 on it stays at 1.
        const float g = std::min(1.0f, float(r) / 19 + 0.5f);
        // Row 7 is the half-lit one, so its alpha is (7/19 + 0.5) x 0.5, about 0.43.
        const float m = r < 7 ? 1.0f : 0.5f;
        // The preset's own foreground alpha does not limit the bars.
        ExpectColor(lit[size_t(r)].Corner(0).diffuse, Color(g * m, foreground.red, foreground.green, foreground.blue),
                    "segment");
        EXPECT_FLOAT_EQ(lit[size_t(r)].Left(), 205);
        EXPECT_FLOAT_EQ(lit[size_t(r)].Top(), std::trunc(438.8889f - float(r) * 22.22222f));
    }
}

struct PeakFadeCase {
    bool on;
    // With 0.05 s of the 0.2 s gone, t is 0.25 and the smoothstep 3t^2 - 2t^3 is 0.15625.
    // Switching off runs the same curve the other way, hence 0.84375 for that row.
    double sinceChange;
    float fade; // smoothstep of the 0.2 s ramp
};

class DigitalAnalyzerPeaks : public ::testing::TestWithParam<PeakFadeCase> {};

TEST_P(DigitalAnalyzerPeaks, FadeWithThePeaksSwitchOverAFifthOfASecond)
{
    const PeakFadeCase& c = GetParam();
    ViewRig rig;
    rig.graphics.activeColors.peak = peak;
    // At this size a float can only hold steps of about 0.002 s, so the change time has to be
    // subtracted in double, or the short ramp would come out uneven.
    rig.frame.clock = 20000.5;
    rig.frame.showPeaks.on = c.on;
    rig.frame.showPeaks.changeTime = 20000.5 - c.sinceChange;
    rig.audio.bandPeaks[0][2].value = 150; // height 8 segments
    rig.audio.bandPeaks[1][2].value = 170;
    // The mean of 9 and 3 is 6, or 6 / 20 = 0.3 of a segment. Adding 0.5 and truncating puts it in
    // row 0, and a peak less than one segment high is dimmed by its height.
    rig.audio.bandPeaks[0][9].value = 9; // height 0.3: row 0, alpha x 0.3
    rig.audio.bandPeaks[1][9].value = 3;
    DigitalAnalyzer view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    const auto lit = WithTexture(quads, rig.DeviceOf(rig.graphics.barForegroundTexture));
    // A peak that has faded out queues no quad at all, not one with alpha 0, so there is nothing
    // to index after this.
    if (c.fade == 0) {
        EXPECT_TRUE(lit.empty());
        return;
    }
    ASSERT_EQ(lit.size(), 2u);
    ExpectColor(lit[0].Corner(0).diffuse, Color(peak.alpha * c.fade, peak.red, peak.green, peak.blue), "peak");
    EXPECT_FLOAT_EQ(lit[0].Left(), std::trunc(2 * 36.0f + 25));
    // A peak of height 8 takes row 8, which starts at 438.8889 - 177.7778 = 261.1, truncated to
    // 261.
    EXPECT_FLOAT_EQ(lit[0].Top(), std::trunc(438.8889f - 8 * 22.22222f));
    ExpectColor(lit[1].Corner(0).diffuse, Color(peak.alpha * 0.3f * c.fade, peak.red, peak.green, peak.blue),
                "low peak");
    EXPECT_FLOAT_EQ(lit[1].Top(), 438);
}

INSTANTIATE_TEST_SUITE_P(Table, DigitalAnalyzerPeaks,
                         ::testing::Values(PeakFadeCase{true, 5, 1}, PeakFadeCase{true, 0.1, 0.5f},
                                           PeakFadeCase{true, 0.05, 0.15625f}, PeakFadeCase{false, 0.05, 0.84375f},
                                           PeakFadeCase{false, 5, 0}));

TEST_F(ViewGeometry, DigitalAnalyzerPeakSitsInTheNearestRow)
{
    rig.frame.showPeaks.on = true; // since construction: fully faded in
    // Mean peak heights in segments: 7.5, 7.45, 0.55 and 0.45 in bands 0 to 3.
    const float means[] = {150, 149, 11, 9};
    for (int i = 0; i < 4; ++i) {
        // The channels lie 10 to either side of the mean, so a view that took one channel or the
        // larger one would pick the wrong row. For the mean of 9 one channel is even below zero
        // (-1 and 19).
        rig.audio.bandPeaks[0][i].value = means[i] - 10;
        rig.audio.bandPeaks[1][i].value = means[i] + 10;
    }
    DigitalAnalyzer view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    const auto lit = WithTexture(quads, rig.DeviceOf(rig.graphics.barForegroundTexture));
    ASSERT_EQ(lit.size(), 4u);
    // Row n = trunc(h + 0.5), top = trunc(438.8889 - n x 22.22222): rows 8, 7, 1, 0.
    const float tops[] = {261, 283, 416, 438};
    const float lefts[] = {25, 61, 97, 133}; // trunc(i x 36 + 25)
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(lit[size_t(i)].Top(), tops[i]) << "band " << i;
        EXPECT_FLOAT_EQ(lit[size_t(i)].Left(), lefts[i]) << "band " << i;
        EXPECT_FLOAT_EQ(lit[size_t(i)].Bottom(), tops[i] + 35) << "band " << i;
    }
    // The dimming follows the height, not the row: 0.55 is rounded up into row 1 but still draws
    // with 0.55 of the alpha.
    ExpectColor(lit[2].Corner(0).diffuse, Color(peak.alpha * 0.55f, peak.red, peak.green, peak.blue), "low peak");
}

// --- Lazy spectra ------------------------------------------------------------------

TEST(LazySpectrumColumns, SplitTheBinsCubicallyFromTheCentreOutward)
{
    // Each range is half-open, and its end is the first bin of the column to its left, so no bin
    // from 3 to 255 is skipped or counted twice. The outermost column takes 59 bins, the innermost
    // two.
    const int left[10][2] = {{197, 256}, {148, 197}, {109, 148}, {77, 109}, {52, 77},
                             {33, 52},   {20, 33},   {11, 20},   {5, 11},   {3, 5}};
    for (int u = 0; u < 10; ++u) {
        // Both halves count their columns from left to right. Left column 0 is therefore the
        // outermost with the highest bins, while right column 0 is the innermost; that is why the
        // right side is compared with entry 9 - u.
        const lazy::BinRange l = lazy::LeftColumnBins(u);
        const lazy::BinRange r = lazy::RightColumnBins(u);
        EXPECT_EQ(l.first, left[u][0]) << u;
        EXPECT_EQ(l.end, left[u][1]) << u;
        EXPECT_EQ(r.first, left[9 - u][0]) << u;
        EXPECT_EQ(r.end, left[9 - u][1]) << u;
    }
}

TEST_F(ViewGeometry, SilentLazySpectrumAShowsOnlyTheDimGrid)
{
    LazySpectrumA view;
    const auto all = rig.Record([&] { EXPECT_TRUE(view.Render(rig.frame)); });
    // The grid, drawn into the static layer, and that layer put into the
    // view's target whole.
    ASSERT_EQ(all.size(), 381u);
    EXPECT_FLOAT_EQ(all.back().Right(), 800);
    EXPECT_FLOAT_EQ(all.back().Bottom(), 500);
    // The copy covers the whole view and has another texture, so it is left out of the cell
    // checks.
    const std::vector<RecordedQuad> quads(all.begin(), all.end() - 1);
    for (const RecordedQuad& q : quads) {
        EXPECT_EQ(q.texture, rig.DeviceOf(rig.graphics.lazyBackgroundTexture));
        ExpectColor(q.Corner(0).diffuse, dim, "grid");
    }
    // Columns outer, rows inner: the second quad is column 0, row 1.
    EXPECT_FLOAT_EQ(quads[1].Left(), 25);
    // Row 0 is the top row in this view: 44.44 for the margin and 22.22 for one row give 66.67,
    // truncated to 66.
    EXPECT_FLOAT_EQ(quads[1].Top(), std::trunc(500 * 0.04444444f + 500 * 0.08888889f));
    EXPECT_FLOAT_EQ(quads[1].Right(), 25 + 64);
    EXPECT_FLOAT_EQ(quads[1].Bottom(), std::trunc(500 * 0.04444444f + 500 * 0.08888889f) + 35);
}

// The grid views keep their unlit cells in the static layer: drawn once, then
// only copied, until the size or a colour they depend on changes.
class StaticGrid : public ::testing::TestWithParam<int> {
protected:
    // 0: Digital Analyzer Redesigned, 1: Lazy Spectrum A.
    Visualization* MakeView() const
    {
        // The caller owns the new view. Only the test parameter is read here, which matters
        // because the member initializer of view calls this while the fixture is still being
        // built.
        if (GetParam() == 0)
            return new DigitalAnalyzer();
        return new LazySpectrumA();
    }
    platform::DeviceTexture* Cell() const
    {
        // The unlit cell texture tells the grid apart from the copy of the layer and from the lit
        // cells.
        return rig.DeviceOf(GetParam() == 0 ? rig.graphics.barBackgroundTexture : rig.graphics.lazyBackgroundTexture);
    }
    size_t GridQuads()
    {
        // Each call renders one frame, so calling it twice also shows what the second frame does
        // without any change in between.
        return WithTexture(rig.Record([&] { EXPECT_TRUE(view->Render(rig.frame)); }), Cell()).size();
    }
    // The draw calls that reached the view's target.
    size_t DrawsIntoTheView() const
    {
        // The log holds just the latest recording; after the second frame the count is therefore
        // still 1 and not 2.
        size_t n = 0;
        for (const RecordedDraw& d : rig.log.draws)
            n += d.target == rig.frame.viewTarget;
        return n;
    }

    // Declared before view, so the view is destroyed first, while the rig's graphics still exist.
    ViewRig rig;
    std::unique_ptr<Visualization> view{MakeView()};
};

TEST_P(StaticGrid, IsDrawnOnceUntilTheSizeOrAColourChanges)
{
    ASSERT_TRUE(rig.graphics.CreateRenderTargets());
    // The device and the frame must name the same target: the device draws into the one set here,
    // and the view goes by frame.viewTarget to find its way back from the layer.
    rig.graphics.device->SetRenderTarget(rig.graphics.renderTargets[0].texture);
    rig.frame.viewTarget = rig.graphics.renderTargets[0].texture;
    EXPECT_EQ(GridQuads(), 380u);
    for (const RecordedDraw& d : rig.log.draws) {
        if (d.texture == Cell()) {
            EXPECT_NE(d.target, rig.graphics.renderTargets[0].texture) << "the grid goes into the layer";
        }
    }
    EXPECT_EQ(DrawsIntoTheView(), 1u) << "the layer, copied";
    // Nothing has changed, so the cells are not drawn again and the frame needs just the one copy.
    EXPECT_EQ(GridQuads(), 0u);
    EXPECT_EQ(DrawsIntoTheView(), 1u);

    rig.graphics.activeColors.foreground.red = 0.3f; // the dim cells follow the foreground
    EXPECT_EQ(GridQuads(), 380u);
    // The layer also depends on the flat background and on the four corner colours. Each change
    // has to cause one redraw, even though the cells themselves keep their colour.
    rig.graphics.activeColors.background.green = 0.7f;
    EXPECT_EQ(GridQuads(), 380u);
    rig.graphics.activeColors.backgroundtr = Color(0.5f, 1, 0, 0);
    EXPECT_EQ(GridQuads(), 380u);
    // After the redraw the new colours count as known, so the cache settles again.
    EXPECT_EQ(GridQuads(), 0u);

    // Another view drew into the layer in between.
    std::unique_ptr<Visualization> other(MakeView());
    // A second view of the same kind, with the same size and colours, must still redraw: it cannot
    // take the contents left by the first one for its own. The first view then has to notice in
    // turn that the layer was overwritten.
    EXPECT_EQ(WithTexture(rig.Record([&] { other->Render(rig.frame); }), Cell()).size(), 380u);
    EXPECT_EQ(GridQuads(), 380u);

    // A device reset takes the layer with it.
    rig.graphics.InvalidateDeviceObjects();
    // Counts the textures still alive on the recording device; the layer has to be given up here
    // along with the render targets.
    EXPECT_EQ(rig.log.liveTextures, 0) << "nothing may stay for the reset";
    ASSERT_TRUE(rig.graphics.RestoreDeviceObjects());
    // The reset replaced the render targets, so the pointers set before it are stale and both
    // places need the new texture.
    rig.graphics.device->SetRenderTarget(rig.graphics.renderTargets[0].texture);
    rig.frame.viewTarget = rig.graphics.renderTargets[0].texture;
    EXPECT_EQ(GridQuads(), 380u);
}

TEST_P(StaticGrid, WithBlurTheGridIsDrawnIntoTheViewEveryFrame)
{
    rig.frame.blur = true;
    ASSERT_TRUE(rig.graphics.CreateRenderTargets());
    rig.graphics.device->SetRenderTarget(rig.graphics.renderTargets[0].texture);
    rig.frame.viewTarget = rig.graphics.renderTargets[0].texture;
    const size_t first = GridQuads();
    // Has to be read before the next GridQuads, which replaces the log.
    const size_t intoView = DrawsIntoTheView();
    const size_t second = GridQuads();
    EXPECT_EQ(first, 380u);
    EXPECT_EQ(second, 380u);
    // Both frames issue the same draws, so this count from the first equals the whole log of the
    // second only if no draw went to the layer.
    EXPECT_EQ(intoView, rig.log.draws.size());
}

INSTANTIATE_TEST_SUITE_P(Views, StaticGrid, ::testing::Values(0, 1));

// One lit column of Lazy Spectrum A. The left half shows channel 0 with its
// highest bins at the left edge; the right half channel 1, mirrored, its
// lowest bins next to the centre. Screen column s stands at 25 + 36 s, cells
// 64 x 35 at rows trunc(r x 0.0444 H + 0.0889 H); a column of level a lights
// the rows r > 19 - a, the first of them by a - 19 + r, scaled by
// min(1, (19 - r) / 19 + 0.5), peak in the top rows of tall columns.
struct LazyAColumnCase {
    int channel;
    int screenColumn;
    int firstBin, endBin;
    float level;     // in cells
    int firstLitRow; // rows from the top
    float firstRowAlpha;
    int peakRows; // rows from the top that take peak
};

std::ostream& operator<<(std::ostream& out, const LazyAColumnCase& c)
{
    return out << "channel " << c.channel << ", screen column " << c.screenColumn << " at " << c.level;
}

class LazySpectrumAColumn : public ::testing::TestWithParam<LazyAColumnCase> {};

TEST_P(LazySpectrumAColumn, LightsFromTheBottomInItsPlaceAndTurnsPeakNearTheTop)
{
    const LazyAColumnCase& c = GetParam();
    ViewRig rig;
    rig.graphics.activeColors.foreground = foreground;
    rig.graphics.activeColors.peak = peak;
    for (int k = c.firstBin; k < c.endBin; ++k)
        rig.audio.spectrum[c.channel][k] = c.level * 20;
    LazySpectrumA view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    const auto lit = WithTexture(quads, rig.DeviceOf(rig.graphics.lazyForegroundTexture));
    ASSERT_EQ(lit.size(), size_t(19 - c.firstLitRow)) << "the other channel is silent: only this column lights";
    const float left = float(25 + 36 * c.screenColumn);
    for (size_t i = 0; i < lit.size(); ++i) {
        const int row = c.firstLitRow + int(i);
        const float g = std::min(1.0f, float(19 - row) / 19 + 0.5f);
        const Color& base = row < c.peakRows ? peak : foreground;
        const float cover = i == 0 ? c.firstRowAlpha : 1.0f;
        ExpectColor(lit[i].Corner(0).diffuse, Color(base.alpha * g * cover, base.red, base.green, base.blue), "cell");
        EXPECT_FLOAT_EQ(lit[i].Left(), left) << row;
        EXPECT_FLOAT_EQ(lit[i].Right(), left + 64) << row;
        EXPECT_FLOAT_EQ(lit[i].Top(), std::trunc(float(row) * (500 * 0.04444444f) + 500 * 0.08888889f)) << row;
        EXPECT_FLOAT_EQ(lit[i].Bottom(), lit[i].Top() + 35) << row;
    }
}

// The left half's outermost column (bins 197 to 255) at 10.25 cells: rows 9
// to 18, row 9 at a quarter; at 3: rows 17 and 18; at 25: every row, the top
// 13 in peak. The right half's column 0 (bins 3 and 4) at 25, its column 9
// (bins 197 to 255) at 10.25 and its column 4 (bins 33 to 51) at 3.
INSTANTIATE_TEST_SUITE_P(Table, LazySpectrumAColumn,
                         ::testing::Values(LazyAColumnCase{0, 0, 197, 256, 10.25f, 9, 0.25f, 0},
                                           LazyAColumnCase{0, 0, 197, 256, 3, 17, 1, 0},
                                           LazyAColumnCase{0, 0, 197, 256, 25, 0, 1, 13},
                                           LazyAColumnCase{1, 10, 3, 5, 25, 0, 1, 13},
                                           LazyAColumnCase{1, 19, 197, 256, 10.25f, 9, 0.25f, 0},
                                           LazyAColumnCase{1, 14, 33, 52, 3, 17, 1, 0}));

TEST_F(ViewGeometry, LazySpectrumBDrawsEveryCellLitOrDim)
{
    for (int k = 197; k < 256; ++k)
        rig.audio.spectrum[0][k] = 30 * 12; // level 30 in the outermost left column
    LazySpectrumB view;
    const auto quads = rig.Record([&] { EXPECT_TRUE(view.Render(rig.frame)); });
    // 10 columns, 2 halves and 35 rows. A cell is drawn once, as lit or as dim, so the number does
    // not vary with the music.
    ASSERT_EQ(quads.size(), 700u);
    // Column 0: left half, then right half, row by row from the top.
    for (int row = 0; row < 35; ++row) {
        // The halves alternate within a row, so row r of column 0 is at 2r on the left and 2r + 1
        // on the right.
        const RecordedQuad& left = quads[size_t(2 * row)];
        const RecordedQuad& right = quads[size_t(2 * row + 1)];
        EXPECT_EQ(left.texture, nullptr);
        EXPECT_FLOAT_EQ(left.Left(), 21);
        EXPECT_FLOAT_EQ(left.Top(), float(13 * row + 30));
        EXPECT_FLOAT_EQ(left.Right(), 57);
        EXPECT_FLOAT_EQ(left.Bottom(), float(13 * row + 41));
        EXPECT_FLOAT_EQ(right.Left(), 401);
        ExpectColor(right.Corner(0).diffuse, dim, "silent right cell");
        const float g = std::min(1.0f, float(35 - row) / 35 + 0.5f);
        // A cell stands for 12 units here, so level 30 reaches 30 of the 35 rows and leaves the
        // top five dim. At this height the two topmost lit rows take the peak colour.
        if (row < 5)
            ExpectColor(left.Corner(0).diffuse, dim, "cell above the column");
        else if (row < 7)
            ExpectColor(left.Corner(0).diffuse, Color(peak.alpha * g, peak.red, peak.green, peak.blue), "peak cell");
        else
            ExpectColor(left.Corner(0).diffuse,
                        Color(foreground.alpha * g, foreground.red, foreground.green, foreground.blue), "lit cell");
    }
    // The last quad is column 9, row 34 of the right half: columns are 38 apart and rows 13.
    EXPECT_FLOAT_EQ(quads[699].Left(), 401 + 38 * 9);
    EXPECT_FLOAT_EQ(quads[699].Top(), 13 * 34 + 30);
}

// --- Scopes --------------------------------------------------------------------------

// The start and end of a soft line as DrawLine queued it: the middle of its
// two short edges.
PointF LineFrom(const RecordedQuad& q)
{
    return PointF((q.v[0].x + q.v[4].x) / 2 + 0.5f, (q.v[0].y + q.v[4].y) / 2 + 0.5f);
}
PointF LineTo(const RecordedQuad& q)
{
    return PointF((q.v[1].x + q.v[2].x) / 2 + 0.5f, (q.v[1].y + q.v[2].y) / 2 + 0.5f);
}

TEST_F(ViewGeometry, SilentScopeIsAFlatLineWithItsShadowBelowIt)
{
    Scope view;
    const auto quads = rig.Record([&] { EXPECT_TRUE(view.Render(rig.frame)); });
    // 512 points make 511 segments, drawn once as the shadow and once as the line. Quad 511 is
    // therefore the first of the line and 1021 the last.
    ASSERT_EQ(quads.size(), 2u * 511);
    const RecordedQuad& shadowStart = quads[0];
    const RecordedQuad& lineStart = quads[511];
    const RecordedQuad& lineEnd = quads[1021];
    // The shadow is black with a tenth of the line's alpha and lies 2 pixels to the right and 2
    // down.
    ExpectColor(shadowStart.Corner(0).diffuse, Color(0.1f * foreground.alpha, 0, 0, 0), "shadow");
    ExpectColor(lineStart.Corner(0).diffuse, foreground, "line");
    EXPECT_FLOAT_EQ(LineFrom(shadowStart).x, 42);
    EXPECT_FLOAT_EQ(LineFrom(shadowStart).y, 252);
    EXPECT_FLOAT_EQ(LineFrom(lineStart).x, 40);
    // Points are 1.4 pixels apart: 40 + 511 x 1.4 = 755.4.
    EXPECT_NEAR(LineTo(lineEnd).x, 755.4f, 1e-3);
    for (size_t i = 511; i < quads.size(); ++i) {
        EXPECT_FLOAT_EQ(LineFrom(quads[i]).y, 250) << i;
        // Half-width 2: the long edges lie 2 pixels either side.
        EXPECT_FLOAT_EQ(quads[i].Top(), 248) << i;
        EXPECT_FLOAT_EQ(quads[i].Bottom(), 252) << i;
    }
}

TEST_F(ViewGeometry, ScopeFollowsTheWaveformAtFullScale)
{
    rig.audio.scope[0] = 1;
    rig.audio.scope[511] = -0.5f;
    Scope view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    ASSERT_EQ(quads.size(), 2u * 511);
    // A full-scale sample moves the line by 160 pixels, and positive values go down the screen:
    // 250 + 160 = 410. The sample of -0.5 gives 250 - 80 = 170.
    EXPECT_FLOAT_EQ(LineFrom(quads[511]).y, 410);
    EXPECT_FLOAT_EQ(LineTo(quads[1021]).y, 170);
    EXPECT_FLOAT_EQ(LineFrom(quads[0]).y, 412);
}

TEST_F(ViewGeometry, SilentDoubleScopeZigZagsBetweenTwoFlatTraces)
{
    DoubleScope view;
    const auto quads = rig.Record([&] { EXPECT_TRUE(view.Render(rig.frame)); });
    // Three lists of 256 points, each with its shadow, make six runs of 255 segments.
    ASSERT_EQ(quads.size(), 6u * 255);
    // Shadows first: zig-zag, upper, lower; then the lines in the same order.
    const size_t zigzag = 3 * 255, upper = 4 * 255, lower = 5 * 255;
    ExpectColor(quads[0].Corner(0).diffuse, Color(0.1f * foreground.alpha, 0, 0, 0), "zig-zag shadow");
    ExpectColor(quads[255].Corner(0).diffuse, Color(0.1f * peak.alpha, 0, 0, 0), "trace shadow");
    // The shadow of a line from 278 to 222, moved down by 2.
    EXPECT_FLOAT_EQ(LineFrom(quads[0]).y, 280);
    EXPECT_FLOAT_EQ(LineTo(quads[0]).y, 224);
    ExpectColor(quads[zigzag].Corner(0).diffuse, foreground, "zig-zag");
    for (size_t i = 0; i < 255; ++i) {
        // Even points rest beside the lower trace and odd ones beside the upper, each 2 pixels
        // inside it, so the zig-zag does not cover the traces.
        EXPECT_FLOAT_EQ(LineFrom(quads[zigzag + i]).y, i % 2 ? 222 : 278) << i;
        EXPECT_FLOAT_EQ(LineFrom(quads[upper + i]).y, 220) << i;
        EXPECT_FLOAT_EQ(LineFrom(quads[lower + i]).y, 280) << i;
    }
    ExpectColor(quads[upper].Corner(0).diffuse, peak, "upper trace");
    EXPECT_FLOAT_EQ(LineFrom(quads[zigzag]).x, 40);
    EXPECT_NEAR(LineTo(quads[lower + 254]).x, 2.8f * 255 + 40, 1e-3);
}

TEST_F(ViewGeometry, ScopeOverlayMarksTheEndsAndLabelsAndTicksTheTimeAxis)
{
    ASSERT_TRUE(LoadFontsForLabels());
    rig.graphics.activeColors.background = Color(1, 0.25f, 0.5f, 0.75f);
    const Color shadow(0.1f * peak.alpha, 0.75f, 0.5f, 0.25f); // 1 - the background
    const char16_t* left = u"|-\x02"
                           u"24.00\x01 ms";
    const char16_t* centre = u"-\x02"
                             u"12.00\x01 ms";
    const char16_t* right = u"\x02"
                            u"00.00\x01 ms|";
    const size_t nl = GlyphCount(left), nc = GlyphCount(centre), nr = GlyphCount(right);

    for (int pass = 0; pass < 2; ++pass) {
        Scope scope;
        DoubleScope doubleScope;
        Visualization* view = pass ? static_cast<Visualization*>(&doubleScope) : &scope;
        const auto quads = rig.Record([&] { EXPECT_TRUE(view->RenderOverlay(rig.frame)); });
        // Two markers, three labels, 73 ticks; every one with its shadow first.
        ASSERT_EQ(quads.size(), 4 + 2 * (nl + nc + nr) + 2 * 73) << pass;
        ExpectBoxAt(quads[0], 35 - 1 + 1, 242 + 1, "left marker shadow");
        ExpectColor(quads[0].Corner(0).diffuse, shadow, "marker shadow");
        ExpectBoxAt(quads[1], 35 - 1, 242, "left marker");
        ExpectColor(quads[1].Corner(0).diffuse, peak, "left marker");
        ExpectBoxAt(quads[3], 754 - 1, 242, "right marker");
        ExpectColor(quads[3].Corner(0).diffuse, peak, "right marker");

        const size_t labels = 4;
        ExpectBoxAt(quads[labels + nl], 35 - 1, 456, "left label");
        ExpectColor(quads[labels + nl + 2].Corner(0).diffuse, text2, "24.00");
        const size_t centreAt = labels + 2 * nl + nc;
        ExpectBoxAt(quads[centreAt], float(395 - BoldWidth(rig.graphics, u"-12.00 ms") / 2) - 2, 456 + 4,
                    "centre label");
        const size_t rightAt = labels + 2 * nl + 2 * nc + nr;
        // Right-aligned on 755 by the width of the text without its bar.
        ExpectBoxAt(quads[rightAt], float(755 - BoldWidth(rig.graphics, u"00.00 ms")) - 2, 456, "right label");
        ExpectColor(quads[rightAt].Corner(0).diffuse, text2, "00.00");

        const size_t ticks = labels + 2 * (nl + nc + nr);
        for (int i = 0; i <= 72; ++i) {
            const RecordedQuad& tick = quads[ticks + size_t(2 * i) + 1];
            ExpectBoxAt(tick, float(35 + 10 * i) - 1, 441, "tick");
            const bool major = i == 0 || i == 36 || i == 72;
            ExpectColor(tick.Corner(0).diffuse, major ? text1 : peak, major ? "major tick" : "minor tick");
        }
    }
}

TEST_F(ViewGeometry, DoubleScopeMirrorsTheLowerTraceAndTheZigZagFollowsBoth)
{
    // Each point takes every second sample, so sample 2i sets point i and the 512 samples give 256
    // points.
    rig.audio.scope[2] = 0.5f;  // s_1, an odd point
    rig.audio.scope[4] = 0.25f; // s_2, an even one
    DoubleScope view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    ASSERT_EQ(quads.size(), 6u * 255);
    const size_t zigzagShadow = 0, upperShadow = 255, lowerShadow = 2 * 255;
    const size_t zigzag = 3 * 255, upper = 4 * 255, lower = 5 * 255;
    // Point i of a list is where its segment i starts.
    EXPECT_FLOAT_EQ(LineFrom(quads[upper + 1]).y, 220 + 80);
    // The lower trace subtracts what the upper one adds: 0.5 x 160 = 80 moves them to 300 and 200,
    // so they cross.
    EXPECT_FLOAT_EQ(LineFrom(quads[lower + 1]).y, 280 - 80);
    EXPECT_FLOAT_EQ(LineFrom(quads[upper + 2]).y, 220 + 40);
    EXPECT_FLOAT_EQ(LineFrom(quads[lower + 2]).y, 280 - 40);
    EXPECT_FLOAT_EQ(LineFrom(quads[zigzag + 1]).y, 222 + 80); // odd: beside the upper trace
    EXPECT_FLOAT_EQ(LineFrom(quads[zigzag + 2]).y, 278 - 40); // even: beside the lower one
    EXPECT_FLOAT_EQ(LineFrom(quads[lowerShadow + 1]).y, 282 - 80);
    EXPECT_FLOAT_EQ(LineFrom(quads[upperShadow + 1]).y, 222 + 80);
    EXPECT_FLOAT_EQ(LineFrom(quads[zigzagShadow + 1]).y, 224 + 80);
    EXPECT_FLOAT_EQ(LineFrom(quads[zigzagShadow + 2]).y, 280 - 40);
    EXPECT_NEAR(LineFrom(quads[lower + 1]).x, 2.8f + 40, 1e-4);
    EXPECT_NEAR(LineFrom(quads[lowerShadow + 1]).x, 2.8f + 42, 1e-4);
}

TEST_F(ViewGeometry, AmoebaComesBackDownTheLeftReadingTheScopeBackwards)
{
    // Only the two end samples are set. Point i reads sample i in the first half and 1023 - i in
    // the second, so points 511 and 512 share sample 511, and points 0 and 1023 share sample 0.
    rig.audio.scope[511] = 0.5f;
    rig.audio.scope[0] = -0.25f;
    AmoebaScope view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    ASSERT_EQ(quads.size(), 2u * 1023);
    // The outer loop is drawn first, so the inner one lies on top of it.
    const RecordedQuad* outer = &quads[0];
    const RecordedQuad* inner = &quads[1023];
    // Point 512 (the top, angle pi) reads scope[511]: r = 30 + f x 80 x 0.5.
    EXPECT_NEAR(LineFrom(inner[512]).x, 400, 1e-3);
    EXPECT_NEAR(LineFrom(inner[512]).y, 250 - 70, 1e-3);
    // The outer loop has 1.4 x the gain: 30 + 1.4 x 80 x 0.5 = 86.
    EXPECT_NEAR(LineFrom(outer[512]).y, 250 - 86, 1e-3);
    // Point 511, the last of the first half, reads the same sample just before the top.
    EXPECT_NEAR(LineFrom(inner[511]).y, 250 - 70 * std::cos(M_PI / 512), 1e-3);
    // Point 1023 (angle 2 pi - pi/512) reads scope[0]: r = 30 - 80 x 0.25 = 10.
    EXPECT_NEAR(LineTo(inner[1022]).x, 399.87728f, 1e-3);
    EXPECT_NEAR(LineTo(inner[1022]).y, 259.99981f, 1e-3);
    // Point 0 reads scope[0] as well: r = 10, straight below the centre.
    EXPECT_NEAR(LineFrom(inner[0]).y, 260, 1e-3);
}

struct AmoebaCase {
    float level;  // both channels
    float radius; // of the silent loop, vertically
};

class AmoebaLoop : public ::testing::TestWithParam<AmoebaCase> {};

TEST_P(AmoebaLoop, IsAnEllipseTwiceAsWideAsTallAroundTheCentre)
{
    ViewRig rig;
    rig.graphics.activeColors.foreground = foreground;
    rig.graphics.activeColors.peak = peak;
    rig.audio.levels[0] = rig.audio.levels[1] = GetParam().level;
    const float r = GetParam().radius;
    AmoebaScope view;
    const auto quads = rig.Record([&] { EXPECT_TRUE(view.Render(rig.frame)); });
    ASSERT_EQ(quads.size(), 2u * 1023);
    for (size_t pass = 0; pass < 2; ++pass) {
        const RecordedQuad* loop = &quads[pass * 1023];
        ExpectColor(loop[0].Corner(0).diffuse, pass ? foreground : peak, "loop");
        EXPECT_NEAR(LineFrom(loop[0]).x, 400, 1e-3); // bottom
        EXPECT_NEAR(LineFrom(loop[0]).y, 250 + r, 1e-3);
        EXPECT_NEAR(LineFrom(loop[256]).x, 400 + 2 * r, 1e-3); // right
        EXPECT_NEAR(LineFrom(loop[256]).y, 250, 1e-3);
        EXPECT_NEAR(LineFrom(loop[512]).y, 250 - r, 1e-3);     // top
        EXPECT_NEAR(LineFrom(loop[768]).x, 400 - 2 * r, 1e-3); // left
        // The loop is left open: the last point is one step short of the first.
        EXPECT_GT(std::fabs(LineTo(loop[1022]).x - 400), 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AmoebaLoop, ::testing::Values(AmoebaCase{0, 30}, AmoebaCase{0.5f, 80}));

TEST_F(ViewGeometry, AmoebaGainIsLargerForTheOuterLoop)
{
    // With the same value in all samples the first point is enough to tell the two gains apart:
    // 336 for the outer loop and 320 for the inner.
    for (float& s : rig.audio.scope)
        s = 0.5f;
    AmoebaScope view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    ASSERT_EQ(quads.size(), 2u * 1023);
    // Silent levels: base 30, gain 80; the outer loop has 1.4 x the gain.
    EXPECT_NEAR(LineFrom(quads[0]).y, 250 + 30 + 1.4f * 80 * 0.5f, 1e-3);
    EXPECT_NEAR(LineFrom(quads[1023]).y, 250 + 30 + 80 * 0.5f, 1e-3);
}

// --- Vu Meter ----------------------------------------------------------------------------

class VuNeedle : public ::testing::TestWithParam<std::pair<float, double>> {};

TEST_P(VuNeedle, PointsAtTheAngleOfTheLevel)
{
    ViewRig rig;
    rig.graphics.activeColors.foreground = foreground;
    rig.audio.levels[0] = GetParam().first;
    rig.audio.levels[1] = 1 - GetParam().first;
    VuMeter view;
    const auto quads = rig.Record([&] { EXPECT_TRUE(view.Render(rig.frame)); });
    const auto sharp = WithTexture(quads, rig.DeviceOf(rig.graphics.dialTexture));
    const auto glow = WithTexture(quads, rig.DeviceOf(rig.graphics.dialGlowTexture));
    ASSERT_EQ(sharp.size(), 2u);
    ASSERT_EQ(glow.size(), 2u);
    // The needle texture points up, so the quad turns by the angle + 90 degrees.
    const double expected = GetParam().second + 90;
    const RecordedQuad& left = glow[0];
    const double turned = std::atan2(left.v[1].y - left.v[0].y, left.v[1].x - left.v[0].x) * 180 / M_PI;
    // Past level 1 the needle swings on round the circle: compare the angles modulo 360.
    EXPECT_NEAR(std::remainder(turned - expected, 360), 0, 0.05) << turned;
    ExpectColor(glow[0].Corner(0).diffuse, foreground, "needle glow");
    ExpectColor(sharp[0].Corner(0).diffuse, dim, "needle");
    const RecordedQuad& right = glow[1];
    const double mirrored = std::atan2(right.v[1].y - right.v[0].y, right.v[1].x - right.v[0].x) * 180 / M_PI;
    // The other channel's level.
    EXPECT_NEAR(std::remainder(mirrored - ((1 - GetParam().first) * 180 - 163.636 + 90), 360), 0, 0.05) << mirrored;
}

// Level 0 rests at -163.6 degrees, 0.5 at -73.6, 1 at +16.4; levels are not
// clamped, so 1.25 is 45 degrees further clockwise and 2 a whole half turn
// past 1 (the other channel then gets 1 - level, below 0).
INSTANTIATE_TEST_SUITE_P(Table, VuNeedle,
                         ::testing::Values(std::make_pair(0.0f, -163.636), std::make_pair(0.5f, -73.636),
                                           std::make_pair(1.0f, 16.364), std::make_pair(1.25f, 61.364),
                                           std::make_pair(2.0f, 196.364)));

TEST_F(ViewGeometry, VuMeterFanSaturatesAtSixteenSpritesAboveLevelOne)
{
    rig.audio.levels[0] = 1.25f; // 17.6 x 1.25 = 22 >= 16
    rig.audio.levels[1] = 0.9f;  // 15.84: the outermost sprite at 84 %
    VuMeter view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    const auto lit = WithTexture(quads, rig.DeviceOf(rig.graphics.beatGlowTexture));
    ASSERT_EQ(lit.size(), 32u);
    for (int i = 0; i < 16; ++i) {
        const float full = std::min(1.0f, 0.3f + float(i) / 16);
        ExpectColor(lit[size_t(2 * i)].Corner(0).diffuse,
                    Color(full, foreground.red, foreground.green, foreground.blue), "left sprite");
        const float right = i < 15 ? full : full * (17.6f * 0.9f - 15);
        ExpectColor(lit[size_t(2 * i + 1)].Corner(0).diffuse,
                    Color(right, foreground.red, foreground.green, foreground.blue), "right sprite");
    }
}

TEST_F(ViewGeometry, VuMeterFanLightsFromTheCentreOutward)
{
    rig.audio.levels[0] = 0.5f;
    VuMeter view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    const auto lit = WithTexture(quads, rig.DeviceOf(rig.graphics.beatGlowTexture));
    const auto sockets = WithTexture(quads, rig.DeviceOf(rig.graphics.beatTexture));
    // Left fan: sprites 0-7 fully, sprite 8 at 80 %; the silent right fan none.
    ASSERT_EQ(lit.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const float full = std::min(1.0f, 0.3f + float(i) / 16);
        ExpectColor(lit[size_t(i)].Corner(0).diffuse,
                    Color(full * (i < 8 ? 1 : 0.8f), foreground.red, foreground.green, foreground.blue), "sprite");
    }
    ASSERT_EQ(sockets.size(), 32u);
    ExpectColor(sockets[0].Corner(0).diffuse,
                Color(0.5f * foreground.alpha, foreground.red, foreground.green, foreground.blue), "inner socket");
    // First sprites: 25 x 50 around (hw -/+ 20, hh + 200).
    EXPECT_FLOAT_EQ(sockets[0].Left(), 367);
    EXPECT_FLOAT_EQ(sockets[0].Top(), 425);
    EXPECT_FLOAT_EQ(sockets[0].Right(), 392);
    EXPECT_FLOAT_EQ(sockets[0].Bottom(), 475);
    EXPECT_FLOAT_EQ(sockets[1].Left(), 407);
    // Sprites grow by 8 % a step and keep their bottom edges on one line.
    for (size_t i = 2; i < sockets.size(); i += 2) {
        EXPECT_NEAR(sockets[i].Bottom(), 475, 1) << i;
        EXPECT_LT(sockets[i].Left(), sockets[i - 2].Left()) << i;
        EXPECT_GT(sockets[i + 1].Right(), sockets[i - 1].Right()) << i;
    }
}

TEST_F(ViewGeometry, VuMeterNeedleTurnsAboutAPivotNinePixelsAboveTheDialCentre)
{
    rig.audio.levels[0] = 0.5f; // theta = 0.5 pi - 10/11 pi, turned by theta + pi/2 = pi/11
    VuMeter view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    const auto glow = WithTexture(quads, rig.DeviceOf(rig.graphics.dialGlowTexture));
    ASSERT_EQ(glow.size(), 2u);
    // Left dial centre (280, 270); the 32 x 128 needle's corner (264, 151), its
    // pivot (280, 270 - 64 + 55) = (280, 261). Each corner p lands at
    // c + R(pi/11)(p - c - 0.5) - 0.5.
    const float expected[4][2] = {
        {294.79981f, 149.82744f}, {325.50359f, 158.84288f}, {289.44182f, 281.65798f}, {258.73805f, 272.64254f}};
    for (int i = 0; i < 4; ++i) {
        // Corner 0 traced: the offset (-16.5, -110.5) turned by pi/11 is (15.2998, -110.6726), and
        // adding (279.5, 260.5) gives (294.7998, 149.8274). The half pixel goes in before the turn
        // and comes off after it.
        EXPECT_NEAR(glow[0].Corner(i).x, expected[i][0], 2e-3) << "corner " << i;
        EXPECT_NEAR(glow[0].Corner(i).y, expected[i][1], 2e-3) << "corner " << i;
    }
    // The right dial at level 0 is turned by pi/2 - 10/11 pi about (520, 261):
    // the corner (504, 151) lands at (520, 261) + R(-9/22 pi)(-16.5, -110.5) - 0.5.
    const double a = M_PI / 2 - 10.0 / 11 * M_PI;
    EXPECT_NEAR(glow[1].Corner(0).x, 520 - 16.5 * std::cos(a) + 110.5 * std::sin(a) - 0.5, 2e-3);
    EXPECT_NEAR(glow[1].Corner(0).y, 261 - 16.5 * std::sin(a) - 110.5 * std::cos(a) - 0.5, 2e-3);
}

TEST_F(ViewGeometry, VuMeterFanSpritesGrowByEightPercentAndMoveOutByTheirNewWidth)
{
    VuMeter view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    const auto sockets = WithTexture(quads, rig.DeviceOf(rig.graphics.beatTexture));
    ASSERT_EQ(sockets.size(), 32u);
    // Step i: a = 25 x 1.08^i, b = 50 x 1.08^i; x moves out by 0.45 x the new a,
    // y up by half of b's growth. Left and right sprites alternate.
    const float want[][4] = {{367, 425, 392, 475}, {407, 425, 432, 475}, {354, 421, 381, 475}, {418, 421, 445, 475},
                             {340, 416, 369, 474}, {430, 416, 459, 474}, {324, 412, 355, 474}, {443, 412, 474, 474}};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(sockets[i].Left(), want[i][0]) << i;
        EXPECT_FLOAT_EQ(sockets[i].Top(), want[i][1]) << i;
        EXPECT_FLOAT_EQ(sockets[i].Right(), want[i][2]) << i;
        EXPECT_FLOAT_EQ(sockets[i].Bottom(), want[i][3]) << i;
    }
    // Sockets fade by 1/16 a step: 0.5 x (1 - 1/16) at step 1.
    ExpectColor(sockets[2].Corner(0).diffuse,
                Color(0.46875f * foreground.alpha, foreground.red, foreground.green, foreground.blue), "socket 1");
}

TEST_F(ViewGeometry, VuMeterScaleHasFourteenTicksPerDial)
{
    VuMeter view;
    const auto quads = rig.Record([&] { view.Render(rig.frame); });
    // The needles and sprites have textures of their own, so the line texture leaves just the
    // ticks of the two scales, 14 for each dial.
    const auto ticks = WithTexture(quads, rig.graphics.lineTexture.texture);
    ASSERT_EQ(ticks.size(), 28u);
    // Left dial centre (280, 270): tick 0 at -161.3 degrees, radius 100 to 110.
    const double phi = (0.04 - 10.0 / 11 * M_PI);
    EXPECT_NEAR(LineFrom(ticks[0]).x, 280 + 100 * std::cos(phi), 1e-2);
    EXPECT_NEAR(LineFrom(ticks[0]).y, 270 + 100 * std::sin(phi), 1e-2);
    EXPECT_NEAR(LineTo(ticks[0]).x, 280 + 110 * std::cos(phi), 1e-2);
    // The ticks fade in along the scale, from a fifth of the peak alpha at the quiet end to all of
    // it at the loud end.
    ExpectColor(ticks[0].Corner(0).diffuse, Color(peak.alpha * 0.2f, peak.red, peak.green, peak.blue), "first tick");
    ExpectColor(ticks[13].Corner(0).diffuse, Color(peak.alpha, peak.red, peak.green, peak.blue), "last tick");
}

// --- Background and the list ----------------------------------------------------------

TEST_F(ViewGeometry, BackgroundIsFlatUnlessACornerHasAlpha)
{
    // With an alpha below 1 the fill still changes the picture, so one quad over the whole view is
    // expected.
    rig.graphics.activeColors.background = Color(0.5f, 0.1f, 0.2f, 0.3f);
    Scope view;
    auto quads = rig.Record([&] { EXPECT_TRUE(view.RenderBackground(rig.frame)); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].Left(), 0);
    EXPECT_FLOAT_EQ(quads[0].Right(), 800);
    EXPECT_FLOAT_EQ(quads[0].Bottom(), 500);
    for (int i = 0; i < 4; ++i)
        ExpectColor(quads[0].Corner(i).diffuse, Color(0.5f, 0.1f, 0.2f, 0.3f), "flat");

    // Opaque, the fill would repeat the frame's clear to the same colour.
    rig.graphics.activeColors.background = Color(1, 0.1f, 0.2f, 0.3f);
    EXPECT_TRUE(rig.Record([&] { EXPECT_TRUE(view.RenderBackground(rig.frame)); }).empty());

    ColorPreset& colors = rig.graphics.activeColors;
    // A single corner with alpha is enough to switch to the gradient, and then all four colours go
    // to the corners unchanged, even those with alpha 0. The flat background is still opaque here
    // and adds no quad of its own.
    colors.backgroundtl = Color(0, 1, 0, 0);
    colors.backgroundtr = Color(0, 0, 1, 0);
    colors.backgroundbr = Color(0.5f, 0, 0, 1);
    colors.backgroundbl = Color(0, 1, 1, 1);
    quads = rig.Record([&] { view.RenderBackground(rig.frame); });
    ASSERT_EQ(quads.size(), 1u);
    ExpectColor(quads[0].Corner(0).diffuse, colors.backgroundtl, "top left");
    ExpectColor(quads[0].Corner(1).diffuse, colors.backgroundtr, "top right");
    ExpectColor(quads[0].Corner(2).diffuse, colors.backgroundbr, "bottom right");
    ExpectColor(quads[0].Corner(3).diffuse, colors.backgroundbl, "bottom left");
}

class BlurredBackground : public ::testing::TestWithParam<std::pair<float, float>> {};

TEST_P(BlurredBackground, SubtractsMoreFromTheLastPictureOnSlowerFrames)
{
    ViewRig rig;
    rig.frame.blur = true;
    // The amount taken off is frameScale / 1.5, at most 1: 0.75 gives 0.5, while 1.5 and 5 both
    // give 1, which clears the old picture completely.
    rig.frame.frameScale = GetParam().first;
    Scope view;
    const auto quads = rig.Record([&] { EXPECT_TRUE(view.RenderBackground(rig.frame)); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].blend, platform::BlendMode::ReverseSubtract);
    ExpectColor(quads[0].Corner(0).diffuse, Color(GetParam().second, 1, 1, 1), "fade");
    // Flushed under the subtracting blend, then the usual blend is back.
    std::vector<uint32_t> modes;
    // The recorded calls show the order: the quad has to reach the device before the blend mode is
    // set back, or it would be drawn with the usual blend.
    for (const RecordedCall& call : rig.log.calls) {
        if (call.call == Call::SetBlendMode)
            modes.push_back(call.value);
    }
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0], uint32_t(platform::BlendMode::ReverseSubtract));
    EXPECT_EQ(modes[1], uint32_t(platform::BlendMode::Alpha));
}

INSTANTIATE_TEST_SUITE_P(Table, BlurredBackground,
                         ::testing::Values(std::make_pair(1.0f, 1 / 1.5f), std::make_pair(0.75f, 0.5f),
                                           std::make_pair(1.5f, 1.0f), std::make_pair(5.0f, 1.0f)));

TEST(VisualizationList, RegistersTheEightThenLogSpectrumInStartUpOrder)
{
    VisualizationList list(nullptr, nullptr);
    RegisterVisualizations(&list);
    const char16_t* names[] = {
        u"Power Spectrum", u"Lazy Spectrum A", u"Lazy Spectrum B", u"Digital Analyzer Redesigned",
        u"Scope",          u"Double Scope",    u"Vu Meter",        u"Amoeba Scope",
        u"Log Spectrum"};
    ASSERT_EQ(list.visualizations.Count(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(std::u16string(list.visualizations.At<Visualization>(i)->GetName()->Text()), names[i]) << i;
}

} // namespace
