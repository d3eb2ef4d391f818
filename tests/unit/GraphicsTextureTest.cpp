// The program's images: loading them from the resources, what a failed load
// leaves, and the render targets.
#include "support/GraphicsFixture.h"

namespace {

class Textures : public GraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        // Attaching leaves one live texture, the line texture, which is why the tests below expect
        // a count of 1 once everything else is released.
        Attach(320, 200);
    }
};

TEST_F(Textures, TheNineImagesLoadFromTheProgramsResources)
{
    ASSERT_TRUE(graphics->LoadTextures());
    EXPECT_TRUE(graphics->texturesLoaded);
    struct Size {
        const Texture* texture;
        uint32_t width, height;
    };
    const Size sizes[] = {{&graphics->barForegroundTexture, 64, 32},
                          {&graphics->barBackgroundTexture, 64, 32},
                          {&graphics->lazyForegroundTexture, 64, 32},
                          {&graphics->lazyBackgroundTexture, 64, 32},
                          {&graphics->cursorTexture, 16, 16},
                          {&graphics->dialGlowTexture, 32, 128},
                          {&graphics->dialTexture, 32, 128},
                          {&graphics->beatGlowTexture, 32, 64},
                          {&graphics->beatTexture, 32, 64}};
    for (const Size& s : sizes) {
        EXPECT_TRUE(s.texture->loaded);
        EXPECT_EQ(s.texture->width, s.width);
        EXPECT_EQ(s.texture->height, s.height);
    }
    // White everywhere; the arrow's tip is the top-left pixel.
    const RecordedTexture* cursor = static_cast<const RecordedTexture*>(graphics->cursorTexture.texture);
    // The low 24 bits are the colour and the top byte is alpha, so the tip must be white and
    // mostly opaque while the far corner of the same row is fully transparent.
    EXPECT_EQ(cursor->Pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_GT(cursor->Pixel(0, 0) >> 24, 128u);
    EXPECT_EQ(cursor->Pixel(15, 0) >> 24, 0u);
    graphics->ReleaseTextures();
    EXPECT_FALSE(graphics->texturesLoaded);
    EXPECT_EQ(log.liveTextures, 1) << "only the line texture";
}

// An image is drawn only over the texels with any alpha, and half a texel
// around them that bilinear sampling still reaches; an image that touches an
// edge keeps that whole axis, since wrapping samples the far edge there.
TEST_F(Textures, AnImageIsDrawnOnlyWhereItSamplesAnyAlpha)
{
    ASSERT_TRUE(graphics->LoadTextures());
    graphics->BeginBatch();
    // An expected position is the rectangle's origin plus the trimmed texel edge times the scale,
    // less half a pixel. For the bar foreground at scale 1, columns 8 to 55 widen to 7.5 and 56.5,
    // giving 100 + 7.5 - 0.5 = 107 and 100 + 56.5 - 0.5 = 156. The bar background at scale 2 gives
    // 15.5 * 2 - 0.5 = 30.5 on the left.
    struct Case {
        const Texture* texture;
        Rect rect;
        float left, top, right, bottom; // vertex positions, half a pixel up and left
        // The same trimmed edges divided by the texture's size, or 0 and 1 on an axis that is kept
        // whole.
        float u0, v0, u1, v1;
    };
    // bar foreground: alpha in columns 8-55, every row; bar background:
    // columns 16-47, rows 8-23; cursor: column 0 and rows 0-15.
    const Case cases[] = {
        {&graphics->barForegroundTexture, Rect(100, 50, 164, 82), 107, 49.5f, 156, 81.5f, 7.5f / 64, 0, 56.5f / 64, 1},
        {&graphics->barBackgroundTexture, Rect(100, 50, 164, 82), 115, 57, 148, 74, 15.5f / 64, 7.5f / 32, 48.5f / 64,
         24.5f / 32},
        {&graphics->barBackgroundTexture, Rect(0, 0, 128, 64), 30.5f, 14.5f, 96.5f, 48.5f, 15.5f / 64, 7.5f / 32,
         48.5f / 64, 24.5f / 32},
        {&graphics->cursorTexture, Rect(10, 10, 26, 26), 9.5f, 9.5f, 25.5f, 25.5f, 0, 0, 1, 1},
    };
    for (const Case& c : cases)
        graphics->DrawTexture(*c.texture, c.rect, Color(1, 1, 1, 1));
    graphics->EndBatch();
    std::vector<platform::Vertex> vertices;
    // Joins the vertices of all recorded draws, so the checks do not depend on how many draws the
    // batch was split into.
    for (const RecordedDraw& d : log.draws)
        vertices.insert(vertices.end(), d.vertices.begin(), d.vertices.end());
    // Six vertices, two triangles, for each image. The assertion also keeps the indexing below
    // within the vector.
    ASSERT_EQ(vertices.size(), 6 * std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        // Of an image's six vertices, number 0 is the top-left corner and number 2 the
        // bottom-right one.
        const platform::Vertex& topLeft = vertices[6 * i];
        const platform::Vertex& bottomRight = vertices[6 * i + 2];
        // Exact comparison works here because the expected values are whole numbers, halves or
        // fractions over a power of two, such as 7.5 / 64, which a float holds exactly.
        EXPECT_EQ(topLeft.x, c.left);
        EXPECT_EQ(topLeft.y, c.top);
        EXPECT_EQ(bottomRight.x, c.right);
        EXPECT_EQ(bottomRight.y, c.bottom);
        EXPECT_EQ(topLeft.u, c.u0);
        EXPECT_EQ(topLeft.v, c.v0);
        EXPECT_EQ(bottomRight.u, c.u1);
        EXPECT_EQ(bottomRight.v, c.v1);
    }
}

struct LoadFailureCase {
    // How many texture creations succeed before one fails, which is also the zero-based position
    // of the failing image in the load order.
    int goodTextures;
    const char16_t* text;
};

class TextureLoadFailure : public Textures, public testing::WithParamInterface<LoadFailureCase> {};

TEST_P(TextureLoadFailure, StoresTheTextOfTheFirstFailureAndReleasesTheRest)
{
    // The line texture already exists and is not counted: with 0 the very first image fails.
    log.failCreateTextureAfter = GetParam().goodTextures;
    EXPECT_FALSE(graphics->LoadTextures());
    EXPECT_EQ(LastError(), GetParam().text);
    EXPECT_FALSE(graphics->texturesLoaded);
    // With a count of 3, three images were created before the failure and have to be released
    // again.
    EXPECT_EQ(log.liveTextures, 1);
}

// Counts 5 and 6 share a text, as do 7 and 8, so these messages identify a pair of images rather
// than a single one.
INSTANTIATE_TEST_SUITE_P(Table, TextureLoadFailure,
                         testing::Values(LoadFailureCase{0, u"Failed to load bar foreground texture."},
                                         LoadFailureCase{1, u"Failed to load bar background texture."},
                                         LoadFailureCase{2, u"Failed to load lazy foreground texture."},
                                         LoadFailureCase{3, u"Failed to load lazy background texture."},
                                         LoadFailureCase{4, u"Failed to load cursor texture."},
                                         LoadFailureCase{5, u"Failed to load dail texture."},
                                         LoadFailureCase{6, u"Failed to load dail texture."},
                                         LoadFailureCase{7, u"Failed to load beat texture."},
                                         LoadFailureCase{8, u"Failed to load beat texture."}));

TEST_F(Textures, RenderTargetsAreScreenSizedAndFilledWithTheBackground)
{
    ASSERT_TRUE(graphics->CreateRenderTargets());
    for (int i = 0; i < 2; ++i) {
        const RecordedTexture* t = static_cast<const RecordedTexture*>(graphics->renderTargets[i].texture);
        EXPECT_EQ(t->width, 320);
        EXPECT_EQ(t->height, 200);
        EXPECT_EQ(t->levels, 1);
        EXPECT_EQ(t->usage, platform::TextureUsage::RenderTarget);
        // The fill matters because the first transition shows a target that no view has drawn into
        // yet.
        EXPECT_EQ(t->fillColor, Graphics::ColorToD3D(graphics->activeColors.background));
    }
}

TEST_F(Textures, AFailedRenderTargetNamesWhichAndLeavesNone)
{
    // The first target succeeds and the second fails. The message counts from 1, so index 1 is
    // reported as "render target 2".
    log.failCreateTextureAfter = 1;
    EXPECT_FALSE(graphics->CreateRenderTargets());
    EXPECT_EQ(LastError(), u"Failed to create render target 2.");
    EXPECT_FALSE(graphics->renderTargetsReady);
    // The target that did succeed is released too, so a failure does not leave half a pair.
    EXPECT_EQ(graphics->renderTargets[0].texture, nullptr);
    // Tries again on the same object, which shows that the first failure left it fit for another
    // call.
    log.failCreateTextureAfter = 0;
    EXPECT_FALSE(graphics->CreateRenderTargets());
    EXPECT_EQ(LastError(), u"Failed to create render target 1.");
    EXPECT_EQ(log.liveTextures, 1);
}

} // namespace
