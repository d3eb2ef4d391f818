#pragma once
#include "visualizations/Visualization.h"

// 20 bands as columns of 19 glowing segments over a faint grid, with one
// floating peak segment per band that fades with the peaks switch.
class DigitalAnalyzer : public Visualization {
public:
    DigitalAnalyzer();
    bool Render(const FrameContext& frame) override;
};
