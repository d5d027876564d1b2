// The recent files in the user's profile: order, the limit of ten, and values left from a longer list.
#include "app/shell/core/RecentFileList.h"

#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

namespace {
constexpr const char* kProfile = "Software\\Tarko\\Davo";
}

TEST(RecentFileListTest, FilesComeBackNewestFirstAndAtMostTen)
{
    KelmTest::CKelmTestEnvironment environment;
    EXPECT_TRUE(Davo::RecentFileList::Read(kProfile).empty());
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back("/m/" + std::to_string(i) + ".pls");
    ASSERT_TRUE(Davo::RecentFileList::Write(kProfile, twelve));
    const std::vector<std::string> read = Davo::RecentFileList::Read(kProfile);
    EXPECT_EQ(read, std::vector<std::string>(twelve.begin(), twelve.begin() + 10));

    // A shorter list leaves nothing of the longer one behind.
    ASSERT_TRUE(Davo::RecentFileList::Write(kProfile, {"/m/c.pls", "/m/b.pls"}));
    EXPECT_EQ(Davo::RecentFileList::Read(kProfile), (std::vector<std::string>{"/m/c.pls", "/m/b.pls"}));
}
