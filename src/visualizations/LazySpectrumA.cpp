/*
 * Draws a dim grid of 20 by 19 cells through the static layer, then lays the lit cells over it.
 * For each column, the lazy helpers choose the bins and average them into a height in cells, and
 * CellColor turns that height and a row into colour and alpha. Grid and lit cells use the same
 * CellGrid and top margin, so they coincide.
 */
#include "visualizations/LazySpectrumA.h"

#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "visualizations/CellGrid.h"
#include "visualizations/LazySpectrumColumns.h"

#include <algorithm>

namespace {
constexpr int rowCount = 19;

// Lit cell colour for a column of height a (in cells) at row y from the top.
Color CellColor(const Color& foreground, const Color& peak, float a, int y)
{
    // Rows 0 to 9 have full strength; below them it falls to about 0.55 in the bottom row.
    const float g = std::min(1.0f, float(19 - y) / 19 + 0.5f);
    // The peak colour reaches further down as the column grows. At height 17 the lit cells start
    // at row 3, and rows 3 and 4 take the peak colour; up to height 15.5 the rows it applies to
    // are still unlit.
    const Color& base = a - float(y) > 12 ? peak : foreground;
    Color color = base;
    // Lights the column from the bottom with a partial top cell. At height 2.5, row 18 is full,
    // row 17 is at half and row 16 gets alpha 0, which lets the grid show through.
    color.alpha = base.alpha * (g * std::clamp(a - 19 + float(y), 0.0f, 1.0f));
    return color;
}
} // namespace

LazySpectrumA::LazySpectrumA()
{
    SetName(u"Lazy Spectrum A");
    usesStaticLayer = true;
}

bool LazySpectrumA::Render(const FrameContext& frame)
{
    Graphics& graphics = *frame.graphics;
    const AudioSystem& audio = *frame.audio;
    const ColorPreset& colors = graphics.activeColors;
    const CellGrid grid(float(graphics.Width()), float(graphics.Height()));
    // Rows count down from the top one.
    const float my = float(graphics.Height()) * 0.08888889f;

    const Color dim = DimOf(colors.foreground);
    if (BeginUnchanging(frame, Graphics::ColorToD3D(dim))) {
        for (int c = 0; c < 2 * lazy::columnsPerHalf; ++c) {
            for (int r = 0; r < rowCount; ++r)
                graphics.DrawTexture(graphics.lazyBackgroundTexture, grid.Cell(c, float(r) * grid.py + my), dim);
        }
    }
    // Needed whether or not the grid was drawn, as the closing half of BeginUnchanging.
    EndUnchanging(frame);

    for (int u = 0; u < lazy::columnsPerHalf; ++u) {
        // The right half's columns lie ten columns on.
        const int x2 = int(float(u) * grid.px + grid.mx + 10 * grid.px);
        // Twenty units of mean level make one cell, so a mean of 50 gives a height of 2.5.
        const float aL = lazy::MeanLevel(audio, 0, lazy::LeftColumnBins(u)) / 20;
        const float aR = lazy::MeanLevel(audio, 1, lazy::RightColumnBins(u)) / 20;
        for (int row = 0; row < rowCount; ++row) {
            const float top = float(row) * grid.py + my;
            const int y = int(top);
            graphics.DrawTexture(graphics.lazyForegroundTexture, grid.Cell(u, top),
                                 CellColor(colors.foreground, colors.peak, aL, row));
            graphics.DrawTexture(graphics.lazyForegroundTexture, Rect(x2, y, x2 + grid.cellWidth, y + grid.cellHeight),
                                 CellColor(colors.foreground, colors.peak, aR, row));
        }
    }
    return true;
}
