/*
 * Lights columns of segments from the mean of both channels' band levels and puts one peak segment
 * on each column. CellGrid places the grid, the lit segments and the peaks alike, so they
 * coincide. The faint grid goes through the static layer, while lit segments and peaks are drawn
 * anew each frame.
 */
#include "visualizations/DigitalAnalyzer.h"

#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "visualizations/CellGrid.h"

#include <algorithm>

namespace {
constexpr int bandCount = 20;
constexpr int rowCount = 19;
} // namespace

DigitalAnalyzer::DigitalAnalyzer()
{
    SetName(u"Digital Analyzer Redesigned");
    usesStaticLayer = true;
}

bool DigitalAnalyzer::Render(const FrameContext& frame)
{
    Graphics& graphics = *frame.graphics;
    const AudioSystem& audio = *frame.audio;
    const ColorPreset& colors = graphics.activeColors;
    const CellGrid grid(float(graphics.Width()), float(graphics.Height()));
    // Rows count up from the bottom one.
    const float y0 = float(graphics.Height()) * 0.8777778f;
    const float py = grid.py;
    auto segment = [&grid](int column, float top) { return grid.Cell(column, top); };

    const Color dim = DimOf(colors.foreground);
    // The grid is redrawn only when BeginUnchanging returns true; it is given the dim colour.
    // EndUnchanging is called in either case.
    if (BeginUnchanging(frame, Graphics::ColorToD3D(dim))) {
        for (int i = 0; i < bandCount; ++i) {
            for (int r = 0; r < rowCount; ++r)
                graphics.DrawTexture(graphics.barBackgroundTexture, segment(i, y0 - float(r) * py), dim);
        }
    }
    EndUnchanging(frame);

    for (int i = 0; i < bandCount; ++i) {
        const float v = (audio.bands[0][i] + audio.bands[1][i]) * 0.5f;
        // Band values are negative, 20 units to a row. A mean of -70 gives level 3.5: rows 0 to 2
        // are fully lit and row 3 is at half strength.
        const float level = v / -20.0f;
        for (int r = 0; r < rowCount; ++r) {
            // The top lit segment shows the fractional part of the level.
            const float m = level - float(r) > 1 ? 1.0f : level - float(r);
            // Brightness climbs from half at the bottom row to full from row 10 upward.
            const float g = std::min(1.0f, float(r) / 19 + 0.5f);
            graphics.DrawTexture(graphics.barForegroundTexture, segment(i, y0 - float(r) * py),
                                 WithAlpha(colors.foreground, g * m));
        }
    }

    const float fade = PeakFade(frame);
    for (int i = 0; i < bandCount; ++i) {
        // Peaks are positive, unlike the bands. A mean of 70 gives 3.5 and rounds to row 4; below
        // one row the marker dims in proportion, vanishing at 0.
        const float h = ((audio.bandPeaks[0][i].value + audio.bandPeaks[1][i].value) * 0.5f) / 20;
        const Color color = WithAlpha(colors.peak, colors.peak.alpha * (std::min(1.0f, h) * fade));
        const int row = int(h + 0.5f);
        graphics.DrawTexture(graphics.barForegroundTexture, segment(i, y0 - float(row) * py), color);
    }
    return true;
}
