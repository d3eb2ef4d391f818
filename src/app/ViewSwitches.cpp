#include "app/ViewSwitches.h"

#include "app/MediaSwitches.h"
#include "graphics/Graphics.h"
#include "visualizations/Visualization.h"

bool ApplyViewSwitches(Graphics* graphics, const MediaSwitches& switches, WString* reason)
{
    if (!switches.visualization.Empty()) {
        int found = -1;
        for (int i = 0; i < graphics->visualizations.Count() && found < 0; ++i)
            if (StrCmpI16(graphics->visualizations.At<Visualization>(i)->GetName()->Text(),
                          switches.visualization.Text()) == 0)
                found = i;
        if (found < 0) {
            *reason = u"/visualization: no view named \"";
            reason->Append(switches.visualization.Text());
            reason->Append(u"\"");
            return false;
        }
        graphics->SelectVisualization(unsigned(found));
    }
    if (!switches.preset.Empty()) {
        int found = -1;
        for (int i = 0; i < graphics->colorPresets.Count() && found < 0; ++i)
            if (StrCmpI16(graphics->GetColorPreset(unsigned(i))->name.Text(), switches.preset.Text()) == 0)
                found = i;
        if (found < 0) {
            *reason = u"/preset: no colour preset named \"";
            reason->Append(switches.preset.Text());
            reason->Append(u"\"");
            return false;
        }
        graphics->SelectColorPreset(unsigned(found));
    }
    return true;
}
