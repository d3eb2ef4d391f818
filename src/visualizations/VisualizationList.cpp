/*
 * Creates one of each view and offers it to the list, which owns those it accepts. The order of
 * the calls decides the index by which SelectVisualization finds a view, so moving a line
 * renumbers the views after it.
 */
#include "visualizations/VisualizationList.h"

#include "visualizations/AmoebaScope.h"
#include "visualizations/DigitalAnalyzer.h"
#include "visualizations/DoubleScope.h"
#include "visualizations/LazySpectrumA.h"
#include "visualizations/LazySpectrumB.h"
#include "visualizations/LogSpectrum.h"
#include "visualizations/PowerSpectrum.h"
#include "visualizations/Scope.h"
#include "visualizations/VuMeter.h"

namespace {
// A view the list refuses stays with the caller, so it is deleted here.
void Register(VisualizationList* list, Visualization* view)
{
    if (!list->AddVisualization(view))
        delete view;
}
} // namespace

void RegisterVisualizations(VisualizationList* list)
{
    // Index 0 in an empty list, and so the view current before any selection; LogSpectrum comes
    // last, at 8.
    Register(list, new PowerSpectrum);
    Register(list, new LazySpectrumA);
    Register(list, new LazySpectrumB);
    Register(list, new DigitalAnalyzer);
    Register(list, new Scope);
    Register(list, new DoubleScope);
    Register(list, new VuMeter);
    Register(list, new AmoebaScope);
    Register(list, new LogSpectrum);
}
