/*
 * Loads the three fonts from their resources, checks their metrics and atlases, and then feeds the
 * loader damaged copies to see that it refuses them. A font is a header, a table of glyph records
 * and an atlas image in one block of bytes, so most tests copy a good resource, change bytes at
 * known offsets and call Load. A recording device keeps the created textures readable and counts
 * the live ones. Comparing that count with batchTextures, the number that exists before any font,
 * shows whether an atlas was left behind.
 */
#include "common/LastError.h"
#include "graphics/BitmapFont.h"
#include "graphics/FontFormat.h"
#include "support/FontFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

namespace {

constexpr size_t recordsStart = sizeof(FontHeader);
// The atlas follows directly after the records of all 95 glyphs.
constexpr size_t atlasStart = recordsStart + 95 * sizeof(FontGlyph);
// The sum of the parts: 72 bytes of header, 95 records of 25 bytes and 131090 bytes of atlas make
// 133537.
constexpr size_t shippedSize = 133537;

// Copies the bytes because the position need not be aligned for a 32-bit write. The caller must
// leave four bytes from there on.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

// Looks at raw bytes, so a field that was left over anywhere in the structure is found without
// naming it.
bool IsZero(const void* p, size_t n)
{
    const uint8_t* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i])
            return false;
    return true;
}

class FontLoad : public FontFixture {};

struct ShippedFont {
    unsigned id;
    uint32_t lineHeight, baseline;
};

std::ostream& operator<<(std::ostream& out, const ShippedFont& f) { return out << "resource " << f.id; }

class FontShipped : public FontFixture, public ::testing::WithParamInterface<ShippedFont> {};

TEST_P(FontShipped, LoadsWithItsMetrics)
{
    const ShippedFont& f = GetParam();
    // Checked before loading, so that a wrong or truncated resource shows up as that and not as a
    // loader error.
    ASSERT_EQ(ResourceBytes(f.id).size(), shippedSize);
    BitmapFont font;
    ASSERT_TRUE(font.LoadFromResource(graphics->device, f.id, u"RT_FONT"));
    EXPECT_TRUE(font.loaded);
    EXPECT_EQ(font.header.glyphCount, 95u);
    EXPECT_EQ(font.header.lineHeight, f.lineHeight);
    EXPECT_EQ(font.header.baseline, f.baseline);
    EXPECT_EQ(font.header.scale, 1.0f);
    EXPECT_EQ(font.header.atlasSize, 131090u);
    // Text drawing finds a glyph by its code less 32, which works only while the records are in
    // this order without gaps.
    for (int i = 0; i < 95; ++i)
        EXPECT_EQ(font.glyphs[i].code, 32 + i);
    ASSERT_NE(font.atlas.texture, nullptr);
    // The cast holds because the textures here come from the recording device.
    const RecordedTexture* atlas = static_cast<const RecordedTexture*>(font.atlas.texture);
    EXPECT_EQ(atlas->width, 256);
    EXPECT_EQ(atlas->height, 128);
}

// Every glyph box and its margin lie inside the atlas, the margins are empty so
// filtering never picks up a neighbour, and the atlas is white throughout.
TEST_P(FontShipped, AtlasHoldsEveryGlyphWithAnEmptyMargin)
{
    BitmapFont font;
    ASSERT_TRUE(font.LoadFromResource(graphics->device, GetParam().id, u"RT_FONT"));
    const RecordedTexture* atlas = static_cast<const RecordedTexture*>(font.atlas.texture);
    // One entry for each texel: the glyph that claimed it, or -1 while it is free.
    std::vector<int> owner(256 * 128, -1);
    int inked = 0;
    for (int i = 0; i < 95; ++i) {
        const FontGlyph& g = font.glyphs[i];
        // The margin counts as part of the glyph, since drawing samples it too. That is why it
        // must stay inside the atlas and clear of the neighbours.
        const int left = g.atlasX - 2, top = g.atlasY - 2;
        const int right = g.atlasX + g.width + 2, bottom = g.atlasY + g.height + 2;
        ASSERT_GE(left, 0) << "glyph " << i;
        ASSERT_GE(top, 0) << "glyph " << i;
        ASSERT_LE(right, 256) << "glyph " << i;
        ASSERT_LE(bottom, 128) << "glyph " << i;
        bool hasInk = false;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                // Stops at the first texel claimed twice, which also covers a margin that reaches
                // into another glyph's margin.
                ASSERT_EQ(owner[y * 256 + x], -1) << "glyphs " << owner[y * 256 + x] << " and " << i << " overlap";
                owner[y * 256 + x] = i;
                const uint32_t alpha = atlas->Pixel(x, y) >> 24;
                const bool inBox = x >= g.atlasX && x < g.atlasX + g.width && y >= g.atlasY && y < g.atlasY + g.height;
                if (!inBox) {
                    EXPECT_EQ(alpha, 0u) << "margin of glyph " << i << " at " << x << "," << y;
                }
                hasInk = hasInk || alpha > 0;
            }
        }
        // Adds 1 for a glyph with at least one visible texel.
        inked += hasInk;
    }
    EXPECT_EQ(inked, 94); // all but the blank
    // Transparent texels have to be white as well: filtering mixes them into the edges of a glyph,
    // and any other colour would tint those edges.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(atlas->Pixel(x, y) & 0xFFFFFFu, 0xFFFFFFu) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Resources, FontShipped,
                         ::testing::Values(ShippedFont{164, 13, 10}, ShippedFont{163, 13, 10},
                                           ShippedFont{165, 15, 12}));

