#include "app/Application.h"
#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "platform/OffscreenRendering.h"
#include "platform/linux/GlHeadless.h"
#include "support/PngImage.h"
#include "support/SyntheticAnalysis.h"
#include "transitions/Transition.h"
#include "transitions/TransitionList.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int width = 800, height = 500;
const std::string pictureFolder = std::string(KORVANTA_TEST_DATA) + "/views/";

// The colours of the pictures, fixed here so that a change to the built-in
// preset does not move them.
void SetPictureColors(ColorPreset& colors)
{
    colors.foreground = Color(1, 0.35f, 0.75f, 1);
    colors.background = Color(1, 0.04f, 0.05f, 0.12f);
    colors.text1 = Color(1, 0.85f, 0.85f, 0.9f);
    colors.text2 = Color(1, 1, 0.8f, 0.3f);
    colors.text3 = Color(1, 0.6f, 0.9f, 0.6f);
    colors.peak = Color(1, 1, 0.45f, 0.25f);
    colors.backgroundtl = Color(1, 0.02f, 0.03f, 0.1f);
    colors.backgroundtr = Color(1, 0.08f, 0.04f, 0.18f);
    colors.backgroundbr = Color(1, 0.02f, 0.02f, 0.06f);
    colors.backgroundbl = Color(1, 0.0f, 0.07f, 0.12f);
}

// Graphics on a device without a window, with the program's fonts, textures
// and render targets, the views and transitions registered, and a fixed
// analysis state and clock.
class PictureRig {
public:
    explicit PictureRig(platform::RenderSystem* system)
    {
        Application* app = Application::Instance();
        app->graphics = &graphics;
        app->audio = &audio;
        app->clock = 1000.5;
        app->frameScale = 1;
        FillSyntheticAnalysis(audio);
        SetPictureColors(graphics.activeColors);
        graphics.showPeaks.on = true;
        graphics.showPeaks.changeTime = 0;
        if (!system)
            return;
        graphics.direct3D = system;
        graphics.presentParameters.backBufferWidth = width;
        graphics.presentParameters.backBufferHeight = height;
        graphics.device = system->CreateDevice(nullptr, false, false, graphics.presentParameters);
        if (!graphics.device)
            return;
        graphics.device->SetDeviceStates(false);
        graphics.initialized = true;
        graphics.LoadFonts();
        graphics.CreateRenderTargets();
        graphics.LoadTextures();
        graphics.CreateBatchResources();
        RegisterVisualizations(&graphics);
        RegisterTransitions(&graphics);
    }
    ~PictureRig()
    {
        graphics.Shutdown();
        Application* app = Application::Instance();
        app->graphics = nullptr;
        app->audio = nullptr;
    }
    PictureRig(const PictureRig&) = delete;
    PictureRig& operator=(const PictureRig&) = delete;

    bool Ready() const
    {
        return graphics.fontsLoaded && graphics.renderTargetsReady && graphics.texturesLoaded &&
               graphics.batchReady && graphics.visualizations.Count() == 8 && graphics.transitions.Count() == 13;
    }
    Visualization* View(int index) const { return graphics.visualizations.At<Visualization>(index); }
    Transition* TransitionAt(int index) const { return graphics.transitions.At<Transition>(index); }

    // What the frame puts into a render target: the background fill, then the view.
    void DrawIntoTarget(int target, Visualization* view)
    {
        platform::RenderDevice* device = graphics.device;
        device->SetRenderTarget(graphics.renderTargets[target].texture);
        device->Clear(Graphics::ColorToD3D(graphics.activeColors.background));
        device->BeginScene();
        graphics.BeginBatch();
        view->RenderBackground();
        view->Render();
        graphics.EndBatch();
        device->EndScene();
    }

    // The old picture opaque, the new one through the transition, then the
    // overlay, as the frame composes the back buffer.
    std::vector<uint32_t> Compose(int oldTarget, int newTarget, Transition* transition, double time,
                                  Visualization* overlay)
    {
        const Color white(1, 1, 1, 1);
        platform::RenderDevice* device = graphics.device;
        device->SetRenderTarget(nullptr);
        device->BeginScene();
        graphics.BeginBatch();
        graphics.DrawTextureAt(graphics.renderTargets[oldTarget], Point(0, 0), white);
        device->SetAlphaBlendEnable(false);
        graphics.FlushBatch();
        device->SetAlphaBlendEnable(true);
        graphics.DrawTextureTransitionAt(graphics.renderTargets[newTarget], Point(0, 0), white, transition, time);
        device->SetAlphaBlendEnable(false);
        graphics.FlushBatch();
        device->SetAlphaBlendEnable(true);
        overlay->RenderOverlay();
        graphics.EndBatch();
        device->EndScene();
        std::vector<uint32_t> pixels(size_t(width) * height);
        auto* readback = dynamic_cast<platform::PixelReadback*>(device);
        if (!readback || !readback->ReadPixels(nullptr, pixels.data()))
            pixels.clear();
        return pixels;
    }

    Graphics graphics;
    AudioSystem audio;
};

PngImage ToImage(const std::vector<uint32_t>& pixels)
{
    PngImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        image.rgba[4 * i] = uint8_t(pixels[i] >> 16);
        image.rgba[4 * i + 1] = uint8_t(pixels[i] >> 8);
        image.rgba[4 * i + 2] = uint8_t(pixels[i]);
        image.rgba[4 * i + 3] = 255;
    }
    return image;
}

