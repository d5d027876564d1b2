// A field's unit: the other units of its quantity it reads, and numbers read and written as decimal text in a unit.
#include "app/tables/core/FieldUnit.h"

#include "framework/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using Tarko::CFieldUnit;
using Tarko::Data::CUnit;

// The double a decimal text names, read by the C library: what a figure typed in the stored unit
// (or handed to the automation) is.
double Decimal(const char* text) { return std::strtod(text, nullptr); }

CUnit UnitsOf(int force, int length, int stress)
{
    CUnit units;
    EXPECT_TRUE(units.SetCurSel(Tarko::DIMENSION_FORCE, force));
    EXPECT_TRUE(units.SetCurSel(Tarko::DIMENSION_LENGTH, length));
    EXPECT_TRUE(units.SetCurSel(Tarko::DIMENSION_STRESS, stress));
    return units;
}

// A figure written in one unit is the decimal it names in another: its decimal point moved, never
// a product rounded twice. The expected values are the decimals moved by hand, read by strtod.
TEST(FieldUnitTest, AFigureWrittenInOneUnitIsTheDecimalItNamesInAnother)
{
    const struct
    {
        const char* m_sText;
        double m_dFrom; // the factor of the unit written in (shown = SI x factor)
        double m_dTo;
        const char* m_sExpected;
    } rows[] = {
        {"2000", 1e-3, 1e-6, "2"},                 // kN to MN
        {"2000", 1e-3, 1.0, "2000000"},            // kN to N
        {"500.1234567", 1e-3, 1.0, "500123.4567"}, // kN to N, where 500.1234567 / 1e-3 is not it
        {"12.3456", 1e-3, 1.0, "12345.6"},         // kPa to Pa
        {"6.54321", 1e3, 1e2, "0.654321"},         // mm to cm
        {"-1.5e-3", 1.0, 1e3, "-1.5"},             // m to mm, an exponent written
        {"2.5E+2", 1e-9, 1e-3, "2.5e8"},           // kPa/mm to kPa/m
        {"  7.25 ", 1e-3, 1e-3, "7.25"},           // the same unit: the figure itself
        {"0.1", 1e-3, 1e-6, "0.0001"},             // kN to MN
        {"123456789012345678", 1.0, 1e3, "1.23456789012345678e20"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_sText);
        const std::optional<double> value = Tarko::NumberInUnit(row.m_sText, row.m_dFrom, row.m_dTo);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, Decimal(row.m_sExpected));
    }
    // 12.3456 kPa read as 12.3456 / 1e-3 is a double away from the figure.
    EXPECT_NE(12.3456 / 1e-3, Decimal("12345.6"));
    // A factor that is no power of ten (degrees to radians) goes through the product.
    EXPECT_DOUBLE_EQ(*Tarko::NumberInUnit("90", 1.0, 3.141592653589793 / 180.0), 3.141592653589793 / 2.0);
    EXPECT_FALSE(Tarko::NumberInUnit("12,5", 1e-3, 1.0).has_value());
    EXPECT_FALSE(Tarko::NumberInUnit("", 1e-3, 1.0).has_value());
}

// A stored value is written in the fewest figures that, read in the unit written, give it back
// (narrowed as a float member keeps it): the figures an engineer typed, not the noise of the
// factor.
TEST(FieldUnitTest, AStoredValueIsWrittenInTheFewestFiguresThatReadBackAsIt)
{
    const struct
    {
        double m_dStored;
        double m_dFactor;
        bool m_bSingle;
        const char* m_sText;
    } rows[] = {
        {Decimal("500123.4567"), 1e-3, false, "500.1234567"}, // kN; shown by the product as 500.12345669999996
        {12345.599609375, 1e-3, true, "12.3456"},             // a float in kPa
        {2e6, 1e-6, false, "2"},                              // MN
        {0.0012345, 1e3, false, "1.2345"},                    // mm
        {-0.5, 1e3, false, "-500"},
        {0.0, 1e3, false, "0"},
        {1e-8, 1e3, false, "0.00001"},
        {1e-12, 1e3, false, "1e-9"},
        {2.5e8, 1e-9, false, "0.25"}, // Pa/m in kPa/mm
        {static_cast<double>(3.14159f), 1.0, true, "3.14159"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_sText);
        EXPECT_EQ(Tarko::StoredValueText(row.m_dStored, row.m_dFactor, row.m_bSingle), row.m_sText);
    }

    // Every value comes back as it was, and one figure fewer would not: doubles and floats in
    // units a thousand and a million apart from SI, either way.
    std::mt19937 random(197);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-9, 9);
    const double factors[] = {1e-3, 1e-6, 1e3, 1e9, 1e2};
    int wrong = 0;
    int longer = 0;
    for (int i = 0; i < 4000; ++i) {
        const bool single = i % 2 == 0;
        double stored = mantissa(random) * std::pow(10.0, exponent(random)) * (i % 3 == 0 ? -1.0 : 1.0);
        if (single)
            stored = static_cast<double>(static_cast<float>(stored));
        const double factor = factors[i % 5];
        const std::string text = Tarko::StoredValueText(stored, factor, single);
        const double back = *Tarko::NumberInUnit(text, factor, 1.0);
        wrong += (single ? static_cast<double>(static_cast<float>(back)) : back) != stored;
        // The same value with one significant figure fewer, rounded as printf rounds it, in SI:
        // a unit a power of ten away holds the same figures.
        const std::string::size_type digits = text.find_first_of("123456789");
        std::string plain = text.substr(0, text.find('e'));
        plain.erase(std::remove(plain.begin(), plain.end(), '.'), plain.end());
        const int figures = static_cast<int>(plain.find_last_not_of('0') + 1 - plain.find_first_of("123456789"));
        if (digits != std::string::npos && figures > 1) {
            char shorter[64];
            std::snprintf(shorter, sizeof shorter, "%.*e", figures - 2, stored);
            const double fewer = Decimal(shorter);
            longer += (single ? static_cast<double>(static_cast<float>(fewer)) : fewer) == stored;
        }
    }
    EXPECT_EQ(wrong, 0) << "values that did not come back";
    EXPECT_EQ(longer, 0) << "texts a figure longer than needed";
}

