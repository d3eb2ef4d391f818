// Pixel rules every render device shares, checked on the software rasterizer
// and on OpenGL (Mesa, no display) with the same scenes.
#include "support/DeviceScenes.h"
#include "support/TestDevices.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::BlendMode;
using platform::DeviceTexture;
using platform::TexturePool;
using platform::TextureUsage;
using platform::Vertex;

namespace {

// PixelAt and the loops below use W as the row stride, so they only fit pictures of this size.
constexpr int W = 32, H = 24;

// Colours are ARGB: shift 24 is alpha, 16 red, 8 green and 0 blue.
uint32_t Channel(uint32_t color, int shift) { return (color >> shift) & 255; }

// The blend in exact arithmetic, rounded to the nearest byte.
uint32_t Expected(double value)
{
    // Clamping comes first, so a subtraction that goes below zero ends at 0 instead of wrapping in
    // the cast. A value of 63.75 becomes 64.
    return static_cast<uint32_t>(std::floor(std::fmin(std::fmax(value, 0.0), 255.0) + 0.5));
}

// Weights the source by its alpha and the target by the rest. 0x80FFFFFF over 0xFF204080 gives red
// 128 + 15.9 = 144, green 160 and blue 192, that is 0xFF90A0C0. The loop stops before alpha, which
// stays 255 because the back buffer reads as opaque.
uint32_t ExpectedAlphaBlend(uint32_t src, uint32_t dst)
{
    const double a = Channel(src, 24) / 255.0;
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= Expected(Channel(src, shift) * a + Channel(dst, shift) * (1 - a)) << shift;
    return out;
}

// Subtracts the source, scaled by its own alpha, from the unscaled target, and does so for the
// alpha channel as well. 0x80406080 from 0xFFC0A080 gives alpha 255 - 64.25 = 191, red 160, green
// 112 and blue 64, that is 0xBFA07040.
uint32_t ExpectedReverseSubtract(uint32_t src, uint32_t dst)
{
    const double a = Channel(src, 24) / 255.0;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= Expected(Channel(dst, shift) - Channel(src, shift) * a) << shift;
    return out;
}

// GoogleTest builds a new fixture for each test, so each one gets its own device with fresh batch
// states. That is why tests may leave a blend mode or blending switched off behind them.
class RenderDevicePixelTest : public ::testing::TestWithParam<DeviceKind> {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure here keeps the test body from running, so the bodies can use
        // the device without checking it.
        if (!test.Create(GetParam(), W, H)) {
            if (GetParam() == DeviceKind::OpenGL)
                GTEST_SKIP() << "no OpenGL 3.3 core context could be created (EGL surfaceless on Mesa)";
            FAIL() << "the software device could not be created";
        }
        device = test.device.get();
        device->SetBatchStates();
    }
    // llvmpipe rounds its 8-bit blends its own way; the rasterizer is exact.
    int Tolerance() const { return GetParam() == DeviceKind::Software ? 0 : 1; }
    // A failed ASSERT in a helper returns from the helper only: the failure is recorded, but the
    // calling test goes on to its pixel checks.
    void Draw(const std::vector<Vertex>& vertices) { ASSERT_TRUE(scenes::Submit(device, vertices)); }
    uint32_t PixelAt(const std::vector<uint32_t>& pixels, int x, int y) const { return pixels[y * W + x]; }

    // Owns the device; the pointer below only borrows it and is valid as long as this object holds
    // it.
    TestDevice test;
    platform::RenderDevice* device = nullptr;
};

