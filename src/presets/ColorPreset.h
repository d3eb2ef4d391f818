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
