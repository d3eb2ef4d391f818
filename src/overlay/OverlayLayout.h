#pragma once
#include "common/Geometry.h"
#include "common/TimedFlag.h"

#include <cstddef>

// The arithmetic of the overlay texts, apart from the drawing.

// Typing position of a text of n code units tied to a switch: it types in at
// 100 characters per second after the switch went on and erases itself at
// the same speed after it went off.
float TypingTime(const TimedFlag& flag, int n, double clock);

// Top-left corner of the help or about block: the title over the body, the
// body indented 10 pixels, the whole centred on a screen of width x height.
Point ScreenBlockOrigin(int width, int height, const Point& titleSize, const Point& bodySize);

// Factor on the cursor's alpha: it fades in and out over a second with its
// switch and, once fully in, vanishes a little while after the mouse stops.
float CursorAlphaFactor(const TimedFlag& showCursor, double clock, double cursorMoveTime, double hideDelay);

// "|hh:mm:ss:cc|" with colour codes around each field, from milliseconds.
int FormatTimerText(char16_t* out, std::size_t capacity, long milliseconds);

// The help and about screens' texts.
extern const char16_t* const helpTitle;
extern const char16_t* const helpText;
extern const char16_t* const aboutTitle;
extern const char16_t* const aboutText;
