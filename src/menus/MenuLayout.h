#pragma once
#include "common/Color.h"
#include "common/Geometry.h"
#include "common/WString.h"
#include "graphics/ColorPreset.h"

#include <functional>

class Menu;

// One entry as drawn in this frame.
struct MenuLine {
    int item = 0;
    WString text;     // the characters typed so far, framing bars included
    Point position;   // top-left of the text
    Color colors[2];  // for colour codes 1 and 2
    bool bar = false; // the highlight of the selected or the previously selected entry
    Rect barRect;
    float barAlpha = 0;
    bool underline = false; // titles
    Rect underlineRect;
};

// What the layout reads besides the menu.
struct MenuFrame {
    double clock = 0;
    int width = 0, height = 0;
    int lineHeight = 0;
    std::function<Point(const char16_t* text)> measure;
    const ColorPreset* colors = nullptr;
};

// At most this many entries are drawn, the selection about in the middle.
constexpr int maxMenuLines = 50;

// Works out the entries to draw from the menu's state and the clock: the
// column unfolding or folding, the typing, the highlight bars. Fills lines
// (room for maxMenuLines) and returns their number.
int LayoutMenu(Menu& menu, const MenuFrame& frame, MenuLine* lines);
