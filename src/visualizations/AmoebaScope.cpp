/*
 * Render turns the mean of the two channel levels into a base radius and a gain, and BuildLoop
 * wraps the 512 scope samples around the centre as 1024 points. The same buffer serves two loops:
 * the livelier one in the peak colour is drawn first, so the calmer foreground loop lies on top.
 */
#include "visualizations/AmoebaScope.h"

#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"

#include <cmath>

namespace {
constexpr int halfCount = 512;
constexpr float pi = 3.14159265358979f;

// Up the right side with the samples in time order, back down the left side in
// reverse, so both halves meet at the top and the bottom.
void BuildLoop(PointF* points, const float* scope, float cx, float cy, float base, float gain)
{
    for (int i = 0; i < halfCount; ++i) {
        const float right = float(i) * pi / 512;
        const float left = pi + float(i) * pi / 512;
        const float r1 = base + gain * scope[i];
        const float r2 = base + gain * scope[halfCount - 1 - i];
        // The doubled x makes the loop twice as wide as it is high: in silence at level 0 it
        // reaches 60 pixels sideways and 30 up and down.
        points[i] = PointF(cx + 2 * r1 * std::sin(right), cy + r1 * std::cos(right));
        points[halfCount + i] = PointF(cx + 2 * r2 * std::sin(left), cy + r2 * std::cos(left));
    }
}
} // namespace

AmoebaScope::AmoebaScope() { SetName(u"Amoeba Scope"); }

bool AmoebaScope::Render(const FrameContext& frame)
{
    Graphics& graphics = *frame.graphics;
    const AudioSystem& audio = *frame.audio;
    const float cx = float(unsigned(graphics.Width()) / 2);
    const float cy = float(unsigned(graphics.Height()) / 2);
    const float m = (audio.levels[0] + audio.levels[1]) / 2;
    // A mean level of 0.5 gives a base of 80 and a gain of 130, or 182 for the peak loop.
    const float base = 30 + 100 * m;
    const float gain = 80 + 100 * m;

    PointF points[2 * halfCount];
    BuildLoop(points, audio.scope, cx, cy, base, 1.4f * gain);
    graphics.DrawPolyline(points, 2 * halfCount, graphics.activeColors.peak, 2.0f);
    BuildLoop(points, audio.scope, cx, cy, base, gain);
    graphics.DrawPolyline(points, 2 * halfCount, graphics.activeColors.foreground, 2.0f);
    return true;
}
