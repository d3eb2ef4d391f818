/*
 * Pure functions that turn clocks, switches and measured sizes into typing positions, an origin,
 * an alpha factor and the timer text; they keep no state, so the caller passes the clock each
 * time.
 */
#include "overlay/OverlayLayout.h"

#include "common/Format.h"

float TypingTime(const TimedFlag& flag, int n, double clock)
{
    double typed = (clock - flag.changeTime) * 100;
    // Not clamped: with n 40, half a second after switch-off gives -10.
    return float(flag.on ? typed : n - typed);
}

int FormatTimerText(char16_t* out, std::size_t capacity, long milliseconds)
{
    long s = milliseconds / 1000;
    // 3723450 ms gives 01:02:03:45; hours are not wrapped at 24.
    return FormatTo(out, capacity, u"|\x02%02d\x01:\x02%02d\x01:\x02%02d\x01:\x02%02d\x01|", s / 3600, (s % 3600) / 60,
                    s % 60, (milliseconds / 10) % 100);
}

Point ScreenBlockOrigin(int width, int height, const Point& titleSize, const Point& bodySize)
{
    // The 20 is the body's 10 pixel indent on both sides.
    int m = titleSize.x > bodySize.x + 20 ? titleSize.x : bodySize.x + 20;
    int x = int(unsigned(width) / 2) - m / 2;
    int y = int(unsigned(height) / 2) - (titleSize.y + 2 + bodySize.y) / 2;
    return Point(x, y);
}

namespace {

double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

} // namespace

float CursorAlphaFactor(const TimedFlag& showCursor, double clock, double cursorMoveTime, double hideDelay)
{
    double fade = Clamp01(clock - showCursor.changeTime);
    if (!showCursor.on)
        return float(1 - fade);
    // With hideDelay 5 the cursor stays full until 0.8 s after the last move and is gone at 1 s;
    // zero or less never hides it.
    if (fade == 1 && hideDelay > 0)
        return float(Clamp01(hideDelay - 5 * (clock - cursorMoveTime)));
    return float(fade);
}
