// The program's images: loading them from the resources, what a failed load
// leaves, and the render targets.
#include "support/GraphicsFixture.h"

namespace {

class Textures : public GraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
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
    EXPECT_EQ(cursor->Pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_GT(cursor->Pixel(0, 0) >> 24, 128u);
    EXPECT_EQ(cursor->Pixel(15, 0) >> 24, 0u);
    graphics->ReleaseTextures();
    EXPECT_FALSE(graphics->texturesLoaded);
    EXPECT_EQ(log.liveTextures, 1) << "only the line texture";
}

struct LoadFailureCase {
    int goodTextures;
    const char16_t* text;
};

class TextureLoadFailure : public Textures, public testing::WithParamInterface<LoadFailureCase> {};

TEST_P(TextureLoadFailure, StoresTheTextOfTheFirstFailureAndReleasesTheRest)
{
    log.failCreateTextureAfter = GetParam().goodTextures;
    EXPECT_FALSE(graphics->LoadTextures());
    EXPECT_EQ(LastError(), GetParam().text);
    EXPECT_FALSE(graphics->texturesLoaded);
    EXPECT_EQ(log.liveTextures, 1);
}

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
        EXPECT_EQ(t->fillColor, Graphics::ColorToD3D(graphics->activeColors.background));
    }
}

TEST_F(Textures, AFailedRenderTargetNamesWhichAndLeavesNone)
{
    log.failCreateTextureAfter = 1;
    EXPECT_FALSE(graphics->CreateRenderTargets());
    EXPECT_EQ(LastError(), u"Failed to create render target 2.");
    EXPECT_FALSE(graphics->renderTargetsReady);
    EXPECT_EQ(graphics->renderTargets[0].texture, nullptr);
    log.failCreateTextureAfter = 0;
    EXPECT_FALSE(graphics->CreateRenderTargets());
    EXPECT_EQ(LastError(), u"Failed to create render target 1.");
    EXPECT_EQ(log.liveTextures, 1);
}

} // namespace
