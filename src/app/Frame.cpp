// One frame: the view straight onto the back buffer, or, while a transition
// runs, into its off-screen target and from there through the transition over
// the old view's last picture; then the overlays, then present.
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

static bool ResourcesReady(const Graphics* g)
{
    return g->fontsLoaded && g->renderTargetsReady && g->texturesLoaded && g->batchReady;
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

// The new picture lands on the screen unchanged: the view may draw there itself.
static bool WholeAndPlain(const Graphics* g, const Rect& rect, const Color& color)
{
    return rect == Rect(0, 0, g->Width(), g->Height()) && color == Color(1, 1, 1, 1);
}

static void DrawView(Visualization* v, const FrameContext& frame)
{
    if (v && !v->RenderBackground(frame))
        SetLastError(u"Failed to render visualization background.\n");
    if (v && !v->Render(frame))
        SetLastError(u"Failed to render visualization.\n");
    frame.graphics->FlushBatch();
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
    frame.pacerProbing = pacer.Probing();
    if (overlay)
        frame.showPeaks = overlay->showPeaks;
    return frame;
}

// The views keep nothing of their own from frame to frame: drawn again from
// the same context, colours and analysis, a view gives the same picture.
void Application::KeepShownPicture()
{
    Graphics* g = graphics;
    TransitionList* t = transitionList;
    if (!t || !shown.view || t->starts == shown.starts || !g || !g->device || !ResourcesReady(g))
        return;
    // A lost device is tried again at the frame, once it is back.
    platform::RenderDevice* device = g->device;
    if (device->TestCooperativeLevel() != platform::DeviceResult::Ok)
        return;
    shown.starts = t->starts;
    const int old = 1 - t->currentTarget;
    // "/blur" pictures build up over many frames; they stay where they are.
    if (shown.target == old || shown.frame.blur)
        return;
    FrameContext frame = shown.frame;
    frame.viewTarget = g->renderTargets[old].texture;
    device->SetRenderTarget(frame.viewTarget);
    device->Clear(Graphics::ColorToD3D(g->activeColors.background));
    if (!device->BeginScene())
        return;
    g->BeginBatch();
    DrawView(shown.view, frame);
    g->EndBatch();
    device->EndScene();
    shown.target = old;
}

void Application::RenderFrame()
{
    Graphics* g = graphics;
    if (!g || !g->device || !DeviceReady(g))
        return;
    if (!ResourcesReady(g))
        return;
    if (!IsMainWindowVisible())
        ShowMainWindow();
    // Frames drawn without Tick (tests, rendering to files) switch views too.
    KeepShownPicture();
    if (presetList)
        presetList->UpdateColorFade();
    platform::RenderDevice* device = g->device;
    TransitionList* t = transitionList;
    Visualization* v = visualizationList ? visualizationList->CurrentVisualization() : nullptr;
    FrameContext frame = Frame();
    // The first frame starts a transition after its view is drawn.
    const bool starting = t && t->transitionStart == 0 && t->transitions.Count() > 0;
    Rect rect;
    Color color;
    if (t && !starting)
        TransitionPlacement(g, t, (time.clock - t->transitionStart) * 4, &rect, &color);
    // Once the transition is over the view draws onto the back buffer itself.
    const bool direct = t && !starting && !options.blur && WholeAndPlain(g, rect, color);
    const int drawnTarget = t ? t->currentTarget : 0;
    frame.viewTarget = direct ? nullptr : g->renderTargets[drawnTarget].texture;

    device->SetRenderTarget(frame.viewTarget);
    // "/blur" fades the view's last picture instead of starting from a clear one;
    // clearing here would leave nothing to fade.
    if (!options.blur)
        device->Clear(Graphics::ColorToD3D(g->activeColors.background));
    const bool sceneBegun = device->BeginScene();
    if (sceneBegun) {
        g->BeginBatch();
        DrawView(v, frame);

        // The last picture of the previous view, then the new one through the
        // running transition; once that covers the screen the old one is left out.
        if (!direct) {
            device->SetRenderTarget(nullptr);
            if (starting) {
                g->CopyOpaque(g->renderTargets[1 - t->currentTarget]);
                t->StartRandomTransition();
                TransitionPlacement(g, t, (time.clock - t->transitionStart) * 4, &rect, &color);
            } else if (t && !CoversScreen(g, rect, color)) {
                g->CopyOpaque(g->renderTargets[1 - t->currentTarget]);
            }
            if (t)
                g->CopyOpaque(g->renderTargets[t->currentTarget], &rect, color);
        }
        shown.view = v;
        shown.frame = frame;
        shown.target = direct ? -1 : drawnTarget;
        shown.starts = t ? t->starts : 0;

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
