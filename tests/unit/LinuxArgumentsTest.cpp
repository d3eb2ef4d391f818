/*
 * Checks that program arguments survive the trip through a single command line. SetCommandLine
 * takes an argv, GetCommandLineText gives the joined text, and CommandLine splits it again into
 * names and values, which are compared with the table.
 */
#include "app/CommandLine.h"
#include "platform/System.h"
#include "platform/linux/LinuxProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The Linux program joins its argv into one Windows-style line for the
// parser; each argument must come back whole.
struct ArgumentsCase {
    const char* name;
    std::vector<std::string> argv;
    std::vector<std::pair<std::u16string, std::u16string>> expected;
};

class LinuxArguments : public ::testing::TestWithParam<ArgumentsCase> {
protected:
    // The command line outlives a test, so it is emptied for the next one.
    void TearDown() override { platform::SetCommandLine(0, nullptr); }
};

TEST_P(LinuxArguments, ComeBackAsOneEntryEach)
{
    std::vector<std::string> argv = GetParam().argv;
    std::vector<char*> pointers;
    // The loop must take references: pointers into copies would dangle before SetCommandLine reads
    // them. The strings are a local copy because argv needs writable characters and the parameter
    // is const.
    for (std::string& argument : argv)
        pointers.push_back(&argument[0]);
    platform::SetCommandLine(int(pointers.size()), pointers.data());
    CommandLine c;
    c.Parse(platform::GetCommandLineText());
    const auto& want = GetParam().expected;
    // An argument split at a space would raise the count; stopping here also keeps the loop from
    // asking for entries that don't exist.
    ASSERT_EQ(c.Count(), int(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(std::u16string(c.Entry(int(i))->name.Text()), want[i].first) << "entry " << i;
        EXPECT_EQ(std::u16string(c.Entry(int(i))->value.Text()), want[i].second) << "entry " << i;
    }
}

// Each row puts a different kind of white space inside an argument. "/log=/tmp/my dir" must return
// as the name "/log" with the value "/tmp/my dir", while an argument without "=" has an empty
// value. The bytes C2 A0 and E3 80 80 are UTF-8 for U+00A0 and U+3000. The literal is split before
// "b" because the hex escape would otherwise take it as another digit.
INSTANTIATE_TEST_SUITE_P(
    Table, LinuxArguments,
    ::testing::Values(
        ArgumentsCase{
            "Plain", {"korvanta", "/windowed=0", "/log"}, {{u"korvanta", u""}, {u"/windowed", u"0"}, {u"/log", u""}}},
        ArgumentsCase{"Space", {"korvanta", "/log=/tmp/my dir"}, {{u"korvanta", u""}, {u"/log", u"/tmp/my dir"}}},
        ArgumentsCase{"Tab", {"korvanta", "/gamma=0.5\t0.5\t1"}, {{u"korvanta", u""}, {u"/gamma", u"0.5\t0.5\t1"}}},
        ArgumentsCase{"Newline",
                      {"korvanta", "/log=/tmp/a\nb", "/ui=1"},
                      {{u"korvanta", u""}, {u"/log", u"/tmp/a\nb"}, {u"/ui", u"1"}}},
        ArgumentsCase{"VerticalTab", {"korvanta", "/log=a\vb"}, {{u"korvanta", u""}, {u"/log", u"a\vb"}}},
        ArgumentsCase{"NoBreakSpace",
                      {"korvanta", "/log=/tmp/a\xC2\xA0"
                                   "b"},
                      {{u"korvanta", u""}, {u"/log", u"/tmp/a\u00A0b"}}},
        ArgumentsCase{"IdeographicSpaceInTheProgramPath",
                      {"/opt/k\xE3\x80\x80v/korvanta", "/ui=1"},
                      {{u"/opt/k\u3000v/korvanta", u""}, {u"/ui", u"1"}}}),
    [](const ::testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

} // namespace
