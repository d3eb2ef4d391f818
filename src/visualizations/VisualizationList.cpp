#include "visualizations/VisualizationList.h"

#include "graphics/Graphics.h"
#include "visualizations/AmoebaScope.h"
#include "visualizations/DigitalAnalyzer.h"
#include "visualizations/DoubleScope.h"
#include "visualizations/LazySpectrumA.h"
#include "visualizations/LazySpectrumB.h"
#include "visualizations/PowerSpectrum.h"
#include "visualizations/Scope.h"
#include "visualizations/VuMeter.h"

namespace {
// A view the list refuses stays with the caller, so it is deleted here.
void Register(Graphics* graphics, Visualization* view)
{
    if (!graphics->AddVisualization(view))
        delete view;
}
} // namespace

void RegisterVisualizations(Graphics* graphics)
{
    Register(graphics, new PowerSpectrum);
    Register(graphics, new LazySpectrumA);
    Register(graphics, new LazySpectrumB);
    Register(graphics, new DigitalAnalyzer);
    Register(graphics, new Scope);
    Register(graphics, new DoubleScope);
    Register(graphics, new VuMeter);
    Register(graphics, new AmoebaScope);
}
