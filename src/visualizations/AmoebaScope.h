#pragma once
#include "visualizations/Visualization.h"

// The waveform wrapped around a closed loop at the screen centre whose size
// follows the mean level.
class AmoebaScope : public Visualization {
public:
    AmoebaScope();
    bool Render(const FrameContext& frame) override;
};
