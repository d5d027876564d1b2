// The history window's rows: one per record in order, times in UTC, and a save's record named.
#include "app/shell/core/HistoryRows.h"

#include <gtest/gtest.h>

TEST(HistoryRowsTest, EachRecordGivesOneRowInOrder)
{
    Tarko::Data::CHistory history;
    // 2021-03-04 05:06:07 UTC is 1614834367 s after 1970 (date -u -d @1614834367).
    ASSERT_TRUE(history.SetRecord(0, {"ann", 1614834367, 1614834367 + 3600, 1, "New"}));
    ASSERT_TRUE(history.SetRecord(1, {"bob", 0, 86400, 0, ""}));
    const auto rows = Davo::HistoryRows::Rows(history);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0],
              (std::array<std::string, 4>{"ann", "2021-03-04 05:06:07 UTC", "2021-03-04 06:06:07 UTC", "New"}));
    EXPECT_EQ(rows[1], (std::array<std::string, 4>{"bob", "", "1970-01-02 00:00:00 UTC", "Saved"}));
    EXPECT_TRUE(Davo::HistoryRows::Rows(Tarko::Data::CHistory()).empty());
}
