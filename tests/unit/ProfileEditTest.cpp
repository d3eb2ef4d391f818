// Writes that must change exactly one line of the file and keep every other
// byte, in files the Windows functions would reformat (LF or CR line ends,
// blank lines, blanks around "=", invalid UTF-8, NUL bytes).
#include "platform/Profile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// File contents are std::string because some hold NUL bytes, at which a plain char pointer would
// appear to end.
struct EditCase {
    const char* name;
    std::string before;
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
    std::string after;
};

// Lets the test framework print a failing case by its name instead of dumping the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.name; }

class ProfileEdit : public testing::TestWithParam<EditCase> {};

TEST_P(ProfileEdit, ChangesOnlyTheKeysLine)
{
    const EditCase& c = GetParam();
    TempFolder folder;
    folder.Write("edit.ini", c.before);
    EXPECT_TRUE(platform::ProfileWriteString(c.section, c.key, c.value, folder.File16("edit.ini").c_str()));
    EXPECT_EQ(c.after, folder.Read("edit.ini"));

    char16_t buffer[512];
    // Reading the value back shows that the written line is also understood by the reader, in the
    // file's own encoding.
    uint32_t n = platform::ProfileReadString(c.section, c.key, u"missing", buffer, 512,
                                             folder.File16("edit.ini").c_str());
    EXPECT_EQ(std::u16string(c.value), std::u16string(buffer, n));
}

const std::string garbage("\x01\xFF\xFE junk \xC3(\x80\r\n", 14);
// The explicit length keeps the bytes after the first NUL; without it the string would be just
// "k".
const std::string withNul("k\0ey=v\0alue\n", 12);

