// Tests of CSkinFrictionCalculation: stresses, pore pressures, surcharges, increments, adhesion factors and unit resistances.
#include "engine/model/SkinFrictionCalculation.h"

#include "engine/design/MaterialLayer.h"
#include "engine/model/AnalCheckResult.h"
#include "engine/model/Levels.h"
#include "engine/model/PileData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts the messages the engine shows.
class CFrictionRecordingPrompt : public IUserPrompt
{
public:
    void Message(const std::string& text) override { m_Messages.push_back(text); }
    bool Question(const std::string&, bool defaultAnswer) override { return defaultAnswer; }
    std::vector<std::string> m_Messages;
};

// One stage with one soil profile, built layer by layer.
class CStressModel
{
public:
    explicit CStressModel(AnalysisOptions::DATUM datum)
    {
        m_Model.m_AnalysisOptions.SetDatum(datum);
        m_Sign = (datum == AnalysisOptions::ELEVATION || datum == AnalysisOptions::USER_DEF) ? 1 : -1;
        m_Model.m_Stages.front().m_SoilProfiles.assign(1, CSoilProfile());
        m_Model.SetUserPrompt(&m_Prompt);
    }

    // The 1-based number of the new material.
    int AddUndrained(float unitWeight, float cuTop, float cuBase)
    {
        PileUndrainedMaterial material(static_cast<int>(m_Model.m_UndrainedMaterials.size()) + 1);
        material.SetUnitWeight(unitWeight);
        material.SetCuTop(cuTop);
        material.SetCuBase(cuBase);
        m_Model.m_UndrainedMaterials.push_back(material);
        return static_cast<int>(m_Model.m_UndrainedMaterials.size());
    }
    int AddDrained(float unitWeight)
    {
        PileDrainedMaterial material(static_cast<int>(m_Model.m_DrainedMaterials.size()) + 1);
        material.SetUnitWeight(unitWeight);
        m_Model.m_DrainedMaterials.push_back(material);
        return static_cast<int>(m_Model.m_DrainedMaterials.size());
    }
    PileUndrainedMaterial& Undrained(int number) { return m_Model.m_UndrainedMaterials.at(number - 1); }
    PileDrainedMaterial& Drained(int number) { return m_Model.m_DrainedMaterials.at(number - 1); }

    // kind: 1 undrained, 2 drained, 3 air or void.
    PileGeoLayer& AddLayer(float top, int kind, int material)
    {
        PileGeoLayer layer;
        layer.SetTopLevel(top);
        layer.SetMaterialType(kind);
        layer.SetMaterial(material);
        Profile().m_Layers.push_back(layer);
        return Profile().m_Layers.back();
    }

    // Points (level, pressure), from the top down.
    void SetWater(const std::vector<std::pair<double, double>>& points, float unitWeight = 10000.0f)
    {
        PileGroundWater water;
        water.SetUnitWeight(unitWeight);
        for (const auto& [level, pressure] : points)
            water.m_WaterPoints.push_back({0.0, level, pressure});
        Stage().m_GroundWater.assign(1, water);
        Profile().SetGroundWaterProfile(0);
    }

    void AddSurcharge(double level, double surcharge)
    {
        CUDLSurcharges load;
        load.Setlevel(level);
        load.SetSurcharge(surcharge);
        Stage().m_UDLSurcharges.push_back(load);
    }
    void AddIncrement(double level, double vertical, double horizontal)
    {
        CStressIncrement increment;
        increment.Setlevel(level);
        increment.SetVstress(vertical);
        increment.SetHstress(horizontal);
        Stage().m_StressIncrements.push_back(increment);
    }

    CStageData& Stage() { return m_Model.m_Stages.front(); }
    CSoilProfile& Profile() { return Stage().m_SoilProfiles.front(); }

    // A calculator bound the way the solver binds it.
    CSkinFrictionCalculation Calculator()
    {
        CSkinFrictionCalculation calc(&m_Model, m_Sign);
        calc.SetStage(0);
        calc.SetProfile(0);
        return calc;
    }

    CPileData m_Model;
    CFrictionRecordingPrompt m_Prompt;
    int m_Sign = -1;
};

TEST(SkinFrictionCalculation, ProfileOfTheCalculatorCachesItsGroundwater)
{
    CStressModel soil(AnalysisOptions::DEPTH);
    soil.AddLayer(0.0f, 1, soil.AddUndrained(18000.0f, 0.0f, 0.0f));
    EXPECT_EQ(soil.Calculator().m_iGWProfile, -1);
    soil.SetWater({{2.0, 0.0}});
    const CSkinFrictionCalculation calc = soil.Calculator();
    EXPECT_EQ(calc.m_iGWProfile, 0);
    EXPECT_EQ(calc.GetProfile(), 0);
    EXPECT_EQ(calc.m_iSign, -1);
}

TEST(SkinFrictionCalculation, DryProfileHasNoPorePressureAndEffectiveEqualsTotal)
{
    CStressModel soil(AnalysisOptions::DEPTH);
    soil.AddLayer(0.0f, 1, soil.AddUndrained(18000.0f, 0.0f, 0.0f));
    soil.AddLayer(4.0f, 2, soil.AddDrained(20000.0f));
    const CSkinFrictionCalculation calc = soil.Calculator();
    for (const auto& [layer, level] : std::vector<std::pair<int, double>>{{0, 0.0}, {0, 3.0}, {1, 4.0}, {1, 9.5}}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(calc.FindPorePressure(level, layer, false), 0.0);
        EXPECT_DOUBLE_EQ(calc.FindVertEffStress(layer, level, false, 0.0, false),
                         calc.FindVertStress(layer, level, false));
    }
    EXPECT_DOUBLE_EQ(calc.FindVertStress(1, 9.5, false), 4.0 * 18000.0 + 5.5 * 20000.0);
}

