// The unit set: default selections, conversion factors, labels and guarded selection changes.
#include "framework/Unit.h"

#include "framework/BaseUnits.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

using Tarko::Data::CBaseUnits;
using Tarko::Data::CUnit;
using namespace Tarko;

TEST(UnitSetTest, DefaultsAreMetricWithKiloUnits)
{
    struct Row
    {
        Dimension dimension;
        double value;
        double shown;
        const char* label;
        const char* bracketed;
    };
    // The value is in the stored unit and shown is what the default selection displays: 1500 N
    // becomes 1.5 kN and 0.025 m becomes 25 mm. The unknown id 999 acts like DIMENSION_NONE, with
    // factor 1 and an empty label that gets no brackets.
    const Row rows[] = {
        {DIMENSION_NONE, 2.5, 2.5, "", ""},
        {DIMENSION_FORCE, 1500.0, 1.5, "kN", "[kN]"},
        {DIMENSION_LENGTH, 12.0, 12.0, "m", "[m]"},
        {DIMENSION_DISPLACEMENT, 0.025, 25.0, "mm", "[mm]"},
        {DIMENSION_STRESS, 2.0e7, 2.0e4, "kPa", "[kPa]"},
        {DIMENSION_UNIT_RESISTANCE, 5.0e4, 50.0, "kPa", "[kPa]"},
        {DIMENSION_FORCE_PER_LENGTH, 3000.0, 3.0, "kN/m", "[kN/m]"},
        {DIMENSION_UNIT_WEIGHT, 19000.0, 19.0, "kN/m³", "[kN/m³]"},
        {DIMENSION_TEMPERATURE, 40.0, 40.0, "°C", "[°C]"},
        {DIMENSION_THERMAL_COEFFICIENT, 1.2e-5, 1.2e-5, "/°C", "[/°C]"},
        {DIMENSION_ANGLE, 30.0, 30.0, "°", "[°]"},
        {999, 7.0, 7.0, "", ""},
    };
    const CUnit units;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dimension);
        // The tolerance is relative, because the values run from 1.2e-5 to 2e7. It needs positive
        // numbers in the rows, or the bound would be negative and the check would fail.
        EXPECT_NEAR(row.value * units.Conversion(row.dimension), row.shown, 1e-9 * row.shown);
        EXPECT_NEAR(units.Shown(row.value, row.dimension), row.shown, 1e-9 * row.shown);
        // Stored undoes Shown, so a displayed number can be entered again without changing the
        // stored one.
        EXPECT_NEAR(units.Stored(row.shown, row.dimension), row.value, 1e-9 * row.value);
        EXPECT_EQ(units.Label(row.dimension, false, false), row.label);
        EXPECT_EQ(units.Label(row.dimension, true, false), row.bracketed);
    }
}

TEST(UnitSetTest, SelectionChangesFactorAndLabel)
{
    CUnit units;
    ASSERT_TRUE(units.SetCurSel(DIMENSION_LENGTH, 1));
    EXPECT_EQ(units.GetCurSel(DIMENSION_LENGTH), 1);
    EXPECT_DOUBLE_EQ(units.Conversion(DIMENSION_LENGTH), 1000.0);
    EXPECT_EQ(units.Label(DIMENSION_LENGTH, false, false), "mm");
    ASSERT_TRUE(units.SetCurSel(DIMENSION_ANGLE, 1));
    // Angles are stored in degrees, and unit 1 turns 180 into pi, so it is radians.
    EXPECT_NEAR(180.0 * units.Conversion(DIMENSION_ANGLE), std::numbers::pi, 1e-15);
    ASSERT_TRUE(units.SetCurSel(DIMENSION_UNIT_WEIGHT, 1));
    // The second argument adds the brackets, the third asks for plain ASCII: m³ becomes m3 and °C
    // becomes degC.
    EXPECT_EQ(units.Label(DIMENSION_UNIT_WEIGHT, true, true), "[kN/m3]");
    EXPECT_EQ(units.Label(DIMENSION_TEMPERATURE, false, true), "degC");
    EXPECT_NE(units, CUnit());
    CUnit copy;
    copy = units;
    EXPECT_EQ(copy, units);
}

TEST(UnitSetTest, SelectionOutsideTheCatalogueIsIgnored)
{
    struct Row
    {
        const char* note;
        Dimension dimension;
        int selection;
    };
    // Valid selections run from 0 to NumUnits - 1, so NumUnits itself is the first one refused. A
    // dimension without units refuses even 0.
    const Row rows[] = {
        {"negative", DIMENSION_LENGTH, -1},
        {"one past the last", DIMENSION_LENGTH, CBaseUnits::NumUnits(DIMENSION_LENGTH)},
        {"huge", DIMENSION_STRESS, 1 << 30},
        {"dimension without units", DIMENSION_NONE, 0},
        {"unknown dimension", 999, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CUnit units;
        const int before = units.GetCurSel(row.dimension);
        EXPECT_FALSE(units.SetCurSel(row.dimension, row.selection));
        EXPECT_EQ(units.GetCurSel(row.dimension), before);
        // Compares the whole set, so a refused call that changed another dimension would also be
        // found.
        EXPECT_EQ(units, CUnit());
    }
}

TEST(UnitSetTest, EveryCatalogueUnitIsSelectable)
{
    for (Dimension dimension : CBaseUnits::Dimensions()) {
        for (int i = 0; i < CBaseUnits::NumUnits(dimension); ++i) {
            SCOPED_TRACE(testing::Message() << dimension << " unit " << i);
            // A fresh set for each unit, so no earlier selection can hide a failure.
            CUnit units;
            ASSERT_TRUE(units.SetCurSel(dimension, i));
            // A factor of 0 could not be undone when a shown value is converted back.
            EXPECT_GT(units.Conversion(dimension), 0.0);
            EXPECT_EQ(units.Label(dimension, false, false), CBaseUnits::String(dimension, i));
            EXPECT_FALSE(units.Label(dimension, false, false).empty());
        }
    }
}

TEST(UnitSetTest, ScaleByUnitConversionRoundsTheProductToFloat)
{
    CUnit units;
    ASSERT_TRUE(units.SetCurSel(DIMENSION_LENGTH, 1)); // mm
    struct Row
    {
        const char* note;
        Dimension dimension;
        float value;
        float scaled;
    };
    // 1e36 m is 1e39 mm, above the largest float of about 3.4e38, so the result is an infinity
    // with the sign of the value.
    const Row rows[] = {
        // 0.1f is 0.100000001490116...; times 1000 in double, 100.0000015 rounds to the float 100.
        {"m to mm", DIMENSION_LENGTH, 0.1f, 100.0f},
        {"N to kN", DIMENSION_FORCE, 1500.0f, 1.5f},
        {"no dimension", DIMENSION_NONE, 0.1f, 0.1f},
        {"beyond the float range", DIMENSION_LENGTH, 1e36f, std::numeric_limits<float>::infinity()},
        {"below it, negative", DIMENSION_LENGTH, -1e36f, -std::numeric_limits<float>::infinity()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        // The comparison is exact, because the product is formed in double and rounded to float
        // only once.
        EXPECT_EQ(units.ScaleByUnitConversion(row.dimension, &row.value), row.scaled);
    }
}
