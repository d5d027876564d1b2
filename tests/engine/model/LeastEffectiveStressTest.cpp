// Tests of Varnek::LeastEffectiveStress: the level where a profile's vertical effective stress is least, against stresses worked by hand.
#include "engine/model/LeastEffectiveStress.h"

#include "engine/design/IS_2911.h"
#include "engine/model/PileData.h"
#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

// Clay (19 kN/m3) from the ground and sand (20 kN/m3) from 8 m below it, a pile 20 m long from the
// ground, in the datum given with the ground at `ground`; the groundwater points (depth below the
// ground, pore pressure) are moved into that datum.
std::unique_ptr<CPileData> ClayOverSandWith(AnalysisOptions::DATUM datum, double ground,
                                            const std::vector<std::pair<double, double>>& water,
                                            const std::function<void(CCapacityModelBuilder&)>& more = {})
{
    const double s = datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
    CCapacityModelBuilder builder;
    builder.Datum(datum)
        .SingleLength(20.0f)
        .Undrained("Clay", 50e3f, 90e3f, 19000.0f)
        .Drained("Sand", 34.0f, 20000.0f)
        .Profile("BH1")
        .Layer(static_cast<float>(ground), "Clay")
        .Layer(static_cast<float>(ground - s * 8.0), "Sand");
    if (!water.empty()) {
        std::vector<std::pair<double, double>> points;
        for (const auto& [depth, pressure] : water)
            points.emplace_back(ground - s * depth, pressure);
        builder.Groundwater(points);
    }
    if (more)
        more(builder);
    return builder.Build();
}

