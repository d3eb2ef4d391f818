/*
 * Traces turns every second scope sample into three point lists, and Render draws a shifted set as
 * shadows before the set in full colour, so no shadow covers a line. The time scale under the
 * picture comes from the RenderOverlay inherited from Scope.
 */
#include "visualizations/DoubleScope.h"

#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"

namespace {
constexpr int pointCount = Scope::sampleCount / 2;

// The three lists of one pass; the shadow pass is the line pass moved by
// (+2, +2).
struct Traces {
    PointF zigzag[pointCount];
    PointF upper[pointCount];
    PointF lower[pointCount];

    Traces(const float* scope, float offset)
    {
        for (int i = 0; i < pointCount; ++i) {
            const float s = scope[2 * i];
            // Twice the 1.4 pixel step of Scope, since each point skips a sample: sample 200 is
            // point 100 and lands at x 320 in both views.
            const float x = 2.8f * float(i) + (40 + offset);
            // Odd points follow the upper trace and even ones the lower, each 2 pixels inside it.
            // A sample of 0.1 puts the traces at 236 and 264 and the zigzag at 238 and 262; at
            // 0.1875 the traces meet at 250.
            zigzag[i] = i % 2 ? PointF(x, 222 + offset + 160 * s) : PointF(x, 278 + offset - 160 * s);
            upper[i] = PointF(x, 220 + offset + 160 * s);
            lower[i] = PointF(x, 280 + offset - 160 * s);
        }
    }
};
} // namespace

DoubleScope::DoubleScope() { SetName(u"Double Scope"); }

bool DoubleScope::Render(const FrameContext& frame)
{
    Graphics& graphics = *frame.graphics;
    const AudioSystem& audio = *frame.audio;
    const ColorPreset& colors = graphics.activeColors;

    const Traces shadow(audio.scope, 2);
    graphics.DrawPolyline(shadow.zigzag, pointCount, ShadowOf(colors.foreground), 2.0f);
    graphics.DrawPolyline(shadow.upper, pointCount, ShadowOf(colors.peak), 2.0f);
    graphics.DrawPolyline(shadow.lower, pointCount, ShadowOf(colors.peak), 2.0f);

    const Traces line(audio.scope, 0);
    graphics.DrawPolyline(line.zigzag, pointCount, colors.foreground, 2.0f);
    graphics.DrawPolyline(line.upper, pointCount, colors.peak, 2.0f);
    graphics.DrawPolyline(line.lower, pointCount, colors.peak, 2.0f);
    return true;
}