// Quad edges are whole pixel borders with right and bottom exclusive, so a bar from 0 to 1 is
// exactly one pixel thick. A device that is half a pixel off would lose a bar or move it inwards.
TEST_P(RenderDevicePixelTest, FrameAroundTheInsetRectangleCoversExactlyTheOutermostRing)
{
    ASSERT_TRUE(device->Clear(0xFF000000u));
    std::vector<Vertex> v;
    // The four bars of a one-pixel frame outside (1, 1, W - 1, H - 1).
    scenes::AddQuad(&v, 0, 0, W, 1, 0xFF333333u);
    scenes::AddQuad(&v, 0, H - 1, W, H, 0xFF333333u);
    // The side bars leave out the first and last row, which the bars above already cover: 32 + 32
    // + 22 + 22 = 108 ring pixels in all.
    scenes::AddQuad(&v, 0, 1, 1, H - 1, 0xFF333333u);
    scenes::AddQuad(&v, W - 1, 1, W, H - 1, 0xFF333333u);
    Draw(v);
    const std::vector<uint32_t> pixels = test.Read();
    ASSERT_EQ(pixels.size(), size_t(W * H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool ring = x == 0 || y == 0 || x == W - 1 || y == H - 1;
            ASSERT_EQ(PixelAt(pixels, x, y), ring ? 0xFF333333u : 0xFF000000u) << "at " << x << ", " << y;
        }
}

// Both colours are ARGB; the background is what the target is cleared to and the source is the
// colour of the quad.
struct BlendCase {
    uint32_t background, source;
};

TEST_P(RenderDevicePixelTest, HalfAlphaQuadBlendsOverTheBackground)
{
    // The second case gives 0xFF40BF00, with red and green weighted 64 to 191; the third darkens
    // white to 0xFF7F7F7F.
    const BlendCase cases[] = {{0xFF204080u, 0x80FFFFFFu}, {0xFF00FF00u, 0x40FF0000u}, {0xFFFFFFFFu, 0x80000000u}};
    for (const BlendCase& c : cases) {
        // Each round needs its own clear, or the quad would blend over the result of the round
        // before.
        ASSERT_TRUE(device->Clear(c.background));
        std::vector<Vertex> v;
        scenes::AddQuad(&v, 4, 4, 12, 12, c.source);
        Draw(v);
        const std::vector<uint32_t> pixels = test.Read();
        EXPECT_LE(ChannelDistance(PixelAt(pixels, 4, 4), ExpectedAlphaBlend(c.source, c.background)), Tolerance())
            << std::hex << PixelAt(pixels, 4, 4) << " for source " << c.source << " over " << c.background;
        // The quad ends at the exclusive edge 12, so this pixel, diagonally next to its last one,
        // must be untouched.
        EXPECT_EQ(PixelAt(pixels, 12, 12), c.background);
    }
}

// Draws into a render target because that keeps its alpha; the back buffer reads as opaque and
// would hide what happens to it.
TEST_P(RenderDevicePixelTest, ReverseSubtractTakesTheSourceFromTheTargetIncludingAlpha)
{
    DeviceTexture* target = device->CreateTexture(W, H, 1, TextureUsage::RenderTarget, TexturePool::Default);
    ASSERT_NE(target, nullptr);
    // The second case drives the colour channels below zero, so they must clamp to 0. The third
    // has no green in the source, so green stays 255 while red and blue fall to 191 and alpha to
    // 112.
    const BlendCase cases[] = {{0xFFC0A080u, 0x80406080u}, {0xFF101010u, 0xFFFFFFFFu}, {0x80FFFFFFu, 0x40FF00FFu}};
    for (const BlendCase& c : cases) {
        ASSERT_TRUE(device->SetRenderTarget(target));
        ASSERT_TRUE(device->Clear(c.background));
        device->SetBlendMode(BlendMode::ReverseSubtract);
        std::vector<Vertex> v;
        scenes::AddQuad(&v, 0, 0, 8, 8, c.source);
        Draw(v);
        const std::vector<uint32_t> pixels = test.Read(target, W, H);
        ASSERT_EQ(pixels.size(), size_t(W * H));
        EXPECT_LE(ChannelDistance(pixels[0], ExpectedReverseSubtract(c.source, c.background)), Tolerance())
            << std::hex << pixels[0] << " for source " << c.source << " from " << c.background;
        // Pixel 8 of the first row is the first one to the right of the quad and must keep both
        // colour and alpha.
        EXPECT_EQ(pixels[8], c.background);
    }
    // Goes back to the back buffer so that the texture is not the current target when it is
    // released.
    device->SetRenderTarget(nullptr);
    device->ReleaseTexture(target);
}

// The edges may be given in swapped order, which is what turns the quad inside out.
struct CullCase {
    const char* name;
    float left, top, right, bottom;
    bool drawn;
};

// Swapping the edges of one axis mirrors the quad and reverses its winding, so it is culled.
// Swapping both is a half turn, which keeps the winding, so it is drawn.
TEST_P(RenderDevicePixelTest, QuadsInsideOutInOneAxisAreCulledAndInBothAreDrawn)
{
    const CullCase cases[] = {
        {"upright", 4, 4, 12, 10, true},
        {"inside out in x", 12, 4, 4, 10, false},
        {"inside out in y", 4, 10, 12, 4, false},
        {"inside out in both", 12, 10, 4, 4, true},
    };
    for (const CullCase& c : cases) {
        ASSERT_TRUE(device->Clear(0xFF000000u));
        std::vector<Vertex> v;
        scenes::AddQuad(&v, c.left, c.top, c.right, c.bottom, 0xFFFF8000u);
        Draw(v);
        const std::vector<uint32_t> pixels = test.Read();
        // All four cases span the same 8 by 6 rectangle, so a drawn quad must give 48 pixels
        // inside it and a culled one none.
        int covered = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (PixelAt(pixels, x, y) == 0xFFFF8000u) {
                    ++covered;
                    EXPECT_TRUE(x >= 4 && x < 12 && y >= 4 && y < 10) << c.name << " at " << x << ", " << y;
                }
        EXPECT_EQ(covered, c.drawn ? 8 * 6 : 0) << c.name;
    }
}

TEST_P(RenderDevicePixelTest, CentresOnTopAndLeftEdgesBelongToTheTriangle)
{
    // Vertices on pixel centres: the top edge y = 2 and the left edge x = 2
    // own their centres, the slanted right edge x + y = 12 does not.
    ASSERT_TRUE(device->Clear(0xFF000000u));
    // Unlike quad edges, whole vertex coordinates lie on pixel centres. In the top row the pixel
    // at x = 9 is in, since 9 + 2 = 11, and the one at x = 10 is out, since the sum is 12. The
    // triangle covers 8 + 7 + ... + 1 = 36 pixels.
    std::vector<Vertex> v = {scenes::MakeVertex(2, 2, 0xFFFFFFFFu, 0, 0), scenes::MakeVertex(10, 2, 0xFFFFFFFFu, 0, 0),
                             scenes::MakeVertex(2, 10, 0xFFFFFFFFu, 0, 0)};
    // The same triangle counter-clockwise is culled.
    v.push_back(scenes::MakeVertex(20, 2, 0xFFFF0000u, 0, 0));
    // Going down before going right reverses the winding. The loop below expects black here too,
    // since x + y is at least 22 in this area.
    v.push_back(scenes::MakeVertex(20, 10, 0xFFFF0000u, 0, 0));
    v.push_back(scenes::MakeVertex(28, 2, 0xFFFF0000u, 0, 0));
    Draw(v);
    const std::vector<uint32_t> pixels = test.Read();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool inside = x >= 2 && y >= 2 && x + y < 12;
            ASSERT_EQ(PixelAt(pixels, x, y), inside ? 0xFFFFFFFFu : 0xFF000000u) << "at " << x << ", " << y;
        }
}

