/*
 * Draws the waveform as a line with a shadow, and a time scale with ticks and labels in the
 * overlay. All positions are fixed pixels that do not follow the graphics size, so trace, ticks
 * and labels must be moved together.
 */
#include "visualizations/Scope.h"

#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"

Scope::Scope() { SetName(u"Scope"); }

bool Scope::Render(const FrameContext& frame)
{
    Graphics& graphics = *frame.graphics;
    const AudioSystem& audio = *frame.audio;
    const ColorPreset& colors = graphics.activeColors;
    PointF points[sampleCount];
    // The shadow lies two pixels right and down of the trace and is drawn first, so the trace
    // covers it. The same point buffer then serves both lines.
    for (int k = 0; k < sampleCount; ++k)
        points[k] = PointF(float(k) * 1.4f + 42, audio.scope[k] * 160 + 252);
    graphics.DrawPolyline(points, sampleCount, ShadowOf(colors.foreground), 2.0f);
    // A sample of 0 lies at y 250 and 0.5 at y 330, so positive values go down.
    for (int k = 0; k < sampleCount; ++k)
        points[k] = PointF(float(k) * 1.4f + 40, audio.scope[k] * 160 + 250);
    graphics.DrawPolyline(points, sampleCount, colors.foreground, 2.0f);
    return true;
}

bool Scope::RenderOverlay(const FrameContext& frame)
{
    Graphics& graphics = *frame.graphics;
    const BitmapFont& font = graphics.boldFont;
    const ColorPreset& colors = graphics.activeColors;

    graphics.DrawTextShadowed(font, Point(35, 242), u"|", colors.peak);
    graphics.DrawTextShadowed(font, Point(754, 242), u"|", colors.peak);

    // The labels are fixed texts; they do not follow the scope's real span.
    Point size;
    graphics.DrawTextMulticolor(font, Point(35, 456),
                                u"|-\x02"
                                u"24.00\x01 ms",
                                &colors.text1);
    graphics.MeasureText(font, u"-12.00 ms", &size);
    graphics.DrawTextMulticolor(font, Point(395 - size.x / 2, 456),
                                u"-\x02"
                                u"12.00\x01 ms",
                                &colors.text1);
    // The closing bar is left out of the measured text, so it falls past the right-aligned part,
    // by the last tick at x 755.
    graphics.MeasureText(font, u"00.00 ms", &size);
    graphics.DrawTextMulticolor(font, Point(755 - size.x, 456),
                                u"\x02"
                                u"00.00\x01 ms|",
                                &colors.text1);

    // Ticks run from x 35 to 755; the major ones at 35, 395 and 755 match the labels' anchor
    // points.
    for (int i = 0; i <= 72; ++i) {
        const bool major = i == 0 || i == 36 || i == 72;
        graphics.DrawTextShadowed(font, Point(35 + 10 * i, 441), u"|", major ? colors.text1 : colors.peak);
    }
    return true;
}
