#pragma once
#include "common/Geometry.h"
#include "visualizations/Visualization.h"

// Two analogue dials, one per channel, over two fans of sprites that light
// from the centre outward with the level.
class VuMeter : public Visualization {
public:
    VuMeter();
    bool Render(const FrameContext& frame) override;

private:
    void DrawFans(Graphics& graphics, const float levels[2]);
    void DrawDial(Graphics& graphics, PointF centre, float angle);
};