TEST_P(RenderDevicePixelTest, TrianglesSharingADiagonalThroughCentresCoverEachPixelOnce)
{
    // A half-alpha square cut along a diagonal that runs through pixel
    // centres: a pixel drawn twice would come out brighter, one missed black.
    ASSERT_TRUE(device->Clear(0xFF000000u));
    const uint32_t c = 0x80FFFFFFu;
    // Both triangles run clockwise, so neither is culled, and they share the edge from (3, 3) to
    // (13, 13). Row and column 13 lie on bottom and right edges and are not covered, which is why
    // the loops end at 12.
    std::vector<Vertex> v = {scenes::MakeVertex(3, 3, c, 0, 0),   scenes::MakeVertex(13, 3, c, 0, 0),
                             scenes::MakeVertex(13, 13, c, 0, 0), scenes::MakeVertex(13, 13, c, 0, 0),
                             scenes::MakeVertex(3, 13, c, 0, 0),  scenes::MakeVertex(3, 3, c, 0, 0)};
    Draw(v);
    const std::vector<uint32_t> pixels = test.Read();
    // One layer over black gives 128 per channel, two would give 192 and none 0, so a tolerance of
    // 1 cannot hide a pixel drawn twice or missed.
    const uint32_t once = ExpectedAlphaBlend(c, 0xFF000000u);
    for (int y = 3; y < 13; ++y)
        for (int x = 3; x < 13; ++x)
            ASSERT_LE(ChannelDistance(PixelAt(pixels, x, y), once), Tolerance()) << "at " << x << ", " << y;
}

