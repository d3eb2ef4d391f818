#pragma once
#include "common/PointerArray.h"

// A keyframed value of time. Keys are added in increasing time.
class TransitionCurve {
public:
    TransitionCurve() = default;
    virtual ~TransitionCurve() = default;
    TransitionCurve(const TransitionCurve&) = delete;
    TransitionCurve& operator=(const TransitionCurve&) = delete;

    virtual float Interpolate(int fromKey, int toKey) = 0;

    bool AddKey(float time, float value);
    // The curve at input: the first or last value outside the keys, the
    // interpolation between them.
    float Evaluate();

    FloatArray keyTimes;
    FloatArray keyValues;
    float input = 0;
};

// Catmull-Rom spline through the values; it passes through every key.
class CatmullRomCurve : public TransitionCurve {
public:
    float Interpolate(int fromKey, int toKey) override;
};
