#pragma once
#include "transitions/Transition.h"

// The picture opens from a line or a point at the centre, like an old
// television set switching on.
class TvLineTransition : public TwoCurveTransition {
public:
    void Render(const Texture& texture, Rect& rect, Color& color, float time) override;
};

class TvHorizontalTransition : public TvLineTransition {
public:
    TvHorizontalTransition();
};

class TvVerticalTransition : public TvLineTransition {
public:
    TvVerticalTransition();
};

class TvCenterTransition : public OneCurveTransition {
public:
    TvCenterTransition();
    void Render(const Texture& texture, Rect& rect, Color& color, float time) override;
};
