/*
 * Draws the top line of the overlay: frame rate at the left, visualization name in the middle and
 * timer at the right, each typed in by its own show switch. The frame rate sample, the blink flag
 * and the silence time carry over between calls, and silence grows with each call, so it is meant
 * to run once per frame.
 */
#include "app/Application.h"
#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "graphics/OverlayLayout.h"
#include "visualizations/Visualization.h"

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

void Graphics::DrawStatusLine()
{
    Application* app = Application::Instance();
    const Color* colors = &activeColors.text1;
    char16_t text[128];
    Point size;

    // Offline the timer follows the application's clock instead of wall time: 2.5 seconds past
    // OfflineClockStart gives 2500.
    const long milliseconds =
        app->offline ? long((app->clock - Application::OfflineClockStart) * 1000) : MillisecondsSinceStart();
    int n = FormatTimerText(text, 128, milliseconds);
    MeasureText(boldFont, text, &size);
    // The width is that of the full text, so the timer does not shift while it is being typed.
    DrawTextTyped(boldFont, Point(Width() - size.x - 5, 5), text, TypingTime(showTimer, n, app->clock), colors);

    // Sampling about once a second keeps the number steady, and the blink flag flips at the same
    // pace. A frameScale of 0.5 gives 60.
    if (app->clock - lastFpsSampleTime > 1.0) {
        fps = 30 / app->frameScale;
        lastFpsSampleTime = app->clock;
        statusBlink = !statusBlink;
    }
    // \x02 and \x01 are colour codes: the second colour for the number, then back to the first.
    n = FormatTo(text, 128, u"|fps: \x02%06.2f\x01|", fps);
    DrawTextTyped(boldFont, Point(5, 5), text, TypingTime(showFps, n, app->clock), colors);

    float level = app->audio ? (app->audio->levels[0] + app->audio->levels[1]) * 0.5f : 0;
    // Silence adds up in frameScale units, so its length does not depend on the frame rate.
    // Missing audio counts as silence.
    if (level < 0.01f)
        silenceTime += app->frameScale;
    else
        silenceTime = 0;
    WString name(u"|no signal|");
    // Past 50 units of silence, the name and the no-signal text take turns with the blink flag.
    if (silenceTime <= 50 || !statusBlink) {
        Visualization* visualization = CurrentVisualization();
        name = u"|";
        if (visualization)
            name.Append(visualization->GetName()->Text());
        name.Append(u"|");
    }
    MeasureText(boldFont, name.Text(), &size);
    DrawTextTyped(boldFont, Point((Width() - size.x) / 2, 5), name.Text(),
                  TypingTime(showVisualizationName, name.Length(), app->clock), colors);
}
