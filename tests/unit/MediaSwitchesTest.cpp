// The file and rendering switches: defaults, values, and values refused.
#include "app/CommandLine.h"
#include "app/MediaSwitches.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fps, width and height fields are compared only when valid is true, so refused rows just
// carry zeros there.
struct SwitchCase {
    const char16_t* line;
    bool valid;
    int fps, width, height;
};

// Each 16-bit unit is cut down to one char, which keeps ASCII text intact and nothing else. The
// text must end in a null, because the temporary u16string finds the length from it.
std::string Narrow(const char16_t* text) { return std::string(text, text + std::u16string(text).size()); }

class MediaSwitchesRead : public testing::TestWithParam<SwitchCase> {};

TEST_P(MediaSwitchesRead, TakesRateAndSizeOrRefusesThem)
{
    const SwitchCase& c = GetParam();
    // A fresh object for each row means a switch absent from the line shows its default: "k" alone
    // must give 60, 800 and 500.
    MediaSwitches switches;
    WString reason;
    // The branch below follows the expected result, not the returned one, and a mismatch here does
    // not stop the test.
    EXPECT_EQ(switches.Read(CommandLine::OptionsFrom(c.line), &reason), c.valid) << Narrow(c.line);
    if (c.valid) {
        EXPECT_EQ(switches.fps, c.fps);
        EXPECT_EQ(switches.width, c.width);
        EXPECT_EQ(switches.height, c.height);
    } else {
        EXPECT_FALSE(reason.Empty());
    }
}

// A rate outside the range is refused only together with /render: /fps=0 passes alone and leaves
// 60, but fails with /render=o. A fraction is cut, so 30.5 reads as 30. For sizes, 64x64 passes
// while 32x32 and 8193x100 are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, MediaSwitchesRead,
    testing::Values(SwitchCase{u"k", true, 60, 800, 500},
                    SwitchCase{u"k /FPS=25 /Size=1920x1080", true, 60, 1920, 1080}, // live: a cap, not the rate
                    SwitchCase{u"k /render=o /FPS=25 /Size=1920x1080", true, 25, 1920, 1080},
                    SwitchCase{u"k /size=64X64", true, 60, 64, 64}, SwitchCase{u"k /fps=0", true, 60, 800, 500},
                    SwitchCase{u"k /render=o /fps=0", false, 0, 0, 0},
                    SwitchCase{u"k /render=o /fps=1001", false, 0, 0, 0},
                    SwitchCase{u"k /render=o /fps=30.5", true, 30, 800, 500},
                    SwitchCase{u"k /size=800", false, 0, 0, 0}, SwitchCase{u"k /size=800x", false, 0, 0, 0},
                    SwitchCase{u"k /size=800x500x2", false, 0, 0, 0}, SwitchCase{u"k /size=8193x100", false, 0, 0, 0},
                    SwitchCase{u"k /size=32x32", false, 0, 0, 0}, SwitchCase{u"k /size=99999999999x5", false, 0, 0, 0},
                    SwitchCase{u"k /input=", false, 0, 0, 0}, SwitchCase{u"k /render", false, 0, 0, 0}));

TEST(MediaSwitches, ReadsTheNamesAndTheLoop)
{
    MediaSwitches switches;
    WString reason;
    // The quotes enclose the whole option, slash and name included, so the space stays in the
    // value.
    ASSERT_TRUE(
        switches.Read(CommandLine::OptionsFrom(u"k \"/input=my song.flac\" /loop=1 "
                                               u"\"/visualization=power spectrum\" /preset=Ocean /render=out.mp4"),
                      &reason));
    EXPECT_EQ(std::u16string(switches.input.Text()), u"my song.flac");
    EXPECT_TRUE(switches.loop);
    EXPECT_EQ(std::u16string(switches.visualization.Text()), u"power spectrum");
    EXPECT_EQ(std::u16string(switches.preset.Text()), u"Ocean");
    EXPECT_EQ(std::u16string(switches.render.Text()), u"out.mp4");
}

} // namespace
