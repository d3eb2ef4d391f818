#pragma once
#include "transitions/Transition.h"

// A thin strip grows from one edge, then opens to the full picture.
class StretchInLeftTransition : public TwoCurveTransition {
public:
    StretchInLeftTransition();
    void Render(const Texture& texture, Rect& rect, Color& color, float time) override;
};

class StretchInTopTransition : public TwoCurveTransition {
public:
    StretchInTopTransition();
    void Render(const Texture& texture, Rect& rect, Color& color, float time) override;
};
