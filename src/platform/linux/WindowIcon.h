#pragma once
#include <SDL.h>

namespace platform {

// Gives the window the program's icon (resource 101, a Windows icon file),
// so that the desktop shows the same picture as on Windows.
void SetWindowIconFromResource(SDL_Window* window);

} // namespace platform