// One texture side is 2 and the other 1, and the quad is 4 pixels long in the same direction, so
// each case filters along a single axis.
struct FilterCase {
    const char* name;
    int texWidth, texHeight;
    uint32_t texels[2];
    int quadWidth, quadHeight;
    uint32_t diffuse;
    double expected[4]; // filtered texel value of the red channel per pixel, 0..255
};

// In texel units the pixel centres are at 0.25, 0.75, 1.25 and 1.75, the texel centres at 0.5 and
// 1.5. Pixel 0 is a quarter texel left of the first centre, so it takes 75% black and 25% of the
// white texel wrapped in from the other side: 63.75. Clamping would give 0 there and 255 at pixel
// 3.
TEST_P(RenderDevicePixelTest, BilinearFilteringWrapsBetweenTexelCentresAndModulatesDiffuse)
{
    // Two texels stretched over four pixels: the outer pixels fall between
    // a texel and its wrapped neighbour, so they mix in a quarter of the
    // opposite edge instead of clamping to it.
    const FilterCase cases[] = {
        {"across", 2, 1, {0xFF000000u, 0xFFFFFFFFu}, 4, 1, 0xFFFFFFFFu, {63.75, 63.75, 191.25, 191.25}},
        {"down", 1, 2, {0xFF000000u, 0xFFFFFFFFu}, 1, 4, 0xFFFFFFFFu, {63.75, 63.75, 191.25, 191.25}},
        {"tinted", 2, 1, {0xFF000000u, 0xFFFFFFFFu}, 4, 1, 0xFF80FF40u, {63.75, 63.75, 191.25, 191.25}},
    };
    for (const FilterCase& c : cases) {
        DeviceTexture* texture = device->CreateTexture(c.texWidth, c.texHeight, 1, TextureUsage::Dynamic,
                                                       TexturePool::Default);
        ASSERT_NE(texture, nullptr);
        ASSERT_TRUE(scenes::Upload(device, texture, c.texels, c.texWidth, c.texHeight));
        ASSERT_TRUE(device->Clear(0xFF000000u));
        device->SetTexture(texture);
        std::vector<Vertex> v;
        scenes::AddQuad(&v, 2, 2, 2.0f + c.quadWidth, 2.0f + c.quadHeight, c.diffuse);
        Draw(v);
        // Unbinds the texture before releasing it, so the next round does not start with a
        // released texture set.
        device->SetTexture(nullptr);
        device->ReleaseTexture(texture);
        const std::vector<uint32_t> pixels = test.Read();
        for (int i = 0; i < 4; ++i) {
            // The quad starts at (2, 2), so its four pixels follow the row for a wide quad and the
            // column for a tall one.
            const uint32_t got = c.quadWidth > 1 ? PixelAt(pixels, 2 + i, 2) : PixelAt(pixels, 2, 2 + i);
            for (int shift = 0; shift < 24; shift += 8) {
                // The texels are grey, so one filtered value serves all three channels and only
                // the diffuse colour tells them apart. For the tinted case pixel 0 is 32 in red,
                // 64 in green and 16 in blue.
                const uint32_t want = Expected(c.expected[i] * Channel(c.diffuse, shift) / 255.0);
                // The casts to int matter: an unsigned difference would wrap to a huge number when
                // the device is one below the expected value.
                EXPECT_LE(std::abs(int(Channel(got, shift)) - int(want)), Tolerance())
                    << c.name << " pixel " << i << " channel " << shift / 8 << ": " << std::hex << got;
            }
        }
    }
}

