// Placeholder for the visualization work.
#include "graphics/Graphics.h"

bool Graphics::SelectVisualization(unsigned) { return false; }
