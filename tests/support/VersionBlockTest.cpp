// Tests of the version record of the module the library describes.
#include "support/VersionBlock.h"

#include "support/Versions.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Checks the names and flags of the library's own version record, and that isWindowsVersion denies
// each kind from -1 to 12. The record is static state: initialise loads it, and terminate drops
// it, after which lookups give empty text just as for unknown names.
TEST(VersionBlock, OwnRecordGivesNamesAndIsNotPrerelease)
{
    KelmTest::CKelmTestEnvironment environment;
    ASSERT_TRUE(Kelm::CVersionBlock::initialise());
    EXPECT_FALSE(Kelm::CVersionBlock::isPrerelease());
    EXPECT_EQ(Kelm::Util::getCompanyName(), "Tarko");
    EXPECT_EQ(Kelm::Util::getProductName(), "Davo");
    EXPECT_EQ(Kelm::CVersionBlock::getString("NoSuchName"), "");
    Kelm::CVersionBlock::terminate();
    EXPECT_EQ(Kelm::CVersionBlock::getString("CompanyName"), "") << "the record is gone after terminate";
}

TEST(Versions, NoWindowsRelease)
{
    for (int kind = -1; kind <= 12; ++kind)
        EXPECT_FALSE(Kelm::isWindowsVersion(kind)) << kind;
}

} // namespace
