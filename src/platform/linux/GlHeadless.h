#pragma once
#include "platform/RenderDevice.h"

namespace platform {

// OpenGL without a window or display (EGL surfaceless, Mesa): its devices draw
// into their back-buffer framebuffer only and read back through PixelReadback.
// CreateDevice returns null when no OpenGL 3.3 context can be made at all.
RenderSystem* CreateHeadlessRenderSystem(int width, int height);

} // namespace platform
