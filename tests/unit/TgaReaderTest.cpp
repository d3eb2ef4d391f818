/*
 * Builds small TGA files in memory and checks both the reader and the textures made from them.
 * MakeTga turns a TgaLayout into bytes; the default layout is one the reader accepts, and the
 * cases change it through With, mostly one property at a time. The later tests pass such bytes to
 * a Texture on the recording device of GraphicsFixture, whose log counts live textures, widens
 * rows and makes locks fail on demand. They have to call Attach before they use graphics->device.
 * The last table covers the numeric usage, format and pool codes.
 */
#include "graphics/Tga.h"
#include "support/GraphicsFixture.h"

#include <cstring>
#include <vector>

namespace {

// The defaults describe an uncompressed true-colour image of 3 x 2 pixels, 32 bits each, with 8
// alpha bits and its origin at the bottom left. That makes 18 bytes of header and 24 of pixels, 42
// in all, on which the cut values in the table rest.
struct TgaLayout {
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 2;
    uint16_t colorMapLength = 0;
    uint8_t colorMapBits = 0;
    uint16_t width = 3, height = 2;
    uint8_t bits = 32;
    uint8_t descriptor = 8;
    int cut = 0; // bytes taken off the end
    bool footer = false;
};

// Pixel (x, y), y counted from the top, is B G R A = x, y, 7, 200.
std::vector<uint8_t> MakeTga(const TgaLayout& s)
{
    // The 18 header bytes, with 16-bit values stored low byte first: a width of 640 becomes 0x80,
    // 0x02. Width and height sit at offsets 12 to 15, which a later test overwrites directly.
    std::vector<uint8_t> b = {s.idLength,
                              s.colorMapType,
                              s.imageType,
                              0,
                              0,
                              uint8_t(s.colorMapLength),
                              uint8_t(s.colorMapLength >> 8),
                              s.colorMapBits,
                              0,
                              0,
                              0,
                              0,
                              uint8_t(s.width),
                              uint8_t(s.width >> 8),
                              uint8_t(s.height),
                              uint8_t(s.height >> 8),
                              s.bits,
                              s.descriptor};
    // The id stands between the header and the colour map, so its length moves everything after
    // it.
    for (int i = 0; i < s.idLength; ++i)
        b.push_back(uint8_t('I'));
    // The bits of an entry are rounded up to whole bytes: 16 entries of 24 bits take 16 * 3 = 48
    // bytes. The filler 0xEE matches no pixel value of these small images, so a reader that starts
    // too early is noticed.
    b.insert(b.end(), size_t(s.colorMapLength) * ((s.colorMapBits + 7) / 8), uint8_t(0xEE));
    for (int row = s.height - 1; row >= 0; --row) { // bottom row first
        for (int x = 0; x < s.width; ++x) {
            // Four bytes are written whatever s.bits says, so the cases with other depths differ
            // from the plain one in the header alone. The row number counts from the top although
            // the rows are stored from the bottom.
            const uint8_t pixel[4] = {uint8_t(x), uint8_t(row), 7, 200};
            b.insert(b.end(), pixel, pixel + 4);
        }
    }
    // The optional footer is 26 bytes: two empty 4-byte offsets, then 17 characters of signature
    // and the zero that ends them, which is why 18 are copied.
    if (s.footer) {
        b.insert(b.end(), 8, uint8_t(0));
        const char signature[] = "TRUEVISION-XFILE.";
        b.insert(b.end(), signature, signature + 18);
    }
    // The cut must not exceed the size built so far, since the subtraction is unsigned.
    b.resize(b.size() - size_t(s.cut));
    return b;
}

struct ReadCase {
    const char* what;
    TgaLayout layout;
    bool reads;
};

class TgaRead : public testing::TestWithParam<ReadCase> {};

TEST_P(TgaRead, AcceptsTheSubsetAndRefusesTheRest)
{
    const TgaLayout& layout = GetParam().layout;
    std::vector<uint8_t> bytes = MakeTga(layout);
    TgaImage image;
    // The result has to be settled before anything else is looked at, because the pixels are read
    // only after a success.
    ASSERT_EQ(ReadTga(bytes.data(), uint32_t(bytes.size()), &image), GetParam().reads);
    if (!GetParam().reads) {
        // A refusal must leave the image without pixels, so the caller has nothing to use.
        EXPECT_EQ(image.pixels, nullptr);
        return;
    }
    ASSERT_EQ(image.width, layout.width);
    ASSERT_EQ(image.height, layout.height);
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            const uint8_t* p = image.pixels + (y * layout.width + x) * 4;
            EXPECT_EQ(p[0], x);
            EXPECT_EQ(p[1], y) << "rows are turned over, the top row first";
            EXPECT_EQ(p[2], 7);
            EXPECT_EQ(p[3], 200);
        }
    }
}

