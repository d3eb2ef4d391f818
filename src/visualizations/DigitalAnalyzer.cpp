#include "visualizations/DigitalAnalyzer.h"

#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"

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
    const float y0 = height * 0.8777778f;
    const float py = height * 0.04444444f;
    const int sw = int(width * 0.08f);
    const int sh = int(height * 0.07111111f);
    auto segment = [&](int column, float top) {
        const int x = int(float(column) * px + mx);
        const int y = int(top);
        return Rect(x, y, x + sw, y + sh);
    };

    const Color dim = DimOf(foreground);
    if (BeginUnchanging(frame, Graphics::ColorToD3D(dim))) {
        for (int i = 0; i < bandCount; ++i) {
            for (int r = 0; r < rowCount; ++r)
                graphics->DrawTexture(graphics->barBackgroundTexture, segment(i, y0 - float(r) * py), dim);
        }
    }
    EndUnchanging(frame);

    for (int i = 0; i < bandCount; ++i) {
        const float v = (audio->bands[0][i] + audio->bands[1][i]) * 0.5f;
        const float level = v / -20.0f;
        for (int r = 0; r < rowCount; ++r) {
            // The top lit segment shows the fractional part of the level.
            const float m = level - float(r) > 1 ? 1.0f : level - float(r);
            const float g = std::min(1.0f, float(r) / 19 + 0.5f);
            graphics->DrawTexture(graphics->barForegroundTexture, segment(i, y0 - float(r) * py),
                                  WithAlpha(foreground, g * m));
        }
    }

    const TimedFlag& showPeaks = frame.showPeaks;
    const float tau = float(frame.clock - showPeaks.changeTime);
    float k = std::min(1.0f, tau / 0.2f);
    if (!showPeaks.on)
        k = 1 - k;
    const float fade = 3 * k * k - 2 * k * k * k;
    for (int i = 0; i < bandCount; ++i) {
        const float h = ((audio->bandPeaks[0][i].value + audio->bandPeaks[1][i].value) * 0.5f) / 20;
        const Color color = WithAlpha(peak, peak.alpha * (std::min(1.0f, h) * fade));
        const int row = int(h + 0.5f);
        graphics->DrawTexture(graphics->barForegroundTexture, segment(i, y0 - float(row) * py), color);
    }
    return true;
}
