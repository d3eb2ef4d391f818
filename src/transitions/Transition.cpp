/*
 * Evaluates the transition curves at a given time and supplies their common key sets.
 */
#include "transitions/Transition.h"

float OneCurveTransition::ValueAt(float time)
{
    curve.input = time;
    return curve.Evaluate();
}

void TwoCurveTransition::ValuesAt(float time, float* horizontal, float* vertical)
{
    horizontalCurve.input = time;
    verticalCurve.input = time;
    *horizontal = horizontalCurve.Evaluate();
    *vertical = verticalCurve.Evaluate();
}

void AddRampKeys(TransitionCurve& curve)
{
    curve.AddKey(0, 0);
    curve.AddKey(1, 1);
}

// Starting at 0.01 leaves a thin strip visible; the opening begins at 1, where the ramp keys end.
void AddLateKeys(TransitionCurve& curve)
{
    curve.AddKey(0, 0.01f);
    curve.AddKey(1, 0.01f);
    curve.AddKey(1.5f, 1);
}

void AddFallKeys(TransitionCurve& curve)
{
    curve.AddKey(0, 1);
    curve.AddKey(1, 0);
}
