// The software rasterizer and OpenGL draw the same frame within 2/255 per
// channel, so golden frames from the one stand for what the other shows.
#include "support/DeviceScenes.h"
#include "support/TestDevices.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint32_t> RenderFeatureScene(DeviceKind kind, bool* created)
{
    TestDevice test;
    *created = test.Create(kind, scenes::SceneWidth, scenes::SceneHeight);
    if (!*created)
        return {};
    EXPECT_TRUE(scenes::DrawFeatureScene(test.device.get())) << DeviceKindName(kind);
    return test.Read();
}

TEST(RenderDeviceAgreementTest, SoftwareAndOpenGLDrawTheFeatureSceneWithinTwoLevels)
{
    bool created = false;
    const std::vector<uint32_t> software = RenderFeatureScene(DeviceKind::Software, &created);
    ASSERT_TRUE(created);
    const std::vector<uint32_t> gl = RenderFeatureScene(DeviceKind::OpenGL, &created);
    if (!created)
        GTEST_SKIP() << "no OpenGL 3.3 core context could be created (EGL surfaceless on Mesa)";
    ASSERT_EQ(software.size(), gl.size());
    ASSERT_EQ(software.size(), size_t(scenes::SceneWidth * scenes::SceneHeight));

    int worst = 0, differing = 0;
    for (size_t i = 0; i < software.size(); ++i) {
        const int d = ChannelDistance(software[i], gl[i]);
        worst = std::max(worst, d);
        differing += d != 0;
        EXPECT_LE(d, 2) << "pixel " << i % scenes::SceneWidth << ", " << i / scenes::SceneWidth << std::hex
                        << ": software " << software[i] << ", OpenGL " << gl[i];
    }
    // The shapes must cover a good part of the render target's fill.
    int fill = 0;
    for (uint32_t p : software)
        fill += p == (scenes::SceneTargetFill | 0xFF000000u);
    EXPECT_GT(fill, 0);
    EXPECT_LT(fill, scenes::SceneWidth * scenes::SceneHeight / 2);
    RecordProperty("worstChannelDistance", worst);
    RecordProperty("differingPixels", differing);
}

} // namespace
