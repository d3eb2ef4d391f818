// The offline renderer's outputs: the PNG encoder read back by libpng, the
// kind of output a name gives, the folder rules on a real folder, and the
// 4:2:0 conversion for the video encoder.
#include "platform/FrameOutput.h"
#include "platform/PngEncoder.h"
#include "platform/linux/Yuv420.h"
#include "support/PngImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Leaves out only "." and "..", so hidden names such as a leftover .part file do show up in the
// comparisons. A folder that cannot be opened gives an empty set.
std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (const dirent* e = readdir(d))
            if (e->d_name[0] != '.' || (e->d_name[1] != 0 && std::string(e->d_name) != ".."))
                names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

// Widens char by char without decoding, which is right only for ASCII, and that is what these
// tests pass.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class FrameOutputFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the six X's in place.
        char name[] = "/tmp/korvanta-output-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
    }
    // Also runs after a failed ASSERT in a test body, so the folder goes away either way.
    void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }
    std::string root;
};

TEST(PngEncoder, WritesWhatLibpngReadsBack)
{
    // Two rows of three: primaries, white, black and a grey, alpha ignored.
    const uint32_t pixels[6] = {0xFFFF0000u, 0x0000FF00u, 0x800000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF7F7F7Fu};
    // The pixels are 0xAARRGGBB: 0x800000FF is blue with alpha 0x80, and must come back as 0, 0,
    // 255 with alpha 255.
    std::vector<uint8_t> png;
    ASSERT_TRUE(platform::EncodePng(pixels, 3, 2, &png));
    // Signature, then IHDR: length 13, 3 x 2, 8 bits, colour type 2 (RGB).
    const uint8_t head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                            'R',  0,   0,   0,   3,    0,    0,    0,    2, 8, 2, 0,  0,   0};
    // Has to be fatal: with fewer than 29 bytes the slice below would run past the end of the
    // vector.
    ASSERT_GE(png.size(), sizeof head);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + sizeof head),
              std::vector<uint8_t>(head, head + sizeof head));
    // The closing chunk has no data, so its length is 0 and its checksum covers just the type;
    // these 12 bytes are the same in every PNG.
    const uint8_t tail[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    EXPECT_EQ(std::vector<uint8_t>(png.end() - sizeof tail, png.end()), std::vector<uint8_t>(tail, tail + sizeof tail));

    const std::string path = ::testing::TempDir() + "encoder.png";
    {
        // The block ends the stream's life, which flushes and closes the file before it is read
        // back.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    PngImage image;
    ASSERT_TRUE(image.Read(path));
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    const uint8_t expected[24] = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                  255, 255, 255, 255, 0, 0,   0, 255, 127, 127, 127, 255};
    EXPECT_EQ(image.rgba, std::vector<uint8_t>(expected, expected + 24));
    std::remove(path.c_str());
}

TEST(PngEncoder, RefusesAnEmptyPicture)
{
    std::vector<uint8_t> png;
    // A real pixel to point at, so that the zero side is the only reason to refuse.
    const uint32_t pixel = 0;
    EXPECT_FALSE(platform::EncodePng(&pixel, 0, 1, &png));
    EXPECT_FALSE(platform::EncodePng(&pixel, 1, 0, &png));
}

TEST_F(FrameOutputFolder, TheNameChoosesTheOutput)
{
    ASSERT_EQ(mkdir((root + "/render.v2").c_str(), 0777), 0);
    // The last extension decides, in either case of letters, and a dot in a parent folder or at
    // the start of the name does not count as one. The folder made above shows that a folder
    // already on disk wins over what its extension would say.
    const struct {
        std::string name;
        platform::OutputKind kind;
    } cases[] = {
        {"out.mp4", platform::OutputKind::Video},
        {"OUT.MKV", platform::OutputKind::Video},
        {"dir.d/clip.webm", platform::OutputKind::Video},
        {"frames", platform::OutputKind::Folder},
        {"frames.d/", platform::OutputKind::Folder},
        {".hidden", platform::OutputKind::Folder},
        {root + "/render.v2", platform::OutputKind::Folder},
        {"out.gif", platform::OutputKind::Unsupported},
        {"clip.mp4.bak", platform::OutputKind::Unsupported},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::KindOfOutput(Wide(c.name).c_str()), c.kind) << c.name;
}

