/*
 * Selects the view and the colour preset named on the command line, comparing names without regard
 * to case. Both lists must be filled beforehand, and an empty switch leaves the current selection
 * alone.
 */
#include "app/ViewSwitches.h"

#include "app/MediaSwitches.h"
#include "presets/PresetList.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

namespace {

// Returns false so that the caller can report the fault and fail in one statement.
bool Unknown(const char16_t* what, const WString& name, WString* reason)
{
    *reason = what;
    reason->Append(u" \"");
    reason->Append(name.Text());
    reason->Append(u"\"");
    return false;
}

} // namespace

bool ApplyViewSwitches(VisualizationList* views, PresetList* presets, const MediaSwitches& switches, WString* reason)
{
    if (!switches.visualization.Empty()) {
        int found = -1;
        // The search ends at the first match, so of two views with the same name the earlier is
        // chosen.
        for (int i = 0; i < views->visualizations.Count() && found < 0; ++i)
            if (StrCmpI16(views->visualizations.At<Visualization>(i)->GetName()->Text(),
                          switches.visualization.Text()) == 0)
                found = i;
        if (found < 0)
            return Unknown(u"/visualization: no view named", switches.visualization, reason);
        views->SelectVisualization(unsigned(found));
    }
    // The view is handled first, so it is already selected when an unknown preset makes the call
    // fail.
    if (!switches.preset.Empty()) {
        int found = -1;
        for (int i = 0; i < presets->colorPresets.Count() && found < 0; ++i)
            if (StrCmpI16(presets->GetColorPreset(unsigned(i))->name.Text(), switches.preset.Text()) == 0)
                found = i;
        if (found < 0)
            return Unknown(u"/preset: no colour preset named", switches.preset, reason);
        presets->SelectColorPreset(unsigned(found));
    }
    return true;
}