// Section and key match in any case, and the file's spelling of the key stays while blanks around
// it go. A new key lands after the last non-blank line of its section; a missing section is
// appended. Added lines copy the file's line break, CR LF for an empty file, and an unfinished
// last line is ended first. A file with a UTF-16 mark stays UTF-16, and one without gets UTF-8. In
// the UTF-16 case the digit is written \x31 because "\0" followed by "1" would be read as the
// single octal escape \01.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileEdit,
    testing::Values(
        EditCase{"LfReplace", "; settings\n[Main]\n  Peaks  =  True  \nFps=True\n\n[Other]\nx = 1\n", u"main", u"PEAKS",
                 u"False", "; settings\n[Main]\nPeaks=False\nFps=True\n\n[Other]\nx = 1\n"},
        EditCase{"LfNewKeyBeforeBlankLine", "[Main]\nPeaks=True\n\n\n[Other]\nx = 1\n", u"Main", u"Timer", u"False",
                 "[Main]\nPeaks=True\nTimer=False\n\n\n[Other]\nx = 1\n"},
        EditCase{"LfNewSection", "[Main]\nPeaks=True\n\n", u"Second", u"Key", u"v",
                 "[Main]\nPeaks=True\n\n[Second]\nKey=v\n"},
        EditCase{"CrOnly", "[Main]\rA=1\r[B]\rb=2\r", u"Main", u"New", u"n", "[Main]\rA=1\rNew=n\r[B]\rb=2\r"},
        EditCase{"EmptySection", "[Main]\r\n\r\n[B]\r\n", u"Main", u"k", u"v", "[Main]\r\nk=v\r\n\r\n[B]\r\n"},
        EditCase{"KeysBeforeAnySection", "orphan=1\n", u"Main", u"k", u"v", "orphan=1\n[Main]\nk=v\n"},
        EditCase{"EmptyFile", "", u"Main", u"Preset", u"Default", "[Main]\r\nPreset=Default\r\n"},
        EditCase{"LastLineWithoutBreak", "[Main]\nFps=True", u"Main", u"Peaks", u"True",
                 "[Main]\nFps=True\nPeaks=True\n"},
        EditCase{"GarbageLinesKept", "[Main]\n" + garbage + "Peaks=True\n" + garbage, u"Main", u"Peaks", u"False",
                 "[Main]\n" + garbage + "Peaks=False\n" + garbage},
        EditCase{"NulBytesKept", "[Main]\n" + withNul + "Fps=1\n", u"Main", u"Fps", u"0",
                 "[Main]\n" + withNul + "Fps=0\n"},
        EditCase{"InvalidUtf8InTheChangedLine", "[Main]\nPreset=\xFF\xFE\n", u"Main", u"Preset", u"Ocean",
                 "[Main]\nPreset=Ocean\n"},
        EditCase{"Utf16LfKept", std::string("\xFF\xFE[\0M\0]\0\n\0k\0=\0\x31\0\n\0", 18), u"M", u"k", u"\u00e9",
                 std::string("\xFF\xFE[\0M\0]\0\n\0k\0=\0\xE9\0\n\0", 18)},
        EditCase{"NonAsciiUtf8", "[Main]\nPreset=Default\n", u"Main", u"Preset", u"Caf\u00e9 \u4e2d",
                 "[Main]\nPreset=Caf\xC3\xA9 \xE4\xB8\xAD\n"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(ProfileFile, ReadsNeverTouchTheFile)
{
    TempFolder folder;
    // An unclosed quote, invalid bytes and NULs give the reader plenty it could be tempted to tidy
    // up.
    std::string bytes = "[Main]\nPeaks=\"x\n" + garbage + withNul;
    folder.Write("a.ini", bytes);
    struct stat before {};
    stat(folder.File("a.ini").c_str(), &before);
    char16_t buffer[4096];
    platform::ProfileReadSectionNames(buffer, 4096, folder.File16("a.ini").c_str());
    platform::ProfileReadString(u"Main", u"Peaks", u"", buffer, 512, folder.File16("a.ini").c_str());
    struct stat after {};
    stat(folder.File("a.ini").c_str(), &after);
    EXPECT_EQ(bytes, folder.Read("a.ini"));
    // The modification time would show a rewrite in place, the inode number a replacement by a new
    // file.
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST(ProfileFile, WriteReplacesThroughATemporaryFileAndKeepsTheMode)
{
    TempFolder folder;
    folder.Write("c.ini", "[Main]\nPeaks=True\n");
    // chmod sets the mode exactly, whatever the umask was when the file was created.
    chmod(folder.File("c.ini").c_str(), 0640);
    struct stat before {};
    stat(folder.File("c.ini").c_str(), &before);
    ASSERT_TRUE(platform::ProfileWriteString(u"Main", u"Peaks", u"False", folder.File16("c.ini").c_str()));
    struct stat after {};
    stat(folder.File("c.ini").c_str(), &after);
    EXPECT_NE(before.st_ino, after.st_ino); // a new file was renamed over the old one
    // The replacement is a new file, so the old mode has to be carried over to it. The mask drops
    // the file type bits.
    EXPECT_EQ(0640u, after.st_mode & 07777);

    DIR* dir = opendir(folder.path.c_str());
    int entries = 0;
    // Names that begin with a dot are not counted, which leaves out the "." and ".." entries.
    while (dirent* entry = readdir(dir))
        entries += entry->d_name[0] != '.';
    closedir(dir);
    EXPECT_EQ(1, entries); // no temporary file left behind
}

TEST(ProfileFile, WriteThroughASymbolicLinkKeepsTheLink)
{
    TempFolder folder;
    mkdir(folder.File("dotfiles").c_str(), 0755);
    folder.Write("dotfiles/Config.ini", "[Main]\nPeaks=True\n");
    ASSERT_EQ(0, symlink(folder.File("dotfiles/Config.ini").c_str(), folder.File("Config.ini").c_str()));
    ASSERT_TRUE(platform::ProfileWriteString(u"Main", u"Peaks", u"False", folder.File16("Config.ini").c_str()));
    // lstat looks at the link itself, where stat would follow it. A rename onto the link's own
    // path would turn it into a regular file and leave the real file in "dotfiles" with the old
    // value.
    struct stat link {};
    ASSERT_EQ(0, lstat(folder.File("Config.ini").c_str(), &link));
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ("[Main]\nPeaks=False\n", folder.Read("dotfiles/Config.ini"));
}

TEST(ProfileFile, SeesChangesMadeByOthersBetweenReads)
{
    TempFolder folder;
    char16_t buffer[512];
    folder.Write("c.ini", "[Main]\nPreset=One\n");
    ASSERT_EQ(3u, platform::ProfileReadString(u"Main", u"Preset", u"", buffer, 512, folder.File16("c.ini").c_str()));
    // A value remembered from the first read would give "One" again, so each read must notice what
    // is in the file now.
    folder.Write("c.ini", "[Main]\nPreset=Three\n");
    ASSERT_EQ(5u, platform::ProfileReadString(u"Main", u"Preset", u"", buffer, 512, folder.File16("c.ini").c_str()));
    EXPECT_EQ(u"Three", std::u16string(buffer));
}

TEST(ProfileFile, WriteFailuresReportFalseAndKeepTheOldFile)
{
    TempFolder folder;
    folder.Write("plain", "not a folder");
    // Three ways to fail: a regular file used as a folder, a folder that doesn't exist and is not
    // created, and a folder where the file should be.
    EXPECT_FALSE(platform::ProfileWriteString(u"Main", u"k", u"v", folder.File16("plain/c.ini").c_str()));
    EXPECT_FALSE(platform::ProfileWriteString(u"Main", u"k", u"v", folder.File16("missing/c.ini").c_str()));
    mkdir(folder.File("folder.ini").c_str(), 0755);
    EXPECT_FALSE(platform::ProfileWriteString(u"Main", u"k", u"v", folder.File16("folder.ini").c_str()));

    // Too large to be a profile: reads give defaults, a write must not replace it.
    folder.Write("huge.ini", "[Main]\nk=old\n");
    // truncate extends the file to 65 MiB with zero bytes, leaving the 13 bytes of text at the
    // front. The key is therefore present, yet the read returns the 7 characters of the default.
    ASSERT_EQ(0, truncate(folder.File("huge.ini").c_str(), 65 << 20));
    char16_t buffer[512];
    EXPECT_EQ(7u,
              platform::ProfileReadString(u"Main", u"k", u"default", buffer, 512, folder.File16("huge.ini").c_str()));
    EXPECT_FALSE(platform::ProfileWriteString(u"Main", u"k", u"new", folder.File16("huge.ini").c_str()));
    struct stat info {};
    stat(folder.File("huge.ini").c_str(), &info);
    EXPECT_EQ(65 << 20, info.st_size);
    EXPECT_EQ(0, folder.Read("huge.ini").compare(0, 13, "[Main]\nk=old\n"));
}

TEST(ProfileFile, ManySectionsAndLongLinesLoadAndStayReadable)
{
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    // One value of 1 MiB and one section name of 100000 characters follow the 20000 short
    // sections, far beyond the buffers used below.
    bytes += "[Long]\nk=" + std::string(1 << 20, 'y') + "\n[" + std::string(100000, 'n') + "]\n";
    folder.Write("many.ini", bytes);
    char16_t buffer[4096];
    std::u16string path = folder.File16("many.ini");
    // A name list that doesn't fit returns the buffer size less 2, since it ends with two
    // terminators: 4096 - 2 = 4094.
    EXPECT_EQ(4094u, platform::ProfileReadSectionNames(buffer, 4096, path.c_str()));
    // The last short section is still found, in other case, and its value "19999" has 5
    // characters.
    EXPECT_EQ(5u, platform::ProfileReadString(u"s19999", u"K", u"", buffer, 512, path.c_str()));
    // A single value is cut to the buffer size less 1: 511 characters, the last at index 510 and
    // the terminator at 511.
    EXPECT_EQ(511u, platform::ProfileReadString(u"Long", u"k", u"", buffer, 512, path.c_str()));
    EXPECT_EQ(u'y', buffer[510]);
    EXPECT_EQ(0, buffer[511]);
}

} // namespace
