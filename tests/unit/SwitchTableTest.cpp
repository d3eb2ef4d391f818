/*
 * Checks what the program says about its command line: the nearest known spelling of a mistyped
 * switch, the warnings for unknown switches, unreadable numbers and surplus files, the request for
 * help or version, and the usage text. Most tests parse a UTF-16 line into a CommandLine, pass it
 * to one function and compare the whole wording. The parser takes the first entry as the program's
 * path, so the lines begin with a word such as k that is not under test. The usage tests need no
 * command line and hold the text against the table of known switches.
 */
#include "app/CommandLine.h"
#include "app/Switches.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ClosestCase {
    const char16_t* typed;
    const char16_t* closest;
};

class ClosestSwitchTable : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestSwitchTable, NamesTheNearestKnownSpelling)
{
    // Wrapping the name in a string compares the characters; two bare pointers would be compared
    // by address.
    EXPECT_EQ(std::u16string(ClosestSwitch(GetParam().typed).name), GetParam().closest);
}

// Swapped, missing and cut-off letters are covered, and /BORDRE shows that case does not count
// against a spelling. For -v the nearest is -h, one letter changed, and not the longer --version.
INSTANTIATE_TEST_SUITE_P(Table, ClosestSwitchTable,
                         ::testing::Values(ClosestCase{u"/vsnyc", u"/vsync"}, ClosestCase{u"/BORDRE", u"/border"},
                                           ClosestCase{u"--hepl", u"--help"}, ClosestCase{u"-v", u"-h"},
                                           ClosestCase{u"/amplify", u"/amplification"},
                                           ClosestCase{u"/windwoed", u"/windowed"},
                                           ClosestCase{u"--versoin", u"--version"},
                                           ClosestCase{u"/highprio", u"/highpriority"}));

// The warning lines joined, each with a line end.
std::u16string Warnings(const char16_t* text)
{
    CommandLine commandLine;
    commandLine.Parse(text);
    std::u16string joined;
    for (const std::u16string& line : UnknownSwitchWarnings(commandLine))
        joined += line + u"\n";
    return joined;
}

TEST(UnknownSwitches, OneLineEachNamingTheSwitchAndTheNearestOne)
{
    // The value is left out of the warning, so /bogus=1 is named as /bogus. From there /log is
    // three edits away: b becomes l, and u and s go. The known /vsync=0 between the two adds no
    // line.
    EXPECT_EQ(Warnings(u"/usr/bin/korvanta /bogus=1 /vsync=0 -x"),
              u"korvanta: unknown switch /bogus ignored; did you mean /log?\n"
              u"korvanta: unknown switch -x ignored; did you mean -h?\n");
}

TEST(UnknownSwitches, KnownSwitchesInAnyCaseTheProgramPathAndStrayWordsAreNotWarnedAbout)
{
    // The unquoted /gamma leaves two name-only words behind; they are no switches.
    EXPECT_EQ(Warnings(u"/opt/korvanta/korvanta /VSYNC=0 /Border=0 /gamma=0.5 0.5 1.0  /log /? /fps=30"), u"");
    EXPECT_EQ(Warnings(u"/bogus"), u"") << "the first entry is the program's path";
    // The quotes keep the space inside one entry and are not part of it, so the warning names the
    // switch as /two words.
    EXPECT_EQ(Warnings(u"k \"/two words\""), u"korvanta: unknown switch /two words ignored; did you mean /border?\n");
}

// An empty warning means that the line must pass without a word.
struct MalformedCase {
    const char16_t* commandLine;
    const char16_t* warning;
};

class MalformedNumbers : public testing::TestWithParam<MalformedCase> {};

// The warnings are joined before the comparison, so a surplus line fails a case just as a missing
// one does.
TEST_P(MalformedNumbers, AreNamedWithWhatIsRead)
{
    CommandLine commandLine;
    commandLine.Parse(GetParam().commandLine);
    std::u16string joined;
    for (const std::u16string& line : MalformedNumberWarnings(commandLine))
        joined += line + u"\n";
    EXPECT_EQ(joined, GetParam().warning);
}

// What is read is the leading number: 30x gives 30 and 2.5x gives 2.5. With no digits at the
// front, /fps falls back to the display's rate and /amplification to 0. The switch is named as
// typed, /FPS in capitals, and a bare /fps is shown with an equals sign. In the silent row -1, 1e1
// and .5 count as numbers, while /blur and /size are not checked at all. The last row is silent
// because its only entry is the program's path.
INSTANTIATE_TEST_SUITE_P(
    Values, MalformedNumbers,
    testing::Values(
        MalformedCase{u"k /fps=abc", u"korvanta: /fps=abc is not a number; read as the display's rate\n"},
        MalformedCase{u"k /FPS=30x", u"korvanta: /FPS=30x is not a number; read as 30\n"},
        MalformedCase{u"k /fps", u"korvanta: /fps= is not a number; read as the display's rate\n"},
        MalformedCase{u"k /amplification=loud", u"korvanta: /amplification=loud is not a number; read as 0\n"},
        MalformedCase{u"k /amplification=2.5x /fps=0", u"korvanta: /amplification=2.5x is not a number; read as 2.5\n"},
        MalformedCase{u"k /fps=30 /fps=-1 /amplification=1e1 /amplification=.5 /blur=abc /size=abc", u""},
        MalformedCase{u"/fps=abc", u""}));

