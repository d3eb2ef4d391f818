#pragma once
#include "transitions/Transition.h"

// The transitions that work from an edge of the picture, told apart by a rule:
// a stretch grows the picture from an edge, a slide moves it in at full size
// from outside the screen, a stretch-in grows a thin strip from an edge and
// then opens it to the full picture.
class EdgeTransition : public Transition {
public:
    enum class Motion { Stretch, Slide, StretchIn };
    enum class Axis { Horizontal, Vertical };
    struct Rule {
        const char16_t* name;
        Motion motion;
        Axis axis;
        // The edge worked out: the low one (left or top) or the high one.
        bool lowEdge;
        // +1 or -1: the way the worked-out edge lies from where it is measured.
        int sign;
    };

    explicit EdgeTransition(const Rule& rule);
    void Render(const Texture& texture, Rect& rect, Color& color, float time) override;

    // The ten rules, in the order the transitions are registered.
    static const Rule rules[10];

private:
    Rule rule;
    CatmullRomCurve along;  // the motion on the rule's axis
    CatmullRomCurve across; // the opening of a stretch-in on the other axis
};
