#include "platform/OffscreenRendering.h"
#include "platform/linux/GlHeadless.h"
#include "support/PngImage.h"
#include "support/ViewPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace views;

const std::string pictureFolder = std::string(KORVANTA_TEST_DATA) + "/views/";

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
    EXPECT_LE(bad, outliers) << name << " on " << device << ": " << bad << " pixels off by more than " << tolerance
                             << " (worst " << worst << "); see " << base << ".actual.png and " << base << ".diff.png";
}

struct DeviceCase {
    const char* name;
    platform::RenderSystem* (*create)(int width, int height);
    int tolerance;
    int outliers;
};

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

INSTANTIATE_TEST_SUITE_P(All, ViewPictures,
                         ::testing::Combine(::testing::ValuesIn(devices), ::testing::ValuesIn(pictures)),
                         [](const ::testing::TestParamInfo<std::tuple<DeviceCase, Picture>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).file;
                         });

} // namespace
