/*
 * Grows a strip along one axis and opens it from its centre along the other, with a separate curve
 * for each.
 */
#include "transitions/StretchInTransitions.h"

#include "transitions/TransitionMath.h"

StretchInLeftTransition::StretchInLeftTransition()
{
    name.Assign(u"Stretch-In Left");
    // The width is complete at time 1; the height is still 0.01 there and reaches 1 at 1.5.
    AddRampKeys(horizontalCurve);
    AddLateKeys(verticalCurve);
}

void StretchInLeftTransition::Render(const Texture&, Rect& rect, Color&, float time)
{
    float a, b;
    ValuesAt(time, &a, &b);
    const int w = rect.Width(), h = rect.Height();
    const int top = TruncateEdge(rect.top + h / 2 - double(h) * b / 2);
    // Bottom is measured from the truncated top: a height of 600 from 0 with b at 0.5 gives 150 to
    // 450.
    rect = Rect(rect.left, top, TruncateEdge(rect.left + double(w) * a), TruncateEdge(top + double(h) * b));
}

StretchInTopTransition::StretchInTopTransition()
{
    name.Assign(u"Stretch-In Top");
    AddLateKeys(horizontalCurve);
    AddRampKeys(verticalCurve);
}

void StretchInTopTransition::Render(const Texture&, Rect& rect, Color&, float time)
{
    float a, b;
    ValuesAt(time, &a, &b);
    const int w = rect.Width(), h = rect.Height();
    // Centres the strip: a width of 800 from 0 with a at 0.5 starts at 200 and ends at 600.
    const int left = TruncateEdge(rect.left + w / 2 - double(w) * a / 2);
    rect = Rect(left, rect.top, TruncateEdge(left + double(w) * a), TruncateEdge(rect.top + double(h) * b));
}
