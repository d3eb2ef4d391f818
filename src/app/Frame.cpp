// One frame: the view into its off-screen target, then everything onto the
// back buffer, then present.
#include "app/Application.h"

#include "audio/AudioSystem.h"
#include "common/LastError.h"
#include "graphics/Graphics.h"
#include "menus/MenuSystem.h"
#include "overlay/Overlay.h"
#include "presets/PresetList.h"
#include "transitions/Transition.h"
#include "transitions/TransitionList.h"
#include "ui/UserInterface.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

// False when the frame must be skipped: the device is lost or could not be
// reset.
static bool DeviceReady(Graphics* g)
{
    platform::DeviceResult level = g->device->TestCooperativeLevel();
    if (level == platform::DeviceResult::Ok)
        return true;
    g->sleep(50);
    if (level == platform::DeviceResult::DeviceLost) {
        SetLastError(u"Display device lost.");
        g->sleep(50);
        return false;
    }
    g->direct3D->GetDisplayMode(&g->displayMode);
    if (level == platform::DeviceResult::DeviceNotReset && !g->ResetDevice(g->presentParameters))
        return false;
    return true;
}

// Where and how the new picture goes through the running transition.
static void TransitionPlacement(Graphics* g, const TransitionList* t, double time, Rect* rect, Color* color)
{
    const Texture& target = g->renderTargets[t->currentTarget];
    int width = 0, height = 0;
    g->device->GetTextureSize(target.texture, &width, &height);
    *rect = Rect(0, 0, width, height);
    *color = Color(1, 1, 1, 1);
    if (Transition* transition = t->CurrentTransition())
        transition->Render(target, *rect, *color, float(time));
}

// An opaque copy there leaves nothing of what lies under it on the screen.
static bool CoversScreen(const Graphics* g, const Rect& rect, const Color& color)
{
    return color.alpha > 0 && rect.left <= 0 && rect.top <= 0 && rect.right >= g->Width() && rect.bottom >= g->Height();
}

FrameContext Application::Frame() const
{
    FrameContext frame;
    frame.graphics = graphics;
    frame.audio = audio;
    frame.clock = time.clock;
    frame.frameScale = time.frameScale;
    frame.blur = options.blur;
    frame.timerOrigin = offline ? OfflineClockStart : -1;
    if (overlay)
        frame.showPeaks = overlay->showPeaks;
    return frame;
}

void Application::RenderFrame()
{
    Graphics* g = graphics;
    if (!g || !g->device || !DeviceReady(g))
        return;
    if (!g->fontsLoaded || !g->renderTargetsReady || !g->texturesLoaded || !g->batchReady)
        return;
    if (!IsMainWindowVisible())
        ShowMainWindow();
    if (presetList)
        presetList->UpdateColorFade();
    platform::RenderDevice* device = g->device;
    TransitionList* t = transitionList;
    FrameContext frame = Frame();
    frame.viewTarget = g->renderTargets[t ? t->currentTarget : 0].texture;

    device->SetRenderTarget(frame.viewTarget);
    // "/blur" fades the view's last picture instead of starting from a clear one;
    // clearing here would leave nothing to fade.
    if (!options.blur)
        device->Clear(Graphics::ColorToD3D(g->activeColors.background));
    const bool sceneBegun = device->BeginScene();
    if (sceneBegun) {
        g->BeginBatch();
        Visualization* v = visualizationList ? visualizationList->CurrentVisualization() : nullptr;
        if (v && !v->RenderBackground(frame))
            SetLastError(u"Failed to render visualization background.\n");
        if (v && !v->Render(frame))
            SetLastError(u"Failed to render visualization.\n");
        g->FlushBatch();

        // The last picture of the previous view, then the new one through the
        // running transition; once that covers the screen the old one is left out.
        device->SetRenderTarget(nullptr);
        if (t) {
            Rect rect;
            Color color;
            if (t->transitionStart == 0 && t->transitions.Count() > 0) {
                g->CopyOpaque(g->renderTargets[1 - t->currentTarget]);
                t->StartRandomTransition();
                TransitionPlacement(g, t, (time.clock - t->transitionStart) * 4, &rect, &color);
            } else {
                TransitionPlacement(g, t, (time.clock - t->transitionStart) * 4, &rect, &color);
                if (!CoversScreen(g, rect, color))
                    g->CopyOpaque(g->renderTargets[1 - t->currentTarget]);
            }
            g->CopyOpaque(g->renderTargets[t->currentTarget], &rect, color);
        }

        if (v && !v->RenderOverlay(frame))
            SetLastError(u"Failed to render visualization.\n");
        if (window && window->Style() != platform::WindowStyle::Framed)
            g->DrawFrame(Rect(1, 1, g->Width() - 1, g->Height() - 1), 1, Color(1, 0.2f, 0.2f, 0.2f), 15);
        if (userInterface)
            userInterface->Draw();
        if (overlay) {
            overlay->DrawStatusLine(frame, v ? v->GetName()->Text() : nullptr);
            overlay->DrawMessages(frame);
        }
        if (menus)
            menus->Draw(frame);
        if (overlay) {
            overlay->DrawHelpScreen(frame);
            overlay->DrawAboutScreen(frame);
            overlay->DrawMouseCursor(frame, cursorPos, cursorMoveTime);
        }
        g->EndBatch();
        if (keyboardLedEnabled && audio)
            UpdateKeyboardLeds((audio->levels[0] + audio->levels[1]) / 1.2f);
        device->EndScene();
    }
    device->Present();
}
