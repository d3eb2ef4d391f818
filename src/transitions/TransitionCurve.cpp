#include "transitions/TransitionCurve.h"

bool TransitionCurve::AddKey(float time, float value) { return keyTimes.Add(time) && keyValues.Add(value); }

float TransitionCurve::Evaluate()
{
    // A failed second Add in AddKey leaves one array longer, so only complete pairs count.
    const int n = keyTimes.Count() < keyValues.Count() ? keyTimes.Count() : keyValues.Count();
    if (n == 0)
        return 0;
    if (input <= keyTimes[0])
        return keyValues[0];
    if (input >= keyTimes[n - 1])
        return keyValues[n - 1];
    int k = 1;
    // The returns above guarantee a stop by key n - 1, with input past key k - 1.
    while (input > keyTimes[k])
        ++k;
    return Interpolate(k - 1, k);
}

float CatmullRomCurve::Interpolate(int fromKey, int toKey)
{
    const int last = keyValues.Count() - 1;
    const float s = (input - keyTimes[fromKey]) / (keyTimes[toKey] - keyTimes[fromKey]);
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The end keys stand in for their missing outer neighbours.
    const float p0 = keyValues[fromKey > 0 ? fromKey - 1 : fromKey];
    const float p1 = keyValues[fromKey];
    const float p2 = keyValues[toKey];
    const float p3 = keyValues[toKey < last ? toKey + 1 : toKey];
    return 0.5f * ((-s3 + 2 * s2 - s) * p0 + (3 * s3 - 5 * s2 + 2) * p1 + (-3 * s3 + 4 * s2 + s) * p2 + (s3 - s2) * p3);
}
