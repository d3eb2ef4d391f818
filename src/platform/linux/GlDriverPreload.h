#pragma once

// Loading the OpenGL driver (and with a software one, its compiler) takes
// longer than anything else before the first frame. A thread of its own starts
// it on a private X connection while SDL opens the display; the window's
// context then finds the libraries in memory.
namespace platform {

void StartGlDriverPreload();
// Waits for the preload, once the window's own GL library load comes next.
void FinishGlDriverPreload();
// Closes the private connection once the window's context holds the driver.
void EndGlDriverPreload();

} // namespace platform