TEST_P(RenderDevicePixelTest, RenderTargetsKeepAlphaAndCopyTexelForTexelOntoTheOpaqueBackBuffer)
{
    DeviceTexture* target = device->CreateTexture(W, H, 1, TextureUsage::RenderTarget, TexturePool::Default);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(device->ColorFill(target, 0x40102030u));
    ASSERT_TRUE(device->SetRenderTarget(target));
    // With blending off the triangle's alpha is stored as it is instead of weighting the colour.
    // It stays off for the copy onto the back buffer, where the texels' alpha would otherwise mix
    // in the white clear.
    device->SetAlphaBlendEnable(false);
    std::vector<Vertex> v;
    v.push_back(scenes::MakeVertex(-0.5f, -0.5f, 0x80FF0000u, 0, 0)); // a gradient, so every pixel differs
    // Vertices at -0.5 and W - 0.5 lie on the outer pixel borders, so the triangle fills the upper
    // right half of the target and leaves the bottom left corner to the fill.
    v.push_back(scenes::MakeVertex(W - 0.5f, -0.5f, 0xFF00FF00u, 0, 0));
    v.push_back(scenes::MakeVertex(W - 0.5f, H - 0.5f, 0x200000FFu, 0, 0));
    Draw(v);
    const std::vector<uint32_t> drawn = test.Read(target, W, H);
    ASSERT_EQ(drawn.size(), size_t(W * H));
    EXPECT_EQ(drawn[W * (H - 1)], 0x40102030u) << "the fill outside the triangle, alpha kept";

    ASSERT_TRUE(device->SetRenderTarget(nullptr));
    ASSERT_TRUE(device->Clear(0x00FFFFFFu));
    device->SetTexture(target);
    v.clear();
    // A quad of the texture's own size puts each pixel centre on a texel centre, where bilinear
    // filtering returns the texel unchanged. Any offset would mix neighbours, and the gradient
    // makes that visible.
    scenes::AddQuad(&v, 0, 0, W, H, 0xFFFFFFFFu);
    Draw(v);
    device->SetTexture(nullptr);
    const std::vector<uint32_t> copied = test.Read();
    ASSERT_EQ(copied.size(), size_t(W * H));
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(copied[i], drawn[i] | 0xFF000000u) << "pixel " << i;
    device->ReleaseTexture(target);
}

