// The log file is created or truncated in a folder the user names, which may be
// shared with others: a symbolic link planted there is never followed.
#include "app/FileHandle.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Write access, shared reading, created or truncated: as the log is opened.
bool OpenLog(const std::u16string& path)
{
    FileHandle log;
    return log.Open(path.c_str(), platform::FileAccess::Write, platform::FileShare::Read,
                    platform::FileDisposition::CreateAlways);
}

TEST(LogFile, CreatesAMissingFileAndTruncatesAnOldOne)
{
    TempFolder folder;
    EXPECT_TRUE(OpenLog(folder.File16("Kernel.log")));
    EXPECT_TRUE(folder.Exists("Kernel.log"));
    folder.Write("Kernel.log", "old text");
    EXPECT_TRUE(OpenLog(folder.File16("Kernel.log")));
    EXPECT_EQ("", folder.Read("Kernel.log"));
}

TEST(LogFile, ALinkIsRefusedAndItsTargetKept)
{
    TempFolder folder;
    folder.Write("precious", "someone else's data");
    ASSERT_EQ(0, symlink(folder.File("precious").c_str(), folder.File("Kernel.log").c_str()));
    EXPECT_FALSE(OpenLog(folder.File16("Kernel.log")));
    EXPECT_EQ("someone else's data", folder.Read("precious"));

    // A dangling link would create its target.
    ASSERT_EQ(0, symlink(folder.File("planted").c_str(), folder.File("Dangling.log").c_str()));
    EXPECT_FALSE(OpenLog(folder.File16("Dangling.log")));
    EXPECT_FALSE(folder.Exists("planted"));
}

} // namespace
