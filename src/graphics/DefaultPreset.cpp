/*
 * Builds the colours a Graphics object starts with, deriving the lighter and darker text shades
 * from one base colour by raising its red, green and blue to the power 0.5 or 1.5 and keeping its
 * alpha.
 */
#include "graphics/ColorPreset.h"

#include <cmath>

static Color Channels(double a, double r, double g, double b) { return Color(float(a), float(r), float(g), float(b)); }

Color LighterTextColor(const Color& text1)
{
    // For inputs from 0 to 1 the root never darkens: red 0.215686 becomes about 0.464, while 0 and
    // 1 stay put.
    return Channels(text1.alpha, std::sqrt(double(text1.red)), std::sqrt(double(text1.green)),
                    std::sqrt(double(text1.blue)));
}

Color DarkerTextColor(const Color& text1)
{
    // The same red drops to about 0.100.
    return Channels(text1.alpha, std::pow(double(text1.red), 1.5), std::pow(double(text1.green), 1.5),
                    std::pow(double(text1.blue), 1.5));
}

// The six-digit decimals, not the byte fractions: 0.262745 * 255 stays below 67
// in 32-bit floats, which the colour editor's sliders show.
ColorPreset DefaultPreset()
{
    ColorPreset preset;
    preset.name = u"Default";
    preset.foreground = Channels(0.729412, 1.0, 0.443137, 0.12549);
    preset.background = Channels(1.0, 0.0862745, 0.0, 0.0901961);
    preset.text1 = Channels(1.0, 0.215686, 0.541176, 0.756863);
    preset.text2 = LighterTextColor(preset.text1);
    preset.text3 = DarkerTextColor(preset.text1);
    preset.peak = Channels(1.0, 0.262745, 0.45098, 0.639216);
    // White with alpha 0, so the four corner colours start fully transparent.
    preset.backgroundtl = preset.backgroundtr = preset.backgroundbr = preset.backgroundbl = Channels(0.0, 1.0, 1.0,
                                                                                                     1.0);
    return preset;
}

// The caller owns the returned copy.
ColorPreset* CreateDefaultPreset() { return new ColorPreset(DefaultPreset()); }
