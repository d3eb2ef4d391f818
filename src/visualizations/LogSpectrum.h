#pragma once
#include "visualizations/Visualization.h"

// Where Log Spectrum draws on a picture of the given size: the frequency axis
// from left to right along the bottom, 0 dB at top.
struct LogSpectrumLayout {
    LogSpectrumLayout(int width, int height);
    // The x of a frequency on the axis.
    int X(double hz) const;
    // The first column of band i; band i ends a pixel before band i + 1.
    int BandLeft(int band) const;
    // The y of a band height in the analysis' units (0 to AudioSystem::LogHeight).
    int Y(float height) const;

    int left, right, top, bottom;
};

// The bands of a sixth of an octave from 31 Hz to 16 kHz on a logarithmic
// axis with labelled ticks, in decibels, with peak markers.
class LogSpectrum : public Visualization {
public:
    LogSpectrum();
    bool Render(const FrameContext& frame) override;
    bool RenderOverlay(const FrameContext& frame) override;
    bool UsesLogSpectrum() const override { return true; }
};
