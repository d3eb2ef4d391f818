// Placeholder for the font work (loading the three fonts and drawing text);
// the frame runs without text until it lands.
#include "graphics/Graphics.h"

bool Graphics::LoadFonts()
{
    fontsLoaded = true;
    return true;
}
void BitmapFont::Unload() { atlas.Release(); }
void Graphics::MeasureText(const BitmapFont&, const char16_t*, Point* size) const { *size = Point(); }
void Graphics::DrawText(const BitmapFont&, const Point&, const char16_t*, const Color&) {}
void Graphics::DrawTextShadowed(const BitmapFont&, const Point&, const char16_t*, const Color&) {}
void Graphics::DrawTextMulticolor(const BitmapFont&, const Point&, const char16_t*, const Color*) {}
void Graphics::DrawTextTyped(const BitmapFont&, const Point&, const char16_t*, float, const Color*) {}
