// The OpenGL device keeps its linked programs as driver binaries: a later
// start takes them from the file, and whatever is wrong with the file (bytes
// changed or cut, another driver, a folder that cannot be written) only means
// compiling again, with the same picture.
#include "platform/linux/GlContext.h"
#include "platform/linux/GlProgramCache.h"
#include "support/TempFolder.h"
#include "support/TestDevices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Origin = platform::GlProgramCache::Origin;

// One triangle over the whole target in a constant colour.
const char* const CoverVertex = R"(#version 330 core
void main()
{
    const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
}
)";
const char* const CoverFragment = R"(#version 330 core
out vec4 fragColor;
void main()
{
    fragColor = vec4(0.2, 0.4, 0.6, 1.0);
}
)";
// 0.2, 0.4 and 0.6 of 255 as bytes A, R, G, B.
constexpr uint32_t CoverColor = 0xFF336699u;

class GlProgramCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        context.reset(platform::CreateSurfacelessGlContext(4 * 4));
        if (!context || !context->MakeCurrent())
            GTEST_SKIP() << "no OpenGL 3.3 core context could be created (EGL surfaceless on Mesa)";
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (formats <= 0)
            GTEST_SKIP() << "the driver offers no program binary format";
        ASSERT_FALSE(folder.path.empty());
        identity = platform::CurrentDriverIdentity();
        ASSERT_NE(identity.find("Mesa"), std::string::npos) << identity;
    }

    std::string CacheFolder() const { return folder.path + "/programs/"; }

    // Links through a cache of the given identity and draws with the program:
    // where the program came from, and the pixel it drew (0 when none).
    std::pair<Origin, uint32_t> LinkAndDraw(const std::string& driver)
    {
        platform::GlProgramCache cache(CacheFolder(), driver);
        GLuint program = cache.Link(CoverVertex, CoverFragment);
        return {cache.LastOrigin(), program ? Draw(program) : 0};
    }

    std::string FileOf(const std::string& driver) const
    {
        return platform::GlProgramCache(CacheFolder(), driver).FileFor(CoverVertex, CoverFragment);
    }

    static uint32_t Draw(GLuint program)
    {
        GLuint texture = 0, framebuffer = 0, vertexArray = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glViewport(0, 0, 4, 4);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glUseProgram(program);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        uint32_t pixel = 0;
        glReadPixels(1, 2, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &pixel);
        glUseProgram(0);
        glDeleteProgram(program);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        return pixel;
    }

    std::unique_ptr<platform::GlContext> context;
    TempFolder folder;
    std::string identity;
};

TEST_F(GlProgramCacheTest, TheFirstLinkCompilesAndStoresTheNextTakesTheBinary)
{
    EXPECT_EQ(LinkAndDraw(identity), std::make_pair(Origin::Compiled, CoverColor));
    const std::string stored = TempFolder::ReadFile(FileOf(identity));
    ASSERT_GT(stored.size(), identity.size());
    EXPECT_EQ(stored.compare(0, 7, "KVGLPB1"), 0);
    EXPECT_EQ(LinkAndDraw(identity), std::make_pair(Origin::Binary, CoverColor));
    // Only the file itself: the temporary one was renamed over it.
    EXPECT_EQ(std::system(("test $(ls -A '" + CacheFolder() + "' | wc -l) = 1").c_str()), 0);
}

TEST_F(GlProgramCacheTest, AFileThatDoesNotHoldTheWholeProgramIsCompiledAgainAndReplaced)
{
    ASSERT_EQ(LinkAndDraw(identity).first, Origin::Compiled);
    const std::string good = TempFolder::ReadFile(FileOf(identity));
    ASSERT_GT(good.size(), 64u);
    std::string flipped = good;
    flipped[flipped.size() - 10] ^= 0x5A; // in the binary: only the checksum notices
    std::string keyChanged = good;
    keyChanged[20] ^= 0x01; // in the stored driver identity
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "not a program binary at all\n"},
        {"cut in the header", good.substr(0, 12)},
        {"cut in the binary", good.substr(0, good.size() - 1)},
        {"one byte more", good + "x"},
        {"a byte of the binary changed", flipped},
        {"a byte of the identity changed", keyChanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(FileOf(identity), std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(LinkAndDraw(identity), std::make_pair(Origin::Compiled, CoverColor));
        EXPECT_TRUE(TempFolder::ReadFile(FileOf(identity)) == good) << "replaced by a whole file";
        EXPECT_EQ(LinkAndDraw(identity).first, Origin::Binary);
    }
}

