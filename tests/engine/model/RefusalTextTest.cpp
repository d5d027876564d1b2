// The refusal texts of a value entered outside its range.
#include "engine/model/RefusalText.h"

#include <gtest/gtest.h>

namespace {

TEST(RefusalTextTest, RangeRefusalTextGivesTheLimitsAsPercentGWithTheFiguresTheyNeed)
{
    using Varnek::InputRanges::RangeRefusalText;
    EXPECT_EQ(RangeRefusalText(0.0, 70.0), "Enter a value from 0 to 70.");
    EXPECT_EQ(RangeRefusalText(-0.5, 1e-6), "Enter a value from -0.5 to 1e-06.");
    EXPECT_EQ(RangeRefusalText(0.1, 1e10), "Enter a value from 0.1 to 1e+10.");
    EXPECT_EQ(RangeRefusalText(1e-6, 1e5), "Enter a value from 1e-06 to 100000.");
    EXPECT_EQ(RangeRefusalText(10.0 + 0.001, 0.1 + 0.2), "Enter a value from 10.001 to 0.30000000000000004.");
}

} // namespace
