#pragma once
#include "common/Geometry.h"
#include "visualizations/Visualization.h"

// Two analogue dials, one per channel, over two fans of sprites that light
// from the centre outward with the level.
class VuMeter : public Visualization {
public:
    VuMeter();
    bool Render() override;

    // The needle angle in radians for a channel level.
    static float NeedleAngle(float level);

private:
    void DrawFans(Graphics& graphics, const float levels[2]);
    void DrawDial(Graphics& graphics, PointF centre, float angle);
};
