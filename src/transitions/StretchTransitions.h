/*
 * Declares four stretches, each named after the edge that stays fixed while the opposite one
 * moves.
 */
#pragma once
#include "transitions/Transition.h"

// The picture grows from one edge of the screen.
class StretchLeftTransition : public OneCurveTransition {
public:
    StretchLeftTransition();
    void Render(const Texture& texture, Rect& rect, Color& color, float time) override;
};

// The picture unrolls downwards from its top edge.
class StretchTopTransition : public OneCurveTransition {
public:
    StretchTopTransition();
    void Render(const Texture& texture, Rect& rect, Color& color, float time) override;
};

// The left edge moves, away from the fixed right one.
class StretchRightTransition : public OneCurveTransition {
public:
    StretchRightTransition();
    void Render(const Texture& texture, Rect& rect, Color& color, float time) override;
};

// The top edge moves, rising from the fixed bottom one.
class StretchBottomTransition : public OneCurveTransition {
public:
    StretchBottomTransition();
    void Render(const Texture& texture, Rect& rect, Color& color, float time) override;
};
