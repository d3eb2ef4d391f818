// Shows the render devices' feature scene in the program's window through
// the OpenGL device, presenting it again every 50 ms for the given number of
// seconds, so that an end-to-end test can take a screenshot of it.
#include "platform/RenderDevice.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "support/DeviceScenes.h"
#include "support/ProbeWindow.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    const int seconds = argc == 2 ? std::atoi(argv[1]) : 0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: show_scene SECONDS\n");
        return 2;
    }
    platform::Window* window = probe::CreateWindowOfSize(scenes::SceneWidth, scenes::SceneHeight);
    if (!window)
        return 1;
    std::unique_ptr<platform::RenderSystem> system(platform::CreateRenderSystem());
    platform::PresentParameters parameters;
    window->ClientSize(&parameters.backBufferWidth, &parameters.backBufferHeight);
    std::unique_ptr<platform::RenderDevice> device(system->CreateDevice(window, false, true, parameters));
    if (!device || !device->CreateVertexBuffer(1 << 20)) {
        std::fprintf(stderr, "no OpenGL device on the window\n");
        return 1;
    }
    window->Show();
    bool quit = false;
    int exitCode = 0;
    for (int frame = 0; frame < seconds * 20 && !quit; ++frame) {
        while (!quit && platform::PumpOneMessage(&quit, &exitCode)) {}
        if (!scenes::DrawFeatureScene(device.get()) || !device->Present()) {
            std::fprintf(stderr, "drawing the scene failed\n");
            return 1;
        }
        platform::SleepMilliseconds(50);
    }
    device->ReleaseVertexBuffer();
    device.reset();
    platform::DestroyMainWindow(window);
    return 0;
}
