/*
 * Checks how a command line is cut into name and value entries, how lookups read them with a
 * fallback, which argument becomes the sound file, and which texts count as true. The tables hold
 * a text and its expected result, and Entries turns a parsed CommandLine into plain pairs that can
 * be compared one by one. The remaining tests parse more than once into one object or query many
 * switches of one line.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Own copies of the texts, so they do not depend on the CommandLine they came from.
struct Pair {
    std::u16string name, value;
};

// Keeps order, duplicates and empty entries, since all three are part of what the table expects.
std::vector<Pair> Entries(const CommandLine& c)
{
    std::vector<Pair> out;
    for (int i = 0; i < c.Count(); ++i)
        out.push_back({c.Entry(i)->name.Text(), c.Entry(i)->value.Text()});
    return out;
}

struct ParseCase {
    const char16_t* text;
    std::vector<Pair> expected;
};

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, GivesTheEntriesInOrder)
{
    CommandLine c;
    c.Parse(GetParam().text);
    std::vector<Pair> got = Entries(c);
    const std::vector<Pair>& want = GetParam().expected;
    // Has to stop on a size mismatch, as the loop indexes both lists up to the expected size.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << "entry " << i;
        EXPECT_EQ(got[i].value, want[i].value) << "entry " << i;
    }
}

// Blanks outside quotes separate entries, and a further blank between two entries adds an empty
// one: three blanks give two empty entries, while leading and trailing blanks give none. The first
// = splits name from value, so /log=a=b has the value a=b, and a colon does not split. Quotes are
// dropped and may enclose a value or a whole entry.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineParse,
    ::testing::Values(
        ParseCase{u"k.exe /border=0", {{u"k.exe", u""}, {u"/border", u"0"}}},
        ParseCase{u"  k.exe   /ui=1  ", {{u"k.exe", u""}, {u"", u""}, {u"", u""}, {u"/ui", u"1"}}},
        ParseCase{u"\"C:\\Program Files\\k.exe\" /log", {{u"C:\\Program Files\\k.exe", u""}, {u"/log", u""}}},
        ParseCase{u"k.exe /gamma=\"0.5 0.5 1.0\"", {{u"k.exe", u""}, {u"/gamma", u"0.5 0.5 1.0"}}},
        ParseCase{u"k.exe /gamma=0.5 0.5 1.0", {{u"k.exe", u""}, {u"/gamma", u"0.5"}, {u"0.5", u""}, {u"1.0", u""}}},
        ParseCase{u"k.exe /log=a=b", {{u"k.exe", u""}, {u"/log", u"a=b"}}},
        ParseCase{u"k.exe /log:dir", {{u"k.exe", u""}, {u"/log:dir", u""}}},
        ParseCase{u"k.exe /a=1 /a=2", {{u"k.exe", u""}, {u"/a", u"1"}, {u"/a", u"2"}}},
        ParseCase{u"k.exe \"/log=my dir\"", {{u"k.exe", u""}, {u"/log", u"my dir"}}}));

TEST(CommandLine, OddQuoteCountIgnoresTheWholeLineAndKeepsEarlierEntries)
{
    CommandLine c;
    c.Parse(u"k.exe /border=0");
    // A single quote is an odd count. Even /ui=1, which stands complete before it, is not taken.
    c.Parse(u"k.exe /ui=1 \"");
    EXPECT_TRUE(c.HasSwitch(u"/border"));
    EXPECT_FALSE(c.HasSwitch(u"/ui"));
}

TEST(CommandLine, EmptyAndBlankTextsChangeNothing)
{
    CommandLine c;
    c.Parse(u"k.exe /x=1");
    // Neither text clears what the first Parse stored.
    c.Parse(u"");
    c.Parse(u"   ");
    EXPECT_TRUE(c.HasSwitch(u"/x"));
}

TEST(CommandLine, LookupsIgnoreCaseAndTakeTheFirstMatch)
{
    CommandLine c;
    c.Parse(u"k.exe /LOG=one /log=two /border /highpriority=TRUE /x=0x10 /y=-3 /z=yes");
    // The entry was written as /LOG, and its value one wins over the later /log=two.
    EXPECT_TRUE(c.HasSwitch(u"/log"));
    WString fallback(u"default");
    EXPECT_STREQ(reinterpret_cast<const char*>(std::u16string(c.GetString(u"/log", fallback).Text()).c_str()),
                 reinterpret_cast<const char*>(std::u16string(u"one").c_str()));
    // The fallback stands in for a missing name only. /border is present without a value, so it
    // gives an empty text.
    EXPECT_TRUE(c.GetString(u"/missing", fallback).Equals(u"default"));
    EXPECT_TRUE(c.GetString(u"/border", fallback).Equals(u""));
    EXPECT_FALSE(c.GetBool(u"/border", true)); // a bare switch reads as false
    EXPECT_TRUE(c.GetBool(u"/highpriority", false));
    // Numbers count as true when they are not zero: 0x10 is 16, and -3 passes too. The text yes is
    // neither true nor a number, so /z reads false although its fallback is true.
    EXPECT_TRUE(c.GetBool(u"/x", false));
    EXPECT_TRUE(c.GetBool(u"/y", false));
    EXPECT_FALSE(c.GetBool(u"/z", true));
    EXPECT_TRUE(c.GetBool(u"/missing", true));
}

// A file named on its own, as a desktop's "Open with" passes it, is the sound
// file; switches and the stray words of an unquoted /gamma are not.
struct FileCase {
    const char16_t* text;
    const char16_t* input; // null: no /input
};

class FileArgumentTable : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileArgumentTable, NamesTheSoundFile)
{
    const ProgramOptions options = CommandLine::OptionsFrom(GetParam().text);
    const char16_t* want = GetParam().input;
    EXPECT_EQ(options.input.present, want != nullptr);
    // A null expectation is turned into an empty text first, because a std::u16string must not be
    // built from null. It also pins that an absent option has an empty value.
    EXPECT_EQ(std::u16string(options.input.value.Text()), std::u16string(want ? want : u""));
}

// The first entry is the program itself, so song.flac alone names no file. A plain name needs an
// extension, while Music/noextension passes with its slash. A path keeps its =, as in
// ./take=2.mp3, an explicit /input wins over a later file, and the first of two files is taken.
// /bogus.wav counts as a switch, unlike /home/me/Music/a.wav.
INSTANTIATE_TEST_SUITE_P(
    Table, FileArgumentTable,
    ::testing::Values(FileCase{u"korvanta song.flac", u"song.flac"},
                      FileCase{u"/usr/bin/korvanta /home/me/Music/a.wav", u"/home/me/Music/a.wav"},
                      FileCase{u"/usr/bin/korvanta \"/home/me/My Music/a b.ogg\"", u"/home/me/My Music/a b.ogg"},
                      FileCase{u"k.exe C:\\Music\\a.wav /border=0", u"C:\\Music\\a.wav"},
                      FileCase{u"korvanta ./take=2.mp3", u"./take=2.mp3"},
                      FileCase{u"korvanta Music/noextension", u"Music/noextension"},
                      FileCase{u"korvanta /input=first.wav second.wav", u"first.wav"},
                      FileCase{u"korvanta one.wav two.wav", u"one.wav"},
                      FileCase{u"korvanta /gamma=0.5 0.5 1.0", nullptr}, FileCase{u"korvanta /bogus.wav", nullptr},
                      FileCase{u"korvanta -x.flac /log", nullptr}, FileCase{u"korvanta song", nullptr},
                      FileCase{u"song.flac", nullptr}));

// ConfigFileTest.cpp has a different struct of this name; the unnamed namespaces keep the two
// apart.
struct BoolCase {
    const char16_t* text;
    bool expected;
};

class ParseBoolTable : public ::testing::TestWithParam<BoolCase> {};

TEST_P(ParseBoolTable, ReadsTrueOrNonZero)
{
    EXPECT_EQ(ParseBool(GetParam().text), GetParam().expected) << std::string(GetParam().text, GetParam().text + 0);
}

// Case does not matter for true. Other texts are read as numbers, so 010 is true in octal as well
// as in decimal, and 0x0 is false.
INSTANTIATE_TEST_SUITE_P(Table, ParseBoolTable,
                         ::testing::Values(BoolCase{u"true", true}, BoolCase{u"TRUE", true}, BoolCase{u"TrUe", true},
                                           BoolCase{u"1", true}, BoolCase{u"0x10", true}, BoolCase{u"-3", true},
                                           BoolCase{u"010", true}, BoolCase{u"", false}, BoolCase{u"0", false},
                                           BoolCase{u"false", false}, BoolCase{u"yes", false}, BoolCase{u"on", false},
                                           BoolCase{u"0x0", false}));

} // namespace
