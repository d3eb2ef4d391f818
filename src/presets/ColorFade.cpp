/*
 * Moves the drawn colours towards the selected preset along a cosine curve.
 */
#include "presets/PresetList.h"

#include <cmath>

void PresetList::FadeColor(Color* color, const Color& target, double x)
{
    const double pi = 3.14159265358979323846;
    // Eases in and out: x of 0, 0.5 and 1 give weights of 0, 0.5 and 1.
    float w = float((1 - std::cos(pi * x)) / 2);
    color->alpha = w * target.alpha + (1 - w) * color->alpha;
    color->red = w * target.red + (1 - w) * color->red;
    color->green = w * target.green + (1 - w) * color->green;
    color->blue = w * target.blue + (1 - w) * color->blue;
}

void PresetList::UpdateColorFade()
{
    const ColorPreset* target = GetColorPreset(currentPreset);
    if (!target)
        return;
    double x = (Now() - presetChangeTime) / 0.9;
    // Past the end x stays 1, so further calls set exactly the target colours.
    x = x < 0 ? 0 : x > 1 ? 1 : x;
    for (Color ColorPreset::*field : presetColors)
        FadeColor(&((*activeColors).*field), target->*field, x);
}
