// Temporary: the Graphics operations the toolkit calls, until the drawing,
// text and preset work is merged into this branch. Deleted at that merge.
#include "graphics/Graphics.h"

void Graphics::FillRect(const Rect&, const Color&) {}
void Graphics::DrawFrame(const Rect&, float, const Color&, unsigned) {}
void Graphics::MeasureText(const BitmapFont&, const char16_t*, Point* size) const { *size = Point(); }
void Graphics::DrawText(const BitmapFont&, const Point&, const char16_t*, const Color&) {}