// Lets a table row name just the fields it changes. The lambdas capture nothing and so convert to
// this plain function pointer.
TgaLayout With(void (*change)(TgaLayout*))
{
    TgaLayout s;
    change(&s);
    return s;
}

// Each label also becomes part of the test's name, so it must be unique and made of letters and
// digits. The descriptor 0x28 is the accepted 8 plus the bit 0x20 for a top-left origin. Of the 42
// bytes, a cut of 24 leaves exactly the 18 of the header, and 25 leaves one too few.
INSTANTIATE_TEST_SUITE_P(Table, TgaRead,
                         testing::Values(ReadCase{"plain", TgaLayout(), true},
                                         ReadCase{"withFooter", With([](TgaLayout* s) { s->footer = true; }), true},
                                         ReadCase{"sixByteId", With([](TgaLayout* s) { s->idLength = 6; }), true},
                                         ReadCase{"colorMapSkipped", With([](TgaLayout* s) {
                                                      // The image type stays 2, so the map is unused data:
                                                      // its 48 bytes have to be stepped over to reach the
                                                      // pixels.
                                                      s->colorMapType = 1;
                                                      s->colorMapLength = 16;
                                                      s->colorMapBits = 24;
                                                  }),
                                                  true},
                                         ReadCase{"topLeftOrigin", With([](TgaLayout* s) { s->descriptor = 0x28; }),
                                                  false},
                                         ReadCase{"noAlphaBits", With([](TgaLayout* s) { s->descriptor = 0; }), false},
                                         ReadCase{"runLength", With([](TgaLayout* s) { s->imageType = 10; }), false},
                                         ReadCase{"colorMapped", With([](TgaLayout* s) { s->imageType = 1; }), false},
                                         ReadCase{"24Bit", With([](TgaLayout* s) { s->bits = 24; }), false},
                                         ReadCase{"8Bit", With([](TgaLayout* s) { s->bits = 8; }), false},
                                         ReadCase{"lastByteMissing", With([](TgaLayout* s) { s->cut = 1; }), false},
                                         ReadCase{"onlyTheHeader", With([](TgaLayout* s) { s->cut = 24; }), false},
                                         ReadCase{"headerCut", With([](TgaLayout* s) { s->cut = 24 + 1; }), false},
                                         ReadCase{"idPastTheEnd", With([](TgaLayout* s) {
                                                      // The file has 18 + 255 + 24 = 297 bytes and loses
                                                      // 279, so the header is whole but the 255 id bytes
                                                      // it announces are not there.
                                                      s->idLength = 255;
                                                      s->cut = 255 + 24;
                                                  }),
                                                  false},
                                         ReadCase{"zeroWidth", With([](TgaLayout* s) { s->width = 0; }), false}),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.what; });

TEST(TgaRead, AnImageWithAnIdReadsLikeTheSameImageWithout)
{
    TgaLayout withId;
    withId.idLength = 6;
    std::vector<uint8_t> a = MakeTga(TgaLayout()), b = MakeTga(withId);
    TgaImage plain, identified;
    ASSERT_TRUE(ReadTga(a.data(), uint32_t(a.size()), &plain));
    ASSERT_TRUE(ReadTga(b.data(), uint32_t(b.size()), &identified));
    // The buffers hold 3 x 2 pixels of 4 bytes; with the id the pixels start at byte 24 of the
    // file instead of 18.
    EXPECT_EQ(std::memcmp(plain.pixels, identified.pixels, 3 * 2 * 4), 0);
}

TEST(TgaRead, AHugeHeaderOnAFewBytesIsRefusedWithoutReadingOn)
{
    std::vector<uint8_t> b = MakeTga(TgaLayout());
    // Makes the header claim 65535 x 65535 pixels. At 4 bytes each that is 17179344900 bytes, more
    // than 32 bits can hold, while the buffer has just 24 bytes of pixels.
    b[12] = b[13] = b[14] = b[15] = 0xFF;
    TgaImage image;
    EXPECT_FALSE(ReadTga(b.data(), uint32_t(b.size()), &image));
}

using TextureImage = GraphicsFixture;