TEST(SkinFrictionCalculation, PorePressureIsHydrostaticBelowTheWaterTable)
{
    CStressModel soil(AnalysisOptions::ELEVATION);
    soil.AddLayer(10.0f, 2, soil.AddDrained(20000.0f));
    const double w = 6.0;
    soil.SetWater({{w, 0.0}}, 10000.0f);
    const CSkinFrictionCalculation calc = soil.Calculator();
    EXPECT_DOUBLE_EQ(calc.FindPorePressure(w - 3.0, 0, false), 30000.0);
    EXPECT_EQ(calc.FindPorePressure(w + 1.0, 0, false), 0.0);
    EXPECT_EQ(calc.FindPorePressure(w, 0, false), 0.0);
    // Total stress counts the soil; effective stress takes the water out.
    EXPECT_DOUBLE_EQ(calc.FindVertEffStress(0, w - 3.0, false, 0.0, false), 7.0 * 20000.0 - 30000.0);
}

TEST(SkinFrictionCalculation, PorePressureBetweenPointsIsInterpolated)
{
    // DEPTH: points at 2 m (0 Pa), 6 m (30 kPa: a perched profile), then hydrostatic below.
    CStressModel soil(AnalysisOptions::DEPTH);
    soil.AddLayer(0.0f, 2, soil.AddDrained(20000.0f));
    soil.SetWater({{2.0, 0.0}, {6.0, 30000.0}}, 9810.0f);
    const CSkinFrictionCalculation calc = soil.Calculator();
    EXPECT_DOUBLE_EQ(calc.FindPorePressure(4.0, 0, false), 15000.0);
    EXPECT_DOUBLE_EQ(calc.FindPorePressure(6.0, 0, false), 30000.0);
    EXPECT_DOUBLE_EQ(calc.FindPorePressure(8.0, 0, false), 30000.0 + 2.0 * 9810.0);

    // Undefined points (as a resized list holds them) enclose no level: the largest double says so.
    soil.SetWater({{2.0, 0.0}, {std::nan(""), std::nan("")}, {6.0, 30000.0}});
    EXPECT_EQ(soil.Calculator().FindPorePressure(4.0, 0, false), DBL_MAX);
}

// A calculation level made for a water point inside the profile is the point kept in single
// precision, a rounding beside the level entered: its pressure is the point's own. Here the pressure
// falls 100 kPa over the centimetre below the point, where a rounding of 1.5e-6 m would read 15 Pa
// less.
TEST(SkinFrictionCalculation, AtAWaterPointInsideTheProfileThePressureIsThePoints)
{
    const struct
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        double s;
        double point; // as entered, its float lies on the steep side
    } rows[] = {
        {"elevation 50.35 m, kept 1.5e-6 m low", AnalysisOptions::ELEVATION, 1.0, 50.35},
        {"depth 42.9 m, kept 1.5e-6 m deep", AnalysisOptions::DEPTH, -1.0, 42.9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CStressModel soil(row.datum);
        soil.AddLayer(static_cast<float>(row.point + row.s * 20.0), 2, soil.AddDrained(20000.0f));
        soil.SetWater({{row.point + row.s * 10.0, 0.0},
                       {row.point, 100e3},
                       {row.point - row.s * 0.01, 0.0},
                       {row.point - row.s * 10.0, 100e3}});
        const CSkinFrictionCalculation calc = soil.Calculator();
        const double kept = Varnek::CalculationLevel(row.point);
        ASSERT_LT(row.s * kept, row.s * row.point);
        EXPECT_EQ(calc.FindPorePressure(kept, 0, false), 100e3);
        // Half-way down the drop: 50 kPa.
        EXPECT_NEAR(calc.FindPorePressure(row.point - row.s * 0.005, 0, false), 50e3, 1e-6);
    }
}

TEST(SkinFrictionCalculation, TotalStressSumsTheLayersInEitherDatum)
{
    struct Case
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        float top0, top1;
        double level;
    };
    const Case cases[] = {
        {"elevation", AnalysisOptions::ELEVATION, 0.0f, -5.0f, -7.0},
        {"depth", AnalysisOptions::DEPTH, 0.0f, 5.0f, 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CStressModel soil(c.datum);
        soil.AddLayer(c.top0, 1, soil.AddUndrained(18000.0f, 0.0f, 0.0f));
        soil.AddLayer(c.top1, 1, soil.AddUndrained(20000.0f, 0.0f, 0.0f));
        EXPECT_DOUBLE_EQ(soil.Calculator().FindVertStress(1, c.level, false), 130000.0);
    }
}

TEST(SkinFrictionCalculation, VoidLayerRestartsTheTotalStressFromTheWater)
{
    CStressModel soil(AnalysisOptions::DEPTH);
    soil.AddLayer(0.0f, 2, soil.AddDrained(18000.0f));
    soil.AddLayer(3.0f, 3, 0);
    soil.AddLayer(5.0f, 2, soil.AddDrained(20000.0f));
    soil.SetWater({{1.0, 0.0}}, 10000.0f);
    const CSkinFrictionCalculation calc = soil.Calculator();
    // Below the void only the water pressure at its bottom (40 kPa) and the soil below it count.
    EXPECT_DOUBLE_EQ(calc.FindVertStress(2, 7.0, false), 40000.0 + 2.0 * 20000.0);
    // In the void itself: the water pressure, and no effective stress.
    EXPECT_DOUBLE_EQ(calc.FindVertStress(1, 4.0, false), 30000.0);
    EXPECT_DOUBLE_EQ(calc.FindVertEffStress(1, 4.0, false, 0.0, false), 0.0);
    // Without a layer: the water pressure too.
    EXPECT_DOUBLE_EQ(calc.FindVertStress(-1, 4.0, false), 30000.0);
}

