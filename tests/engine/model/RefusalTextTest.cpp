// The refusal texts of a value entered outside its range.
#include "engine/model/RefusalText.h"

#include "engine/model/InputRanges.h"
#include "engine/model/LevelText.h"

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

namespace RefusalTextFigures {

// A value kept in single precision, and a limit made from one, are named in the figures they were
// entered with, or the fewest single precision leaves them within; any other value in the double's.
TEST(RefusalTextTest, AValueKeptInSinglePrecisionIsNamedInItsEnteredFiguresNeverItsNoise)
{
    struct CCase
    {
        double m_dValue;
        bool m_bSingle;
        const char* m_Text;
    };
    const CCase cases[] = {
        // A float member as kept, and limits a shortest length kept as a float leaves in double.
        {static_cast<float>(33.3309), true, "33.3309"},
        {static_cast<double>(static_cast<float>(12.341)) + 0.001, true, "12.342"},
        {static_cast<double>(static_cast<float>(12.341)) + 1000.0, true, "1012.341"},
        {static_cast<double>(static_cast<float>(33.33)) + 0.001, true, "33.331"},
        {static_cast<double>(static_cast<float>(33.33)) + 1000.0, true, "1033.33"},
        {static_cast<float>(1e-4), true, "0.0001"},
        {static_cast<float>(1e20), true, "1e+20"},
        {static_cast<float>(0.5009765625), true, "0.50097656"},
        // The largest float is named by figures that read back within the floats.
        {3.4028234663852886e38, true, "3.402823466e+38"},
        // Doubles keep every figure that tells them apart, as "%g" gives them otherwise.
        {0.1 + 0.2, false, "0.30000000000000004"},
        {static_cast<double>(static_cast<float>(12.341)) + 0.001, false, "12.341999603271484"},
        {1e6, false, "1e+06"},
        {1e-6, false, "1e-06"},
        {100000.0, false, "100000"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_Text);
        EXPECT_EQ(Varnek::ValueText(c.m_dValue, c.m_bSingle), c.m_Text);
    }
    // A value as the model keeps it: a float's figures when it is one.
    EXPECT_EQ(Varnek::KeptValueText(static_cast<float>(33.3309)), "33.3309");
    EXPECT_EQ(Varnek::KeptValueText(79.88), "79.88");
    // A range of a float member names its limits so; the same range of a double's keeps every figure.
    const Varnek::InputRanges::CValueRange longest{static_cast<float>(12.341) + 0.001,
                                                   static_cast<float>(12.341) + 1000.0};
    EXPECT_EQ(Varnek::InputRanges::RangeRefusalText(longest, true), "Enter a value from 12.342 to 1012.341.");
    EXPECT_EQ(Varnek::InputRanges::RangeRefusalText(longest),
              "Enter a value from 12.341999603271484 to 1012.3409996032715.");
    // A range made from its members as entered has the entered limits themselves.
    const Varnek::InputRanges::CValueRange entered =
        Varnek::InputRanges::MadeFromEntered(Varnek::InputRanges::LongestLengthRange(12.341));
    EXPECT_EQ(entered.m_dMin, 12.342);
    EXPECT_EQ(entered.m_dMax, 1012.341);
    EXPECT_EQ(Varnek::InputRanges::RangeRefusalText(entered), "Enter a value from 12.342 to 1012.341.");
}

} // namespace RefusalTextFigures