TEST(LeastEffectiveStress, LiesWhereTheStressesChangeTheirCourseAndIsWorkedByHand)
{
    const auto increments = [](CCapacityModelBuilder& builder) {
        CStressIncrement none;
        none.Setlevel(2.0);
        CStressIncrement relief;
        relief.Setlevel(4.0);
        relief.SetVstress(-150e3);
        builder.Model().m_Stages[0].m_StressIncrements = {none, relief};
    };
    const auto surcharge = [](CCapacityModelBuilder& builder) {
        CUDLSurcharges load;
        load.Setlevel(5.0);
        load.SetSurcharge(250e3);
        builder.Model().m_Stages[0].m_UDLSurcharges = {load};
    };
    const auto criticalDepth = [](CCapacityModelBuilder& builder) {
        builder.CodeBased(AnalysisOptions::IS2911);
        auto& code = dynamic_cast<CIS_2911&>(builder.DesignCode());
        code.SetUseNumDiainCriticalDepth(false);
        code.SetCriticalDepth(25.0);
    };
    struct Case
    {
        const char* note;
        std::unique_ptr<CPileData> model;
        int sign;
        double level, total, pore; // m, Pa, Pa
    };
    // By hand: the total stress is 19 kPa per m in the clay (0-8 m), 152 kPa + 20 kPa per m in the
    // sand; the pore pressure is linear between the groundwater points.
    Case cases[] = {
        // 1000 kPa at 30 m: 33.3 kPa per m beats the soil's weight, most at the toe (20 m):
        // total 8 x 19 + 12 x 20 = 392 kPa, pore 1000 x 20 / 30 = 666.67 kPa.
        {"an artesian point below the toe", ClayOverSandWith(AnalysisOptions::DEPTH, 0.0, {{0.0, 0.0}, {30.0, 1e6}}),
         -1, 20.0, 392e3, 1e6 * 20.0 / 30.0},
        // 300 kPa at 5 m, then 392.4 kPa at 40 m: least at the point itself, 5 x 19 = 95 kPa
        // against 300 kPa (at 8 m 152 against 307.9 kPa; at 20 m 392 against 339.6 kPa).
        {"a point between the layer boundaries",
         ClayOverSandWith(AnalysisOptions::DEPTH, 0.0, {{0.0, 0.0}, {5.0, 300e3}, {40.0, 392.4e3}}), -1, 5.0, 95e3,
         300e3},
        {"the same ground in elevations, the ground at 100 m",
         ClayOverSandWith(AnalysisOptions::ELEVATION, 100.0, {{0.0, 0.0}, {5.0, 300e3}, {40.0, 392.4e3}}), 1, 95.0,
         95e3, 300e3},
        // 250 kPa of surcharge from 5 m, where the water stands at 100 kPa: below the level the soil
        // holds 95 + 250 - 100 kPa, just above it 95 - 100 kPa.
        {"just above a surcharge",
         ClayOverSandWith(AnalysisOptions::DEPTH, 0.0, {{0.0, 0.0}, {5.0, 100e3}, {40.0, 443.35e3}}, surcharge), -1,
         5.0, 95e3, 100e3},
        // Dry; the vertical increment falls from 0 at 2 m to -150 kPa at 4 m and stays so below:
        // 4 x 19 - 150 = -74 kPa at 4 m (152 - 150 kPa at 8 m).
        {"a vertical stress increment that relieves the soil",
         ClayOverSandWith(AnalysisOptions::DEPTH, 0.0, {}, increments), -1, 4.0, -74e3, 0.0},
        // Dry to 10 m, then 50 kPa per m: the 20 m pile reads 392 against 500 kPa at its toe, and an
        // IS 2911 critical depth of 25 m is read too: 492 against 750 kPa.
        {"an IS 2911 critical depth below the toe",
         ClayOverSandWith(AnalysisOptions::DEPTH, 0.0, {{0.0, 0.0}, {10.0, 0.0}, {30.0, 1e6}}, criticalDepth), -1, 25.0,
         492e3, 750e3},
        // The head buried 3 m below the ground, so the 20 m pile's toe lies 23 m below it. Hydrostatic
        // (10 kPa per m) to 21 m, then 130 kPa per m to 730 kPa at 25 m: at 23 m the sand holds
        // 8 x 19 + 15 x 20 = 452 kPa against 210 + 2 x 130 = 470 kPa. Down to 20 m only, the least
        // would be at the ground (0 against 0; 392 against 200 kPa at 20 m).
        {"below the toe of a buried head",
         ClayOverSandWith(AnalysisOptions::DEPTH, 0.0, {{0.0, 0.0}, {21.0, 210e3}, {25.0, 730e3}},
                          [](CCapacityModelBuilder& builder) { builder.PileTop(3.0f); }),
         -1, 23.0, 452e3, 470e3},
        {"the same buried head in elevations, the ground at 50 m",
         ClayOverSandWith(AnalysisOptions::ELEVATION, 50.0, {{0.0, 0.0}, {21.0, 210e3}, {25.0, 730e3}},
                          [](CCapacityModelBuilder& builder) { builder.PileTop(3.0f); }),
         1, 27.0, 452e3, 470e3},
        // Hydrostatic from the ground at 9.81 kPa per m under soils of 19 and 20 kN/m3: nowhere
        // less than at the ground, where both are 0.
        {"water from the ground", ClayOverSandWith(AnalysisOptions::DEPTH, 0.0, {{0.0, 0.0}, {40.0, 392.4e3}}), -1, 0.0,
         0.0, 0.0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.note);
        const std::optional<Varnek::CStressAtLevel> least = Varnek::LeastEffectiveStress(*c.model, c.sign, 0, 0);
        ASSERT_TRUE(least.has_value());
        EXPECT_NEAR(least->m_dLevel, c.level, 1e-5);
        EXPECT_NEAR(least->m_dTotal, c.total, 1e-3);
        EXPECT_NEAR(least->m_dPorePressure, c.pore, 1e-3);
    }
}

// A layer whose top lies at the longest toe is read at its top, however single precision rounded
// the two: sand (20 kN/m3) 10 m deep over clay, a pile 10 m long, 100 kPa of surcharge at the
// ground, the water from 0 at the ground to 250 kPa at the clay's top and hydrostatic below. At its
// base the sand holds 10 x 20 + 100 - 250 = 50 kPa; the clay, undrained, carries the surcharge in
// its water as well, so at its top it holds 300 - (250 + 100) = -50 kPa, the least.
TEST(LeastEffectiveStress, ALayerWhoseTopIsAtTheLongestToeIsReadAtItsTop)
{
    std::vector<std::pair<AnalysisOptions::DATUM, double>> sites;
    for (const double ground : {0.0, 11.11, 42.9, 100.1, 130.1, 1234.56, -15.3})
        for (const AnalysisOptions::DATUM datum : {AnalysisOptions::DEPTH, AnalysisOptions::ELEVATION})
            sites.emplace_back(datum, ground);
    for (const auto& [datum, ground] : sites) {
        SCOPED_TRACE(::testing::Message() << (datum == AnalysisOptions::DEPTH ? "depth " : "elevation ") << ground);
        const double s = datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
        CCapacityModelBuilder builder;
        builder.Datum(datum)
            .SingleLength(10.0f)
            .Drained("Sand", 34.0f, 20000.0f)
            .Undrained("Clay", 50e3f, 90e3f, 19000.0f)
            .Profile("BH")
            .Layer(static_cast<float>(ground), "Sand")
            .Layer(static_cast<float>(ground - s * 10.0), "Clay")
            .Groundwater({{ground, 0.0}, {ground - s * 10.0, 250e3}});
        CUDLSurcharges surcharge;
        surcharge.Setlevel(ground);
        surcharge.SetSurcharge(100e3);
        builder.Model().m_Stages[0].m_UDLSurcharges = {surcharge};
        auto model = builder.Build();
        const std::optional<Varnek::CStressAtLevel> least =
            Varnek::LeastEffectiveStress(*model, static_cast<int>(s), 0, 0);
        ASSERT_TRUE(least.has_value());
        EXPECT_NEAR(least->m_dLevel, ground - s * 10.0, 1e-3);
        EXPECT_NEAR(least->m_dPorePressure, 350e3, 1.0);
        EXPECT_NEAR(least->Effective(), -50e3, 1.0);
    }
}

