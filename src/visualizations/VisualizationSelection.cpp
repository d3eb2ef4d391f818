// The list of views and the selection of one.
#include "transitions/TransitionList.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

// Out of line, where the views' type is complete.
VisualizationList::VisualizationList(MessageSink* messages, TransitionList* transitions)
    : messageSink(messages), transitionList(transitions)
{
}

// The owning array deletes the views through their virtual destructor; the message sink and
// transition list are plain pointers and are left alone.
VisualizationList::~VisualizationList() = default;

// Refuses null and a name already in the list, because SelectVisualizationByName stops at the
// first match. A view therefore needs its name before it is added.
bool VisualizationList::AddVisualization(Visualization* visualization)
{
    if (!visualization)
        return false;
    for (int i = 0; i < visualizations.Count(); ++i) {
        if (visualizations.Get(i)->GetName()->Equals(visualization->GetName()->Text()))
            return false;
    }
    return visualizations.Add(visualization);
}

bool VisualizationList::SelectVisualization(unsigned index)
{
    // The index is unsigned, so a -1 converted by the caller becomes a huge value and is refused,
    // as is any index while the list is empty.
    if (index >= unsigned(visualizations.Count()))
        return false;
    // Compared before currentVisualization is overwritten, so selecting the shown view again
    // announces nothing.
    if (index != currentVisualization && messageSink) {
        const WString& name = *visualizations.Get(int(index))->GetName();
        messageSink->AddMessage(u"visualization: \x02%s\x01", name);
    }
    currentVisualization = index;
    // Even re-selecting the shown view replays a transition from its last frame.
    if (transitionList)
        transitionList->StartRandomTransition();
    return true;
}

// An unknown name returns false and leaves the current view, with no message or transition.
bool VisualizationList::SelectVisualizationByName(const char16_t* name)
{
    for (int i = 0; i < visualizations.Count(); ++i) {
        if (visualizations.Get(i)->GetName()->Equals(name))
            return SelectVisualization(unsigned(i));
    }
    return false;
}

Visualization* VisualizationList::CurrentVisualization() const { return visualizations.Get(int(currentVisualization)); }