// The two resources are the same bytes, so what is tested on 164 holds for 163 too.
TEST_F(FontLoad, UiFontIsTheBoldFont) { EXPECT_EQ(ResourceBytes(163), ResourceBytes(164)); }

TEST_F(FontLoad, MissingResourceIsRefused)
{
    BitmapFont font;
    // First an unknown number, then a known number under the wrong type: a resource is found only
    // when both match.
    EXPECT_FALSE(font.LoadFromResource(graphics->device, 166, u"RT_FONT"));
    EXPECT_FALSE(font.LoadFromResource(graphics->device, 164, u"RT_TEXTURE"));
    EXPECT_FALSE(font.loaded);
}

// One way to spoil a font: a name for the messages and a function that edits the bytes of a good
// one.
struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
};

std::ostream& operator<<(std::ostream& out, const Damage& d) { return out << d.name; }

class FontRefused : public FontFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(FontRefused, LeavesTheFontEmpty)
{
    std::vector<uint8_t> bytes = ResourceBytes(164);
    GetParam().apply(bytes);
    BitmapFont font;
    // A font that was loaded before keeps nothing after a refused load.
    std::vector<uint8_t> good = ResourceBytes(165);
    // A different font goes in first, so that there is something to clear when the damaged one is
    // refused.
    ASSERT_TRUE(font.Load(graphics->device, good.data(), uint32_t(good.size())));
    EXPECT_FALSE(font.Load(graphics->device, bytes.data(), uint32_t(bytes.size())));
    EXPECT_FALSE(font.loaded);
    EXPECT_EQ(font.atlas.texture, nullptr);
    // Back at the starting count: the earlier atlas was released, and the refused load left none
    // of its own.
    EXPECT_EQ(log.liveTextures, batchTextures);
    EXPECT_TRUE(IsZero(&font.header, sizeof font.header));
    EXPECT_TRUE(IsZero(font.glyphs, sizeof font.glyphs));
}

