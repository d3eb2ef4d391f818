/*
 * Draws the mouse cursor in the peak colour over a faint shadow, both faded by CursorAlphaFactor.
 */
#include "graphics/Graphics.h"
#include "overlay/Overlay.h"
#include "overlay/OverlayLayout.h"

void Overlay::DrawMouseCursor(const FrameContext& frame, const Point& p, double cursorMoveTime)
{
    if (!frame.graphics)
        return;
    Graphics& g = *frame.graphics;
    Color c = g.activeColors.peak;
    c.alpha *= CursorAlphaFactor(showCursor, frame.clock, cursorMoveTime, cursorHideDelay);
    // The shadow takes a fifth of the already faded alpha, so it vanishes with the cursor, which
    // is drawn last to cover it.
    Color shadow(0.2f * c.alpha, 0, 0, 0);
    g.DrawTextureAt(g.cursorTexture, Point(p.x + 1, p.y + 1), shadow);
    g.DrawTextureAt(g.cursorTexture, Point(p.x + 1, p.y), shadow);
    g.DrawTextureAt(g.cursorTexture, Point(p.x, p.y + 1), shadow);
    g.DrawTextureAt(g.cursorTexture, p, c);
}
