// The software rasterizer and OpenGL draw the same frame within rounding, so
// golden frames from the one stand for what the other shows.
#include "support/DeviceScenes.h"
#include "support/PictureAgreement.h"
#include "support/TestDevices.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

namespace {

std::vector<uint32_t> RenderFeatureScene(DeviceKind kind, bool* created, std::string* renderer = nullptr)
{
    TestDevice test;
    *created = test.Create(kind, scenes::SceneWidth, scenes::SceneHeight);
    if (!*created)
        return {};
    if (renderer)
        *renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    EXPECT_TRUE(scenes::DrawFeatureScene(test.device.get())) << DeviceKindName(kind);
    return test.Read();
}

TEST(RenderDeviceAgreementTest, SoftwareAndOpenGLDrawTheFeatureSceneWithinRounding)
{
    bool created = false;
    const std::vector<uint32_t> software = RenderFeatureScene(DeviceKind::Software, &created);
    ASSERT_TRUE(created);
    std::string renderer;
    const std::vector<uint32_t> gl = RenderFeatureScene(DeviceKind::OpenGL, &created, &renderer);
    if (!created)
        GTEST_SKIP() << "no OpenGL 3.3 core context could be created (EGL surfaceless on Mesa)";
    ASSERT_EQ(software.size(), gl.size());
    ASSERT_EQ(software.size(), size_t(scenes::SceneWidth * scenes::SceneHeight));

    const PictureAgreement agreement = ComparePictures(software, gl, scenes::SceneWidth);
    EXPECT_TRUE(agreement.Holds()) << renderer << ": " << agreement.Describe();

    // The shapes must cover a good part of the render target's fill.
    int fill = 0;
    for (uint32_t p : software)
        fill += p == (scenes::SceneTargetFill | 0xFF000000u);
    EXPECT_GT(fill, 0);
    EXPECT_LT(fill, scenes::SceneWidth * scenes::SceneHeight / 2);
    RecordProperty("worstChannelDistance", agreement.worst);
    RecordProperty("differingPixels", agreement.differing);
}

} // namespace
