/*
 * Draws bars from pairs of spectrum bins averaged over both channels, and writes a frequency scale
 * below them in the overlay. Render and RenderOverlay use the same 22-pixel side margins, which
 * keeps the scale under the bars as long as both are changed together.
 */
#include "visualizations/PowerSpectrum.h"

#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"

#include <algorithm>

PowerSpectrum::PowerSpectrum() { SetName(u"Power Spectrum"); }

bool PowerSpectrum::Render(const FrameContext& frame)
{
    Graphics& graphics = *frame.graphics;
    const AudioSystem& audio = *frame.audio;
    const ColorPreset& colors = graphics.activeColors;
    const float(*bins)[256] = audio.spectrumNegated;

    const int y0 = graphics.Height() - 30;
    // Whole pixels only: 800 wide gives 756 / 126 = 6, five for the bar and one for the gap. Any
    // remainder stays empty at the right.
    const int bw = (graphics.Width() - 44) / 126;
    for (int j = 0; j < 126; ++j) {
        // Bar 0 takes bins 1 and 2, bar 125 takes bins 251 and 252; bin 0 is skipped.
        const int k1 = 2 * j + 1, k2 = 2 * j + 2;
        // Heights are negative so that adding them to y0 goes up the screen: -100 ends 100 pixels
        // above the foot with a blend of 0.25.
        const float h = ((bins[0][k1] + bins[1][k1]) / 2 + (bins[0][k2] + bins[1][k2]) / 2) / 2;
        // Always at least one pixel tall; the colour follows the real height.
        const float drawn = std::min(h, -1.0f);
        const int y1 = int(float(y0) + drawn);
        const float e = std::min(1.0f, -h / 400);
        const Color top = Blend(colors.foreground, colors.peak, e);
        const int left = 22 + j * bw;
        graphics.FillRectGradient(Rect(left, y1, left + bw - 1, y0), top, top, colors.foreground, colors.foreground);
    }
    return true;
}

bool PowerSpectrum::RenderOverlay(const FrameContext& frame)
{
    Graphics& graphics = *frame.graphics;
    const int w = graphics.Width();
    const int y = graphics.Height() - 29;
    const Color* colors = &graphics.activeColors.text1;
    static const char16_t left[] = u"|\x02"
                                   u"20\x01 Hz -";
    static const char16_t centre[] = u"- \x02"
                                     u"11025\x01 Hz -";
    static const char16_t right[] = u"- \x02"
                                    u"22050\x01 Hz|";

    graphics.DrawTextMulticolor(graphics.boldFont, Point(22, y), left, colors);
    Point size;
    graphics.MeasureText(graphics.boldFont, centre, &size);
    // Centres the text between the margins: at 800 wide its middle is 378 + 22 = 400.
    graphics.DrawTextMulticolor(graphics.boldFont, Point((w - 44) / 2 - size.x / 2 + 22, y), centre, colors);
    graphics.MeasureText(graphics.boldFont, right, &size);
    graphics.DrawTextMulticolor(graphics.boldFont, Point((w - 22) - size.x, y), right, colors);
    return true;
}
