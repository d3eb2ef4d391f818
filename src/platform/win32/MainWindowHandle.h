#pragma once
#include <windows.h>

namespace platform {

// The main window while it exists, else null: the clipboard's owner.
HWND MainWindowHandle();

} // namespace platform
