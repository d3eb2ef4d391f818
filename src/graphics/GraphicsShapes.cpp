// Rectangles, lines, frames, corners and textured quads, all queued as quads.
#include "graphics/Graphics.h"

#include <cmath>

// Corner texture coordinates for the whole image; the untextured fills pass them too, since
// DrawQuad takes a pair in either case.
static const PointF uv0(0, 0), uv1(1, 1);

// The corners run clockwise on screen from the top left. FillRectGradient passes its four colours
// in the same order, so the two must stay in step.
static void RectCorners(const Rect& r, PointF p[4])
{
    p[0] = PointF(float(r.left), float(r.top));
    p[1] = PointF(float(r.right), float(r.top));
    p[2] = PointF(float(r.right), float(r.bottom));
    p[3] = PointF(float(r.left), float(r.bottom));
}

// A bar given in floating point, truncated toward zero.
static Rect Bar(float left, float top, float right, float bottom)
{
    // With a left edge at 10, a right edge at 20 and a width of 1.5, the left bar runs from 8 to
    // 10 and the right bar from 20 to 21.
    return Rect(int32_t(left), int32_t(top), int32_t(right), int32_t(bottom));
}

Color Graphics::ShadowColor(const Color& color) const
{
    const Color& b = activeColors.background;
    // Alpha comes first in the constructor. The shadow is the inverse of the background at a tenth
    // of the colour's alpha: a background of 0.1 in each channel and an alpha of 0.8 give 0.9 in
    // each channel at alpha 0.08.
    return Color(0.1f * color.alpha, 1 - b.red, 1 - b.green, 1 - b.blue);
}

void Graphics::FillRect(const Rect& rect, const Color& color)
{
    // An invisible colour adds nothing to the batch.
    if (color.alpha <= 0)
        return;
    PointF p[4];
    RectCorners(rect, p);
    DrawQuad(p[0], p[1], p[2], p[3], uv0, uv1, color, color, color, color, nullptr);
}

void Graphics::FillRectGradient(const Rect& rect, const Color& topLeft, const Color& topRight, const Color& bottomRight,
                                const Color& bottomLeft)
{
    // One visible corner is enough to draw, because its colour still fades across the rectangle.
    if (topLeft.alpha <= 0 && topRight.alpha <= 0 && bottomRight.alpha <= 0 && bottomLeft.alpha <= 0)
        return;
    PointF p[4];
    RectCorners(rect, p);
    DrawQuad(p[0], p[1], p[2], p[3], uv0, uv1, topLeft, topRight, bottomRight, bottomLeft, nullptr);
}

void Graphics::FillRectShadowed(const Rect& rect, const Color& color)
{
    if (color.alpha <= 0)
        return;
    // The shadow is queued first, one pixel right and down, so an opaque rectangle leaves only a
    // strip of it along the right and bottom edges.
    FillRect(Rect(rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1), ShadowColor(color));
    FillRect(rect, color);
}

void Graphics::DrawLine(const PointF& from, const PointF& to, const Color& color, float halfWidth)
{
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line without length covers nothing; dividing by it would only put
    // NaN positions into the batch.
    if (!(length > 0))
        return;
    // (ex, ey) is the line's direction turned by a right angle and scaled to halfWidth. From (0,
    // 0) to (10, 0) with halfWidth 2 it is (0, -2), so the quad spans y from -2 to 2 and the line
    // is 4 thick.
    const float ex = dy * halfWidth / length, ey = -(dx * halfWidth / length);
    DrawQuad(PointF(from.x + ex, from.y + ey), PointF(to.x + ex, to.y + ey), PointF(to.x - ex, to.y - ey),
             PointF(from.x - ex, from.y - ey), uv0, uv1, color, color, color, color, lineTexture.texture);
}

void Graphics::DrawPolyline(const PointF* points, int count, const Color& color, float halfWidth)
{
    // Draws count - 1 separate segments and nothing for fewer than two points. The last point is
    // not joined back to the first.
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(points[i], points[i + 1], color, halfWidth);
}

void Graphics::DrawFrame(const Rect& rect, float width, const Color& color, unsigned sides)
{
    if (color.alpha <= 0)
        return;
    const float l = float(rect.left), t = float(rect.top), r = float(rect.right), b = float(rect.bottom);
    const float w = width;
    // The bits of sides are 1 top, 2 left, 4 right and 8 bottom. The bars lie outside rect, and
    // the top and bottom ones take in the corner squares while the left and right ones stop at t
    // and b, so a translucent colour is not blended twice at a corner.
    if (sides & 1)
        FillRect(Bar(l - w, t - w, r + w, t), color);
    if (sides & 8)
        FillRect(Bar(l - w, b, r + w, b + w), color);
    if (sides & 2)
        FillRect(Bar(l - w, t, l, b), color);
    if (sides & 4)
        FillRect(Bar(r, t, r + w, b), color);
}