// A field's unit reads a label of any unit of its quantity, in either spelling, and no other: a
// level above the datum is no depth, a z/D no displacement.
TEST(FieldUnitTest, ALabelIsReadWhenItNamesAUnitOfTheFieldsQuantity)
{
    const CUnit units = UnitsOf(1, 0, 1); // kN, m, kPa
    const CFieldUnit force = CFieldUnit::Of(units, Tarko::DIMENSION_FORCE);
    EXPECT_EQ(force.Label(), "kN");
    EXPECT_EQ(force.Factor(), 1e-3);
    EXPECT_EQ(force.FactorOf("MN"), 1e-6);
    EXPECT_EQ(force.FactorOf("N"), 1.0);
    EXPECT_FALSE(force.FactorOf("kPa"));
    EXPECT_FALSE(force.FactorOf(""));

    const CFieldUnit elevation = CFieldUnit::Of(units, Tarko::DIMENSION_LENGTH, "OD");
    EXPECT_EQ(elevation.Label(), "mOD");
    EXPECT_EQ(elevation.FactorOf("mmOD"), 1e3);
    EXPECT_FALSE(elevation.FactorOf("m")) << "a depth is no level above the datum";
    EXPECT_FALSE(CFieldUnit::Of(units, Tarko::DIMENSION_LENGTH).FactorOf("mOD"));

    const CFieldUnit ratio = CFieldUnit::Named("z/D");
    EXPECT_EQ(ratio.Factor(), 1.0);
    EXPECT_EQ(ratio.FactorOf("z/D"), 1.0);
    EXPECT_FALSE(ratio.FactorOf("mm"));
    EXPECT_FALSE(ratio.FactorOf(""));
    EXPECT_FALSE(CFieldUnit::Of(units, Tarko::DIMENSION_DISPLACEMENT).FactorOf("z/D"));

    // A compound quantity: N/mm3 is 1e-9 N/m3; its ASCII spelling is read too.
    const CFieldUnit water = CFieldUnit::Of(units, Davo::CompoundUnits::QUANTITY::FORCE_PER_LENGTH_CUBED);
    EXPECT_EQ(water.Label(), "kN/m³");
    EXPECT_EQ(water.FactorOf("kN/m3"), 1e-3);
    EXPECT_DOUBLE_EQ(*water.FactorOf("N/mm³"), 1e-9);
    EXPECT_DOUBLE_EQ(*water.FactorOf("MN/cm3"), 1e-12);
    const CFieldUnit gradient = CFieldUnit::Of(units, Davo::CompoundUnits::QUANTITY::STRESS_PER_LENGTH);
    EXPECT_EQ(gradient.Label(), "kPa/m");
    EXPECT_DOUBLE_EQ(*gradient.FactorOf("MPa/mm"), 1e-9);
    EXPECT_FALSE(gradient.FactorOf("kN/m"));

    // Values already held in the unit shown (a working copy in mm): the others relative to it.
    const CFieldUnit section = CFieldUnit::Of(UnitsOf(1, 1, 1), Tarko::DIMENSION_LENGTH).InItsOwnUnit();
    EXPECT_EQ(section.Label(), "mm");
    EXPECT_EQ(section.Factor(), 1.0);
    EXPECT_DOUBLE_EQ(*section.FactorOf("cm"), 0.1);
    EXPECT_DOUBLE_EQ(*section.FactorOf("m"), 1e-3);

    // A dimension without units is a plain number.
    EXPECT_EQ(CFieldUnit::Of(units, Tarko::DIMENSION_NONE), CFieldUnit());
}

} // namespace
