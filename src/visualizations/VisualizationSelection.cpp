// The Graphics operations that keep the list of views and select one.
#include "graphics/Graphics.h"
#include "visualizations/Visualization.h"

#include <cstdlib>

bool Graphics::AddVisualization(Visualization* visualization)
{
    if (!visualization)
        return false;
    for (int i = 0; i < visualizations.Count(); ++i) {
        if (visualizations.At<Visualization>(i)->GetName()->Equals(visualization->GetName()->Text()))
            return false;
    }
    return visualizations.Add(visualization);
}

bool Graphics::SelectVisualization(unsigned index)
{
    if (index >= unsigned(visualizations.Count()))
        return false;
    if (index != currentVisualization)
        AddMessage(u"visualization: \x02%s\x01", *visualizations.At<Visualization>(int(index))->GetName());
    currentVisualization = index;
    // Even re-selecting the shown view replays a transition from its last frame.
    if (transitions.Count() > 0)
        StartTransition(unsigned(std::rand()) % unsigned(transitions.Count()));
    return true;
}

bool Graphics::SelectVisualizationByName(const char16_t* name)
{
    for (int i = 0; i < visualizations.Count(); ++i) {
        if (visualizations.At<Visualization>(i)->GetName()->Equals(name))
            return SelectVisualization(unsigned(i));
    }
    return false;
}

Visualization* Graphics::CurrentVisualization() const
{
    return visualizations.At<Visualization>(int(currentVisualization));
}
