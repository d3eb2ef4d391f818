/*
 * Shared background drawing and colour arithmetic for the views. With blur on, RenderBackground
 * darkens what the target already holds; otherwise it paints the background, unless
 * usesStaticLayer is set. Such a view gets its background from BeginUnchanging instead, so it must
 * call that from Render or it has none.
 */
#include "visualizations/Visualization.h"

#include "graphics/Graphics.h"

#include <algorithm>

bool Visualization::SetName(const char16_t* text)
{
    name.Assign(text);
    return true;
}

static void DrawBackground(Graphics* graphics)
{
    const Rect screen(0, 0, graphics->Width(), graphics->Height());
    const ColorPreset& colors = graphics->activeColors;
    // One corner with alpha above 0 is enough to choose the gradient, and the plain background
    // colour is then not drawn.
    if (colors.backgroundtl.alpha > 0 || colors.backgroundtr.alpha > 0 || colors.backgroundbl.alpha > 0 ||
        colors.backgroundbr.alpha > 0) {
        graphics->FillRectGradient(screen, colors.backgroundtl, colors.backgroundtr, colors.backgroundbr,
                                   colors.backgroundbl);
    } else if (Graphics::ColorToD3D(colors.background) >> 24 != 255) {
        // An opaque fill would only repeat the frame's clear to this colour.
        graphics->FillRect(screen, colors.background);
    }
}

bool Visualization::RenderBackground(const FrameContext& frame)
{
    Graphics* graphics = frame.graphics;
    if (!graphics)
        return false;
    if (frame.blur) {
        // Subtract a little from what the target already holds, leaving a trail.
        const Rect screen(0, 0, graphics->Width(), graphics->Height());
        // The subtraction follows the frame's scale: 0.3 gives an alpha of 0.2, and 1.5 or more
        // gives 1.
        float x = std::clamp(frame.frameScale / 1.5f, 0.0f, 1.0f);
        graphics->device->SetBlendMode(platform::BlendMode::ReverseSubtract);
        graphics->FillRect(screen, Color(x, 1, 1, 1));
        // Flushed while ReverseSubtract is still set; left in the batch, the rectangle would be
        // drawn with the Alpha mode restored below.
        graphics->FlushBatch();
        graphics->device->SetBlendMode(platform::BlendMode::Alpha);
        return true;
    }
    if (!usesStaticLayer)
        DrawBackground(graphics);
    return true;
}

bool Visualization::BeginUnchanging(const FrameContext& frame, uint32_t key)
{
    // No layer is opened here, and EndUnchanging makes the same test, so both calls need the same
    // frame.
    if (frame.blur)
        return true;
    Graphics* graphics = frame.graphics;
    if (!graphics->staticLayer.Begin(graphics, StaticLayer::KeyFor(*graphics, this, key)))
        return false;
    DrawBackground(graphics);
    return true;
}

void Visualization::EndUnchanging(const FrameContext& frame)
{
    if (!frame.blur)
        frame.graphics->staticLayer.End(frame.graphics, frame.viewTarget);
}

Color Visualization::Blend(const Color& a, const Color& b, float t)
{
    return Color(a.alpha + t * (b.alpha - a.alpha), a.red + t * (b.red - a.red), a.green + t * (b.green - a.green),
                 a.blue + t * (b.blue - a.blue));
}

Color Visualization::WithAlpha(const Color& color, float alpha)
{
    return Color(alpha, color.red, color.green, color.blue);
}

Color Visualization::ShadowOf(const Color& color) { return Color(0.1f * color.alpha, 0, 0, 0); }

// Opaque red (alpha 1) gets alpha 0.2 and t 1/3; halfway to grey it is about (0.67, 0.17, 0.17),
// and halfway to white (0.83, 0.58, 0.58).
Color Visualization::DimOf(const Color& foreground)
{
    const float alpha = 0.2f * foreground.alpha;
    const float t = (foreground.red + foreground.green + foreground.blue) / 3;
    const Color start = WithAlpha(foreground, alpha);
    const Color grey = Blend(start, Color(alpha, t, t, t), 0.5f);
    return Blend(grey, Color(alpha, 1, 1, 1), 0.5f);
}

float Visualization::PeakFade(const FrameContext& frame)
{
    const TimedFlag& showPeaks = frame.showPeaks;
    const float tau = float(frame.clock - showPeaks.changeTime);
    float k = std::min(1.0f, tau / 0.2f);
    if (!showPeaks.on)
        k = 1 - k;
    // Smooths the ramp so that it starts and stops gently: 0.05 s after switching on, k is 0.25
    // and the result about 0.16; after switching off, 0.75 and about 0.84.
    return 3 * k * k - 2 * k * k * k;
}
