#pragma once
#include "visualizations/Visualization.h"

// The waveform as one line, laid out for the 800 x 500 window, with a fixed
// time scale underneath.
class Scope : public Visualization {
public:
    Scope();
    bool Render(const FrameContext& frame) override;
    bool RenderOverlay(const FrameContext& frame) override;

    static constexpr int sampleCount = 512;
};
