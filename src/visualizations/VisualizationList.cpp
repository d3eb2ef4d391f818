#include "visualizations/VisualizationList.h"

void RegisterVisualizations(Graphics*) {}
