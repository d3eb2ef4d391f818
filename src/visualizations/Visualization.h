#pragma once
#include "common/Color.h"
#include "graphics/FrameContext.h"
#include "common/WString.h"

#include <cstdint>

// One interchangeable view of the analysis. The frame draws RenderBackground
// and Render into frame.viewTarget (its off-screen target while a transition
// runs, else the back buffer) and RenderOverlay onto the back buffer, after
// the transition. A view keeps nothing between frames that changes its
// picture: drawn again from the same frame, it gives the same picture.
class Visualization {
public:
    Visualization() = default;
    virtual ~Visualization() = default;
    Visualization(const Visualization&) = delete;
    Visualization& operator=(const Visualization&) = delete;

    virtual bool RenderBackground(const FrameContext& frame);
    virtual bool Render(const FrameContext& frame) = 0;
    virtual bool RenderOverlay(const FrameContext&) { return true; }
    virtual bool SetName(const char16_t* text);
    virtual const WString* GetName() const { return &name; }
    // Whether the view draws the log spectrum, which is analysed only then.
    virtual bool UsesLogSpectrum() const { return false; }

    WString name;

protected:
    // Views whose unchanging part (the background with it) lives in the
    // graphics' static layer. Render draws that part only when
    // BeginUnchanging says so, then calls EndUnchanging. With "/blur" the
    // picture fades from frame to frame, so everything is drawn every frame.
    bool BeginUnchanging(const FrameContext& frame, uint32_t key);
    void EndUnchanging(const FrameContext& frame);
    bool usesStaticLayer = false;

    // a + t (b - a), per component.
    static Color Blend(const Color& a, const Color& b, float t);
    static Color WithAlpha(const Color& color, float alpha);
    // The translucent black copy drawn two pixels down and right of a shape.
    static Color ShadowOf(const Color& color);
    // The faint, whitened foreground of unlit cells and sockets.
    static Color DimOf(const Color& foreground);
    // How far the peak markers are shown: they fade in and out over 0.2 s
    // when the peaks switch changes.
    static float PeakFade(const FrameContext& frame);
};
