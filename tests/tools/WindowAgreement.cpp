// Draws scenes through the OpenGL device twice: without a window (into the
// back-buffer framebuffer) and straight into an SDL window's framebuffer,
// and counts the pixels that differ, which must be none. Then it presents the
// feature scene in the window for the given seconds and writes the
// framebuffer's picture of it, so that an end-to-end test can compare a
// screenshot of the window with that exactly.
#include "platform/RenderDevice.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "platform/linux/GlDevice.h"
#include "platform/linux/GlHeadless.h"
#include "support/DeviceScenes.h"
#include "support/PixelFile.h"
#include "support/ProbeWindow.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using scenes::MakeVertex;

// Fans of translucent triangles with every corner on a pixel centre, so that
// each shared edge runs through pixel centres at another slope: a pixel the
// fill rule gives to both neighbours or to neither shows in the blend. The
// second fan is wound the other way round and must be culled; rotated
// quads add edges between the centres.
bool DrawEdgeScene(platform::RenderDevice* device)
{
    if (!device->BeginScene())
        return false;
    device->SetBatchStates();
    bool ok = device->SetRenderTarget(nullptr) && device->Clear(scenes::SceneBackground);
    std::vector<platform::Vertex> v;
    const int steps = 24;
    const float pi = 3.14159265f;
    for (int fan = 0; fan < 2; ++fan) {
        const float cx = fan == 0 ? 24 : 72, cy = 32, radius = 22;
        for (int i = 0; i < steps; ++i) {
            const float a0 = 2 * pi * float(i) / steps, a1 = 2 * pi * float(i + 1) / steps;
            const platform::Vertex centre = MakeVertex(cx, cy, 0x80FFFFFF, 0, 0);
            const uint32_t color = (i & 1) ? 0x80FF8000u : 0x8000C0FFu;
            const platform::Vertex p0 = MakeVertex(std::round(cx + radius * std::cos(a0)),
                                                   std::round(cy + radius * std::sin(a0)), color, 0, 0);
            const platform::Vertex p1 = MakeVertex(std::round(cx + radius * std::cos(a1)),
                                                   std::round(cy + radius * std::sin(a1)), color, 0, 0);
            // Clockwise on the screen for the first fan, counter-clockwise for the second.
            if (fan == 0)
                v.insert(v.end(), {centre, p0, p1});
            else
                v.insert(v.end(), {centre, p1, p0});
        }
    }
    for (int i = 0; i < 12; ++i)
        scenes::AddRotatedQuad(&v, 4.0f + 7.5f * float(i), 54, 10.0f + 7.5f * float(i), 62, 0xA0E0E020,
                               0.13f * float(i + 1));
    ok = ok && scenes::Submit(device, v);
    return device->EndScene() && ok;
}

// A render target with shapes off its centre lines, copied whole onto the
// back buffer by the device's own copy (which must take it), then a quad over
// the copy.
bool DrawCopyScene(platform::RenderDevice* device)
{
    platform::DeviceTexture* target = device->CreateTexture(scenes::SceneWidth, scenes::SceneHeight, 1,
                                                            platform::TextureUsage::RenderTarget,
                                                            platform::TexturePool::Default);
    bool ok = target && device->BeginScene();
    if (ok) {
        device->SetBatchStates();
        ok = device->SetRenderTarget(target) && device->Clear(scenes::SceneTargetFill);
        std::vector<platform::Vertex> v;
        scenes::AddQuad(&v, 2, 3, 30, 9, 0xFFFF0000);
        scenes::AddRotatedQuad(&v, 60, 40, 90, 60, 0xC000FF00, 0.4f);
        ok = ok && scenes::Submit(device, v);
        ok = ok && device->SetRenderTarget(nullptr) && device->Clear(scenes::SceneBackground) &&
             device->CopyRenderTarget(target);
        v.clear();
        scenes::AddQuad(&v, 10, 50, 40, 60, 0x800000FF);
        ok = ok && scenes::Submit(device, v);
        ok = device->EndScene() && ok;
    }
    if (target)
        device->ReleaseTexture(target);
    return ok;
}

using Scene = bool (*)(platform::RenderDevice*);
struct NamedScene {
    const char* name;
    Scene draw;
};
const NamedScene Scenes[] = {
    {"feature scene", scenes::DrawFeatureScene}, {"edge scene", DrawEdgeScene}, {"copy scene", DrawCopyScene}};

struct Device {
    std::unique_ptr<platform::RenderSystem> system;
    std::unique_ptr<platform::RenderDevice> device;

