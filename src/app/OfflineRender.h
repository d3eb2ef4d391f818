#pragma once

class Application;
struct MediaSwitches;

// Renders the whole of /input without a window, at a fixed frame rate and
// size, into /render. Returns the process exit code: 0 when every frame was
// stored, 1 after a one-line message naming the file and the fault.
int RenderFileOffline(Application* app, const MediaSwitches& switches);
