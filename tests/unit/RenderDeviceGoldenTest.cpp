// The software device draws the feature scene bit for bit like the stored
// frame, in every build (the unit tests run at -O2 and, under the sanitizers,
// at -O0), so golden frames made with it stay valid.
#include "support/DeviceScenes.h"
#include "support/PixelFile.h"
#include "support/TestDevices.h"

#include <gtest/gtest.h>

namespace {

TEST(RenderDeviceGoldenTest, SoftwareDeviceDrawsTheStoredFeatureSceneExactly)
{
    std::vector<uint32_t> golden;
    int width = 0, height = 0;
    ASSERT_TRUE(ReadPixelFile(KORVANTA_TEST_DATA "/render/feature-scene.ppm", &golden, &width, &height));
    ASSERT_EQ(width, scenes::SceneWidth);
    ASSERT_EQ(height, scenes::SceneHeight);

    TestDevice test;
    ASSERT_TRUE(test.Create(DeviceKind::Software, width, height));
    ASSERT_TRUE(scenes::DrawFeatureScene(test.device.get()));
    const std::vector<uint32_t> drawn = test.Read();
    ASSERT_EQ(drawn.size(), golden.size());
    for (size_t i = 0; i < drawn.size(); ++i)
        ASSERT_EQ(drawn[i], golden[i]) << "first difference at " << i % width << ", " << i / width
                                       << "; when the change is meant, the second argument of "
                                          "tests/compare_scene writes the new frame";
}

} // namespace