// Compares with the reference picture: a channel may differ by up to
// tolerance, and up to outliers pixels by more. On a mismatch the actual
// picture and a difference picture are written beside the reference. The
// references come from the software device; KORVANTA_UPDATE_VIEW_PICTURES=1
// rewrites them from it.
void ExpectMatchesReference(const std::vector<uint32_t>& pixels, const std::string& name, const char* device,
                            int tolerance, int outliers)
{
    ASSERT_EQ(pixels.size(), size_t(width) * height) << "no picture read back for " << name;
    const PngImage actual = ToImage(pixels);
    const std::string referencePath = pictureFolder + name + ".png";
    const std::string base = pictureFolder + name + "." + device;
    if (tolerance == 0 && std::getenv("KORVANTA_UPDATE_VIEW_PICTURES")) {
        ASSERT_TRUE(actual.Write(referencePath));
        return;
    }
    PngImage reference;
    if (!reference.Read(referencePath)) {
        actual.Write(base + ".actual.png");
        FAIL() << "no reference picture " << referencePath << "; the actual one is " << base << ".actual.png";
    }
    ASSERT_EQ(reference.width, width);
    ASSERT_EQ(reference.height, height);
    PngImage diff = actual;
    int bad = 0, worst = 0;
    for (size_t i = 0; i < actual.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c)
            d = std::max(d, std::abs(int(actual.rgba[i + c]) - int(reference.rgba[i + c])));
        worst = std::max(worst, d);
        bad += d > tolerance;
        // Differences in red, brighter the larger; the rest a faint copy.
        diff.rgba[i] = uint8_t(d > 0 ? std::min(255, 64 + 4 * d) : reference.rgba[i] / 4);
        diff.rgba[i + 1] = uint8_t(reference.rgba[i + 1] / 4);
        diff.rgba[i + 2] = uint8_t(reference.rgba[i + 2] / 4);
    }
    if (bad > outliers) {
        actual.Write(base + ".actual.png");
        diff.Write(base + ".diff.png");
    }
    EXPECT_LE(bad, outliers) << name << " on " << device << ": " << bad << " pixels off by more than "
                             << tolerance << " (worst " << worst << "); see " << base << ".actual.png and "
                             << base << ".diff.png";
}

struct Picture {
    const char* file;
    int view;           // the view shown (and whose overlay is drawn)
    int previousView;   // -1: the view has settled, no previous picture shows
    int transition;
    double time;        // transition units
};

std::ostream& operator<<(std::ostream& out, const Picture& p) { return out << p.file; }

const Picture pictures[] = {
    {"power_spectrum", 0, -1, 0, 400},
    {"lazy_spectrum_a", 1, -1, 0, 400},
    {"lazy_spectrum_b", 2, -1, 0, 400},
    {"digital_analyzer", 3, -1, 0, 400},
    {"scope", 4, -1, 0, 400},
    {"double_scope", 5, -1, 0, 400},
    {"vu_meter", 6, -1, 0, 400},
    {"amoeba_scope", 7, -1, 0, 400},
    // Power Spectrum's last picture under Scope coming in.
    {"transition_tv_center", 4, 0, 2, 0.5},
    {"transition_stretch_left", 4, 0, 3, 0.5},
    {"transition_stretch_in_left", 4, 0, 7, 1.25},
    {"transition_slide_in_top", 4, 0, 9, 0.5},
    // Upside down in one axis, so culled: only the old picture shows.
    {"transition_tv_horizontal_upside_down", 4, 0, 0, 0.5},
};

struct DeviceCase {
    const char* name;
    platform::RenderSystem* (*create)(int width, int height);
    int tolerance;
    int outliers;
};

std::vector<uint32_t> Draw(PictureRig& rig, const Picture& p)
{
    rig.DrawIntoTarget(0, rig.View(p.previousView < 0 ? p.view : p.previousView));
    rig.DrawIntoTarget(1, rig.View(p.view));
    return rig.Compose(0, 1, rig.TransitionAt(p.transition), p.time, rig.View(p.view));
}

class ViewPictures : public ::testing::TestWithParam<std::tuple<DeviceCase, Picture>> {};

TEST_P(ViewPictures, MatchTheReference)
{
    const DeviceCase& device = std::get<0>(GetParam());
    const Picture& picture = std::get<1>(GetParam());
    PictureRig rig(device.create(width, height));
    ASSERT_TRUE(rig.Ready()) << "the " << device.name << " device could not set up the program's resources";
    ExpectMatchesReference(Draw(rig, picture), picture.file, device.name, device.tolerance, device.outliers);
}

// The software device is the reference, bit for bit. Mesa rounds and filters
// a little differently: a few levels a channel, and a thin scatter of pixels
// along soft edges.
const DeviceCase devices[] = {
    {"software", platform::CreateSoftwareRenderSystem, 0, 0},
    {"opengl", platform::CreateHeadlessRenderSystem, 8, 200},
};

INSTANTIATE_TEST_SUITE_P(All, ViewPictures, ::testing::Combine(::testing::ValuesIn(devices), ::testing::ValuesIn(pictures)),
                         [](const ::testing::TestParamInfo<std::tuple<DeviceCase, Picture>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).file;
                         });

} // namespace
