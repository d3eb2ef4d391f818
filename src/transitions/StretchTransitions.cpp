/*
 * Scales the picture along one axis by a curve rising from 0 to 1. Each Render moves a single edge
 * and measures it from the opposite one, which stays where it is. The size is read from the
 * incoming rectangle, so that must be the full picture on each call.
 */
#include "transitions/StretchTransitions.h"

#include "transitions/TransitionMath.h"

StretchLeftTransition::StretchLeftTransition()
{
    name.Assign(u"Stretch Left");
    AddRampKeys(curve);
}

void StretchLeftTransition::Render(const Texture&, Rect& rect, Color&, float time)
{
    const float a = ValueAt(time);
    rect.right = TruncateEdge(rect.left + double(rect.Width()) * a);
}

StretchTopTransition::StretchTopTransition()
{
    name.Assign(u"Stretch Top");
    AddRampKeys(curve);
}

void StretchTopTransition::Render(const Texture&, Rect& rect, Color&, float time)
{
    const float a = ValueAt(time);
    rect.bottom = TruncateEdge(rect.top + double(rect.Height()) * a);
}

StretchRightTransition::StretchRightTransition()
{
    name.Assign(u"Stretch Right");
    AddRampKeys(curve);
}

void StretchRightTransition::Render(const Texture&, Rect& rect, Color&, float time)
{
    const float a = ValueAt(time);
    // With right at 800, a width of 800 and a value of 0.25, left becomes 600.
    rect.left = TruncateEdge(rect.right - double(rect.Width()) * a);
}

StretchBottomTransition::StretchBottomTransition()
{
    name.Assign(u"Stretch Bottom");
    AddRampKeys(curve);
}

void StretchBottomTransition::Render(const Texture&, Rect& rect, Color&, float time)
{
    const float a = ValueAt(time);
    // The bottom edge is the fixed one, so at 0 top coincides with it and the picture has no
    // height.
    rect.top = TruncateEdge(rect.bottom - double(rect.Height()) * a);
}