TEST(UnknownSwitches, AFileNamedOnItsOwnIsNoSwitchAndOnlyOneIsPlayed)
{
    // A path also begins with a slash, yet it must be taken as a file and not as an unknown
    // switch.
    EXPECT_EQ(Warnings(u"/usr/bin/korvanta /home/me/a.flac"), u"");
    // The first file is the one kept; the warning names the later one.
    EXPECT_EQ(Warnings(u"korvanta a.flac /tmp/b.wav"),
              u"korvanta: /tmp/b.wav ignored; one sound file is played at a time\n");
    // A file given through /input takes the single place too, so the stray word after it is the
    // surplus one.
    EXPECT_EQ(Warnings(u"korvanta /input=a.flac b.wav"),
              u"korvanta: b.wav ignored; one sound file is played at a time\n");
}

struct RequestCase {
    const char16_t* text;
    InformationRequest request;
};

class InformationSwitches : public ::testing::TestWithParam<RequestCase> {};

TEST_P(InformationSwitches, AreFoundInAnyCaseAndHelpWins)
{
    CommandLine commandLine;
    commandLine.Parse(GetParam().text);
    // The text is narrowed unit by unit just for the failure message, which is enough because the
    // cases are plain ASCII.
    EXPECT_EQ(FindInformationRequest(commandLine), GetParam().request)
        << std::string(GetParam().text, GetParam().text + std::char_traits<char16_t>::length(GetParam().text));
}

// Help wins even when /version stands first. The /helpme and /versions row shows that the whole
// name has to match, not just its beginning.
INSTANTIATE_TEST_SUITE_P(Table, InformationSwitches,
                         ::testing::Values(RequestCase{u"k --help", InformationRequest::Help},
                                           RequestCase{u"k -h", InformationRequest::Help},
                                           RequestCase{u"k /?", InformationRequest::Help},
                                           RequestCase{u"k /HELP", InformationRequest::Help},
                                           RequestCase{u"k --version", InformationRequest::Version},
                                           RequestCase{u"k /Version", InformationRequest::Version},
                                           RequestCase{u"k /version --help", InformationRequest::Help},
                                           RequestCase{u"k /helpme /versions", InformationRequest::None},
                                           RequestCase{u"k", InformationRequest::None}));

TEST(Usage, ListsEverySwitchWithItsDefaultTheKeysAndTheFiles)
{
    std::u16string usage = UsageText(u"korvanta", u"/home/u/.config/korvanta/", u"/usr/share/korvanta/Presets.ini");
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(usage.rfind(u"Korvanta 2.7.0, a real-time audio visualizer.\n", 0), 0u);
    for (int i = 0; i < knownSwitchCount; ++i) {
        const SwitchInfo& s = knownSwitches[i];
        EXPECT_NE(usage.find(s.name), std::u16string::npos) << i;
        // An entry without a description has no default line of its own; its name only has to
        // appear somewhere in the text.
        if (!s.description)
            continue;
        std::u16string line = std::u16string(u"  ") + s.form;
        // Pads the form to 24 columns: /ui=1 has 5 characters and gets 19 spaces. The subtraction
        // is unsigned, so a form in the table may have at most 24 characters.
        line += std::u16string(24 - std::char_traits<char16_t>::length(s.form), u' ');
        line += std::u16string(u"default: ") + s.defaultValue + u"\n      " + s.description + u"\n";
        EXPECT_NE(usage.find(line), std::u16string::npos) << i;
    }
    // The line end in front of each key makes sure that it starts a line.
    for (const char16_t* key : {u"\n  Page Down - go to next visualization\n", u"\n  Esc - close menu",
                                u"\n  Alt+Enter - toggle full screen\n", u"\n  F1 - help screen"})
        EXPECT_NE(usage.find(key), std::u16string::npos);
    EXPECT_EQ(usage.find(u'\x02'), std::u16string::npos) << "no colour codes on a terminal";
    // /ui=1 builds the editor shown; F9 is what hides it.
    EXPECT_NE(
        usage.find(u"  /ui=1                   default: 0\n      the colour editor window, shown at start (F9 hides "
                   u"it, F11 disables it)\n"),
        std::u16string::npos);
    EXPECT_NE(usage.find(u"Config.ini and Presets.ini: /home/u/.config/korvanta/\n"), std::u16string::npos);
    EXPECT_NE(usage.find(u"/usr/share/korvanta/Presets.ini\n"), std::u16string::npos);
    EXPECT_EQ(UsageText(u"Korvanta.exe", u"C:\\K\\", u"").find(u"the sample is read"), std::u16string::npos)
        << "no sample line where the sample is the settings file itself";
}

TEST(Usage, EveryLineFitsATerminal)
{
    std::u16string usage = UsageText(u"korvanta", u"/tmp/", u"");
    std::size_t start = 0;
    // Each step measures one line without its line end: with start at 50 and the next line end at
    // 100 the length is 50. Text after the last line end would not be measured.
    for (std::size_t end; (end = usage.find(u'\n', start)) != std::u16string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << std::string(usage.begin() + long(start), usage.begin() + long(end));
}

} // namespace