TEST(SkinFrictionCalculation, WaterAboveTheGroundLoadsTheFirstLayer)
{
    CStressModel soil(AnalysisOptions::ELEVATION);
    soil.AddLayer(0.0f, 2, soil.AddDrained(20000.0f));
    soil.SetWater({{3.0, 0.0}}, 10000.0f);
    const CSkinFrictionCalculation calc = soil.Calculator();
    EXPECT_DOUBLE_EQ(calc.FindVertStress(0, -2.0, false), 30000.0 + 40000.0);
    EXPECT_DOUBLE_EQ(calc.FindVertEffStress(0, -2.0, false, 0.0, false), 20000.0);
}

TEST(SkinFrictionCalculation, SurchargeLoadsTheSoilBelowItsLevel)
{
    CStressModel soil(AnalysisOptions::ELEVATION);
    soil.AddLayer(0.0f, 2, soil.AddDrained(20000.0f));
    soil.AddSurcharge(-5.0, 10000.0);
    const CSkinFrictionCalculation calc = soil.Calculator();
    struct Case
    {
        const char* note;
        double level;
        bool bottom;
        double surcharge;
    };
    const Case cases[] = {
        {"top of the interval below", -5.0, false, 10000.0},
        {"bottom of the interval above", -5.0, true, 0.0},
        {"bottom half a micrometre below it, one level with it", -5.0000005, true, 0.0},
        {"bottom 0.5 mm below it, which it loads", -5.0005, true, 10000.0},
        {"above the surcharge", -4.0, false, 0.0},
        {"below the surcharge, as a bottom", -6.0, true, 10000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_DOUBLE_EQ(calc.FindVertStress(0, c.level, c.bottom), -20000.0 * c.level + c.surcharge);
    }
}

TEST(SkinFrictionCalculation, UndrainedLoadingRaisesThePorePressure)
{
    CStressModel soil(AnalysisOptions::DEPTH);
    soil.AddLayer(0.0f, 2, soil.AddDrained(18000.0f));
    soil.AddLayer(4.0f, 1, soil.AddUndrained(17000.0f, 20000.0f, 20000.0f));
    soil.SetWater({{0.0, 0.0}}, 10000.0f);
    soil.AddSurcharge(0.0, 15000.0);
    soil.AddIncrement(0.0, 5000.0, 0.0);
    const CSkinFrictionCalculation calc = soil.Calculator();
    // Drained: the load goes to the soil skeleton.
    EXPECT_DOUBLE_EQ(calc.FindPorePressure(2.0, 0, false), 20000.0);
    EXPECT_DOUBLE_EQ(calc.FindVertEffStress(0, 2.0, false, 0.0, false), 2.0 * 18000.0 + 20000.0 - 20000.0);
    // Undrained: the pore water carries it, the effective stress does not change.
    EXPECT_DOUBLE_EQ(calc.FindPorePressure(6.0, 1, false), 60000.0 + 20000.0);
    EXPECT_DOUBLE_EQ(calc.FindVertEffStress(1, 6.0, false, 0.0, false), 4.0 * 18000.0 + 2.0 * 17000.0 - 60000.0);
}

TEST(SkinFrictionCalculation, PorePressureAtAWaterPointIsTheRulesThereHoweverItsLevelIsRounded)
{
    // Clay of 18.5 kN/m3 from the ground, a surcharge of 50 kPa at the ground, water of 10 kN/m3.
    // The calculation level made for a water point is the float nearest to it, which lies above or
    // below the point as the point's value falls (7.80 m is kept 7.8000002 m, 7.81 m 7.8099999 m);
    // at it the pressure is the point's by the rule that holds at the point itself:
    // - one point of pressure 0 at w: at or above the first point, 0; below it hydrostatic from it
    //   plus the surcharge the undrained clay carries: 10 kN/m3 x 0.01 m + 50 kPa = 50.1 kPa 1 cm down;
    // - points at 1 m (pressure 0) and w (hydrostatic, (w - 1) x 10 kPa): at or below the last point,
    //   its pressure plus the surcharge; 1 cm above it, between the points, (w - 1.01) x 10 kPa.
    // Both datums: depths, and elevations below a ground of 100.1 m.
    for (const bool elevation : {false, true}) {
        for (int i = 0; i < 12; ++i) {
            const double w = 7.80 + 0.01 * i; // depth of the point below the ground
            SCOPED_TRACE(::testing::Message() << (elevation ? "elevation" : "depth") << ", point at depth " << w);
            const double s = elevation ? 1.0 : -1.0;
            const double ground = elevation ? 100.1 : 0.0;
            const auto level = [&](double d) { return ground - s * d; };
            for (const bool twoPoints : {false, true}) {
                CStressModel soil(elevation ? AnalysisOptions::ELEVATION : AnalysisOptions::DEPTH);
                soil.AddLayer(static_cast<float>(ground), 1, soil.AddUndrained(18500.0f, 40e3f, 100e3f));
                soil.AddSurcharge(ground, 50e3);
                if (twoPoints)
                    soil.SetWater({{level(1.0), 0.0}, {level(w), (w - 1.0) * 10e3}});
                else
                    soil.SetWater({{level(w), 0.0}});
                const CSkinFrictionCalculation calc = soil.Calculator();
                const double kept = Varnek::CalculationLevel(level(w));
                const double atPoint = twoPoints ? (w - 1.0) * 10e3 + 50e3 : 0.0;
                for (const bool bottom : {false, true}) {
                    EXPECT_NEAR(calc.FindPorePressure(kept, 0, bottom), atPoint, 0.01) << "kept, bottom " << bottom;
                    EXPECT_NEAR(calc.FindPorePressure(level(w), 0, bottom), atPoint, 0.01) << "entered";
                }
                const double below = twoPoints ? (w - 1.0 + 0.01) * 10e3 + 50e3 : 0.01 * 10e3 + 50e3;
                const double above = twoPoints ? (w - 1.01) * 10e3 : 0.0;
                EXPECT_NEAR(calc.FindPorePressure(Varnek::CalculationLevel(level(w + 0.01)), 0, false), below, 0.1);
                EXPECT_NEAR(calc.FindPorePressure(Varnek::CalculationLevel(level(w - 0.01)), 0, false), above, 0.1);
            }
        }
    }
}

TEST(SkinFrictionCalculation, StressIncrementsFollowTheirProfileAndKeepTheirEndValues)
{
    CStressModel soil(AnalysisOptions::DEPTH);
    const int sand = soil.AddDrained(20000.0f);
    soil.Drained(sand).SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
    soil.Drained(sand).SetK(0.5f);
    soil.AddLayer(0.0f, 2, sand);
    soil.AddIncrement(10.0, 4000.0, 1000.0);
    soil.AddIncrement(2.0, 8000.0, 3000.0);
    soil.AddIncrement(2.0, 99999.0, 99999.0); // a second point at a level already given is ignored
    const CSkinFrictionCalculation calc = soil.Calculator();
    struct Case
    {
        double level, vertical, horizontal;
    };
    const Case cases[] = {{0.0, 8000.0, 3000.0}, {2.0, 8000.0, 3000.0}, {6.0, 6000.0, 2000.0}, {12.0, 4000.0, 1000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const double own = 20000.0 * c.level;
        EXPECT_NEAR(calc.FindVertStress(0, c.level, false), own + c.vertical, 1e-6);
        // K acts on the soil's own effective stress; the horizontal increment adds as given.
        EXPECT_NEAR(calc.FindHorzEffStress(0, c.level, false, 0.0, false), 0.5 * own + c.horizontal, 1e-6);
    }
}

TEST(SkinFrictionCalculation, HorizontalStressOnlyForTheEarthPressureMethod)
{
    CStressModel soil(AnalysisOptions::DEPTH);
    const int beta = soil.AddDrained(20000.0f);
    soil.AddLayer(0.0f, 2, beta);
    soil.AddLayer(5.0f, 1, soil.AddUndrained(18000.0f, 1.0f, 1.0f));
    const CSkinFrictionCalculation calc = soil.Calculator();
    EXPECT_EQ(calc.FindHorzEffStress(0, 2.0, false, 0.0, false), 0.0);
    EXPECT_EQ(calc.FindHorzEffStress(1, 6.0, false, 0.0, false), 0.0);
    EXPECT_EQ(calc.FindHorzEffStress(-1, 6.0, false, 0.0, false), 0.0);
}

TEST(SkinFrictionCalculation, EffectiveStressCapAndUserDefinedProfiles)
{
    CStressModel soil(AnalysisOptions::DEPTH);
    const int sand = soil.AddDrained(20000.0f);
    soil.Drained(sand).SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
    PileGeoLayer& first = soil.AddLayer(0.0f, 2, sand);
    first.m_EffectiveStressProfile.SetVTopStress(1000.0f);
    first.m_EffectiveStressProfile.SetVBaseStress(5000.0f);
    first.m_EffectiveStressProfile.SetHTopStress(300.0f);
    first.m_EffectiveStressProfile.SetHBaseStress(700.0f);
    PileGeoLayer& last = soil.AddLayer(4.0f, 2, sand);
    last.m_EffectiveStressProfile.SetVTopStress(9000.0f);
    last.m_EffectiveStressProfile.SetVBaseStress(1.0f);
    const CSkinFrictionCalculation calc = soil.Calculator();
    EXPECT_DOUBLE_EQ(calc.FindVertEffStress(0, 2.0, false, 0.0, false), 40000.0);
    EXPECT_DOUBLE_EQ(calc.FindVertEffStress(0, 2.0, true, 25000.0, false), 25000.0);

    soil.m_Model.m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED);
    EXPECT_DOUBLE_EQ(calc.FindVertEffStress(0, 1.0, false, 0.0, false), 2000.0);
    EXPECT_DOUBLE_EQ(calc.FindHorzEffStress(0, 3.0, false, 0.0, false), 600.0);
    // The last layer has no bottom: its top value holds throughout.
    EXPECT_DOUBLE_EQ(calc.FindVertEffStress(1, 30.0, false, 0.0, false), 9000.0);
    EXPECT_DOUBLE_EQ(calc.FindVertEffStress(-1, 3.0, false, 0.0, false), 0.0);
}

TEST(SkinFrictionCalculation, MaterialValuesAreInterpolatedThroughTheLayer)
{
    CStressModel soil(AnalysisOptions::ELEVATION);
    const int clay = soil.AddUndrained(18000.0f, 20000.0f, 60000.0f);
    soil.Undrained(clay).SetUserSpec_qs_Top(1000.0f);
    soil.Undrained(clay).SetUserSpec_qs_Base(3000.0f);
    soil.Undrained(clay).SetUserSpec_qb_Top(100000.0f);
    soil.Undrained(clay).SetUserSpec_qb_Base(300000.0f);
    const int sand = soil.AddDrained(20000.0f);
    soil.Drained(sand).SetUserSpec_qs_Top(5000.0f);
    soil.Drained(sand).SetUserSpec_qs_Base(7000.0f);
    soil.AddLayer(0.0f, 1, clay);
    soil.AddLayer(-4.0f, 2, sand);
    soil.AddLayer(-8.0f, 1, clay);
    const CSkinFrictionCalculation calc = soil.Calculator();
    EXPECT_DOUBLE_EQ(calc.FindCu(0, -1.0), 30000.0);
    EXPECT_DOUBLE_EQ(calc.Find_qs(0, -2.0), 2000.0);
    EXPECT_DOUBLE_EQ(calc.Find_qb(0, -3.0), 250000.0);
    EXPECT_DOUBLE_EQ(calc.Find_qs(1, -6.0), 6000.0);
    // The last layer keeps its top values at every level.
    EXPECT_DOUBLE_EQ(calc.FindCu(2, -30.0), 20000.0);
    // No cu outside undrained layers; nothing without a layer.
    EXPECT_EQ(calc.FindCu(1, -6.0), 0.0);
    EXPECT_EQ(calc.FindCu(-1, 1.0), 0.0);
    EXPECT_EQ(calc.Find_qs(-1, 1.0), 0.0);
    EXPECT_EQ(calc.Find_qb(-1, 1.0), 0.0);
}

TEST(SkinFrictionCalculation, AdhesionFactorsOfApiMethod2AndIs2911)
{
    const CSkinFrictionCalculation calc;
    struct Case
    {
        double cu, api2, is2911;
    };
    // API method 2: 1 up to 24 kPa, 0.5 from 72 kPa, linear between (40 kPa: 1 - 16/96 = 0.833333).
    // IS 2911: the elliptical curve of the standard from 1.2 at 40 kPa to 0.27 at 180 kPa, at most 1:
    //   48 kPa: 1.2 - 0.93 sqrt(1 - (132/140)^2) = 1.2 - 0.93 x 0.333197 = 0.890127;
    //   72 kPa: 1.2 - 0.93 sqrt(1 - (108/140)^2) = 1.2 - 0.93 x 0.636316 = 0.608226.
    const Case cases[] = {
        {10000.0, 1.0, 1.0},       {24000.0, 1.0, 1.0},      {40000.0, 0.833333, 1.0},
        {48000.0, 0.75, 0.890127}, {72000.0, 0.5, 0.608226}, {180000.0, 0.5, 0.27},
        {250000.0, 0.5, 0.27},     {320000.0, 0.5, 0.27},    {500000.0, 0.5, 0.27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cu);
        EXPECT_NEAR(calc.GetAlpha_By_API_Method2(c.cu), c.api2, 1e-6);
        EXPECT_NEAR(calc.GetAlpha_By_IS2911(c.cu), c.is2911, 1e-6);
    }
    // A stiffer clay never gets a larger adhesion factor.
    double previous = 1.0;
    for (double cu = 0.0; cu <= 600000.0; cu += 5000.0) {
        const double alpha = calc.GetAlpha_By_IS2911(cu);
        EXPECT_LE(alpha, previous + 1e-12) << cu;
        EXPECT_GE(alpha, 0.27) << cu;
        previous = alpha;
    }
}

TEST(SkinFrictionCalculation, ApiMethod1AdhesionWarningsAndMessage)
{
    CStressModel soil(AnalysisOptions::DEPTH);
    soil.AddLayer(0.0f, 1, soil.AddUndrained(18000.0f, 0.0f, 0.0f));
    const CSkinFrictionCalculation calc = soil.Calculator();
    struct Case
    {
        const char* note;
        double cu, sigma, alpha;
        const char* warning; // nullptr: none
        bool belowMet;
    };
    const Case cases[] = {
        {"psi 1", 50000.0, 50000.0, 0.5, nullptr, false},
        {"psi 2", 100000.0, 50000.0, 0.5 * std::pow(2.0, -0.25), nullptr, false},
        {"psi 0.25, capped at 1", 50000.0, 200000.0, 1.0,
         "1. API Method 1 calculation in Layer 1- Values of psi fall below 0.3 at 4.5 m.\r\nPlease check the results.\r\n",
         true},
        {"psi 0.1, 1.581 capped at 1", 20000.0, 200000.0, 1.0,
         "1. API Method 1 calculation in Layer 1- Values of psi fall below 0.3 at 4.5 m.\r\nPlease check the results.\r\n",
         true},
        {"no cu", 0.0, 200000.0, 0.0,
         "1. API Method 1 calculation in Layer 1- Values of psi fall below/near 0.\r\nPlease check the stress profiles "
         "in this layer at 4.5 m.Forcing alpha to zero here.\r\n",
         true},
        {"psi 4", 80000.0, 20000.0, 0.5 * std::pow(4.0, -0.25),
         "1. API Method 1 calculation in Layer 1- Values of psi fall above 3 at 4.5 m.\r\nPlease check the results.\r\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        int n = 0;
        std::string text;
        bool above3 = true;
        bool below = false;
        EXPECT_NEAR(calc.GetAlpha_By_API_Method1(c.cu, c.sigma, 0, 4.5, false, n, text, above3, below), c.alpha, 1e-12);
        EXPECT_EQ(n, c.warning ? 1 : 0);
        EXPECT_EQ(text, c.warning ? c.warning : "");
        EXPECT_EQ(below, c.belowMet);
    }
    EXPECT_TRUE(soil.m_Prompt.m_Messages.empty());
}

// A warning names its level in the figures single precision leaves it within: the toe of a pile
// 16.375 m long below a ground of 1234.56 m, kept at 1218.18506 m, is at 1218.185 m (in six
// significant figures another level, 1218.19 m).
TEST(SkinFrictionCalculation, ApiMethod1WarningNamesItsLevelInTheFiguresOfTheLevel)
{
    CStressModel soil(AnalysisOptions::ELEVATION);
    soil.AddLayer(1234.56f, 1, soil.AddUndrained(18000.0f, 0.0f, 0.0f));
    const CSkinFrictionCalculation calc = soil.Calculator();
    const double toe = static_cast<float>(static_cast<double>(1234.56f) - 16.375);
    int n = 0;
    std::string text;
    bool above3 = true;
    bool below = false;
    calc.GetAlpha_By_API_Method1(50000.0, 200000.0, 0, toe, false, n, text, above3, below);
    EXPECT_EQ(text,
              "1. API Method 1 calculation in Layer 1- Values of psi fall below 0.3 at 1218.185 m.\r\nPlease check the "
              "results.\r\n");
}

TEST(SkinFrictionCalculation, ApiMethod1MessageOnceAndNotWhenSilent)
{
    CStressModel soil(AnalysisOptions::DEPTH);
    soil.AddLayer(0.0f, 1, soil.AddUndrained(18000.0f, 0.0f, 0.0f));
    const CSkinFrictionCalculation calc = soil.Calculator();
    int n = 3;
    std::string text = "earlier\r\n";
    bool above3 = false;
    bool below = false;
    // No effective stress with some strength: psi 1e10, alpha 0.5 x 1e10^-0.25.
    EXPECT_NEAR(calc.GetAlpha_By_API_Method1(1000.0, 0.0, 2, 1.0, true, n, text, above3, below),
                0.5 * std::pow(1e10, -0.25), 1e-12);
    EXPECT_TRUE(above3);
    EXPECT_TRUE(soil.m_Prompt.m_Messages.empty());
    above3 = false;
    calc.GetAlpha_By_API_Method1(1000.0, 0.0, 2, 1.0, false, n, text, above3, below);
    calc.GetAlpha_By_API_Method1(1000.0, 0.0, 2, 1.0, false, n, text, above3, below);
    ASSERT_EQ(soil.m_Prompt.m_Messages.size(), 1u);
    EXPECT_EQ(soil.m_Prompt.m_Messages[0],
              "API Method 1 calculation - Values of psi fall above 3.Re-examine the results.");
    // Every call warns, numbered on from the caller's count.
    EXPECT_EQ(n, 6);
    EXPECT_NE(text.find("earlier\r\n4. API Method 1 calculation in Layer 3- Values of psi fall above 3 at 1 m."),
              std::string::npos);
    EXPECT_NE(text.find("\r\n6. API Method 1"), std::string::npos);
    EXPECT_FALSE(below);
}

class SkinFrictionUnitFriction : public ::testing::Test
{
protected:
    SkinFrictionUnitFriction() : soil(AnalysisOptions::DEPTH)
    {
        clay = soil.AddUndrained(18000.0f, 40000.0f, 40000.0f);
        sand = soil.AddDrained(20000.0f);
        soil.AddLayer(0.0f, 1, clay);
        soil.AddLayer(5.0f, 2, sand);
        soil.AddLayer(10.0f, 3, 0);
    }
    CStressModel soil;
    int clay = 0;
    int sand = 0;
};

TEST_F(SkinFrictionUnitFriction, UndrainedMethodsAndPeakLimit)
{
    PileUndrainedMaterial& material = soil.Undrained(clay);
    const CSkinFrictionCalculation calc = soil.Calculator();
    material.SetAlpha(0.6f);
    EXPECT_NEAR(calc.GetLimitingShaftSkinFriction(0, 2.0, false, 0.0, false, false), 0.6 * 40000.0, 1e-3);
    material.SetSFCompMethod(PileUndrainedMaterial::API2);
    EXPECT_NEAR(calc.GetLimitingShaftSkinFriction(0, 2.0, false, 0.0, false, false),
                0.0 + (1.0 - 16.0 / 96.0) * 40000.0, 1e-6);
    material.SetSFCompMethod(PileUndrainedMaterial::IS_2911);
    EXPECT_NEAR(calc.GetLimitingShaftSkinFriction(0, 2.0, false, 0.0, false, false), 40000.0, 1e-6);
    // API method 1 at 2 m: sigma'v 36 kPa, psi 1.11: alpha 0.5 psi^-0.25; no message and no warning kept.
    material.SetSFCompMethod(PileUndrainedMaterial::API1);
    EXPECT_NEAR(calc.GetLimitingShaftSkinFriction(0, 2.0, false, 0.0, false, false),
                0.5 * std::pow(40000.0 / 36000.0, -0.25) * 40000.0, 1e-6);
    // Psi above 3 near the ground: still no message from this path.
    EXPECT_GT(calc.GetLimitingShaftSkinFriction(0, 0.1, false, 0.0, false, false), 0.0);
    EXPECT_TRUE(soil.m_Prompt.m_Messages.empty());

    material.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
    material.SetLSFTotalType(PileUndrainedMaterial::PEAK);
    material.SetLSFTotal(15000.0f);
    EXPECT_NEAR(calc.GetLimitingShaftSkinFriction(0, 2.0, false, 0.0, false, false), 15000.0, 1e-6);
    EXPECT_NEAR(calc.GetLimitingShaftSkinFriction(0, 2.0, false, 0.0, false, true), 24000.0, 1e-3);
    // The average limit belongs to the integration.
    material.SetLSFTotalType(PileUndrainedMaterial::AVERAGE);
    EXPECT_NEAR(calc.GetLimitingShaftSkinFriction(0, 2.0, false, 0.0, false, false), 24000.0, 1e-3);
    // Direct input ignores the limit.
    material.SetLSFTotalType(PileUndrainedMaterial::PEAK);
    material.SetSFCompMethod(PileUndrainedMaterial::DIRECT_QS);
    material.SetUserSpec_qs_Top(50000.0f);
    material.SetUserSpec_qs_Base(50000.0f);
    EXPECT_DOUBLE_EQ(calc.GetLimitingShaftSkinFriction(0, 2.0, false, 0.0, false, false), 50000.0);
}

TEST_F(SkinFrictionUnitFriction, DrainedMethodsLimitsAndOtherKinds)
{
    PileDrainedMaterial& material = soil.Drained(sand);
    const CSkinFrictionCalculation calc = soil.Calculator();
    const double sigma = 5.0 * 18000.0 + 2.0 * 20000.0; // at 7 m
    material.SetBeta(0.3f);
    EXPECT_NEAR(calc.GetLimitingShaftSkinFriction(1, 7.0, false, 0.0, false, false), 0.3 * sigma, 1e-2);
    EXPECT_NEAR(calc.GetLimitingShaftSkinFriction(1, 7.0, true, 100000.0, false, false), 0.3 * 100000.0, 1e-2);
    material.SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
    material.SetK(0.8f);
    material.SetDelta(25.0f);
    EXPECT_NEAR(calc.GetLimitingShaftSkinFriction(1, 7.0, false, 0.0, false, false),
                std::tan(25.0 * 3.14159265358979 / 180.0) * 0.8 * sigma, 1e-2);
    material.SetLSFEffType(PileDrainedMaterial::PEAK);
    material.SetLSFEff(20000.0f);
    EXPECT_DOUBLE_EQ(calc.GetLimitingShaftSkinFriction(1, 7.0, false, 0.0, false, false), 20000.0);
    EXPECT_GT(calc.GetLimitingShaftSkinFriction(1, 7.0, false, 0.0, false, true), 20000.0);

    EXPECT_EQ(calc.GetLimitingShaftSkinFriction(-1, 7.0, false, 0.0, false, false), 0.0);
    EXPECT_EQ(calc.GetLimitingShaftSkinFriction(2, 12.0, false, 0.0, false, false), 0.0);
    soil.Profile().m_Layers[2].SetMaterialType(7);
    EXPECT_EQ(calc.GetLimitingShaftSkinFriction(2, 12.0, false, 0.0, false, false), DBL_MAX);
    EXPECT_EQ(calc.GetEndBearingStress(0, 2, 12.0, false, 0.0, false, false), DBL_MAX);
}

TEST_F(SkinFrictionUnitFriction, UndrainedEndBearingByNc)
{
    PileUndrainedMaterial& material = soil.Undrained(clay);
    const CSkinFrictionCalculation calc = soil.Calculator();
    material.SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
    struct Case
    {
        int solid;
        double nc;
    };
    for (const Case& c : {Case{1, 9.0}, Case{0, 6.0}, Case{2, 6.0}}) {
        SCOPED_TRACE(c.solid);
        soil.m_Model.m_PileGeometry.SetSolid(c.solid);
        EXPECT_DOUBLE_EQ(calc.GetEndBearingStress(0, 0, 3.0, false, 0.0, false, false), c.nc * 40000.0);
    }
    material.SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);
    material.SetNc(7.5f);
    EXPECT_DOUBLE_EQ(calc.GetEndBearingStress(0, 0, 3.0, false, 0.0, false, false), 7.5 * 40000.0);
    material.SetLEBTotalSpec(1);
    material.SetLEBTotal(250000.0f);
    EXPECT_DOUBLE_EQ(calc.GetEndBearingStress(0, 0, 3.0, false, 0.0, false, false), 250000.0);
    EXPECT_DOUBLE_EQ(calc.GetEndBearingStress(0, 0, 3.0, false, 0.0, false, true), 300000.0);
    material.SetEBCompMethod(PileUndrainedMaterial::DIRECT_QB);
    material.SetUserSpec_qb_Top(900000.0f);
    material.SetUserSpec_qb_Base(900000.0f);
    EXPECT_DOUBLE_EQ(calc.GetEndBearingStress(0, 0, 3.0, false, 0.0, false, false), 900000.0);
    EXPECT_EQ(calc.GetEndBearingStress(0, -1, 3.0, false, 0.0, false, false), 0.0);
    EXPECT_EQ(calc.GetEndBearingStress(0, 2, 12.0, false, 0.0, false, false), 0.0);
}

TEST_F(SkinFrictionUnitFriction, DrainedEndBearingByUserNqTakesTheStressBelowASurcharge)
{
    PileDrainedMaterial& material = soil.Drained(sand);
    material.SetNq(40.0f);
    soil.AddSurcharge(7.0, 10000.0);
    const CSkinFrictionCalculation calc = soil.Calculator();
    const double sigma = 5.0 * 18000.0 + 2.0 * 20000.0;
    // The base carries the surcharge at its own level: the stress is taken as at an interval's bottom.
    EXPECT_NEAR(calc.GetEndBearingStress(0, 1, 7.0, false, 0.0, false, false), 40.0 * sigma, 1e-6);
    EXPECT_NEAR(calc.GetEndBearingStress(0, 1, 8.0, false, 0.0, false, false), 40.0 * (sigma + 20000.0 + 10000.0),
                1e-6);
    EXPECT_NEAR(calc.GetEndBearingStress(0, 1, 8.0, true, 100000.0, false, false), 40.0 * 100000.0, 1e-6);
    material.SetLEBEffSpec(1);
    material.SetLEBEff(3.0e6f);
    EXPECT_DOUBLE_EQ(calc.GetEndBearingStress(0, 1, 8.0, false, 0.0, false, false), 3.0e6);
    EXPECT_NEAR(calc.GetEndBearingStress(0, 1, 8.0, false, 0.0, false, true), 40.0 * (sigma + 30000.0), 1e-6);
    material.SetEBCompMethod(PileDrainedMaterial::DIRECT_QB);
    material.SetUserSpec_qb_Top(2.0e6f);
    material.SetUserSpec_qb_Base(4.0e6f);
    EXPECT_DOUBLE_EQ(calc.GetEndBearingStress(0, 1, 7.5, false, 0.0, false, false), 3.0e6);
}

TEST(SkinFrictionCalculation, DrainedEndBearingByTheModelsBearingFactors)
{
    // Sand below 2 m of clay; a surcharge at the base level makes the stress at the level as a
    // top (with it) differ from the stress as an interval's bottom (without it).
    CStressModel soil(AnalysisOptions::DEPTH);
    soil.m_Model.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
    soil.m_Model.m_AnalysisOptions.SetDesCode(AnalysisOptions::IS2911);
    soil.m_Model.m_PileGeometry.GetPileDimArray().assign(1, CPileCrossSectionDim());
    soil.m_Model.m_PileGeometry.GetPileDimArray()[0].m_VaryingCrossSections.assign(1, {0.0, 0.6});
    soil.AddLayer(0.0f, 1, soil.AddUndrained(18000.0f, 30000.0f, 30000.0f));
    const int sand = soil.AddDrained(20000.0f);
    soil.Drained(sand).SetPhi(32.0f);
    soil.AddLayer(2.0f, 2, sand);
    soil.AddSurcharge(6.0, 25000.0);
    Tarko::Data::GeoCurve curve;
    curve.GetPoints() = {{20.0, 10.0, 0.0, 0.0}, {40.0, 50.0, 0.0, 0.0}};
    soil.m_Model.m_NqPhiCurves.push_back(curve);
    const CSkinFrictionCalculation calc = soil.Calculator();
    CPileData& model = soil.m_Model;
    const double level = 6.0;
    const double sigmaTop = calc.FindVertEffStress(1, level, false, 0.0, false);
    const double sigmaBottom = calc.FindVertEffStress(1, level, false, 0.0, true);
    // 2 m of clay at 18 kN/m3 and 4 m of sand at 20 kN/m3, dry; the surcharge of 25 kPa only as a top.
    ASSERT_DOUBLE_EQ(sigmaTop, 141000.0);
    ASSERT_DOUBLE_EQ(sigmaBottom, 116000.0);

    struct Case
    {
        const char* note;
        int method;
        int nonLinear;
    };
    const Case cases[] = {
        {"Berezantzev, Ak and Bk curves", PileDrainedMaterial::BEREZANTZEV, 2},
        {"Berezantzev, Nq-phi curve", PileDrainedMaterial::BEREZANTZEV, 3},
        {"Bolton", PileDrainedMaterial::BOLTON, 1},
        {"IS 2911", PileDrainedMaterial::IS_2911, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        soil.Drained(sand).SetEBCompMethod(c.method);
        soil.Drained(sand).SetNonLinear(c.nonLinear);
        double expected = 0.0;
        if (c.method == PileDrainedMaterial::BEREZANTZEV && c.nonLinear < 3) {
            // phi 32 degrees, phi_D 30 (taken as 29.999999), L/D = 6/0.6 = 10: alpha_T 0.673167, Ak 23.2259,
            // Bk 45.5527 (the closed forms); Ak gamma D = 23.2259 x 20000 x 0.6 = 278710 Pa and
            // Bk alpha_T sigma'v = 45.5527 x 0.673167 x 141000 = 4323709 Pa, on the stress as a top.
            expected = 4602419.4;
        } else if (c.method == PileDrainedMaterial::BEREZANTZEV) {
            // The curve's Nq at 32 degrees, 10 + 12 x 2 = 34, on the stress as a bottom.
            expected = 34.0 * 116000.0;
        } else if (c.method == PileDrainedMaterial::BOLTON) {
            // Bolton's and the IS 2911 factors are the model's, tested with it: here only that they are used.
            CAnalCheckResult result;
            bool a = false, b = false, d = false;
            expected =
                sigmaBottom * model.GetBoltonNq(result, -1, 0, 0, 0, 1, sigmaTop, level, false, 0.0, 0, true, a, b, d);
        } else {
            expected = sigmaBottom * model.Get_IS2911_Nq(0, 0, 0, 1, sigmaTop, level, false, 0.0);
        }
        EXPECT_GT(expected, 0.0);
        EXPECT_NEAR(calc.GetEndBearingStress(0, 1, level, false, 0.0, true, false), expected, 1e-6 * expected);
    }
    // Vesic's method belongs to the solver: unknown here, and the material's limit caps it.
    soil.Drained(sand).SetEBCompMethod(PileDrainedMaterial::VESIC);
    EXPECT_EQ(calc.GetEndBearingStress(0, 1, level, false, 0.0, true, false), HUGE_VAL); // sigma' x largest double
    soil.Drained(sand).SetLEBEffSpec(1);
    soil.Drained(sand).SetLEBEff(5.0e6f);
    EXPECT_DOUBLE_EQ(calc.GetEndBearingStress(0, 1, level, false, 0.0, true, false), 5.0e6);
}

TEST(SkinFrictionCalculation, EffectiveStressAtADepthDoesNotDependOnTheDatum)
{
    // The same soil 3 m below a ground at depth 2 m or at elevation 10 m.
    struct Case
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        float top0, top1;
        double water;
    };
    const Case cases[] = {
        {"depth", AnalysisOptions::DEPTH, 2.0f, 6.0f, 3.0},
        {"elevation", AnalysisOptions::ELEVATION, 10.0f, 6.0f, 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CStressModel soil(c.datum);
        soil.AddLayer(c.top0, 2, soil.AddDrained(18000.0f));
        soil.AddLayer(c.top1, 2, soil.AddDrained(20000.0f));
        soil.SetWater({{c.water, 0.0}}, 10000.0f);
        const CSkinFrictionCalculation calc = soil.Calculator();
        EXPECT_DOUBLE_EQ(calc.GetVerticalEffectiveStressAtDepth(3.0), 3.0 * 18000.0 - 20000.0);
        EXPECT_DOUBLE_EQ(calc.GetVerticalEffectiveStressAtDepth(6.0), 4.0 * 18000.0 + 2.0 * 20000.0 - 50000.0);
        EXPECT_DOUBLE_EQ(calc.GetVerticalEffectiveStressAtDepth(0.0), 0.0);
        // Above the ground the first layer is extended upwards: 1 m above it, dry, -1 x 18 kN/m3.
        EXPECT_DOUBLE_EQ(calc.GetVerticalEffectiveStressAtDepth(-1.0), -18000.0);
    }
}

TEST(SkinFrictionCalculation, ProfileWithoutLayersHasNoStressAtADepth)
{
    CStressModel soil(AnalysisOptions::DEPTH);
    EXPECT_EQ(soil.Calculator().GetVerticalEffectiveStressAtDepth(5.0), 0.0);
}

} // namespace