    bool Create(platform::RenderSystem* renderSystem, platform::Window* window)
    {
        system.reset(renderSystem);
        platform::PresentParameters parameters;
        parameters.backBufferWidth = scenes::SceneWidth;
        parameters.backBufferHeight = scenes::SceneHeight;
        device.reset(system->CreateDevice(window, false, true, parameters));
        return device && device->CreateVertexBuffer(1 << 20);
    }
    std::vector<uint32_t> Draw(Scene scene)
    {
        std::vector<uint32_t> pixels(scenes::SceneWidth * scenes::SceneHeight, 0xDEADBEEFu);
        auto* readback = dynamic_cast<platform::PixelReadback*>(device.get());
        if (!scene(device.get()) || !readback || !readback->ReadPixels(nullptr, pixels.data()))
            pixels.clear();
        return pixels;
    }
    void Destroy()
    {
        if (device)
            device->ReleaseVertexBuffer();
        device.reset();
        system.reset();
    }
};

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc == 3 ? std::atoi(argv[1]) : 0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: window_agreement SECONDS FRAMEBUFFER-OUT.ppm\n");
        return 2;
    }
    // The framebuffer path first, on its own context, gone before the window's.
    std::vector<std::vector<uint32_t>> expected;
    {
        Device headless;
        if (!headless.Create(platform::CreateHeadlessRenderSystem(scenes::SceneWidth, scenes::SceneHeight), nullptr))
            return probe::Fail("no OpenGL device without a window");
        for (const NamedScene& scene : Scenes)
            expected.push_back(headless.Draw(scene.draw));
        headless.Destroy();
    }
    if (!WritePixelFile(argv[2], expected[0].data(), scenes::SceneWidth, scenes::SceneHeight))
        return probe::Fail("cannot write the framebuffer picture");

    platform::Window* window = probe::CreateWindowOfSize(scenes::SceneWidth, scenes::SceneHeight);
    if (!window)
        return 1;
    Device windowed;
    if (!windowed.Create(platform::CreateRenderSystem(), window))
        return probe::Fail("no OpenGL device on the window");
    const auto* gl = dynamic_cast<const platform::GlDevice*>(windowed.device.get());
    if (!gl || !gl->DrawsIntoWindow())
        return probe::Fail("the device does not draw into the window's framebuffer");
    window->Show();
    int status = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::vector<uint32_t> shown = windowed.Draw(Scenes[i].draw);
        if (shown.empty() || expected[i].empty()) {
            std::printf("%s: not drawn\n", Scenes[i].name);
            status = 1;
            continue;
        }
        int differing = 0, first = -1;
        for (size_t p = 0; p < shown.size(); ++p)
            if (shown[p] != expected[i][p] && differing++ == 0)
                first = int(p);
        std::printf("%s: %d pixels differ from the framebuffer", Scenes[i].name, differing);
        if (first >= 0)
            std::printf(" (first at %d, %d: window %08X, framebuffer %08X)", first % scenes::SceneWidth,
                        first / scenes::SceneWidth, shown[first], expected[i][first]);
        std::printf("\n");
        status = differing ? 1 : status;
        windowed.device->Present();
    }
    // A ramp sends the next frames through the back-buffer framebuffer, the
    // identity back into the window; the back buffer keeps its picture either way.
    uint16_t ramp[256];
    for (int i = 0; i < 256; ++i)
        ramp[i] = static_cast<uint16_t>((255 - i) * 257);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            for (int i = 0; i < 256; ++i)
                ramp[i] = static_cast<uint16_t>(i * 257);
        windowed.device->SetGammaRamp(ramp, false);
        windowed.device->Present();
        const bool wanted = pass == 1;
        const std::vector<uint32_t> shown = windowed.Draw(Scenes[0].draw);
        const bool same = shown == expected[0];
        std::printf("with %s ramp: %s the window, %s\n", wanted ? "the identity" : "an inverting",
                    gl->DrawsIntoWindow() ? "into" : "not into", same ? "the same pixels" : "other pixels");
        status = gl->DrawsIntoWindow() == wanted && same ? status : 1;
        windowed.device->Present();
    }
    bool quit = false;
    int exitCode = 0;
    for (int frame = 0; frame < seconds * 20 && !quit; ++frame) {
        while (!quit && platform::PumpOneMessage(&quit, &exitCode)) {}
        if (!scenes::DrawFeatureScene(windowed.device.get()) || !windowed.device->Present())
            return probe::Fail("drawing the scene failed");
        platform::SleepMilliseconds(50);
    }
    windowed.Destroy();
    platform::DestroyMainWindow(window);
    return status;
}
