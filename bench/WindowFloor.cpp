// What any live window of ours costs before it draws a thing: an SDL window
// with a 3.3 core context on the same software rasterizer settings, cleared
// and swapped 60 times a second, and with --capture reading PulseAudio's
// default source in the program's 5 ms fragments. Run beside the program and
// the peers (peers.sh --also), it is the floor under the program's CPU and
// start-up figures: no frame of ours can cost less.
//
// usage: korvanta_window_floor [--capture] [WIDTHxHEIGHT]   (800x500)
#include <SDL.h>
#include <epoxy/gl.h>
#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

std::atomic<bool> running{true};

void Capture()
{
    const pa_sample_spec spec = {PA_SAMPLE_S16LE, 44100, 2};
    pa_buffer_attr attributes;
    std::memset(&attributes, 0xff, sizeof attributes);
    const size_t fragment = 44100 * 4 / 200;
    attributes.fragsize = uint32_t(fragment);
    pa_simple* stream = pa_simple_new(nullptr, "Window floor", PA_STREAM_RECORD, nullptr, "Capture", &spec, nullptr,
                                      &attributes, nullptr);
    if (!stream) {
        std::fprintf(stderr, "no PulseAudio capture\n");
        return;
    }
    char block[44100 * 4 / 200];
    while (running && pa_simple_read(stream, block, sizeof block, nullptr) == 0) {}
    pa_simple_free(stream);
}

} // namespace

int main(int argc, char** argv)
{
    bool capture = false;
    int width = 800, height = 500;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--capture") == 0)
            capture = true;
        else if (std::sscanf(argv[i], "%dx%d", &width, &height) != 2) {
            std::fprintf(stderr, "usage: %s [--capture] [WIDTHxHEIGHT]\n", argv[0]);
            return 2;
        }
    }
    // The program draws on its own thread up to 1280 x 720.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("Window floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    std::thread recorder;
    if (capture)
        recorder = std::thread(Capture);

    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(16667);
    auto next = Clock::now();
    SDL_ShowWindow(window);
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                running = false;
        glClearColor(0.09f, 0, 0.09f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        // Xvfb refuses every swap interval, so the rate is held by sleeping.
        next += period;
        std::this_thread::sleep_until(next);
    }
    if (recorder.joinable())
        recorder.join();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
