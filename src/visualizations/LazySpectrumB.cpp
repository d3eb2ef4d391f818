/*
 * Fills both halves of the spectrum cell by cell at fixed pixel positions, with column heights
 * from the lazy helpers. CellColor gives unlit cells the dim colour, so one fill per cell draws
 * grid and level together and no static layer is involved.
 */
#include "visualizations/LazySpectrumB.h"

#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "visualizations/LazySpectrumColumns.h"

#include <algorithm>

namespace {
constexpr int rowCount = 35;

Color CellColor(const Color& foreground, const Color& peak, const Color& dim, float a, int y)
{
    // There are no partial cells: heights 2 and 2.5 both light just rows 33 and 34.
    if (a - 35 + float(y) < 0)
        return dim;
    const float g = std::min(1.0f, float(35 - y) / 35 + 0.5f);
    // At height 30 the lit cells start at row 5, and rows 5 and 6 take the peak colour.
    Color color = a - float(y) > 23 ? peak : foreground;
    color.alpha *= g;
    return color;
}
} // namespace

LazySpectrumB::LazySpectrumB() { SetName(u"Lazy Spectrum B"); }

bool LazySpectrumB::Render(const FrameContext& frame)
{
    Graphics& graphics = *frame.graphics;
    const AudioSystem& audio = *frame.audio;
    const ColorPreset& colors = graphics.activeColors;
    const Color dim = DimOf(colors.foreground);

    for (int u = 0; u < lazy::columnsPerHalf; ++u) {
        const int x1 = 21 + 38 * u;
        // Ten steps of 38 after x1, so the 2 pixel gap between columns continues across the
        // centre.
        const int x2 = 401 + 38 * u;
        const float aL = lazy::MeanLevel(audio, 0, lazy::LeftColumnBins(u)) / 12;
        const float aR = lazy::MeanLevel(audio, 1, lazy::RightColumnBins(u)) / 12;
        for (int row = 0; row < rowCount; ++row) {
            const int y = 13 * row + 30;
            graphics.FillRect(Rect(x1, y, x1 + 36, y + 11), CellColor(colors.foreground, colors.peak, dim, aL, row));
            graphics.FillRect(Rect(x2, y, x2 + 36, y + 11), CellColor(colors.foreground, colors.peak, dim, aR, row));
        }
    }
    return true;
}
