#pragma once
#include "visualizations/Visualization.h"

// 126 bars along the bottom, each the mean of two bins of both channels,
// blending from foreground at the foot toward peak as it grows.
class PowerSpectrum : public Visualization {
public:
    PowerSpectrum();
    bool Render(const FrameContext& frame) override;
    bool RenderOverlay(const FrameContext& frame) override;
};
