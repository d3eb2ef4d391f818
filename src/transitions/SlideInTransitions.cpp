/*
 * Slides the picture into place at its full size. Each constructor gives the curve falling keys,
 * and Render multiplies the value by the picture's height or width to get the distance still to
 * go. One edge is worked out and truncated, and the opposite one is shifted by the same whole
 * number, so the size does not change.
 */
#include "transitions/SlideInTransitions.h"

#include "transitions/TransitionMath.h"

SlideInTopTransition::SlideInTopTransition()
{
    name.Assign(u"Slide-In Top");
    AddFallKeys(curve);
}

// Starts one screen height above and moves down into place.
void SlideInTopTransition::Render(const Texture&, Rect& rect, Color&, float time)
{
    const float a = ValueAt(time);
    const int top = TruncateEdge(rect.top - double(rect.Height()) * a);
    // Uses the old top, so it has to run before top is replaced.
    rect.bottom += top - rect.top;
    rect.top = top;
}

SlideInBottomTransition::SlideInBottomTransition()
{
    name.Assign(u"Slide-In Bottom");
    AddFallKeys(curve);
}

void SlideInBottomTransition::Render(const Texture&, Rect& rect, Color&, float time)
{
    const float a = ValueAt(time);
    const int bottom = TruncateEdge(rect.bottom + double(rect.Height()) * a);
    // With 0 to 600 and a value of 1, bottom becomes 1200 and top 600.
    rect.top += bottom - rect.bottom;
    rect.bottom = bottom;
}

SlideInLeftTransition::SlideInLeftTransition()
{
    name.Assign(u"Slide-In Left");
    AddFallKeys(curve);
}

// Starts one screen width to the right and moves left into place.
void SlideInLeftTransition::Render(const Texture&, Rect& rect, Color&, float time)
{
    const float a = ValueAt(time);
    const int left = TruncateEdge(rect.left + double(rect.Width()) * a);
    rect.right += left - rect.left;
    rect.left = left;
}

SlideInRightTransition::SlideInRightTransition()
{
    name.Assign(u"Slide-In Right");
    AddFallKeys(curve);
}

void SlideInRightTransition::Render(const Texture&, Rect& rect, Color&, float time)
{
    const float a = ValueAt(time);
    const int right = TruncateEdge(rect.right - double(rect.Width()) * a);
    // With 0 to 800 and a value of 1, right becomes 0 and left -800.
    rect.left += right - rect.right;
    rect.right = right;
}
