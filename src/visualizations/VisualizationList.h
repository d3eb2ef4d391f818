#pragma once
#include "common/MessageSink.h"
#include "common/TypedArray.h"

#include <cstdint>

class TransitionList;
class Visualization;

// The views and the shown one. Selecting a view announces it and starts a
// transition from the last picture of the one before.
class VisualizationList {
public:
    // messages and transitions may be null.
    VisualizationList(MessageSink* messages, TransitionList* transitions);
    ~VisualizationList();
    VisualizationList(const VisualizationList&) = delete;
    VisualizationList& operator=(const VisualizationList&) = delete;

    // The list owns what it takes; a refused view stays with the caller.
    bool AddVisualization(Visualization* visualization);
    bool SelectVisualization(unsigned index);
    bool SelectVisualizationByName(const char16_t* name);
    Visualization* CurrentVisualization() const;

    OwningArray<Visualization> visualizations;
    uint32_t currentVisualization = 0;
    MessageSink* messageSink;
    TransitionList* transitionList;
};

// Registers the views in their fixed order.
void RegisterVisualizations(VisualizationList* list);
