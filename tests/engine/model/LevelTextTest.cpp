// Tests of Varnek::LevelText: a level written in the figures of the values it is made from.
#include "engine/model/LevelText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// As the model keeps a value entered in single precision.
double KeptAsFloat(double entered) { return static_cast<float>(entered); }

TEST(LevelTextTest, ALevelIsWrittenInTheFiguresOfTheValuesItIsMadeFrom)
{
    struct Row
    {
        const char* note;
        double level;
        std::vector<double> madeFrom;
        const char* text;
    };
    const Row rows[] = {
        {"a toe 16.37 m below a ground of 100.1 m, in single precision 83.7299976 m",
         KeptAsFloat(100.1) - KeptAsFloat(16.37),
         {KeptAsFloat(100.1), 0.0, KeptAsFloat(16.37)},
         "83.73"},
        {"a layer top kept as 79.879997 m", KeptAsFloat(79.88), {KeptAsFloat(79.88)}, "79.88"},
        {"a groundwater point entered as a double", 79.88, {79.88}, "79.88"},
        {"a whole level", 90.0, {90.0}, "90"},
        {"the finest of the values decides",
         KeptAsFloat(5000.0) - KeptAsFloat(16.375),
         {KeptAsFloat(5000.0), 0.0, KeptAsFloat(16.375)},
         "4983.625"},
        {"below zero",
         KeptAsFloat(-15.3) - KeptAsFloat(1.5) - KeptAsFloat(16.37),
         {KeptAsFloat(-15.3), KeptAsFloat(1.5), KeptAsFloat(16.37)},
         "-33.17"},
        {"no sign on a level that rounds to zero", -1e-9, {0.0}, "0"},
        {"a value of double arithmetic is written to a micrometre at most", 0.1 + 0.2, {0.1 + 0.2}, "0.3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(Varnek::LevelText(row.level, row.madeFrom), row.text);
    }
    // A level the model keeps itself is written in its own figures.
    EXPECT_EQ(Varnek::LevelText(KeptAsFloat(1225.56)), "1225.56");
}

// A level named where the values it is made from are not known is written in the fewest figures
// that lie within two units in single precision's last place at the size of the ground, the head
// and the level, of it: what rounding each of a few values it is made from can have moved it.
TEST(LevelTextTest, ALevelOfUnknownSourcesIsWrittenInTheFewestFiguresRoundingLeavesItWithin)
{
    struct Row
    {
        const char* note;
        double level;
        double size;
        const char* text;
    };
    const Row rows[] = {
        {"a toe 16.37 m below 100.1 m, kept 4.3e-6 m low", KeptAsFloat(KeptAsFloat(100.1) - 16.37), 100.1, "83.73"},
        {"a toe 20 m below 42.9 m, kept 1.5e-6 m high", KeptAsFloat(KeptAsFloat(42.9) - 20.0), 42.9, "22.9"},
        {"seven figures at 1234.56 m", KeptAsFloat(KeptAsFloat(1234.56) - 10.01), 1234.56, "1224.55"},
        {"a third place that six significant figures would lose", 4983.625, 5000.0, "4983.625"},
        {"a third place 2e-4 m off at 16,383.7 m, where the second is 4.8e-3 m off",
         KeptAsFloat(KeptAsFloat(16383.7) - 16.375), 16383.7, "16367.325"},
        {"a toe 99.95 m below 100.1 m, near the datum but rounded at the ground's size",
         KeptAsFloat(KeptAsFloat(100.1) - 99.95), 100.1, "0.15"},
        {"a value of double arithmetic near the datum", 0.1 + 0.2, 0.0, "0.3"},
        {"no sign on a level that rounds to zero", -1e-9, 0.0, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(Varnek::RoundedLevelText(row.level, row.size), row.text);
    }
}

// A value kept in single precision read back as it was entered: the figures that read back as the
// float, read as a double.
TEST(LevelTextTest, AValueKeptInSinglePrecisionIsReadBackAsEntered)
{
    EXPECT_EQ(Varnek::AsEntered(KeptAsFloat(20.001)), 20.001);
    EXPECT_EQ(Varnek::AsEntered(KeptAsFloat(1e-6)), 1e-6);
    EXPECT_EQ(Varnek::AsEntered(KeptAsFloat(-15.3)), -15.3);
    EXPECT_EQ(Varnek::AsEntered(79.88), 79.88);
    EXPECT_EQ(Varnek::AsEntered(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

TEST(LevelTextTest, KeptPlacesOfFloatsDoublesAndValuesThatAreNoNumber)
{
    EXPECT_EQ(Varnek::KeptPlaces(KeptAsFloat(88.88)), 2);
    EXPECT_EQ(Varnek::KeptPlaces(88.88), 2);
    EXPECT_EQ(Varnek::KeptPlaces(KeptAsFloat(16.375)), 3);
    EXPECT_EQ(Varnek::KeptPlaces(100.0), 0);
    EXPECT_EQ(Varnek::KeptPlaces(1e-7), Varnek::kLevelTextPlaces);
    EXPECT_EQ(Varnek::KeptPlaces(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Varnek::KeptPlaces(std::numeric_limits<double>::infinity()), 0);
}

// A computed value is named in the fewest figures its float or its rounding allows, in "%g"'s form.
TEST(LevelTextTest, AComputedValueIsNamedWithoutTheNoiseItsRoundingAllows)
{
    const struct
    {
        double value;
        double rounding;
        const char* text;
    } rows[] = {
        // 0.1 N/m3 kept as a float, times 8 m, in kPa: its float's figures would be "0.00080000001".
        {static_cast<double>(0.1f) * 8.0 / 1000.0, 2e-10, "0.0008"},
        // 9 m of 19.5 kN/m3 between levels kept 2.8 um short, known to 0.25 Pa.
        {175499.946, 0.25, "175500"},
        // A pressure entered as 20004.172 Pa and kept as a float, which no rounding moves.
        {static_cast<double>(20004.172f) / 1000.0, 0.0, "20.004172"},
        {-1.0000104, 1.7e-4, "-1"},
        {-1.0000104, 0.0, "-1.0000104"},
        // Fewer figures never in an exponent "%g" does not write; one it writes stays.
        {123456.7, 1.0, "123457"},
        {1234567.2, 5.0, "1.23457e+06"},
        {2.5e-7, 1e-9, "2.5e-07"},
        {std::numeric_limits<double>::infinity(), 1.0, "inf"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Varnek::ValueTextWithin(row.value, row.rounding), row.text);
    }
}

} // namespace