// A layer whose top is entered 1 um below the toe of a 10 m pile (depth datum), one level with it,
// is read at its top and nowhere above it: undrained soil of 5 kN/m3 over drained soil of 22 kN/m3,
// the water from 0 at the ground to 360 kPa at 20 m, holds 5 x 10 = 50 kPa against 180 kPa there
// (the lower soil read 1 um above its top took 0.02 Pa of its own weight off). Sand of 20 kN/m3 over
// undrained clay of 18 kN/m3, 50 kPa of surcharge at the ground, the water from 0 to 210 kPa at 10 m:
// the clay's water carries the surcharge, 260 kPa against 250 kPa of total stress at its top, the
// least, which a top taken below the toe would leave unread (the sand holds 40 kPa there).
TEST(LeastEffectiveStress, ALayerWhoseTopIsOneLevelWithTheLongestToeIsReadAtItsTopAndNowhereAbove)
{
    const struct
    {
        const char* note;
        bool undrainedAbove;
        float upper, lower; // N/m3
        std::vector<std::pair<double, double>> water;
        double surcharge; // Pa at the ground
        double total, pore;
    } rows[] = {
        {"undrained over drained", true, 5000.0f, 22000.0f, {{0.0, 0.0}, {20.0, 360e3}}, 0.0, 50e3, 180e3},
        {"drained over undrained", false, 20000.0f, 18000.0f, {{0.0, 0.0}, {10.0, 210e3}}, 50e3, 250e3, 260e3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CCapacityModelBuilder builder;
        builder.SingleLength(10.0f);
        if (row.undrainedAbove)
            builder.Undrained("Upper", 40e3f, 80e3f, row.upper).Drained("Lower", 32.0f, row.lower);
        else
            builder.Drained("Upper", 32.0f, row.upper).Undrained("Lower", 40e3f, 80e3f, row.lower);
        builder.Profile("BH").Layer(0.0f, "Upper").Layer(10.000001f, "Lower").Groundwater(row.water);
        CUDLSurcharges load;
        load.Setlevel(0.0);
        load.SetSurcharge(row.surcharge);
        builder.Model().m_Stages[0].m_UDLSurcharges = {load};
        auto model = builder.Build();
        const std::optional<Varnek::CStressAtLevel> least = Varnek::LeastEffectiveStress(*model, -1, 0, 0);
        ASSERT_TRUE(least.has_value());
        EXPECT_NEAR(least->m_dLevel, 10.0, 2e-6);
        // The upper soil's weight and the water's rise over the micrometre, no more.
        EXPECT_NEAR(least->m_dTotal, row.total, 1.5e-6 * row.upper);
        EXPECT_NEAR(least->m_dPorePressure, row.pore, 0.03);
        // Named as the toe: from the ground, the pile top position and the length.
        EXPECT_EQ(least->m_LevelMadeFrom, (std::vector<double>{0.0, 0.0, 10.0}));
    }
}

TEST(LeastEffectiveStress, NoneWithoutLayersOrForTheUsersOwnEffectiveStresses)
{
    auto model = ClayOverSandWith(AnalysisOptions::DEPTH, 0.0, {{0.0, 0.0}, {30.0, 1e6}});
    model->m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED);
    EXPECT_FALSE(Varnek::LeastEffectiveStress(*model, -1, 0, 0).has_value());
    model->m_AnalysisOptions.SetEStress(AnalysisOptions::AUTOMATIC);
    model->m_Stages[0].m_SoilProfiles[0].GetLayersArray().clear();
    EXPECT_FALSE(Varnek::LeastEffectiveStress(*model, -1, 0, 0).has_value());
}

} // namespace