TEST_P(RenderDevicePixelTest, CopyingARenderTargetGivesWhatItsOpaqueDrawGives)
{
    DeviceTexture* source = device->CreateTexture(W, H, 1, TextureUsage::RenderTarget, TexturePool::Default);
    DeviceTexture* other = device->CreateTexture(W, H, 1, TextureUsage::RenderTarget, TexturePool::Default);
    // Half the width and otherwise the same kind, so only its size can make the copy fail; the
    // image below has the right size but is no render target.
    DeviceTexture* small = device->CreateTexture(W / 2, H, 1, TextureUsage::RenderTarget, TexturePool::Default);
    DeviceTexture* image = device->CreateTexture(W, H, 1, TextureUsage::Dynamic, TexturePool::Default);
    ASSERT_TRUE(source && other && small && image);
    ASSERT_TRUE(device->ColorFill(source, 0x40102030u));
    ASSERT_TRUE(device->SetRenderTarget(source));
    device->SetAlphaBlendEnable(false);
    std::vector<Vertex> v;
    v.push_back(scenes::MakeVertex(-0.5f, -0.5f, 0x80FF0000u, 0, 0));
    v.push_back(scenes::MakeVertex(W - 0.5f, -0.5f, 0xFF00FF00u, 0, 0));
    v.push_back(scenes::MakeVertex(W - 0.5f, H - 0.5f, 0x200000FFu, 0, 0));
    Draw(v);
    const std::vector<uint32_t> drawn = test.Read(source, W, H);

    // Onto another target: every pixel, alpha and all, over what it held.
    ASSERT_TRUE(device->ColorFill(other, 0xFF777777u));
    // CopyRenderTarget writes into the current target, so the destination is chosen here and only
    // the source is passed.
    ASSERT_TRUE(device->SetRenderTarget(other));
    ASSERT_TRUE(device->CopyRenderTarget(source));
    EXPECT_EQ(test.Read(other, W, H), drawn);

    // Onto the back buffer, which reads as opaque; then drawing goes on there.
    ASSERT_TRUE(device->SetRenderTarget(nullptr));
    ASSERT_TRUE(device->Clear(0xFF000000u));
    ASSERT_TRUE(device->CopyRenderTarget(source));
    v.clear();
    scenes::AddQuad(&v, 0, 0, 2, 2, 0xFFFFFFFFu);
    Draw(v);
    const std::vector<uint32_t> copied = test.Read();
    ASSERT_EQ(copied.size(), size_t(W * H));
    EXPECT_EQ(copied[0], 0xFFFFFFFFu) << "a draw after the copy lands on top of it";
    for (int i = 0; i < W * H; ++i) {
        // Leaves out the 2 by 2 corner that the later quad painted white.
        if (i % W >= 2 || i / W >= 2) {
            ASSERT_EQ(copied[i], drawn[i] | 0xFF000000u) << "pixel " << i;
        }
    }

    // Nothing is copied where sizes differ, from an image or onto itself.
    EXPECT_FALSE(device->CopyRenderTarget(small));
    EXPECT_FALSE(device->CopyRenderTarget(image));
    EXPECT_FALSE(device->CopyRenderTarget(nullptr));
    // A clear before a copy that was declined still happens.
    ASSERT_TRUE(device->SetRenderTarget(other));
    // A device that puts off its clears must not lose one when the copy that follows is declined,
    // so the whole target has to read as the clear colour.
    ASSERT_TRUE(device->Clear(0x80123456u));
    EXPECT_FALSE(device->CopyRenderTarget(small));
    ASSERT_TRUE(device->SetRenderTarget(nullptr));
    EXPECT_EQ(test.Read(other, W, H), std::vector<uint32_t>(W * H, 0x80123456u));
    ASSERT_TRUE(device->SetRenderTarget(source));
    EXPECT_FALSE(device->CopyRenderTarget(source));
    // The refused copy onto itself, and all the copies before it, must leave the source as it was
    // first drawn.
    EXPECT_EQ(test.Read(source, W, H), drawn);
    for (DeviceTexture* t : {source, other, small, image})
        device->ReleaseTexture(t);
}

