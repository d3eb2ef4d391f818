/*
 * Lets an optional transition reshape the rectangle and colour before the texture is drawn; the
 * variant taking a position looks up the texture's rectangle first and then goes the same way.
 */
#include "transitions/TransitionDraw.h"

#include "graphics/Graphics.h"
#include "transitions/Transition.h"

void DrawTextureTransition(Graphics& graphics, const Texture& texture, const Rect& rect, const Color& color,
                           Transition* transition, double time)
{
    if (color.alpha <= 0)
        return;
    // Render changes what it is given, so it works on copies.
    Rect r = rect;
    Color c = color;
    if (transition)
        transition->Render(texture, r, c, float(time));
    graphics.DrawTexture(texture, r, c);
}

void DrawTextureTransitionAt(Graphics& graphics, const Texture& texture, const Point& pos, const Color& color,
                             Transition* transition, double time)
{
    Rect rect;
    if (color.alpha <= 0 || !graphics.TextureRectAt(texture, pos, &rect))
        return;
    DrawTextureTransition(graphics, texture, rect, color, transition, time);
}
