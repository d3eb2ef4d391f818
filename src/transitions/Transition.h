#pragma once
#include "common/Color.h"
#include "common/Geometry.h"
#include "common/WString.h"
#include "transitions/TransitionCurve.h"

struct Texture;

// Turns the full-screen rectangle into the one the new picture is drawn in,
// for a time in transition units (4 per second).
class Transition {
public:
    Transition() = default;
    virtual ~Transition() = default;
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    // texture and color are passed for the transition's use; rect is changed.
    virtual void Render(const Texture& texture, Rect& rect, Color& color, float time) = 0;

    WString name;
};

class OneCurveTransition : public Transition {
public:
    CatmullRomCurve curve;

protected:
    float ValueAt(float time);
};

class TwoCurveTransition : public Transition {
public:
    CatmullRomCurve horizontalCurve;
    CatmullRomCurve verticalCurve;

protected:
    void ValuesAt(float time, float* horizontal, float* vertical);
};

// The three key sets the transitions are built from.
void AddRampKeys(TransitionCurve& curve); // 0 to 1 over one unit
void AddLateKeys(TransitionCurve& curve); // near 0.01 for one unit, then up to 1 at 1.5
void AddFallKeys(TransitionCurve& curve); // 1 to 0 over one unit