TEST_F(GlProgramCacheTest, AnotherDriverHasFilesOfItsOwn)
{
    const std::string other = "Other vendor\nOther renderer\n9.9\n";
    ASSERT_EQ(LinkAndDraw(identity).first, Origin::Compiled);
    EXPECT_NE(FileOf(other), FileOf(identity));
    EXPECT_EQ(LinkAndDraw(other), std::make_pair(Origin::Compiled, CoverColor));
    // A renamed file of another driver is not taken either.
    ASSERT_EQ(std::rename(FileOf(identity).c_str(), FileOf(other).c_str()), 0);
    EXPECT_EQ(LinkAndDraw(other), std::make_pair(Origin::Compiled, CoverColor));
    EXPECT_EQ(LinkAndDraw(identity), std::make_pair(Origin::Compiled, CoverColor));
    EXPECT_EQ(LinkAndDraw(identity).first, Origin::Binary);
    EXPECT_EQ(LinkAndDraw(other).first, Origin::Binary);
}

TEST_F(GlProgramCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheCompile)
{
    // Under a plain file no folder can be made, whoever runs the test.
    folder.Write("plain", "x");
    const std::string unwritable = folder.File("plain") + "/programs/";
    for (int run = 0; run < 2; ++run) {
        platform::GlProgramCache cache(unwritable, identity);
        GLuint program = cache.Link(CoverVertex, CoverFragment);
        EXPECT_EQ(cache.LastOrigin(), Origin::Compiled);
        EXPECT_EQ(program ? Draw(program) : 0u, CoverColor);
    }
    EXPECT_EQ(TempFolder::ReadFile(folder.File("plain")), "x");
}

TEST_F(GlProgramCacheTest, SourcesThatDoNotCompileGiveNoProgramAndNoFile)
{
    platform::GlProgramCache cache(CacheFolder(), identity);
    EXPECT_EQ(cache.Link(CoverVertex, "#version 330 core\nvoid main() { undefined(); }\n"), 0u);
    EXPECT_EQ(cache.LastOrigin(), Origin::None);
    EXPECT_FALSE(folder.Exists("programs"));
}

// The device's own programs: the picture a device draws with stored binaries
// is the one it drew when it compiled them.
TEST(GlDeviceProgramCacheTest, TheDeviceDrawsTheSamePictureFromStoredPrograms)
{
    TempFolder cache;
    ASSERT_FALSE(cache.path.empty());
    const char* previous = std::getenv("XDG_CACHE_HOME");
    const std::string restore = previous ? previous : "";
    setenv("XDG_CACHE_HOME", cache.path.c_str(), 1);
    std::vector<uint32_t> pictures[2];
    for (auto& picture : pictures) {
        TestDevice d;
        if (!d.Create(DeviceKind::OpenGL, 8, 6)) {
            previous ? setenv("XDG_CACHE_HOME", restore.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
            GTEST_SKIP() << "no OpenGL device";
        }
        platform::Vertex* v = d.device->LockVertexBuffer();
        ASSERT_NE(v, nullptr);
        // A 4 x 3 quad at (2, 1), pixel centres at integers as on Direct3D.
        const float x0 = 1.5f, y0 = 0.5f, x1 = 5.5f, y1 = 3.5f;
        const float corners[6][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (const auto& c : corners)
            *v++ = platform::Vertex{c[0], c[1], 0, 1, CoverColor, 0, 0, 0};
        d.device->UnlockVertexBuffer();
        ASSERT_TRUE(d.device->Clear(0xFF000000u));
        ASSERT_TRUE(d.device->BeginScene());
        d.device->SetBatchStates();
        d.device->SetTexture(nullptr);
        d.device->DrawTriangleList(0, 2);
        ASSERT_TRUE(d.device->EndScene());
        picture = d.Read();
        ASSERT_EQ(picture.size(), 48u);
    }
    previous ? setenv("XDG_CACHE_HOME", restore.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(std::system(("test $(ls '" + cache.path + "/korvanta/programs' | wc -l) -ge 2").c_str()), 0)
        << "the first device stored its programs";
    EXPECT_EQ(pictures[0], pictures[1]);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pictures[1][y * 8 + x], x >= 2 && x < 6 && y >= 1 && y < 4 ? CoverColor : 0xFF000000u)
                << x << ", " << y;
}

} // namespace
