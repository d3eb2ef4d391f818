#include "app/Application.h"
#include "graphics/Graphics.h"
#include "graphics/OverlayLayout.h"

void Graphics::DrawMouseCursor()
{
    Application* app = Application::Instance();
    Color c = activeColors.peak;
    c.alpha *= CursorAlphaFactor(showCursor, app->clock, app->cursorMoveTime, cursorHideDelay);
    Color shadow(0.2f * c.alpha, 0, 0, 0);
    const Point& p = app->cursorPos;
    DrawTextureAt(cursorTexture, Point(p.x + 1, p.y + 1), shadow);
    DrawTextureAt(cursorTexture, Point(p.x + 1, p.y), shadow);
    DrawTextureAt(cursorTexture, Point(p.x, p.y + 1), shadow);
    DrawTextureAt(cursorTexture, p, c);
}