TEST_F(FrameOutputFolder, AFolderRenderLeavesNothingUnlessItFinishes)
{
    const uint32_t frame[64 * 64] = {};
    platform::FrameFormat format;
    format.width = format.height = 64;
    WString reason;
    // Does not exist yet, so the writer has to make it and is the one to remove it.
    const std::string folder = root + "/made";
    platform::FrameWriter* writer = platform::CreateFrameWriter(Wide(folder).c_str(), format, &reason);
    ASSERT_NE(writer, nullptr) << reason.Text();
    ASSERT_TRUE(writer->Write(frame) && writer->Write(frame));
    // Deleting the writer without Finish is how a render is abandoned: both frames written so far
    // must go, and the folder with them.
    delete writer; // stopped before Finish
    struct stat info;
    EXPECT_NE(stat(folder.c_str(), &info), 0) << "the folder the render made is removed again";

    writer = platform::CreateFrameWriter(Wide(folder).c_str(), format, &reason);
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->Write(frame) && writer->Write(frame) && writer->Finish());
    delete writer;
    // Frames are numbered from 0 with six digits. As hidden names are listed too, this also shows
    // that no partial file stays behind.
    EXPECT_EQ(Names(folder), (std::set<std::string>{"000000.png", "000001.png"}));
}

TEST_F(FrameOutputFolder, OverwriteRemovesTheOldFramesOnly)
{
    // Six files, four of which count as old output: the numbers with six and seven digits and the
    // hidden partial frame. The two digits of 12.png are too few, so it must survive like the
    // notes.
    for (const char* name : {"000000.png", "000007.png", "0000123.png", "notes.txt", "12.png", ".000003.png.part"})
        std::ofstream(root + "/" + name) << "old";
    const uint32_t frame[64 * 64] = {};
    platform::FrameFormat format;
    format.width = format.height = 64;
    WString reason;
    // Without overwrite, a folder that already holds frames is refused with a null writer and a
    // reason, before anything in it is touched.
    EXPECT_EQ(platform::CreateFrameWriter(Wide(root).c_str(), format, &reason), nullptr);
    EXPECT_NE(reason.Find(u"/overwrite=1"), -1) << "the refusal names the switch";
    EXPECT_EQ(Names(root).size(), 6u) << "a refused folder is left as it was";

    format.overwrite = true;
    platform::FrameWriter* writer = platform::CreateFrameWriter(Wide(root).c_str(), format, &reason);
    ASSERT_NE(writer, nullptr) << reason.Text();
    ASSERT_TRUE(writer->Write(frame) && writer->Finish());
    delete writer;
    EXPECT_EQ(Names(root), (std::set<std::string>{"000000.png", "notes.txt", "12.png"}));
    PngImage image;
    // The old file held the word "old", which is no PNG, so reading it at all proves it was
    // replaced.
    EXPECT_TRUE(image.Read(root + "/000000.png")) << "frame 0 is this render's";
}

// BT.601 studio range by hand: Y = ((66 R + 129 G + 25 B + 128) >> 8) + 16,
// Cb = ((-38 R - 74 G + 112 B + 128) >> 8) + 128, Cr = ((112 R - 94 G - 18 B + 128) >> 8) + 128.
TEST(Yuv420, StudioRangeByHand)
{
    // Red as an example: Y is (16830 + 128) >> 8 = 66, plus 16 = 82. Cb is (-9690 + 128) >> 8 =
    // -38, plus 128 = 90; the shift rounds down, where a division would give -37 and 91.
    const struct {
        uint32_t color;
        uint8_t y, cb, cr;
    } cases[] = {
        {0xFF000000u, 16, 128, 128}, {0xFFFFFFFFu, 235, 128, 128}, {0xFFFF0000u, 82, 90, 240},
        {0xFF00FF00u, 144, 54, 34},  {0xFF0000FFu, 41, 240, 110},
    };
    for (const auto& c : cases) {
        // Four equal pixels make the block's mean the colour itself, so the chroma can be compared
        // exactly.
        const uint32_t pixels[4] = {c.color, c.color, c.color, c.color};
        std::vector<uint8_t> yuv;
        platform::ToYuv420(pixels, 2, 2, &yuv);
        // Four luma bytes, then one Cb and one Cr, each plane following the last.
        ASSERT_EQ(yuv.size(), 6u);
        EXPECT_EQ(std::vector<uint8_t>(yuv.begin(), yuv.end()), (std::vector<uint8_t>{c.y, c.y, c.y, c.y, c.cb, c.cr}))
            << std::hex << c.color;
    }
}

TEST(Yuv420, ChromaIsTheMeanOfEachBlockAndOddEdgesRepeat)
{
    // 3 x 1: chroma of pixels 0-1 (black and white: the mean grey) and of
    // pixel 2 alone (red), the one row counted twice.
    const uint32_t pixels[3] = {0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u};
    std::vector<uint8_t> yuv;
    platform::ToYuv420(pixels, 3, 1, &yuv);
    // Three luma bytes, then two of Cb and two of Cr, as a width of 3 rounds up to two blocks. The
    // first block gives 128 in both planes because the weights cancel out for any grey.
    EXPECT_EQ(yuv, (std::vector<uint8_t>{16, 235, 82, 128, 90, 128, 240}));
}

} // namespace
