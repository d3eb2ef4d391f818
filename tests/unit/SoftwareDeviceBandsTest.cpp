// The software device drawing in bands of rows on several threads gives the
// bytes it gives on one: the stored feature scene, a surface sampled and then
// drawn over again, and draws hidden by an opaque one over the whole target.
#include "platform/ParallelRunner.h"
#include "platform/software/Rasterizer.h"
#include "platform/software/SoftwareDevice.h"
#include "support/DeviceScenes.h"
#include "support/PixelFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::DeviceTexture;
using platform::TexturePool;
using platform::TextureUsage;
using platform::Vertex;

// The device gets the runner as a bare pointer, so the runner has to outlive it. The tests pass
// null for the device whose pixels serve as the reference, and the fixture's runner for the one
// under test.
std::unique_ptr<platform::SoftwareDevice> MakeDevice(int w, int h, platform::ParallelRunner* runner)
{
    platform::PresentParameters parameters;
    parameters.backBufferWidth = w;
    parameters.backBufferHeight = h;
    auto device = std::make_unique<platform::SoftwareDevice>(parameters, runner);
    device->CreateVertexBuffer(1 << 16);
    return device;
}

// The size must be the one given to MakeDevice: ReadPixels receives no length, so a vector made
// for a smaller size would be written past its end.
std::vector<uint32_t> BackBuffer(platform::SoftwareDevice* device, int w, int h)
{
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    device->ReadPixels(nullptr, pixels.data());
    return pixels;
}

class SoftwareDeviceBands : public testing::TestWithParam<int> {
protected:
    void SetUp() override { runner.reset(platform::CreateParallelRunner(GetParam())); }
    // Owned by the fixture, which gtest destroys after the test body has returned, so the devices
    // local to a test are gone before the runner they point to.
    std::unique_ptr<platform::ParallelRunner> runner;
};

TEST_P(SoftwareDeviceBands, DrawTheStoredFeatureSceneExactly)
{
    std::vector<uint32_t> golden;
    int width = 0, height = 0;
    // The stored picture also sets the size of the device, so the two vectors compared below have
    // the same length.
    ASSERT_TRUE(ReadPixelFile(KORVANTA_TEST_DATA "/render/feature-scene.ppm", &golden, &width, &height));
    auto device = MakeDevice(width, height, runner.get());
    ASSERT_TRUE(scenes::DrawFeatureScene(device.get()));
    EXPECT_EQ(BackBuffer(device.get(), width, height), golden);
}

// Samples a target onto the back buffer, draws into the target again and
// samples it again: each read must see the target as drawn up to then.
void DrawReadsBetweenWrites(platform::RenderDevice* device, int w, int h)
{
    DeviceTexture* target = device->CreateTexture(w, h, 1, TextureUsage::RenderTarget, TexturePool::Default);
    device->BeginScene();
    device->SetBatchStates();
    std::vector<Vertex> v;
    device->SetRenderTarget(target);
    device->Clear(0x80102030);
    scenes::AddRotatedQuad(&v, 5, 3, 60, 41, 0xC0F08040, 0.3f);
    scenes::Submit(device, v);
    // The target stops being drawn into before it is bound as a texture, and the texture is
    // unbound again before the next SetRenderTarget(target), so it is never source and destination
    // at once.
    device->SetRenderTarget(nullptr);
    device->SetTexture(target);
    v.clear();
    scenes::AddQuad(&v, 2, 2, 50, 45, 0xE0FFFFFF, 0.1f, 0.05f, 0.9f, 1.2f); // blended, scaled: neighbours matter
    scenes::Submit(device, v);
    device->SetTexture(nullptr);
    device->SetRenderTarget(target);
    v.clear();
    // Opaque green over rows 20 to 29 only. The first read has to be finished with the old
    // contents: if a device put it off until after this draw, green would turn up in the first
    // quad on the back buffer.
    scenes::AddQuad(&v, 0, 20, 64, 30, 0xFF20FF20);
    scenes::Submit(device, v);
    device->SetRenderTarget(nullptr);
    device->SetTexture(target);
    v.clear();
    // Alpha 0x90 lets the first read show through where the two quads overlap, so the final pixels
    // depend on both reads and on their order.
    scenes::AddRotatedQuad(&v, 20, 10, 63, 47, 0x90FFFFFF, -0.4f);
    scenes::Submit(device, v);
    device->SetTexture(nullptr);
    device->EndScene();
    // The caller reads the back buffer only after this release, so everything sampled from the
    // target must have reached the back buffer, or be kept alive, by then.
    device->ReleaseTexture(target);
}

