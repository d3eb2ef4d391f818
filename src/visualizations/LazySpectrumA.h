#pragma once
#include "visualizations/Visualization.h"

// The stereo lazy spectrum as textured discs on a faint grid that scales with
// the screen.
class LazySpectrumA : public Visualization {
public:
    LazySpectrumA();
    bool Render(const FrameContext& frame) override;
};
