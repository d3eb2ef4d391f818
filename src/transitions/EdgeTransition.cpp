/*
 * Draws ten edge transitions with one Render, steered by a table of rules. The constructor copies
 * a rule and gives the curves the keys its motion needs. Render evaluates the curve at the given
 * time, scales it by the size of the picture on the rule's axis and changes the rectangle in
 * place.
 */
#include "transitions/EdgeTransition.h"

#include "transitions/TransitionMath.h"

using Motion = EdgeTransition::Motion;
using Axis = EdgeTransition::Axis;

// Sign and edge belong together. Stretch Right on 0 to 800 with a curve value of 0.25 has a travel
// of -200, so its left edge lies at 800 - 200 = 600.
const EdgeTransition::Rule EdgeTransition::rules[10] = {
    {u"Stretch Left", Motion::Stretch, Axis::Horizontal, false, +1},
    {u"Stretch Top", Motion::Stretch, Axis::Vertical, false, +1},
    {u"Stretch Right", Motion::Stretch, Axis::Horizontal, true, -1},
    {u"Stretch Bottom", Motion::Stretch, Axis::Vertical, true, -1},
    {u"Stretch-In Left", Motion::StretchIn, Axis::Horizontal, false, +1},
    {u"Stretch-In Top", Motion::StretchIn, Axis::Vertical, false, +1},
    // Slide-In Top starts one screen above, Slide-In Left one screen to the right.
    {u"Slide-In Top", Motion::Slide, Axis::Vertical, true, -1},
    {u"Slide-In Bottom", Motion::Slide, Axis::Vertical, false, +1},
    {u"Slide-In Left", Motion::Slide, Axis::Horizontal, true, +1},
    {u"Slide-In Right", Motion::Slide, Axis::Horizontal, false, -1},
};

namespace {

// The two edges of a rectangle on one axis.
struct Span {
    // References into the rectangle: writing to them changes it, and a Span must not outlive it.
    int32_t& low;
    int32_t& high;
    int32_t Size() const { return high - low; }
};

Span SpanOf(Rect& rect, Axis axis)
{
    return axis == Axis::Horizontal ? Span{rect.left, rect.right} : Span{rect.top, rect.bottom};
}

float ValueAt(CatmullRomCurve& curve, float time)
{
    curve.input = time;
    return curve.Evaluate();
}

} // namespace

EdgeTransition::EdgeTransition(const Rule& edgeRule) : rule(edgeRule)
{
    name.Assign(rule.name);
    // A slide's curve falls to 0 because it measures the distance still to go; the stretches
    // measure the share already shown.
    if (rule.motion == Motion::Slide) {
        AddFallKeys(along);
    } else {
        AddRampKeys(along);
    }
    if (rule.motion == Motion::StretchIn)
        AddLateKeys(across);
}

void EdgeTransition::Render(const Texture&, Rect& rect, Color&, float time)
{
    Span span = SpanOf(rect, rule.axis);
    // Worked out before any edge moves, since the size is read from the rectangle itself.
    const double travel = rule.sign * (double(span.Size()) * ValueAt(along, time));
    switch (rule.motion) {
    case Motion::Stretch:
        // Measured from the opposite edge, which stays.
        if (rule.lowEdge)
            span.low = TruncateEdge(span.high + travel);
        else
            span.high = TruncateEdge(span.low + travel);
        break;
    case Motion::Slide: {
        // Both edges move by what the worked-out one moved.
        int32_t& edge = rule.lowEdge ? span.low : span.high;
        int32_t& other = rule.lowEdge ? span.high : span.low;
        const int32_t moved = TruncateEdge(edge + travel);
        // Must come before edge is overwritten, as the shift is taken from its old value. Slide-In
        // Top on 0 to 600 starts at -600 to 0, and whole-number shifts keep the size exact.
        other += moved - edge;
        edge = moved;
        break;
    }
    case Motion::StretchIn: {
        // The other axis opens from its centre, starting as a thin strip.
        Span cross = SpanOf(rect, rule.axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal);
        const int32_t size = cross.Size();
        const float opening = ValueAt(across, time);
        const int32_t low = TruncateEdge(cross.low + size / 2 - double(size) * opening / 2);
        // The high edge is measured from this truncated low one. A size of 600 from 0 with an
        // opening of 0.5 gives 150 to 450.
        cross.low = low;
        cross.high = TruncateEdge(low + double(size) * opening);
        span.high = TruncateEdge(span.low + travel);
        break;
    }
    }
}