TEST_P(SoftwareDeviceBands, SeeEachSurfaceAsDrawnUpToTheRead)
{
    constexpr int w = 64, h = 48;
    // The reference is drawn in the same run with the same calls, so this test checks that the two
    // devices agree and not what the picture looks like.
    auto single = MakeDevice(w, h, nullptr);
    auto banded = MakeDevice(w, h, runner.get());
    DrawReadsBetweenWrites(single.get(), w, h);
    DrawReadsBetweenWrites(banded.get(), w, h);
    EXPECT_EQ(BackBuffer(banded.get(), w, h), BackBuffer(single.get(), w, h));
}

// Shapes, then an unblended quad of the given size over them.
void DrawCover(platform::RenderDevice* device, float right, float bottom)
{
    device->BeginScene();
    device->SetBatchStates();
    std::vector<Vertex> v;
    device->Clear(0xFF405060);
    scenes::AddQuad(&v, 3, 3, 30, 20, 0x80FF0000);
    scenes::Submit(device, v);
    // With blending off the quad replaces what is below it despite its alpha of 0x40, which is
    // what allows the earlier draws to be skipped when it covers everything.
    device->SetAlphaBlendEnable(false);
    v.clear();
    // The red shape ends at column 30 and row 20, inside every size the test passes. What a short
    // quad leaves visible is the clear colour: column 39 for 39 x 24, row 23 for 40 x 23. Dropping
    // the earlier draws there would lose it.
    scenes::AddQuad(&v, 0, 0, right, bottom, 0x40808080);
    scenes::Submit(device, v);
    device->SetAlphaBlendEnable(true);
    device->EndScene();
}

// A target copied whole onto the back buffer, then covered by an opaque quad
// and blended over the copy: the copy must show the target before the cover.
void DrawCopyThenCover(platform::RenderDevice* device, int w, int h)
{
    DeviceTexture* target = device->CreateTexture(w, h, 1, TextureUsage::RenderTarget, TexturePool::Default);
    device->BeginScene();
    device->SetBatchStates();
    std::vector<Vertex> v;
    device->SetRenderTarget(target);
    device->Clear(0xFF102030);
    scenes::AddRotatedQuad(&v, 5, 3, 60, 41, 0xFFF08040, 0.3f);
    scenes::Submit(device, v);
    device->SetRenderTarget(nullptr);
    device->CopyRenderTarget(target);
    device->SetRenderTarget(target);
    device->SetAlphaBlendEnable(false);
    v.clear();
    // This hides all that was drawn into the target, but the copy above still needs those pixels.
    // Skipping the hidden draws without regard to the copy would change the back buffer.
    scenes::AddQuad(&v, 0, 0, float(w), float(h), 0xFF2040F0);
    scenes::Submit(device, v);
    device->SetAlphaBlendEnable(true);
    device->SetRenderTarget(nullptr);
    device->SetTexture(target);
    v.clear();
    scenes::AddQuad(&v, 10, 10, 30, 30, 0x80FFFFFF);
    scenes::Submit(device, v);
    device->SetTexture(nullptr);
    device->EndScene();
    device->ReleaseTexture(target);
}

