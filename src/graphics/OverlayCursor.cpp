/*
 * Draws the mouse cursor texture in the peak colour over three faint black copies that form its
 * shadow.
 */
#include "graphics/Graphics.h"
#include "graphics/OverlayLayout.h"

void Graphics::DrawMouseCursor(const FrameContext& frame, const Point& p, double cursorMoveTime)
{
    Color c = activeColors.peak;
    c.alpha *= CursorAlphaFactor(showCursor, frame.clock, cursorMoveTime, cursorHideDelay);
    // Taken after the fade is applied, so the shadow fades with the cursor.
    Color shadow(0.2f * c.alpha, 0, 0, 0);
    DrawTextureAt(cursorTexture, Point(p.x + 1, p.y + 1), shadow);
    DrawTextureAt(cursorTexture, Point(p.x + 1, p.y), shadow);
    DrawTextureAt(cursorTexture, Point(p.x, p.y + 1), shadow);
    DrawTextureAt(cursorTexture, p, c);
}
