// Whole frames of each view through the OpenGL device without a display, on a
// fixed busy analysis: process CPU (all of Mesa's threads) and wall time per
// frame, one line per view.
//
// usage: korvanta_bench_views [FRAMES] [WIDTHxHEIGHT] [VIEW]   (300, 800x500, all)
#include "app/Application.h"
#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "platform/OffscreenRendering.h"
#include "platform/linux/GlContext.h"
#include "platform/linux/GlHeadless.h"
#include "support/FakeWindow.h"
#include "support/SyntheticAnalysis.h"
#include "transitions/TransitionList.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// User and system time summed over the threads of the process, so the result can exceed the wall
// time when rendering is spread over several cores.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double WallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Frames at 60 per second of the application clock.
void RunFrames(Application* app, int count)
{
    for (int i = 0; i < count; ++i) {
        app->time.clock += 1.0 / 60;
        // Matches the clock step: 1/60 s is half of the 1/30 s unit that frameScale counts in.
        app->time.frameScale = 0.5f;
        app->RenderFrame();
    }
}

// Keeps the low byte of each character, which is enough for plain ASCII names; any other character
// would come out altered, both in the table and in the comparison with VIEW.
std::string Narrow(const WString& text)
{
    std::string out;
    for (int i = 0; i < text.Length(); ++i)
        out += char(text[i]);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    int width = 800, height = 500;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "size must look like 800x500\n");
        return 2;
    }
    Application* app = Application::Instance();
    FakeWindow window;
    window.width = width;
    window.height = height;
    app->window = &window;
    app->time.clock = 1000;
    AudioSystem* audio = new AudioSystem();
    app->audio = audio;
    FillSyntheticAnalysis(*audio);
    Graphics* graphics = new Graphics();
    app->graphics = graphics;
    // Needs app->graphics to be set, because the preset list takes the address of its active
    // colours. ConnectSubsystems then needs both the overlay made here and the audio and graphics
    // that report to it.
    app->CreateDrawnSubsystems();
    app->ConnectSubsystems();
    // The steps run in this order and the chain stops at the first that fails, so none runs on a
    // half-prepared device.
    if (!graphics->Initialize(platform::CreateHeadlessRenderSystem(width, height), &window) || !graphics->LoadFonts() ||
        !graphics->CreateRenderTargets() || !graphics->LoadTextures() || !graphics->CreateBatchResources()) {
        std::fprintf(stderr, "no OpenGL device without a display here\n");
        return 1;
    }
    RegisterVisualizations(app->visualizationList);
    RegisterTransitions(app->transitionList);
    auto* presented = dynamic_cast<platform::PresentedFrameReadback*>(graphics->device);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));

    // The device set the program's default unless the environment had one.
    const char* threads = std::getenv(platform::softwareRenderThreadsVariable);
    std::printf("# %d frames of %dx%d per view through OpenGL (EGL, no display), %s=%s\n", frames, width, height,
                platform::softwareRenderThreadsVariable, threads ? threads : "unset");
    std::printf("%-30s %12s %12s\n", "view", "cpu_ms/frame", "wall_ms/frame");
    const std::string only = argc > 3 ? argv[3] : "";
    for (int i = 0; i < app->visualizationList->visualizations.Count(); ++i) {
        const std::string name = Narrow(*app->visualizationList->visualizations.At<Visualization>(i)->GetName());
        // The name must match in full, case included; an unknown name leaves the table empty.
        if (!only.empty() && name != only)
            continue;
        app->visualizationList->SelectVisualization(unsigned(i));
        RunFrames(app, 60); // past the transition and the colour fade
        // Reading back here makes the warm-up frames finish before the clocks are sampled, so
        // their leftover work is not charged to the measured frames.
        presented->ReadPresentedPixels(pixels.data());
        const double cpu0 = ProcessCpuSeconds(), wall0 = WallSeconds();
        RunFrames(app, frames);
        presented->ReadPresentedPixels(pixels.data()); // waits for the last frame
        const double cpu = ProcessCpuSeconds() - cpu0, wall = WallSeconds() - wall0;
        // Totals are in seconds: 1.5 s over 300 frames prints as 5.00 ms.
        std::printf("%-30s %12.2f %12.2f\n", name.c_str(), cpu * 1000 / frames, wall * 1000 / frames);
        // Lets each row appear as soon as its view is done, even when the output goes to a pipe.
        std::fflush(stdout);
    }
    delete graphics;
    // Application's destructor calls Shutdown, which deletes whatever these members still point
    // to, so each one deleted here is cleared as well.
    app->graphics = nullptr;
    app->DeleteDrawnSubsystems();
    app->audio = nullptr;
    delete audio;
    // The window lives on this function's stack, so the pointer has to be gone before
    // DeleteInstance, or Shutdown would pass it to DestroyMainWindow.
    app->window = nullptr;
    Application::DeleteInstance();
    return 0;
}
