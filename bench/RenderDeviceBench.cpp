// One frame of 5,000 textured, alpha-blended quads on an 800 x 500 back
// buffer, the way the batch sends them (one draw call, 30,000 vertices), on
// the software rasterizer and on OpenGL (Mesa, no display). The OpenGL frame
// ends with a read-back of the back buffer so that the time includes the
// drawing itself; ReadBack alone measures that part.
#include "platform/OffscreenRendering.h"
#include "platform/linux/GlHeadless.h"
#include "support/DeviceScenes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Width = 800, Height = 500, Quads = 5000;

// Members are destroyed in reverse order, so the device goes before the system that created it.
// The readback and texture pointers own nothing themselves.
struct Bench {
    std::unique_ptr<platform::RenderSystem> system;
    std::unique_ptr<platform::RenderDevice> device;
    platform::PixelReadback* readback = nullptr;
    platform::DeviceTexture* texture = nullptr;
    std::vector<platform::Vertex> vertices;
    std::vector<uint32_t> pixels;

    bool Create(bool software, int quadSize)
    {
        system.reset(software ? platform::CreateSoftwareRenderSystem(Width, Height)
                              : platform::CreateHeadlessRenderSystem(Width, Height));
        platform::PresentParameters parameters;
        parameters.backBufferWidth = Width;
        parameters.backBufferHeight = Height;
        device.reset(system->CreateDevice(nullptr, false, false, parameters));
        if (!device || !device->CreateVertexBuffer(1 << 20))
            return false;
        // The readback is a second interface of the same device object. The cast gives null for a
        // device without it, which the last line of Create reports as failure.
        readback = dynamic_cast<platform::PixelReadback*>(device.get());
        // A 64 x 32 soft-edged image like the bar textures.
        std::vector<uint32_t> texels(64 * 32);
        // Alpha rises by 4 per column, from 0 at x = 0 to 252 at x = 63, over plain white, so
        // blending has a different weight in each column.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                texels[y * 64 + x] = uint32_t((x * 4) & 255) << 24 | 0xFFFFFFu;
        texture = device->CreateTexture(64, 32, 1, platform::TextureUsage::Dynamic, platform::TexturePool::Default);
        if (!texture || !scenes::Upload(device.get(), texture, texels.data(), 64, 32))
            return false;
        // A fixed seed gives both renderers the same quads. The shift drops the lowest bits, which
        // repeat after short periods in a generator of this kind.
        uint32_t seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
        };
        for (int i = 0; i < Quads; ++i) {
            // Subtracting the quad size keeps each quad inside the back buffer: at size 32, x is
            // at most 767 and the right edge at most 799. The colour's alpha is fixed at 0x80,
            // about half.
            const float x = float(next(Width - quadSize)), y = float(next(Height - quadSize));
            scenes::AddQuad(&vertices, x, y, x + quadSize, y + quadSize, 0x80000000u | uint32_t(next(0xFFFFFF)));
        }
        // One 32-bit value per back buffer pixel, allocated here so that no timed pass has to.
        pixels.resize(Width * Height);
        return readback != nullptr;
    }

    void Frame()
    {
        device->Clear(0xFF102030u);
        device->BeginScene();
        device->SetBatchStates();
        device->SetTexture(texture);
        scenes::Submit(device.get(), vertices);
        device->SetTexture(nullptr);
        device->EndScene();
        device->Present();
    }

    ~Bench()
    {
        // The texture must go back while its device still exists, and the device is destroyed
        // right after this body. The tests cover a Create that stopped halfway.
        if (device && texture)
            device->ReleaseTexture(texture);
    }
};

void FrameOf5000Quads(benchmark::State& state, bool software)
{
    Bench bench;
    if (!bench.Create(software, static_cast<int>(state.range(0)))) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) {
        bench.Frame();
        if (!software)
            bench.readback->ReadPixels(nullptr, bench.pixels.data());
        benchmark::DoNotOptimize(bench.pixels.data());
    }
    // Lets the report give quads per second beside the time per frame.
    state.SetItemsProcessed(state.iterations() * Quads);
}

void ReadBack(benchmark::State& state, bool software)
{
    Bench bench;
    if (!bench.Create(software, 8)) {
        state.SkipWithError("no device");
        return;
    }
    // Drawn once outside the loop, so the buffer holds a real picture and the passes repeat
    // nothing but the read.
    bench.Frame();
    for (auto _ : state) {
        bench.readback->ReadPixels(nullptr, bench.pixels.data());
        benchmark::DoNotOptimize(bench.pixels.data());
    }
}

// Both sizes send the same number of vertices, but a 32 pixel quad covers 16 times the area of an
// 8 pixel one. The gap between the two times shows the cost per pixel.
BENCHMARK_CAPTURE(FrameOf5000Quads, Software, true)
    ->ArgName("quadSize")
    ->Arg(8)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameOf5000Quads, OpenGL, false)->ArgName("quadSize")->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadBack, Software, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadBack, OpenGL, false)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