// Refusals are reported by false, a null pointer or Failed, and the device must stay usable after
// each of them, as the later steps depend on it.
TEST_P(RenderDevicePixelTest, DeviceRefusesWhatDirect3DRefuses)
{
    DeviceTexture* target = device->CreateTexture(8, 8, 1, TextureUsage::RenderTarget, TexturePool::Default);
    DeviceTexture* image = device->CreateTexture(8, 8, 1, TextureUsage::Dynamic, TexturePool::Default);
    ASSERT_TRUE(target && image);
    platform::LockedRect locked;
    EXPECT_FALSE(device->LockTexture(target, &locked)) << "render targets are not lockable";
    EXPECT_FALSE(device->SetRenderTarget(image)) << "only render targets can be drawn into";
    EXPECT_FALSE(device->ColorFill(image, 0));
    EXPECT_EQ(device->CreateTexture(0, 8, 1, TextureUsage::Dynamic, TexturePool::Default), nullptr);
    EXPECT_EQ(device->CreateTexture(1 << 20, 8, 1, TextureUsage::Dynamic, TexturePool::Default), nullptr);
    // A texture takes one lock at a time; the refused second lock leaves the first in force, so
    // one unlock is enough.
    ASSERT_TRUE(device->LockTexture(image, &locked));
    EXPECT_FALSE(device->LockTexture(image, &locked)) << "locked twice";
    device->UnlockTexture(image);

    platform::PresentParameters parameters;
    parameters.backBufferWidth = W;
    parameters.backBufferHeight = H;
    // Reset is refused as long as textures or the vertex buffer exist. All of them are released
    // below before the second try.
    EXPECT_EQ(device->Reset(parameters), platform::DeviceResult::Failed) << "resources still alive";
    device->ReleaseTexture(target);
    device->ReleaseTexture(image);
    device->ReleaseVertexBuffer();
    parameters.backBufferWidth = 20;
    parameters.backBufferHeight = 10;
    ASSERT_EQ(device->Reset(parameters), platform::DeviceResult::Ok);
    // Read takes its size from these fields, so they must follow the new back buffer: 20 * 10 =
    // 200 pixels.
    test.width = 20;
    test.height = 10;
    const std::vector<uint32_t> pixels = test.Read();
    ASSERT_EQ(pixels.size(), 200u);
    // The last pixel shows that the new back buffer is opaque black over its full size before
    // anything is drawn.
    EXPECT_EQ(pixels[199], 0xFF000000u);
    // The vertex buffer was released for the reset and has to be created again before it can be
    // locked.
    ASSERT_TRUE(device->CreateVertexBuffer(1 << 20));
    Vertex* vertices = device->LockVertexBuffer();
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(device->LockVertexBuffer(), nullptr) << "locked twice";
    device->UnlockVertexBuffer();
}

TEST_P(RenderDevicePixelTest, PresentRunsTheBackBufferThroughTheGammaRamp)
{
    // Presented pixels have their own readback interface, since the ramp changes what is shown and
    // not what the back buffer holds.
    auto* presented = dynamic_cast<platform::PresentedFrameReadback*>(device);
    ASSERT_NE(presented, nullptr);
    uint16_t inverted[256];
    for (int i = 0; i < 256; ++i)
        inverted[i] = static_cast<uint16_t>((255 - i) * 257);
    device->SetGammaRamp(inverted, false);
    ASSERT_TRUE(device->Clear(0xFF204080u));
    ASSERT_TRUE(device->Present());
    std::vector<uint32_t> shown(W * H);
    ASSERT_TRUE(presented->ReadPresentedPixels(shown.data()));
    EXPECT_EQ(shown[0], 0xFFDFBF7Fu);
    EXPECT_EQ(shown[W * H - 1], 0xFFDFBF7Fu);
    EXPECT_EQ(test.Read()[0], 0xFF204080u) << "the back buffer itself is unchanged";

    uint16_t identity[256];
    for (int i = 0; i < 256; ++i)
        identity[i] = static_cast<uint16_t>(i * 256);
    device->SetGammaRamp(identity, true);
    // Presents again without a new clear: the original colour comes back only if the new ramp
    // replaces the old one and the back buffer kept its content.
    ASSERT_TRUE(device->Present());
    ASSERT_TRUE(presented->ReadPresentedPixels(shown.data()));
    EXPECT_EQ(shown[0], 0xFF204080u);
}

// Every test above runs once for each device, with the device's name at the end of the test name.
// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Devices, RenderDevicePixelTest, ::testing::Values(DeviceKind::Software, DeviceKind::OpenGL),
                         [](const ::testing::TestParamInfo<DeviceKind>& info) { return DeviceKindName(info.param); });

} // namespace
