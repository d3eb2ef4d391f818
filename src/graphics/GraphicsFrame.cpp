// One frame: the view into its off-screen target, then everything onto the
// back buffer, then present.
#include "graphics/Graphics.h"

#include "app/Application.h"
#include "app/CommandLine.h"
#include "audio/AudioSystem.h"
#include "menus/MenuSystem.h"
#include "transitions/Transition.h"
#include "ui/UserInterface.h"
#include "visualizations/Visualization.h"

#include <cstdlib>

// False when the frame must be skipped: the device is lost or could not be
// reset.
static bool DeviceReady(Graphics* g)
{
    platform::DeviceResult level = g->device->TestCooperativeLevel();
    if (level == platform::DeviceResult::Ok)
        return true;
    g->sleep(50);
    if (level == platform::DeviceResult::DeviceLost) {
        Application::Instance()->SetLastError(u"Display device lost.");
        g->sleep(50);
        return false;
    }
    g->direct3D->GetDisplayMode(&g->displayMode);
    if (level == platform::DeviceResult::DeviceNotReset && !g->ResetDevice(g->presentParameters))
        return false;
    return true;
}

void Graphics::CopyOpaque(const Texture& target, const Rect* rect, const Color& color)
{
    const bool plain = (!rect || *rect == Rect(0, 0, Width(), Height())) && color == Color(1, 1, 1, 1);
    if (plain && device->CopyRenderTarget(target.texture))
        return;
    if (rect)
        DrawTexture(target, *rect, color);
    else
        DrawTextureAt(target, Point(0, 0), color);
    device->SetAlphaBlendEnable(false);
    FlushBatch();
    device->SetAlphaBlendEnable(true);
}

// Where and how the new picture goes through the running transition.
static void TransitionPlacement(Graphics* g, double time, Rect* rect, Color* color)
{
    int width = 0, height = 0;
    g->device->GetTextureSize(g->renderTargets[g->currentTarget].texture, &width, &height);
    *rect = Rect(0, 0, width, height);
    *color = Color(1, 1, 1, 1);
    if (Transition* transition = g->transitions.At<Transition>(int(g->currentTransition)))
        transition->Render(g->renderTargets[g->currentTarget], *rect, *color, float(time));
}

// An opaque copy there leaves nothing of what lies under it on the screen.
static bool CoversScreen(const Graphics* g, const Rect& rect, const Color& color)
{
    return color.alpha > 0 && rect.left <= 0 && rect.top <= 0 && rect.right >= g->Width() &&
           rect.bottom >= g->Height();
}

void Graphics::RenderFrame()
{
    if (!device || !DeviceReady(this))
        return;
    if (!fontsLoaded || !renderTargetsReady || !texturesLoaded || !batchReady)
        return;
    Application* app = Application::Instance();
    if (!app->IsMainWindowVisible())
        app->ShowMainWindow();
    UpdateColorFade();

    device->SetRenderTarget(renderTargets[currentTarget].texture);
    // "/blur" fades the view's last picture instead of starting from a clear one;
    // clearing here would leave nothing to fade.
    if (!CommandLine::Instance()->GetBool(u"/blur", false))
        device->Clear(ColorToD3D(activeColors.background));
    const bool sceneBegun = device->BeginScene();
    if (sceneBegun) {
        BeginBatch();
        Visualization* v = CurrentVisualization();
        if (v && !v->RenderBackground())
            app->SetLastError(u"Failed to render visualization background.\n");
        if (v && !v->Render())
            app->SetLastError(u"Failed to render visualization.\n");
        FlushBatch();

        // The last picture of the previous view, then the new one through the
        // running transition; once that covers the screen the old one is left out.
        device->SetRenderTarget(nullptr);
        Rect rect;
        Color color;
        if (transitionStart == 0 && transitions.Count() > 0) {
            CopyOpaque(renderTargets[1 - currentTarget]);
            StartTransition(unsigned(std::rand()) % unsigned(transitions.Count()));
            TransitionPlacement(this, (app->clock - transitionStart) * 4, &rect, &color);
        } else {
            TransitionPlacement(this, (app->clock - transitionStart) * 4, &rect, &color);
            if (!CoversScreen(this, rect, color))
                CopyOpaque(renderTargets[1 - currentTarget]);
        }
        CopyOpaque(renderTargets[currentTarget], &rect, color);

        if (v && !v->RenderOverlay())
            app->SetLastError(u"Failed to render visualization.\n");
        if (app->window && (app->window->Style() & platform::StyleCaptionBits) != platform::StyleCaptionBits)
            DrawFrame(Rect(1, 1, Width() - 1, Height() - 1), 1, Color(1, 0.2f, 0.2f, 0.2f), 15);
        if (app->userInterface)
            app->userInterface->Draw();
        DrawStatusLine();
        DrawMessages();
        if (app->menus)
            app->menus->Draw();
        DrawHelpScreen();
        DrawAboutScreen();
        DrawMouseCursor();
        EndBatch();
        if (app->keyboardLedEnabled && app->audio)
            app->UpdateKeyboardLeds((app->audio->levels[0] + app->audio->levels[1]) / 1.2f);
        device->EndScene();
    }
    device->Present();
}
