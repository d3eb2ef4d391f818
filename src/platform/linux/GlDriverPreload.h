#pragma once

// Loading the OpenGL driver (with a software one, its compiler too) takes
// longer than anything else before the first frame. A thread of its own
// loads it, on an EGL display of its own without any surface, while SDL opens
// the display; the window's context then finds the driver in memory.
namespace platform {

void StartGlDriverPreload();
// Waits for the preload: the window's own driver load comes next.
void FinishGlDriverPreload();
// Lets the preload's display go once the window's context holds the driver.
void EndGlDriverPreload();

} // namespace platform
