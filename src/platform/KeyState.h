#pragma once

// Keyboard state at the time of the message being handled.
namespace platform {

// True while either Shift key is held down.
bool IsShiftDown();

} // namespace platform
