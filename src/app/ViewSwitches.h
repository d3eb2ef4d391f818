#pragma once
#include "common/WString.h"

class PresetList;
class VisualizationList;
struct MediaSwitches;

// Selects the view and colour preset named by /visualization and /preset (any
// case). False, with the unknown name in reason, when one is not found.
bool ApplyViewSwitches(VisualizationList* views, PresetList* presets, const MediaSwitches& switches, WString* reason);