TEST_F(TextureImage, RowsAreCopiedAtTheDevicePitchAndTheImageIsKept)
{
    // A row of 16 pixels has 64 bytes; with padding behind it in the locked texture, a copy of the
    // image in one block would shift each row after the first.
    log.pitchPadding = 20;
    Attach();
    TgaLayout s;
    s.width = s.height = 16;
    s.footer = true;
    std::vector<uint8_t> bytes = MakeTga(s);
    Texture texture;
    ASSERT_TRUE(texture.CreateFromImage(graphics->device, bytes.data(), uint32_t(bytes.size()), 0, 1, 0));
    EXPECT_TRUE(texture.loaded);
    EXPECT_EQ(texture.width, 16u);
    EXPECT_EQ(texture.height, 16u);
    ASSERT_NE(texture.image, nullptr) << "kept for a device reset";
    EXPECT_EQ(texture.imageSize, bytes.size());
    const RecordedTexture* t = static_cast<const RecordedTexture*>(texture.texture);
    EXPECT_EQ(t->usage, platform::TextureUsage::Dynamic);
    EXPECT_EQ(t->pool, platform::TexturePool::Default);
    // A lock left open would show here; the pixels must be handed back once they are copied.
    EXPECT_FALSE(t->locked);
    // In the 32-bit value blue is the lowest byte and alpha the highest, so pixel (2, 1) reads
    // 0xC8070102.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(t->Pixel(x, y), 200u << 24 | 7u << 16 | uint32_t(y) << 8 | uint32_t(x)) << x << "," << y;
}

TEST_F(TextureImage, ADeviceResetKeepsTheImageAndRestoresTheSamePixels)
{
    Attach();
    std::vector<uint8_t> bytes = MakeTga(TgaLayout());
    Texture texture;
    ASSERT_TRUE(texture.CreateFromImage(graphics->device, bytes.data(), uint32_t(bytes.size()), 0, 1, 0));
    // Gives up the device's texture alone. The kept file bytes stay, and RestoreDeviceTexture
    // makes the pixels from them again.
    texture.ReleaseDeviceTexture();
    EXPECT_EQ(texture.texture, nullptr);
    EXPECT_EQ(log.liveTextures, 1) << "only the line texture is left";
    ASSERT_TRUE(texture.RestoreDeviceTexture());
    EXPECT_EQ(static_cast<const RecordedTexture*>(texture.texture)->Pixel(2, 1), 200u << 24 | 7u << 16 | 1u << 8 | 2u);
    // Unlike ReleaseDeviceTexture, this also drops the kept image and the size, so nothing is left
    // to restore.
    texture.Release();
    EXPECT_EQ(texture.image, nullptr);
    EXPECT_EQ(texture.width, 0u);
    EXPECT_EQ(log.liveTextures, 1);
}

TEST_F(TextureImage, AManagedTextureDropsItsImageAndAFailedLockLeavesNoTexture)
{
    Attach();
    std::vector<uint8_t> bytes = MakeTga(TgaLayout());
    Texture managed;
    // The last argument picks the pool: 1 is managed here, 0 the default pool in the tests above.
    // A managed texture needs no copy of the file, so its image is dropped.
    ASSERT_TRUE(managed.CreateFromImage(graphics->device, bytes.data(), uint32_t(bytes.size()), 0, 1, 1));
    EXPECT_EQ(managed.image, nullptr);
    managed.ReleaseDeviceTexture();
    EXPECT_NE(managed.texture, nullptr) << "the device keeps managed textures across a reset";

    // From here on the very next lock fails.
    log.failLockTextureAfter = 0;
    // Taken while the managed texture is alive, so the count must come back to this value and not
    // to 1.
    const int live = log.liveTextures;
    Texture failed;
    EXPECT_FALSE(failed.CreateFromImage(graphics->device, bytes.data(), uint32_t(bytes.size()), 0, 1, 0));
    EXPECT_EQ(failed.texture, nullptr);
    EXPECT_FALSE(failed.loaded);
    // The texture made before the failed lock has to be released again, or the count would be one
    // higher.
    EXPECT_EQ(log.liveTextures, live);
}

struct CodeCase {
    int usage, format, pool;
    bool created;
};

class TextureCodes : public GraphicsFixture, public testing::WithParamInterface<CodeCase> {};

TEST_P(TextureCodes, OnlyA8R8G8B8IsMadeAndUnknownCodesAreRefused)
{
    Attach();
    Texture texture;
    EXPECT_EQ(texture.Create(graphics->device, 4, 4, 1, GetParam().usage, GetParam().format, GetParam().pool),
              GetParam().created);
    EXPECT_EQ(texture.loaded, GetParam().created);
}

// Usage 0 to 2, format 1 and pool 0 or 1 are accepted. Each refused row has exactly one code
// outside these, so a failure points to a single check.
INSTANTIATE_TEST_SUITE_P(Table, TextureCodes,
                         testing::Values(CodeCase{0, 1, 0, true}, CodeCase{1, 1, 0, true}, CodeCase{2, 1, 0, true},
                                         CodeCase{0, 1, 1, true}, CodeCase{0, 0, 0, false}, CodeCase{0, 2, 0, false},
                                         CodeCase{0, 3, 0, false}, CodeCase{3, 1, 0, false}, CodeCase{0, 1, 2, false}));

} // namespace
