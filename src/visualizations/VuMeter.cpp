/*
 * Shows the two channel levels twice, as fans of growing sprites and as dials with a needle.
 * Render draws the fans first, so the dials lie over them, and passes channel 0 to the left side
 * and channel 1 to the right. NeedleAngle and the dial's ticks use the same offset of 10/11 pi,
 * which ties the needle to the scale.
 */
#include "visualizations/VuMeter.h"

#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float pi = 3.14159265358979f;
constexpr int spriteCount = 16;
constexpr int tickCount = 14;
constexpr float radius = 100;

// Level 0 rests just left of the first tick; 1 points below the scale's right end.
float NeedleAngle(float level) { return level * pi - (10.0f / 11.0f) * pi; }
} // namespace

VuMeter::VuMeter() { SetName(u"Vu Meter"); }

bool VuMeter::Render(const FrameContext& frame)
{
    Graphics& graphics = *frame.graphics;
    const AudioSystem& audio = *frame.audio;
    DrawFans(graphics, audio.levels);
    const int hw = int(unsigned(graphics.Width()) / 2);
    const int hh = int(unsigned(graphics.Height()) / 2);
    // The dial centres lie 120 pixels either side of the middle and 20 below it.
    DrawDial(graphics, PointF(float(hw - 120), float(hh + 20)), NeedleAngle(audio.levels[0]));
    DrawDial(graphics, PointF(float(hw + 120), float(hh + 20)), NeedleAngle(audio.levels[1]));
    return true;
}

void VuMeter::DrawFans(Graphics& graphics, const float levels[2])
{
    const Color& foreground = graphics.activeColors.foreground;
    const int hw = int(unsigned(graphics.Width()) / 2);
    const int hh = int(unsigned(graphics.Height()) / 2);
    // Width and height of the current sprite; the lambda reads both by reference, so it follows
    // their growth in the loop.
    float a = 25, b = 50;
    float xL = float(hw - 20), yL = float(hh + 200);
    float xR = float(hw + 20), yR = float(hh + 200);
    auto sprite = [&](float x, float y) {
        const int left = int(x - a / 2);
        const int top = int(y - b / 2);
        return Rect(left, top, left + int(a), top + int(b));
    };

    for (int i = 0; i < spriteCount; ++i) {
        const float step = float(i) / 16;
        // Outer sprites glow brighter while their sockets fade out.
        const float brightness = std::min(1.0f, 0.3f + step);
        // Sprites light up one after another: at level 0.5 the value is 8.8, so sprites 0 to 7 are
        // full and sprite 8 is at 0.8. The last one is full from level 10/11, where the needle
        // points level to the right.
        const Color lit0 = WithAlpha(foreground, brightness * std::min(1.0f, 17.6f * levels[0] - float(i)));
        const Color lit1 = WithAlpha(foreground, brightness * std::min(1.0f, 17.6f * levels[1] - float(i)));
        const Color socket = WithAlpha(foreground, foreground.alpha * (0.5f * (1 - step)));

        const Rect left = sprite(xL, yL);
        const Rect right = sprite(xR, yR);
        graphics.DrawTexture(graphics.beatTexture, left, socket);
        graphics.DrawTexture(graphics.beatGlowTexture, left, lit0);
        graphics.DrawTexture(graphics.beatTexture, right, socket);
        graphics.DrawTexture(graphics.beatGlowTexture, right, lit1);

        // Grow and move outward, keeping the bottom edges on one line.
        const float grownB = b * 1.08f;
        a *= 1.08f;
        // Uses the width already grown: 27 after the first step, a move of 12.15, so neighbours
        // overlap by about half.
        xL -= 0.45f * a;
        xR += 0.45f * a;
        // Needs the old height, so b is updated last. From 50 to 54 the centre rises by 2 and the
        // bottom stays 225 below the screen's middle.
        yL -= (grownB - b) / 2;
        yR -= (grownB - b) / 2;
        b = grownB;
    }
}

void VuMeter::DrawDial(Graphics& graphics, PointF centre, float angle)
{
    const Color& foreground = graphics.activeColors.foreground;
    const Color& peak = graphics.activeColors.peak;
    for (int i = 0; i < tickCount; ++i) {
        // Screen y grows downward, so these negative angles lie above the centre, from about -161
        // degrees at tick 0 to -15 at tick 13.
        const float phi = float(i) * pi / 16 + 0.04f - (10.0f / 11.0f) * pi;
        const Color color = WithAlpha(peak, peak.alpha * std::min(1.0f, 0.2f + float(i) * 0.0625f));
        // Ticks start at the radius and grow from 10 to 23 pixels long along the scale.
        const float f = 1.1f + 0.01f * float(i);
        const float c = std::cos(phi), s = std::sin(phi);
        graphics.DrawLine(PointF(centre.x + radius * c, centre.y + radius * s),
                          PointF(centre.x + f * radius * c, centre.y + f * radius * s), color, 2.0f);
    }

    const float tw = float(graphics.dialGlowTexture.width);
    const float th = float(graphics.dialGlowTexture.height);
    // Both textures are placed by the glow texture's size, so needle and glow share one corner and
    // pivot. The pivot lies 110 pixels below the corner and half the width across.
    const Point corner(int(centre.x - tw / 2), int(centre.y - th / 2 - 55));
    const Point pivot(int(centre.x), int(centre.y - th / 2 + 55));
    // The quarter turn makes rotation 0 mean straight up, which the needle reaches at level 9/22,
    // about 0.41.
    const float rotation = angle + pi / 2;
    graphics.DrawTextureRotatedAt(graphics.dialTexture, corner, pivot, rotation, DimOf(foreground));
    graphics.DrawTextureRotatedAt(graphics.dialGlowTexture, corner, pivot, rotation, foreground);
}
