// Our profile functions against the results the Windows functions gave for the
// same sequence under Wine (recorded by tests/e2e/test_profile_wine.sh).
#include "support/ProfileSequence.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

TEST(ProfileWineSequence, SameResultsAndFilesAsTheWindowsFunctions)
{
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    profile_sequence::RunSequence(folder.path);
    for (const char* name : profile_sequence::OutputFiles()) {
        std::string expected = TempFolder::ReadFile(std::string(KORVANTA_TEST_DATA) + "/profile/wine/" + name);
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_EQ(expected, folder.Read(name)) << name;
    }
}