void Graphics::DrawCorners(const Rect& rect, float length, float thickness, const Color& color, unsigned sides)
{
    if (color.alpha <= 0)
        return;
    const float l = float(rect.left), t = float(rect.top), r = float(rect.right), b = float(rect.bottom);
    const float len = length, th = thickness;
    // Uses the side bits of DrawFrame, but each side gets a short bar at either end. With l 10, r
    // 30, length 4 and thickness 1, the top bars cover x from 9 to 15 and from 25 to 31.
    if (sides & 1) {
        FillRect(Bar(l - th, t - th, l + len + th, t), color);
        FillRect(Bar(r - th - len, t - th, r + th, t), color);
    }
    if (sides & 8) {
        FillRect(Bar(l - th, b, l + len + th, b + th), color);
        FillRect(Bar(r - th - len, b, r + th, b + th), color);
    }
    // The upright bars start at the rectangle's own edge and are just len long, as the horizontal
    // bars own the corner squares.
    if (sides & 2) {
        FillRect(Bar(l - th, t, l, t + len), color);
        FillRect(Bar(l - th, b - len, l, b), color);
    }
    if (sides & 4) {
        FillRect(Bar(r, t, r + th, t + len), color);
        FillRect(Bar(r, b - len, r + th, b), color);
    }
}

void Graphics::DrawCornersShadowed(const Rect& rect, float length, float thickness, const Color& color, unsigned sides)
{
    if (color.alpha <= 0)
        return;
    // All the shadow bars go before all the coloured ones, so no shadow lands on top of a
    // neighbouring bar.
    DrawCorners(Rect(rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1), length, thickness,
                ShadowColor(color), sides);
    DrawCorners(rect, length, thickness, color, sides);
}

// The rectangle a texture covers at its own size, or false without a texture.
bool Graphics::TextureRectAt(const Texture& texture, const Point& pos, Rect* rect) const
{
    // On false, *rect is left untouched, so callers must test the result before using it.
    if (!texture.texture || !device)
        return false;
    int width = 0, height = 0;
    device->GetTextureSize(texture.texture, &width, &height);
    *rect = Rect(pos.x, pos.y, pos.x + width, pos.y + height);
    return true;
}

void Graphics::DrawTexture(const Texture& texture, const Rect& rect, const Color& color)
{
    if (color.alpha <= 0)
        return;
    // rect stands for the whole image, but only its drawn part is queued. Position and texture
    // coordinates are cut by the same fractions, so the picture does not shift: with left 100,
    // width 200 and a drawn part from 0.25 to 0.75, the quad runs from 150 to 250.
    const PointF& from = texture.drawnMin;
    const PointF& to = texture.drawnMax;
    const float width = float(rect.right - rect.left), height = float(rect.bottom - rect.top);
    const float l = float(rect.left) + width * from.x, r = float(rect.left) + width * to.x;
    const float t = float(rect.top) + height * from.y, b = float(rect.top) + height * to.y;
    DrawQuad(PointF(l, t), PointF(r, t), PointF(r, b), PointF(l, b), from, to, color, color, color, color,
             texture.texture);
}

void Graphics::DrawTextureAt(const Texture& texture, const Point& pos, const Color& color)
{
    Rect rect;
    if (color.alpha <= 0 || !TextureRectAt(texture, pos, &rect))
        return;
    DrawTexture(texture, rect, color);
}

void Graphics::DrawTextureRotated(const Texture& texture, const Rect& rect, const Point& centre, float angle,
                                  const Color& color)
{
    PointF p[4];
    RectCorners(rect, p);
    // The whole image is queued here, without the cut to drawnMin and drawnMax that DrawTexture
    // makes.
    DrawRotatedQuad(p[0], p[1], p[2], p[3], uv0, uv1, color, color, color, color,
                    PointF(float(centre.x), float(centre.y)), angle, texture.texture);
}

void Graphics::DrawTextureRotatedAt(const Texture& texture, const Point& pos, const Point& centre, float angle,
                                    const Color& color)
{
    Rect rect;
    if (TextureRectAt(texture, pos, &rect))
        DrawTextureRotated(texture, rect, centre, angle, color);
}

void Graphics::CopyOpaque(const Texture& target, const Rect* rect, const Color& color)
{
    // The device copy takes neither a rectangle nor a tint, so it only stands in for a full-size,
    // pure white draw. If it reports failure, the quad below does the same job.
    const bool plain = (!rect || *rect == Rect(0, 0, Width(), Height())) && color == Color(1, 1, 1, 1);
    if (plain && device->CopyRenderTarget(target.texture))
        return;
    if (rect)
        DrawTexture(target, *rect, color);
    else
        DrawTextureAt(target, Point(0, 0), color);
    // The quad is only queued so far, so blending has to be off when the batch is flushed. It goes
    // back on for whatever is drawn next.
    device->SetAlphaBlendEnable(false);
    FlushBatch();
    device->SetAlphaBlendEnable(true);
}
