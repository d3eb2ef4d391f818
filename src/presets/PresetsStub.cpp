// Placeholder for the presets and configuration work.
#include "graphics/Graphics.h"

bool Graphics::LoadColorPresets(const char16_t*) { return true; }
bool Graphics::SelectColorPreset(unsigned) { return false; }
void Graphics::SetShowPeaks(bool on) { showPeaks.on = on; }
void Graphics::SetShowHelp(bool on) { showHelp.on = on; }
void Graphics::SetShowAbout(bool on) { showAbout.on = on; }
