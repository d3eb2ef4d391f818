#pragma once
#include "common/Color.h"
#include "common/WString.h"

// The ten colours of one preset. text1, text2 and text3 follow each other so
// that a pointer to text1 is the colour list of the multicolour texts.
struct ColorPreset {
    WString name;
    Color foreground;
    Color background;
    Color text1;
    Color text2;
    Color text3;
    Color peak;
    Color backgroundtl;
    Color backgroundtr;
    Color backgroundbr;
    Color backgroundbl;
};

// The ten colour fields, for code that treats them all alike.
constexpr Color ColorPreset::*const presetColors[] = {
    &ColorPreset::foreground,   &ColorPreset::background,  &ColorPreset::text1,        &ColorPreset::text2,
    &ColorPreset::text3,        &ColorPreset::peak,        &ColorPreset::backgroundtl, &ColorPreset::backgroundtr,
    &ColorPreset::backgroundbr, &ColorPreset::backgroundbl};

// The built-in preset named "Default", always first in the list, and the
// colours drawing starts with.
ColorPreset DefaultPreset();
ColorPreset* CreateDefaultPreset();

// The second and third text colours a preset gets when it names only the
// first: each channel's square root, and each channel to the power 1.5.
Color LighterTextColor(const Color& text1);
Color DarkerTextColor(const Color& text1);
