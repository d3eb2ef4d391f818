#pragma once
#include "visualizations/Visualization.h"

// The stereo lazy spectrum as solid cells in a fixed layout for the 800 x 500
// window; every cell is drawn, lit or dim.
class LazySpectrumB : public Visualization {
public:
    LazySpectrumB();
    bool Render(const FrameContext& frame) override;
};
