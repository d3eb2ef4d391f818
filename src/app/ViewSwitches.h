#pragma once
#include "common/WString.h"

class Graphics;
struct MediaSwitches;

// Selects the view and colour preset named by /visualization and /preset (any
// case). False, with the unknown name in reason, when one is not found.
bool ApplyViewSwitches(Graphics* graphics, const MediaSwitches& switches, WString* reason);
