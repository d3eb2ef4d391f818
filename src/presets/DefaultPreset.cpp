/*
 * Builds the built-in preset and derives the two companion shades of a text colour.
 */
#include "presets/ColorPreset.h"

#include <cmath>

static Color Channels(double a, double r, double g, double b)
{
    return Color(float(a), float(r), float(g), float(b));
}

// The square root raises channels between 0 and 1, so 0.25 becomes 0.5, while 0 and 1 stay put.
// Alpha is kept.
Color LighterTextColor(const Color& text1)
{
    return Channels(text1.alpha, std::sqrt(double(text1.red)), std::sqrt(double(text1.green)),
                    std::sqrt(double(text1.blue)));
}

// The power 1.5 lowers channels between 0 and 1: 0.25 becomes 0.125.
Color DarkerTextColor(const Color& text1)
{
    return Channels(text1.alpha, std::pow(double(text1.red), 1.5), std::pow(double(text1.green), 1.5),
                    std::pow(double(text1.blue), 1.5));
}

// The caller takes ownership. text1 has to be set before the two shades worked out from it.
ColorPreset* CreateDefaultPreset()
{
    ColorPreset* preset = new ColorPreset();
    preset->name = u"Default";
    preset->foreground = Channels(186 / 255.0, 1.0, 113 / 255.0, 32 / 255.0);
    preset->background = Channels(1.0, 22 / 255.0, 0.0, 23 / 255.0);
    preset->text1 = Channels(1.0, 55 / 255.0, 138 / 255.0, 193 / 255.0);
    preset->text2 = LighterTextColor(preset->text1);
    preset->text3 = DarkerTextColor(preset->text1);
    preset->peak = Channels(1.0, 67 / 255.0, 115 / 255.0, 163 / 255.0);
    preset->backgroundtl = preset->backgroundtr = preset->backgroundbr = preset->backgroundbl =
        Channels(0.0, 1.0, 1.0, 1.0);
    return preset;
}