// The edits rely on the header's layout: the version at byte 4, the glyph count at 8, the atlas
// size at 28 and 72 bytes in all. Several cases sit one step past a limit, such as 71 bytes, 96
// glyphs or one byte cut from the end. The two 0xFFFFFFFF cases would make a size computed in 32
// bits wrap round to a small number and seem to fit.
INSTANTIATE_TEST_SUITE_P(
    Damages, FontRefused,
    ::testing::Values(Damage{"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
                      Damage{"shorter than the header", [](std::vector<uint8_t>& b) { b.resize(71); }},
                      Damage{"header only", [](std::vector<uint8_t>& b) { b.resize(72); }},
                      Damage{"wrong magic", [](std::vector<uint8_t>& b) { b[3] = 'x'; }},
                      Damage{"wrong version", [](std::vector<uint8_t>& b) { PutU32(b, 4, 0x00010005); }},
                      Damage{"zero atlas size", [](std::vector<uint8_t>& b) { PutU32(b, 28, 0); }},
                      Damage{"more glyphs than the table holds", [](std::vector<uint8_t>& b) { PutU32(b, 8, 96); }},
                      Damage{"huge glyph count", [](std::vector<uint8_t>& b) { PutU32(b, 8, 0xFFFFFFFFu); }},
                      Damage{"records cut short", [](std::vector<uint8_t>& b) { b.resize(atlasStart - 1); }},
                      Damage{"atlas cut short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
                      Damage{"huge atlas size", [](std::vector<uint8_t>& b) { PutU32(b, 28, 0xFFFFFFFFu); }},
                      Damage{"atlas not an uncompressed image",
                             [](std::vector<uint8_t>& b) { b[atlasStart + 2] = 10; }}));

TEST_F(FontLoad, FewerGlyphsLeaveTheRestEmpty)
{
    std::vector<uint8_t> bytes = ResourceBytes(164);
    PutU32(bytes, 8, 94);
    // Takes out the last record as well as lowering the count, so the atlas again starts right
    // behind the records, where the loader looks for it.
    bytes.erase(bytes.begin() + atlasStart - sizeof(FontGlyph), bytes.begin() + atlasStart);
    BitmapFont font;
    ASSERT_TRUE(font.Load(graphics->device, bytes.data(), uint32_t(bytes.size())));
    // '~' is 126, the last of the 95 codes. With 94 glyphs the table ends one earlier, and entry
    // 94 must be zero.
    EXPECT_EQ(font.glyphs[93].code, '~' - 1);
    EXPECT_TRUE(IsZero(&font.glyphs[94], sizeof(FontGlyph)));
}

TEST_F(FontLoad, BytesAfterTheAtlasAreIgnored)
{
    std::vector<uint8_t> bytes = ResourceBytes(164);
    // The size passed in is only an upper bound for what the header describes, so a longer block
    // is accepted.
    bytes.resize(bytes.size() + 100, 0xEE);
    BitmapFont font;
    EXPECT_TRUE(font.Load(graphics->device, bytes.data(), uint32_t(bytes.size())));
}

TEST_F(FontLoad, FailedTextureCreationIsRefused)
{
    std::vector<uint8_t> bytes = ResourceBytes(164);
    // Lets no further texture succeed. The bytes are good, so the refusal can only come from the
    // device.
    log.failCreateTextureAfter = 0;
    BitmapFont font;
    EXPECT_FALSE(font.Load(graphics->device, bytes.data(), uint32_t(bytes.size())));
    EXPECT_FALSE(font.loaded);
}

TEST_F(FontLoad, UnloadReleasesEverything)
{
    BitmapFont font;
    ASSERT_TRUE(font.LoadFromResource(graphics->device, 164, u"RT_FONT"));
    font.Unload();
    EXPECT_FALSE(font.loaded);
    // The count shows that the texture was released; the null image and the zeroed tables show
    // that the font no longer refers to what it held.
    EXPECT_EQ(log.liveTextures, batchTextures);
    EXPECT_EQ(font.atlas.image, nullptr);
    EXPECT_TRUE(IsZero(&font.header, sizeof font.header));
    EXPECT_TRUE(IsZero(font.glyphs, sizeof font.glyphs));
}

TEST_F(FontLoad, LoadFontsLoadsAllThree)
{
    ASSERT_TRUE(graphics->LoadFonts());
    EXPECT_TRUE(graphics->fontsLoaded);
    EXPECT_TRUE(graphics->boldFont.loaded);
    EXPECT_TRUE(graphics->uiFont.loaded);
    EXPECT_TRUE(graphics->largeBoldFont.loaded);
    EXPECT_EQ(graphics->largeBoldFont.header.lineHeight, 15u);
    // One atlas for each font; the ui font has a texture of its own although its bytes equal the
    // bold font's.
    EXPECT_EQ(log.liveTextures, batchTextures + 3);
}

// How many atlases are created before the device fails, and the error text that belongs to the
// font whose turn it is then.
struct LoadFontsFailure {
    int texturesBefore;
    const char16_t* text;
};

std::ostream& operator<<(std::ostream& out, const LoadFontsFailure& f)
{
    return out << "after " << f.texturesBefore << " atlases";
}

class FontLoadFontsFailure : public FontFixture, public ::testing::WithParamInterface<LoadFontsFailure> {};

TEST_P(FontLoadFontsFailure, UnloadsAllAndSaysWhich)
{
    // With 2, the bold and the ui font are already loaded when the third fails, and both have to
    // be unloaded again.
    log.failCreateTextureAfter = GetParam().texturesBefore;
    EXPECT_FALSE(graphics->LoadFonts());
    EXPECT_FALSE(graphics->fontsLoaded);
    EXPECT_FALSE(graphics->boldFont.loaded);
    EXPECT_FALSE(graphics->uiFont.loaded);
    EXPECT_FALSE(graphics->largeBoldFont.loaded);
    EXPECT_EQ(log.liveTextures, batchTextures);
    EXPECT_EQ(LastError(), GetParam().text);
}

// The three texts also fix the loading order: bold, ui, large bold.
INSTANTIATE_TEST_SUITE_P(Steps, FontLoadFontsFailure,
                         ::testing::Values(LoadFontsFailure{0, u"Failed to create bold font."},
                                           LoadFontsFailure{1, u"Failed to create ui font."},
                                           LoadFontsFailure{2, u"Failed to create large bold font."}));

} // namespace
