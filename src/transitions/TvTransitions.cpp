/*
 * Scales the target rectangle about its centre by curve values, with one factor per axis for the
 * line effects and a shared one for the centre effect. The constructors only fill the curves;
 * Render reads them for each time. Swapping the ramp and late keys between the axes turns a
 * horizontal opening line into a vertical one.
 */
#include "transitions/TvTransitions.h"

#include "transitions/TransitionMath.h"

void TvLineTransition::Render(const Texture&, Rect& rect, Color&, float time)
{
    float a, b;
    ValuesAt(time, &a, &b);
    const int w = rect.Width(), h = rect.Height();
    const int left = TruncateEdge(rect.left + w / 2 - double(w) * a / 2);
    const int top = TruncateEdge(rect.top + h / 2 - double(h) * b / 2);
    // The far edges start from the truncated near ones: 640 wide from 0 with a = 0.5 runs from 160
    // to 480.
    rect = Rect(left, top, TruncateEdge(left + double(w) * a), TruncateEdge(top + double(h) * b));
}

TvHorizontalTransition::TvHorizontalTransition()
{
    name.Assign(u"TV Horizontal");
    AddRampKeys(horizontalCurve);
    AddLateKeys(verticalCurve);
}

TvVerticalTransition::TvVerticalTransition()
{
    name.Assign(u"TV Vertical");
    AddLateKeys(horizontalCurve);
    AddRampKeys(verticalCurve);
}

TvCenterTransition::TvCenterTransition()
{
    name.Assign(u"TV Center");
    AddRampKeys(curve);
}

void TvCenterTransition::Render(const Texture&, Rect& rect, Color&, float time)
{
    const float a = ValueAt(time);
    const int w = rect.Width(), h = rect.Height();
    const int left = TruncateEdge(rect.left + w / 2 - double(w) * a / 2);
    const int top = TruncateEdge(rect.top + h / 2 - double(h) * a / 2);
    rect = Rect(left, top, TruncateEdge(left + double(w) * a), TruncateEdge(top + double(h) * a));
}
