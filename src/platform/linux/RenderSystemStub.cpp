// Placeholder until this platform's render device lands: no graphics, so
// start-up stops with "DirectX 9.0c not installed.".
#include "platform/RenderDevice.h"

namespace platform {

RenderSystem* CreateRenderSystem() { return nullptr; }

} // namespace platform
