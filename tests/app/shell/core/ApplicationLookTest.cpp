// The looks' table: one row per look command, and the last row for any other stored value.
#include "app/shell/core/ApplicationLook.h"

#include <gtest/gtest.h>

namespace {

// Checks look lookup by command id, the shared fallback row, the default look and the docking
// flag.
TEST(ApplicationLookTest, EveryLookCommandHasItsRowAndAnyOtherValueTheLast)
{
    const std::vector<Davo::ApplicationLook::CLook>& table = Davo::ApplicationLook::Table();
    ASSERT_EQ(table.size(), 13u) << "612 to 623 and the row for any other";
    for (int id = 612; id <= 623; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Davo::ApplicationLook::Find(id).m_nID, id);
    }
    // Includes both neighbours of the range, and a negated valid id. Comparing addresses proves it
    // is the very same row.
    for (int id : {0, 611, 624, 999, -617}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(&Davo::ApplicationLook::Find(id), &table.back());
    }
    EXPECT_EQ(Davo::ApplicationLook::kDefaultLook, 617);
    EXPECT_STREQ(Davo::ApplicationLook::Find(617).m_sName, "VS 2008");
}

TEST(ApplicationLookTest, OnlyTheThreeOldestLooksDockWithoutTheTransparentHint)
{
    for (const Davo::ApplicationLook::CLook& look : Davo::ApplicationLook::Table()) {
        SCOPED_TRACE(look.m_nID);
        // False for 612, 613 and 614 alone; the fallback row must be true.
        EXPECT_EQ(look.m_bSmartDocking, look.m_nID < 612 || look.m_nID > 614);
    }
}

} // namespace
