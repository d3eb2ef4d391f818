#pragma once
#include "visualizations/Scope.h"

// The waveform twice, mirrored about the centre line, with a zig-zag band
// filling the space between; the time scale is the one of Scope.
class DoubleScope : public Scope {
public:
    DoubleScope();
    bool Render(const FrameContext& frame) override;
};
