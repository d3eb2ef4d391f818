/*
 * Declares four slides that differ in the side they come from and share the single curve of their
 * base class.
 */
#pragma once
#include "transitions/Transition.h"

// The picture moves in at full size from outside the screen.
class SlideInTopTransition : public OneCurveTransition {
public:
    SlideInTopTransition();
    void Render(const Texture& texture, Rect& rect, Color& color, float time) override;
};

// Comes up from one picture height below.
class SlideInBottomTransition : public OneCurveTransition {
public:
    SlideInBottomTransition();
    void Render(const Texture& texture, Rect& rect, Color& color, float time) override;
};

// Despite the name, the motion is leftwards, from the right-hand side.
class SlideInLeftTransition : public OneCurveTransition {
public:
    SlideInLeftTransition();
    void Render(const Texture& texture, Rect& rect, Color& color, float time) override;
};

// Moves rightwards, from one picture width to the left.
class SlideInRightTransition : public OneCurveTransition {
public:
    SlideInRightTransition();
    void Render(const Texture& texture, Rect& rect, Color& color, float time) override;
};