TEST_P(SoftwareDeviceBands, CopyATargetAsItWasAtTheCopy)
{
    constexpr int w = 64, h = 48;
    auto single = MakeDevice(w, h, nullptr);
    auto banded = MakeDevice(w, h, runner.get());
    DrawCopyThenCover(single.get(), w, h);
    DrawCopyThenCover(banded.get(), w, h);
    const std::vector<uint32_t> want = BackBuffer(single.get(), w, h);
    // Column 50 of row 20 lies outside the blended square, which ends at column 30, so it shows
    // the copy alone. The fixed colour catches a mistake that both devices share, which comparing
    // them could not.
    EXPECT_EQ(want[size_t(w) * 20 + 50], 0xFFF08040u) << "the rotated quad, copied";
    EXPECT_EQ(BackBuffer(banded.get(), w, h), want);
}

TEST_P(SoftwareDeviceBands, KeepWhatAnOpaqueQuadLeavesVisible)
{
    constexpr int w = 40, h = 24;
    for (const float* size : {(const float[]){40, 24}, (const float[]){39, 24}, (const float[]){40, 23}}) {
        auto single = MakeDevice(w, h, nullptr);
        auto banded = MakeDevice(w, h, runner.get());
        DrawCover(single.get(), size[0], size[1]);
        DrawCover(banded.get(), size[0], size[1]);
        EXPECT_EQ(BackBuffer(banded.get(), w, h), BackBuffer(single.get(), w, h)) << size[0] << "x" << size[1];
    }
}

// The test heights of 48 and 24 rows divide evenly by 2 and 3 but not by 7, so the last value also
// tries a count that leaves a remainder.
INSTANTIATE_TEST_SUITE_P(Threads, SoftwareDeviceBands, testing::Values(2, 3, 7));

struct CoverCase {
    const char* what;
    float left, top, right, bottom;
    bool covers;
};

class CoversTargetTable : public testing::TestWithParam<CoverCase> {};

TEST_P(CoversTargetTable, TellsWhetherEveryPixelCentreIsDrawn)
{
    const CoverCase& c = GetParam();
    platform::PixelBuffer target;
    target.Resize(40, 24);
    std::vector<Vertex> v;
    scenes::AddQuad(&v, c.left, c.top, c.right, c.bottom, 0xFFFFFFFF);
    // The 2 counts triangles, not vertices: AddQuad appends two triangles of three vertices each.
    EXPECT_EQ(platform::CoversTarget(v.data(), 2, target), c.covers) << c.what;
}

// Swapping left and right mirrors the quad and reverses its winding, so it is culled and covers
// nothing. Swapping both pairs is a half turn, which keeps the winding, so it still covers.
INSTANTIATE_TEST_SUITE_P(Quads, CoversTargetTable,
                         testing::Values(CoverCase{"exactly the target", 0, 0, 40, 24, true},
                                         CoverCase{"larger than the target", -10, -5, 60, 30, true},
                                         CoverCase{"one column short", 0, 0, 39, 24, false},
                                         CoverCase{"one column short at the left", 1, 0, 40, 24, false},
                                         CoverCase{"one row short at the top", 0, 1, 40, 24, false},
                                         CoverCase{"inside out: culled", 40, 0, 0, 24, false},
                                         CoverCase{"inside out both ways: drawn", 40, 24, 0, 0, true}));

TEST(CoversTarget, WantsTwoTrianglesSharingTheDiagonal)
{
    platform::PixelBuffer target;
    target.Resize(40, 24);
    std::vector<Vertex> v;
    scenes::AddQuad(&v, 0, 0, 40, 24, 0xFFFFFFFF);
    EXPECT_FALSE(platform::CoversTarget(v.data(), 1, target)) << "one half";
    // The first three vertices are one half of the quad. Repeated, they make two triangles whose
    // corners span the whole target while the other half stays undrawn, so a check of count and
    // extent alone would wrongly accept them.
    std::vector<Vertex> twice(v.begin(), v.begin() + 3);
    twice.insert(twice.end(), v.begin(), v.begin() + 3);
    EXPECT_FALSE(platform::CoversTarget(twice.data(), 2, target)) << "the same half twice";
}

} // namespace
