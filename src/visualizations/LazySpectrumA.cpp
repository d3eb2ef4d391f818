#include "visualizations/LazySpectrumA.h"

#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "visualizations/LazySpectrumColumns.h"

#include <algorithm>

namespace {
constexpr int rowCount = 19;

// Lit cell colour for a column of height a (in cells) at row y from the top.
Color CellColor(const Color& foreground, const Color& peak, float a, int y)
{
    const float g = std::min(1.0f, float(19 - y) / 19 + 0.5f);
    const Color& base = a - float(y) > 12 ? peak : foreground;
    Color color = base;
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
    Graphics* graphics = frame.graphics;
    const AudioSystem* audio = frame.audio;
    if (!graphics || !audio)
        return false;
    const Color& foreground = graphics->activeColors.foreground;
    const Color& peak = graphics->activeColors.peak;
    const float width = float(graphics->Width());
    const float height = float(graphics->Height());

    const float mx = width * 0.03125f;
    const float px = width * 0.045f;
    const float my = height * 0.08888889f;
    const float py = height * 0.04444444f;
    const int cw = int(width * 0.08f);
    const int ch = int(height * 0.07111111f);

    const Color dim = DimOf(foreground);
    if (BeginUnchanging(frame, Graphics::ColorToD3D(dim))) {
        for (int c = 0; c < 2 * lazy::columnsPerHalf; ++c) {
            const int x = int(float(c) * px + mx);
            for (int r = 0; r < rowCount; ++r) {
                const int y = int(float(r) * py + my);
                graphics->DrawTexture(graphics->lazyBackgroundTexture, Rect(x, y, x + cw, y + ch), dim);
            }
        }
    }
    EndUnchanging(frame);

    for (int u = 0; u < lazy::columnsPerHalf; ++u) {
        const int x1 = int(float(u) * px + mx);
        const int x2 = int(float(u) * px + mx + 10 * px);
        const float aL = lazy::MeanLevel(*audio, 0, lazy::LeftColumnBins(u)) / 20;
        const float aR = lazy::MeanLevel(*audio, 1, lazy::RightColumnBins(u)) / 20;
        for (int row = 0; row < rowCount; ++row) {
            const int y = int(float(row) * py + my);
            graphics->DrawTexture(graphics->lazyForegroundTexture, Rect(x1, y, x1 + cw, y + ch),
                                  CellColor(foreground, peak, aL, row));
            graphics->DrawTexture(graphics->lazyForegroundTexture, Rect(x2, y, x2 + cw, y + ch),
                                  CellColor(foreground, peak, aR, row));
        }
    }
    return true;
}
