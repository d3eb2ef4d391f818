/*
 * Draws the top line of the overlay: frame rate on the left, view name or a no-signal notice in
 * the middle, timer on the right. Each has its own switch for typing in and out, while the rate
 * sample, blink phase and silence count carry over between frames.
 */
#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "overlay/Overlay.h"
#include "overlay/OverlayLayout.h"

#include <chrono>

namespace {

// The timer counts wall time from the program's start on every system (the C
// runtime's clock() counts processor time on some).
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

long MillisecondsSinceStart()
{
    auto elapsed = std::chrono::steady_clock::now() - programStart;
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

} // namespace

void Overlay::DrawStatusLine(const FrameContext& frame, const char16_t* viewName)
{
    if (!frame.graphics)
        return;
    Graphics& g = *frame.graphics;
    const Color* colors = &g.activeColors.text1;
    char16_t text[128];
    Point size;

    // A timerOrigin of zero or more ties the timer to the frame clock, rounded to the nearest
    // millisecond; a negative one selects wall time.
    const long milliseconds = frame.timerOrigin >= 0 ? long((frame.clock - frame.timerOrigin) * 1000 + 0.5)
                                                     : MillisecondsSinceStart();
    int n = FormatTimerText(text, 128, milliseconds);
    g.MeasureText(g.boldFont, text, &size);
    g.DrawTextTyped(g.boldFont, Point(g.Width() - size.x - 5, 5), text, TypingTime(showTimer, n, frame.clock), colors);

    // Sampled at most about once a second so the number stays readable; the blink flips with it
    // and so also rests while the pacer probes.
    if (!frame.pacerProbing && frame.clock - lastFpsSampleTime > 1.0) {
        // A frameScale of 1 means 30 fps, 0.5 means 60.
        fps = 30 / frame.frameScale;
        lastFpsSampleTime = frame.clock;
        statusBlink = !statusBlink;
    }
    n = FormatTo(text, 128, u"|fps: \x02%06.2f\x01|", fps);
    g.DrawTextTyped(g.boldFont, Point(5, 5), text, TypingTime(showFps, n, frame.clock), colors);

    // No audio counts as silence.
    float level = frame.audio ? (frame.audio->levels[0] + frame.audio->levels[1]) * 0.5f : 0;
    if (level < 0.01f)
        silenceTime += frame.frameScale;
    else
        silenceTime = 0;
    WString name(u"|no signal|");
    // frameScale adds up to 30 a second, so the notice starts after about 1.7 s of silence, then
    // alternates with the name.
    if (silenceTime <= 50 || !statusBlink) {
        name = u"|";
        if (viewName)
            name.Append(viewName);
        name.Append(u"|");
    }
    g.MeasureText(g.boldFont, name.Text(), &size);
    g.DrawTextTyped(g.boldFont, Point((g.Width() - size.x) / 2, 5), name.Text(),
                    TypingTime(showVisualizationName, name.Length(), frame.clock), colors);
}
