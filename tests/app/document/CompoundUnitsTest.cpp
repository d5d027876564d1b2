// The compound quantities' rules: their conversion from the selected units, and the pair through it.
#include "app/document/CompoundUnits.h"

#include <gtest/gtest.h>

namespace {

using Davo::CompoundUnits::QUANTITY;
using Tarko::Data::CUnit;

TEST(CompoundUnitsTest, EachRuleCombinesTheSelectedUnits)
{
    // Catalogue factors: N 1, kN 1e-3, MN 1e-6; m 1, mm 1e3, cm 1e2; Pa 1, kPa 1e-3, MPa 1e-6.
    struct Row
    {
        const char* note;
        int force;
        int length;
        int stress;
        int unitWeight;
        double stressPerLength;     // Pa/m in the stress unit per length unit
        double forcePerLengthCubed; // N/m³ in the force unit per length unit cubed
    };
    const Row rows[] = {
        {"defaults: kN, m, kPa", 1, 0, 1, 1, 1.0e-3, 1.0e-3},
        {"N, mm, MPa: 1e-6 / 1e3 and 1 / 1e9", 0, 1, 2, 1, 1.0e-9, 1.0e-9},
        {"MN, cm, Pa: 1 / 1e2 and 1e-6 / 1e6", 2, 2, 0, 1, 1.0e-2, 1.0e-12},
        {"the unit-weight unit plays no part", 1, 0, 1, 0, 1.0e-3, 1.0e-3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CUnit units;
        ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_FORCE, row.force));
        ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_LENGTH, row.length));
        ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_STRESS, row.stress));
        ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_UNIT_WEIGHT, row.unitWeight));
        EXPECT_DOUBLE_EQ(Conversion(units, QUANTITY::STRESS_PER_LENGTH), row.stressPerLength);
        EXPECT_DOUBLE_EQ(Conversion(units, QUANTITY::FORCE_PER_LENGTH_CUBED), row.forcePerLengthCubed);
    }
}

TEST(CompoundUnitsTest, ThePairShowsAndStoresThroughTheRule)
{
    CUnit units;
    ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_LENGTH, 1)); // mm
    // 2e6 Pa/m = 2000 kPa/m = 2 kPa/mm; water 9810 N/m³ = 9.81 kN/m³ = 9.81e-9 kN/mm³.
    EXPECT_DOUBLE_EQ(Shown(units, 2.0e6, QUANTITY::STRESS_PER_LENGTH), 2.0);
    EXPECT_DOUBLE_EQ(Stored(units, 2.0, QUANTITY::STRESS_PER_LENGTH), 2.0e6);
    EXPECT_DOUBLE_EQ(Shown(units, 9810.0, QUANTITY::FORCE_PER_LENGTH_CUBED), 9.81e-9);
    EXPECT_DOUBLE_EQ(Stored(units, 9.81e-9, QUANTITY::FORCE_PER_LENGTH_CUBED), 9810.0);
    // The unit-weight dimension keeps its own factor.
    EXPECT_DOUBLE_EQ(units.Shown(9810.0, Tarko::DIMENSION_UNIT_WEIGHT), 9.81);
}

} // namespace
