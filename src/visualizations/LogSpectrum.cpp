/*
 * Draws logarithmically spaced bands as gradient bars with peak markers over decibel guide lines,
 * then labels the frequency axis in the overlay. LogSpectrumLayout converts frequencies, band
 * numbers and heights to pixels. Render and RenderOverlay each build it from the graphics size, so
 * ticks and bars share one axis without keeping state between calls.
 */
#include "visualizations/LogSpectrum.h"

#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"

#include <cmath>

namespace {

struct Tick {
    double hz;
    const char16_t* label;
};
// "\x02" stands apart from the digits so that they are not read as hex ones.
const Tick ticks[] = {{50, u"\x02"
                           u"50\x01"},
                      {100, u"\x02"
                            u"100\x01"},
                      {200, u"\x02"
                            u"200\x01"},
                      {500, u"\x02"
                            u"500\x01"},
                      {1000, u"\x02"
                             u"1k\x01"},
                      {2000, u"\x02"
                             u"2k\x01"},
                      {5000, u"\x02"
                             u"5k\x01"},
                      {10000, u"\x02"
                              u"10k\x01"}};

// Guide lines every 12 dB below full scale.
constexpr float GuideStepDb = 12.0f;

} // namespace

// The bottom margin leaves room for ticks and labels. A picture of 800 by 500 gives left 22, right
// 778, top 70 and bottom 470.
LogSpectrumLayout::LogSpectrumLayout(int width, int height)
    : left(22), right(width - 22), top(int(float(height) * 0.14f)), bottom(height - 30)
{
}

// The axis position is a fraction of the width: at 800 pixels wide, 0.25 lands on 22 + 189 = 211.
int LogSpectrumLayout::X(double hz) const { return left + int(std::lround((right - left) * LogAxisPosition(hz))); }

int LogSpectrumLayout::BandLeft(int band) const { return X(LogBandEdge(band)); }

// Screen y grows downward, so the height is subtracted from the bottom. In an 800 by 500 picture
// half of LogHeight gives 470 - 200 = 270. Heights outside the range are not clamped.
int LogSpectrumLayout::Y(float height) const
{
    return bottom - int(std::lround(height * float(bottom - top) / AudioSystem::LogHeight));
}

LogSpectrum::LogSpectrum() { SetName(u"Log Spectrum"); }

bool LogSpectrum::Render(const FrameContext& frame)
{
    Graphics& graphics = *frame.graphics;
    const AudioSystem& audio = *frame.audio;
    const ColorPreset& colors = graphics.activeColors;
    const LogSpectrumLayout layout(graphics.Width(), graphics.Height());

    const Color dim = DimOf(colors.foreground);
    // Starts one step down and stops short of the full range, so neither 0 dB nor the lowest level
    // gets a line.
    for (float db = GuideStepDb; db < AudioSystem::LogRangeDb; db += GuideStepDb) {
        const int y = layout.Y((1.0f - db / AudioSystem::LogRangeDb) * AudioSystem::LogHeight);
        graphics.FillRect(Rect(layout.left, y, layout.right, y + 1), dim);
    }
    for (int i = 0; i < LogBandCount; ++i) {
        const float h = audio.logBands[i];
        if (h <= 0.0f)
            continue;
        const float e = h / AudioSystem::LogHeight;
        // The top colour depends on the height, so only a full-height bar reaches the peak colour.
        const Color top = Blend(colors.foreground, colors.peak, e);
        // The right edge comes from the next band's left one, so rounding never accumulates and a
        // one-pixel gap remains.
        const Rect bar(layout.BandLeft(i), layout.Y(h), layout.BandLeft(i + 1) - 1, layout.bottom);
        graphics.FillRectGradient(bar, top, top, colors.foreground, colors.foreground);
    }
    const float fade = PeakFade(frame);
    const Color marker = WithAlpha(colors.peak, colors.peak.alpha * fade);
    for (int i = 0; i < LogBandCount; ++i) {
        const float p = audio.logPeaks[i].value;
        if (p <= 0.0f || fade <= 0.0f)
            continue;
        // The marker is two pixels thick and sits just above the peak's height.
        const int y = layout.Y(p);
        graphics.FillRect(Rect(layout.BandLeft(i), y - 2, layout.BandLeft(i + 1) - 1, y), marker);
    }
    return true;
}

bool LogSpectrum::RenderOverlay(const FrameContext& frame)
{
    Graphics& graphics = *frame.graphics;
    const LogSpectrumLayout layout(graphics.Width(), graphics.Height());
    const Color* colors = &graphics.activeColors.text1;
    for (const Tick& tick : ticks) {
        // The tick stands on the exact frequency and its label is centred beneath it.
        const int x = layout.X(tick.hz);
        graphics.FillRect(Rect(x, layout.bottom + 1, x + 1, layout.bottom + 4), colors[0]);
        Point size;
        graphics.MeasureText(graphics.boldFont, tick.label, &size);
        graphics.DrawTextMulticolor(graphics.boldFont, Point(x - size.x / 2, layout.bottom + 5), tick.label, colors);
    }
    static const char16_t unit[] = u"Hz";
    Point size;
    graphics.MeasureText(graphics.boldFont, unit, &size);
    graphics.DrawTextMulticolor(graphics.boldFont, Point(layout.right - size.x, layout.bottom + 5), unit, colors);
    return true;
}
