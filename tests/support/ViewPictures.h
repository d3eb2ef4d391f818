#pragma once
// The pictures of the views the golden-frame tests compare: a fixed analysis
// state, clock and colours, the views and transitions of the program drawn as
// the frame composes them. Shared by the Linux unit test and the Windows test
// program; header-only for that reason.
#include "app/Application.h"
#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "platform/OffscreenRendering.h"
#include "support/SyntheticAnalysis.h"
#include "transitions/Transition.h"
#include "transitions/TransitionDraw.h"
#include "transitions/TransitionList.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace views {

constexpr int width = 800, height = 500;

// The colours of the pictures, fixed here so that a change to the built-in
// preset does not move them.
inline void SetPictureColors(ColorPreset& colors)
{
    colors.foreground = Color(1, 0.35f, 0.75f, 1);
    colors.background = Color(1, 0.04f, 0.05f, 0.12f);
    colors.text1 = Color(1, 0.85f, 0.85f, 0.9f);
    colors.text2 = Color(1, 1, 0.8f, 0.3f);
    colors.text3 = Color(1, 0.6f, 0.9f, 0.6f);
    colors.peak = Color(1, 1, 0.45f, 0.25f);
    colors.backgroundtl = Color(1, 0.02f, 0.03f, 0.1f);
    colors.backgroundtr = Color(1, 0.08f, 0.04f, 0.18f);
    colors.backgroundbr = Color(1, 0.02f, 0.02f, 0.06f);
    colors.backgroundbl = Color(1, 0.0f, 0.07f, 0.12f);
}

// Graphics on a device that draws off screen, with the program's fonts, textures
// and render targets, the views and transitions registered, and a fixed
// analysis state and clock.
class PictureRig {
public:
    // Direct3D 9 needs a window to create its device on; the others take none.
    explicit PictureRig(platform::RenderSystem* system, platform::Window* window = nullptr)
    {
        frame.graphics = &graphics;
        frame.audio = &audio;
        frame.clock = 1000.5;
        frame.frameScale = 1;
        FillSyntheticAnalysis(audio);
        SetPictureColors(graphics.activeColors);
        frame.showPeaks.on = true;
        frame.showPeaks.changeTime = 0;
        if (!system)
            return;
        graphics.direct3D = system;
        graphics.presentParameters.backBufferWidth = width;
        graphics.presentParameters.backBufferHeight = height;
        graphics.device = system->CreateDevice(window, false, false, graphics.presentParameters);
        if (!graphics.device)
            return;
        graphics.device->SetDeviceStates(false);
        graphics.initialized = true;
        graphics.LoadFonts();
        graphics.CreateRenderTargets();
        graphics.LoadTextures();
        graphics.CreateBatchResources();
        RegisterVisualizations(&views);
        RegisterTransitions(&transitions);
    }
    ~PictureRig() { graphics.Shutdown(); }
    PictureRig(const PictureRig&) = delete;
    PictureRig& operator=(const PictureRig&) = delete;

    bool Ready() const
    {
        return graphics.fontsLoaded && graphics.renderTargetsReady && graphics.texturesLoaded && graphics.batchReady &&
               views.visualizations.Count() == 9 && transitions.transitions.Count() == 13;
    }
    Visualization* View(int index) const { return views.visualizations.At<Visualization>(index); }
    Transition* TransitionAt(int index) const { return transitions.transitions.At<Transition>(index); }

    // What the frame puts into a render target: the background fill, then the view.
    void DrawIntoTarget(int target, Visualization* view)
    {
        platform::RenderDevice* device = graphics.device;
        frame.viewTarget = graphics.renderTargets[target].texture;
        device->SetRenderTarget(frame.viewTarget);
        device->Clear(Graphics::ColorToD3D(graphics.activeColors.background));
        device->BeginScene();
        graphics.BeginBatch();
        view->RenderBackground(frame);
        view->Render(frame);
        graphics.EndBatch();
        device->EndScene();
    }

    // The old picture opaque, the new one through the transition, then the
    // overlay, as the frame composes the back buffer.
    std::vector<uint32_t> Compose(int oldTarget, int newTarget, Transition* transition, double time,
                                  Visualization* overlay)
    {
        const Color white(1, 1, 1, 1);
        platform::RenderDevice* device = graphics.device;
        device->SetRenderTarget(nullptr);
        device->BeginScene();
        graphics.BeginBatch();
        graphics.DrawTextureAt(graphics.renderTargets[oldTarget], Point(0, 0), white);
        device->SetAlphaBlendEnable(false);
        graphics.FlushBatch();
        device->SetAlphaBlendEnable(true);
        DrawTextureTransitionAt(graphics, graphics.renderTargets[newTarget], Point(0, 0), white, transition, time);
        device->SetAlphaBlendEnable(false);
        graphics.FlushBatch();
        device->SetAlphaBlendEnable(true);
        overlay->RenderOverlay(frame);
        graphics.EndBatch();
        device->EndScene();
        std::vector<uint32_t> pixels(size_t(width) * height);
        auto* readback = dynamic_cast<platform::PixelReadback*>(device);
        if (!readback || !readback->ReadPixels(nullptr, pixels.data()))
            pixels.clear();
        return pixels;
    }

    Graphics graphics;
    VisualizationList views{nullptr, nullptr};
    TransitionList transitions;
    AudioSystem audio;
    FrameContext frame;
};

struct Picture {
    const char* file;
    int view;         // the view shown (and whose overlay is drawn)
    int previousView; // -1: the view has settled, no previous picture shows
    int transition;
    double time; // transition units
};

inline std::ostream& operator<<(std::ostream& out, const Picture& p) { return out << p.file; }

inline const Picture pictures[] = {
    {"power_spectrum", 0, -1, 0, 400},
    {"lazy_spectrum_a", 1, -1, 0, 400},
    {"lazy_spectrum_b", 2, -1, 0, 400},
    {"digital_analyzer", 3, -1, 0, 400},
    {"scope", 4, -1, 0, 400},
    {"double_scope", 5, -1, 0, 400},
    {"vu_meter", 6, -1, 0, 400},
    {"amoeba_scope", 7, -1, 0, 400},
    {"log_spectrum", 8, -1, 0, 400},
    // Power Spectrum's last picture under Scope coming in.
    {"transition_tv_center", 4, 0, 2, 0.5},
    {"transition_stretch_left", 4, 0, 3, 0.5},
    {"transition_stretch_in_left", 4, 0, 7, 1.25},
    {"transition_slide_in_top", 4, 0, 9, 0.5},
    // Upside down in one axis, so culled: only the old picture shows.
    {"transition_tv_horizontal_upside_down", 4, 0, 0, 0.5},
    // Page Down from Amoeba Scope: Log Spectrum coming in over its last picture.
    {"transition_slide_in_top_log_spectrum", 8, 7, 9, 0.5},
};

inline std::vector<uint32_t> Draw(PictureRig& rig, const Picture& p)
{
    rig.DrawIntoTarget(0, rig.View(p.previousView < 0 ? p.view : p.previousView));
    rig.DrawIntoTarget(1, rig.View(p.view));
    return rig.Compose(0, 1, rig.TransitionAt(p.transition), p.time, rig.View(p.view));
}

} // namespace views
