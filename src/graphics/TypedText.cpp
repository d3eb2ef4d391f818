#include "graphics/TypedText.h"

#include <cmath>

float TypedCursorAlpha(float t, int n, float alpha)
{
    const float end = float(n);
    if (t < -50)
        return 0;
    if (t < 0)
        return alpha * std::sin(-t * 0.5f);
    if (t <= end)
        return alpha;
    // The sine runs on t itself, so where the blinks fall depends on n.
    if (t <= end + 50)
        return alpha * std::sin(t * 0.5f);
    return 0;
}

int TypedVisibleLength(float t, int n)
{
    const float end = float(n);
    // Written so that a NaN time shows nothing.
    const float limited = t > 0 ? (t < end ? t : end) : 0;
    const float f = float(int(limited)) / end;
    const int visible = int(end * (3 * f * f - 2 * f * f * f));
    return visible < n ? visible : n;
}
