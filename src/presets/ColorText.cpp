// Colours as "Presets.ini" writes them: "a r g b" or "r g b".
#include "presets/PresetList.h"
#include "platform/Profile.h"

#include <cmath>

// A channel outside 0..1 would wrap round when packed into a byte. "nan" and
// "inf" count as malformed, like "red": a NaN would survive every clamp and
// every later fade.
static float Channel(const char16_t* text)
{
    double value = StrToD16(text, nullptr);
    if (!std::isfinite(value))
        return 0;
    return value < 0 ? 0 : value > 1 ? 1 : float(value);
}

// Reads the channel at the start of text and moves text past the next blank.
static float TakeNumber(const char16_t*& text)
{
    float value = Channel(text);
    while (*text && *text != u' ')
        ++text;
    if (*text)
        ++text;
    return value;
}

Color PresetList::ParseColor(const char16_t* text)
{
    int blanks = 0;
    for (const char16_t* p = text; *p; ++p)
        blanks += *p == u' ';
    if (blanks < 2)
        return Color(1.0f, 1.0f, 1.0f, 1.0f);
    Color color;
    color.alpha = blanks == 2 ? 1.0f : TakeNumber(text);
    color.red = TakeNumber(text);
    color.green = TakeNumber(text);
    color.blue = Channel(text);
    return color;
}

Color PresetList::ReadColor(const char16_t* section, const char16_t* key, const Color& defaultColor,
                            const char16_t* path)
{
    char16_t text[512];
    if (platform::ProfileReadString(section, key, nullptr, text, 512, path) == 0 || !text[0])
        return defaultColor;
    return ParseColor(text);
}
