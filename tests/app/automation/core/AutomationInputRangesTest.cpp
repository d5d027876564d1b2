// Every automation method with a number or switch input takes what its window takes, in the stored unit and whatever the document shows: each bound taken and read back, each value just outside refused.
#include "tests/app/automation/core/AutomationInputFixture.h"

#include "engine/model/PileDrainedMaterial.h"
#include "engine/model/PileUndrainedMaterial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace AutomationInputTest;

// Drives the automation object through its setters from two tables of rows, each pairing one
// setter with a reader and the bounds it should take. Both table tests run every row twice, on a
// refilled model in a new document's units and again with other units shown, giving the same
// numbers each time. A row sets its two bounds and reads them back, then tries values just outside
// and checks that the last accepted one stays. Rows share one model and leave their values in it,
// so some depend on their place in the table. A last test pins the full refusal text of a few
// switches.
class AutomationInputRangesTest : public CAutomationInputFixture
{
protected:
    // A new full model; with `otherUnits` shown in units other than a new document's (N for kN, mm
    // for m, m for mm displacements, MPa for kPa, N/m3 for kN/m3), which no setter may heed.
    void Restart(bool otherUnits)
    {
        // A failed ASSERT leaves this helper and not the test that called it, so the failure is
        // recorded but the caller's rows still run, on whatever model is then open.
        ASSERT_EQ(m_Object.New("model"), 0);
        PileTest::FillFullModel(Model());
        if (!otherUnits)
            return;
        // Fetched after New, because the units belong to the document that New has just opened.
        Tarko::Data::CUnit& units = m_Object.GetDocument()->m_Units;
        // The second argument is a position in that dimension's own list of units, so the same 0
        // picks N for a force and m for a displacement.
        ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_FORCE, 0));
        ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
        ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, 0));
        ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_STRESS, 2));
        ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_UNIT_RESISTANCE, 2));
        ASSERT_TRUE(units.SetCurSel(Tarko::DIMENSION_UNIT_WEIGHT, 0));
    }

    // The first material of a kind in the model.
    PileUndrainedMaterial& Undrained() { return Model().m_UndrainedMaterials.front(); }
    // The front element is the material the interface counts as number 1. The rows call this when
    // they read and keep no reference, because Restart replaces the model between the two passes.
    PileDrainedMaterial& Drained() { return Model().m_DrainedMaterials.front(); }
};

// A direction for std::nextafter, not an input: the bounds are finite and far below the largest
// double, so the step above each of them is finite too.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The value read back is the value given, as the member keeps it (a float member its float).
bool ReadsBack(double read, double given) { return read == given || read == AsFloat(given); }

// A number input: its window's range written out as the table or page states it, read in the unit
// a new document shows and given here in the stored unit (N, m, Pa, N/m3).
struct CNumberRow
{
    const char* m_Name;
    short m_nPileType; // 1 solid circular, 2 solid square, 3 hollow circular, 5 H-section
    short m_nCalcProf; // the capacity profile off (0) or on (1)
    // Calls the setter with the tested value in one argument and fixed, valid values in the
    // others, so that a refusal can be put down to the tested one. Answers 0 when the value is
    // taken and -1 when it is refused.
    std::function<short(double)> m_Set;
    // Reads the same input back, from the interface or straight from the model. It is called again
    // after each setting, so it must look the value up afresh and not hold on to an earlier one.
    std::function<double()> m_Get;
    double m_dMin;
    // Taken itself. A range that stops short of its upper end is written with the last double
    // below that end, as z2 is with std::nextafter(9.0, 0.0).
    double m_dMax;
    bool m_bAboveMin = false; // the minimum itself refused: the least value taken is then the next one
};

// The double next above 0 is about 5e-324 and would become 0 in a float member, so it cannot serve
// as the least size of a range that excludes 0. The smallest normal float is about 1.2e-38, which
// leaves 1e-30 well inside.
constexpr double kTiny = 1e-30; // above 0, and a float still

// Each row is checked at four points: the least value taken, the greatest, and the nearest value
// beyond either end. The neighbours are single double steps away, so a limit that is converted or
// rounded slightly wrong shows up as a bound refused or an outside value taken.
TEST_F(AutomationInputRangesTest, EveryNumberInputTakesItsWindowsRangeInTheStoredUnit)
{
    CPileAutomation& o = m_Object;
    // Readers: the interface's getter, or the model where the interface has none.
    const auto get = [](std::function<short(double&)> getter) {
        // The getter is captured by value, since the returned closure is kept in a row and called
        // long after this parameter has gone.
        return [getter] {
            // Starts as NaN, which equals nothing, itself included: a getter that answers 0
            // without writing its result then fails the comparison instead of passing on a
            // leftover number.
            double value = std::nan("");
            EXPECT_EQ(getter(value), 0);
            return value;
        };
    };
    // Reads one part of a load of stage 0: 0 the force, 1 the displacement, 2 the level. The index
    // counts from 1, as the interface does. Index and part are copied into the closure because it
    // outlives this call.
    const auto load = [&](short index, int part) {
        return [&o, index, part] {
            std::string name;
            double values[3] = {};
            EXPECT_EQ(o.GetNamedStaticLoad(0, index, name, values[0], values[1], values[2]), 0);
            return values[part];
        };
    };
    // For the rows that add loads. The number of loads is taken at each reading, because every
    // accepted call appends one; counting from 1, that number is also the index of the newest
    // load. After a refused call the count should be unchanged, and the reader then finds the last
    // accepted load again.
    const auto lastLoad = [&](int part) {
        return [this, part, load] {
            return load(static_cast<short>(Model().m_Stages.front().m_AppliedLoads.size()), part)();
        };
    };
    // Parts 0 to 4 are d1, z2, d2, z3 and d3, in the order in which SetThreeStepSection takes
    // them. The 1 is the number of the cross section, the same one the rows set.
    const auto step = [&](int part) {
        return [&o, part] {
            double values[5] = {};
            EXPECT_EQ(o.GetThreeStepSection(1, values[0], values[1], values[2], values[3], values[4]), 0);
            return values[part];
        };
    };
    // Parts 0 to 2 are d1, z2 and d2, in the setter's order.
    const auto twoStep = [&](int part) {
        return [&o, part] {
            double values[3] = {};
            EXPECT_EQ(o.GetTwoStepSection(1, values[0], values[1], values[2]), 0);
            return values[part];
        };
    };
    // Serves both the row that adds a layer and the one that changes the last layer. It reads
    // stage 0 and soil profile 1, the front elements here, where the interface counts stages from
    // 0 and profiles from 1.
    const auto lastLayerLevel = [this] {
        return static_cast<double>(
            Model().m_Stages.front().m_SoilProfiles.front().GetLayersArray().back().GetTopLevel());
    };
    // A water point keeps its level in y and its pressure in z. The newest point is looked up at
    // each reading, since an accepted AddWaterPoint appends one.
    const auto lastWaterPoint = [this](bool pressure) {
        return [this, pressure] {
            const auto& point = Model().m_Stages.front().m_GroundWater.front().m_WaterPoints.back();
            return pressure ? point.z : point.y;
        };
    };
    // Builds the row of a section size, which must be above 0 and at most 1000 m: the final true
    // excludes the 0. These rows run with the capacity profile on.
    const auto size = [&](const char* name, short pileType, std::function<short(double)> set,
                          std::function<short(double&)> getter) {
        return CNumberRow{name, pileType, 1, std::move(set), get(std::move(getter)), 0.0, 1000.0, true};
    };
    // Bounds are in the stored unit, while the group comments quote the window's. A pressure limit
    // of 1e10 kPa is therefore written 1e13 Pa, a displacement of 1e10 mm is 1e7 m, and a unit
    // weight of 1e-10 kN/m3 is 1e-7 N/m3. Each row leaves its upper bound in the model for the
    // rows after it, so a new row that relies on another input must set that input itself.
    const std::vector<CNumberRow> rows = {
        // Cross sections, as the grids take them: sizes above 0 to 1000 m, steps 0 to 1000 m deep,
        // the third below the second.
        size(
            "diameter", 1, [&](double v) { return o.SetDiameter(1, v); },
            [&](double& v) { return o.GetDiameter(1, v); }),
        size(
            "side width", 2, [&](double v) { return o.SetSideWidth(1, v); },
            [&](double& v) { return o.GetSideWidth(1, v); }),
        size(
            "hollow diameter", 3, [&](double v) { return o.SetDiameter(1, v); },
            [&](double& v) { return o.GetDiameter(1, v); }),
        size(
            "shaft wall", 3, [&](double v) { return o.SetShaftWallThickness(1, v); },
            [&](double& v) { return o.GetShaftWallThickness(1, v); }),
        size(
            "base wall", 3, [&](double v) { return o.SetBaseWallThickness(1, v); },
            [&](double& v) { return o.GetBaseWallThickness(1, v); }),
        size(
            "flange width", 5, [&](double v) { return o.SetFlangeWidth(1, v); },
            [&](double& v) { return o.GetFlangeWidth(1, v); }),
        size(
            "web depth", 5, [&](double v) { return o.SetWebDepth(1, v); },
            [&](double& v) { return o.GetWebDepth(1, v); }),
        size(
            "flange thickness", 5, [&](double v) { return o.SetFlangeThickness(1, v); },
            [&](double& v) { return o.GetFlangeThickness(1, v); }),
        size(
            "web thickness", 5, [&](double v) { return o.SetWebThickness(1, v); },
            [&](double& v) { return o.GetWebThickness(1, v); }),
        {"two steps, d1", 1, 1, [&](double v) { return o.SetTwoStepSection(1, v, 5.0, 0.6); }, twoStep(0), 0.0, 1000.0,
         true},
        {"two steps, z2", 1, 1, [&](double v) { return o.SetTwoStepSection(1, 0.9, v, 0.6); }, twoStep(1), 0.0, 1000.0},
        {"two steps, d2", 1, 1, [&](double v) { return o.SetTwoStepSection(1, 0.9, 5.0, v); }, twoStep(2), 0.0, 1000.0,
         true},
        {"three steps, d1", 1, 1, [&](double v) { return o.SetThreeStepSection(1, v, 5.0, 0.8, 9.0, 0.6); }, step(0),
         0.0, 1000.0, true},
        {"three steps, z2 above z3 = 9", 1, 1,
         [&](double v) { return o.SetThreeStepSection(1, 0.9, v, 0.8, 9.0, 0.6); }, step(1), 0.0,
         std::nextafter(9.0, 0.0)},
        {"three steps, d2", 1, 1, [&](double v) { return o.SetThreeStepSection(1, 0.9, 5.0, v, 9.0, 0.6); }, step(2),
         0.0, 1000.0, true},
        {"three steps, z3 below z2 = 5", 1, 1,
         [&](double v) { return o.SetThreeStepSection(1, 0.9, 5.0, 0.8, v, 0.6); }, step(3), 5.0, 1000.0, true},
        {"three steps, d3", 1, 1, [&](double v) { return o.SetThreeStepSection(1, 0.9, 5.0, 0.8, 9.0, v); }, step(4),
         0.0, 1000.0, true},
        // The properties page: moduli 1e-6 to 1e18 kPa.
        {"pile modulus, compression", 1, 1, [&](double v) { return o.SetYoungsModulusCompression(v); },
         get([&](double& v) { return o.GetYoungsModulusCompression(v); }), 1e-3, 1e21},
        {"pile modulus, tension", 1, 1, [&](double v) { return o.SetYoungsModulusTension(v); },
         get([&](double& v) { return o.GetYoungsModulusTension(v); }), 1e-3, 1e21},
        // The lengths page, in metres; the longest 0.001 to 1000 m beyond the shortest (10 m here).
        {"pile base depth", 1, 0, [&](double v) { return o.SetPileBaseDepth(v); },
         get([&](double& v) { return o.GetPileBaseDepth(v); }), 0.001, 1e6},
        {"range top", 1, 1, [&](double v) { return o.SetRangeTop(v); },
         get([&](double& v) { return o.GetRangeTop(v); }), 0.001, 1e6},
        {"range base", 1, 1,
         [&](double v) {
             // The row before leaves the range top at 1e6 m, and the limits of the base are
             // measured from the top. It is put back to 10 m ahead of each try, which gives 10 +
             // 0.001 = 10.001 m and 10 + 1000 = 1010 m as the bounds.
             EXPECT_EQ(o.SetRangeTop(10.0), 0);
             return o.SetRangeBase(v);
         },
         get([&](double& v) { return o.GetRangeBase(v); }), 10.001, 1010.0},
        {"increment size", 1, 1, [&](double v) { return o.SetIncSize(v); },
         get([&](double& v) { return o.GetIncSize(v); }), 1e-10, 1000.0},
        {"pile top position", 1, 1, [&](double v) { return o.SetPileTopPosition(v); },
         get([&](double& v) { return o.GetPileTopPosition(v); }), -1e6, 1e6},
        // The settlement pane: moduli 1e-12 to 1e10 kPa.
        {"soil modulus below the toe", 1, 1, [&](double v) { return o.SetYoungsModulusBelowToe(v); },
         get([&](double& v) { return o.GetYoungsModulusBelowToe(v); }), 1e-9, 1e13},
        {"soil modulus above the toe", 1, 1, [&](double v) { return o.SetYoungsModulusAboveToe(v); },
         get([&](double& v) { return o.GetYoungsModulusAboveToe(v); }), 1e-9, 1e13},
        {"rigid boundary level", 1, 1, [&](double v) { return o.SetRigidBoundaryLevel(v); },
         get([&](double& v) { return o.GetRigidBoundaryLevel(v); }), -1e10, 1e10},
        {"Poisson's ratio", 1, 1, [&](double v) { return o.SetPoissonRatioSoil(v); },
         get([&](double& v) { return o.GetPoissonRatioSoil(v); }), 0.0, 0.5},
        // The loads table: loads 1e10 kN, displacements 1e10 mm, levels 1e10 m.
        {"static load", 1, 1, [&](double v) { return o.SetStaticLoad(0, 1, v, 2.0); }, load(1, 0), -1e13, 1e13},
        {"static load's level", 1, 1, [&](double v) { return o.SetStaticLoad(0, 1, 1e5, v); }, load(1, 2), -1e10, 1e10},
        {"added load", 1, 1, [&](double v) { return o.AddStaticLoad(0, v, 2.0); }, lastLoad(0), -1e13, 1e13},
        {"added load's level", 1, 1, [&](double v) { return o.AddStaticLoad(0, 1e5, v); }, lastLoad(2), -1e10, 1e10},
        {"named load", 1, 1, [&](double v) { return o.SetNamedStaticLoad(0, 1, "L", v, 0.0, 2.0); }, load(1, 0), -1e13,
         1e13},
        {"named load's displacement", 1, 1, [&](double v) { return o.SetNamedStaticLoad(0, 1, "L", 0.0, v, 2.0); },
         load(1, 1), -1e7, 1e7},
        {"named load's level", 1, 1, [&](double v) { return o.SetNamedStaticLoad(0, 1, "L", 0.0, 0.0, v); }, load(1, 2),
         -1e10, 1e10},
        {"added named load", 1, 1, [&](double v) { return o.AddNamedStaticLoad(0, "L", v, 0.0, 2.0); }, lastLoad(0),
         -1e13, 1e13},
        {"added named load's displacement", 1, 1, [&](double v) { return o.AddNamedStaticLoad(0, "L", 0.0, v, 2.0); },
         lastLoad(1), -1e7, 1e7},
        {"added named load's level", 1, 1, [&](double v) { return o.AddNamedStaticLoad(0, "L", 0.0, 0.0, v); },
         lastLoad(2), -1e10, 1e10},
        // The layers and water tables: levels 1e10 m, pressures 1e10 kPa, unit weights 1e-10 to 1e10 kN/m3.
        {"added layer's level", 1, 1, [&](double v) { return o.AddLayer(0, 1, v, 1, 1, 0); }, lastLayerLevel, -1e10,
         1e10},
        {"layer's level", 1, 1,
         [&](double v) {
             // The row before has appended a layer for each bound it had accepted, so the number
             // of the last layer is asked for and not written down. It has to be the last one,
             // because that is the layer the reader looks at.
             short layers = 0;
             EXPECT_EQ(o.GetNumLayers(0, 1, layers), 0);
             return o.SetLayer(0, 1, layers, 1, 1, v, 0);
         },
         lastLayerLevel, -1e10, 1e10},
        {"water unit weight", 1, 1, [&](double v) { return o.SetWaterUnitWeight(0, 1, v); },
         get([&](double& v) { return o.GetWaterUnitWeight(0, 1, v); }), 1e-7, 1e13},
        {"water point's level", 1, 1, [&](double v) { return o.SetWaterPoint(0, 1, 2, v, 1e4); },
         get([&](double& v) { return o.GetWaterPointLevel(0, 1, 2, v); }), -1e10, 1e10},
        {"water point's pressure", 1, 1, [&](double v) { return o.SetWaterPoint(0, 1, 2, -20.0, v); },
         get([&](double& v) { return o.GetWaterPointPressure(0, 1, 2, v); }), -1e13, 1e13},
        {"added water point's level", 1, 1, [&](double v) { return o.AddWaterPoint(0, 1, v, 1e4); },
         lastWaterPoint(false), -1e10, 1e10},
        {"added water point's pressure", 1, 1, [&](double v) { return o.AddWaterPoint(0, 1, -20.0, v); },
         lastWaterPoint(true), -1e13, 1e13},
        // The undrained table: cu and the limits 1e10 kPa, qs and qb 3.4e10 kPa.
        {"undrained unit weight", 1, 1, [&](double v) { return o.SetUndrainedUnitWeight(1, v); },
         get([&](double& v) { return o.GetUndrainedUnitWeight(1, v); }), 1e-7, 1e13},
        {"cu top", 1, 1, [&](double v) { return o.SetCuTop(1, v); }, get([&](double& v) { return o.GetCuTop(1, v); }),
         0.0, 1e13},
        {"cu base", 1, 1, [&](double v) { return o.SetCuBase(1, v); },
         get([&](double& v) { return o.GetCuBase(1, v); }), 0.0, 1e13},
        {"alpha", 1, 1, [&](double v) { return o.SetAlpha(1, v); }, get([&](double& v) { return o.GetAlpha(1, v); }),
         0.0, 10.0},
        {"undrained qs top", 1, 1, [&](double v) { return o.SetUndrainedQsTop(1, v); },
         get([&](double& v) { return o.GetUndrainedQsTop(1, v); }), 0.0, 3.4e13},
        {"undrained qs base", 1, 1, [&](double v) { return o.SetUndrainedQsBase(1, v); },
         get([&](double& v) { return o.GetUndrainedQsBase(1, v); }), 0.0, 3.4e13},
        {"undrained limiting skin friction", 1, 1, [&](double v) { return o.SetLSFTotal(1, v); },
         get([&](double& v) { return o.GetLSFTotal(1, v); }), 0.0, 1e13},
        {"Nc", 1, 1, [&](double v) { return o.SetNc(1, v); }, get([&](double& v) { return o.GetNc(1, v); }), 0.0,
         100.0},
        {"undrained qb top", 1, 1, [&](double v) { return o.SetUndrainedQbTop(1, v); },
         get([&](double& v) { return o.GetUndrainedQbTop(1, v); }), 0.0, 3.4e13},
        {"undrained qb base", 1, 1, [&](double v) { return o.SetUndrainedQbBase(1, v); },
         get([&](double& v) { return o.GetUndrainedQbBase(1, v); }), 0.0, 3.4e13},
        {"undrained limiting end bearing", 1, 1, [&](double v) { return o.SetLEBTotal(1, v); },
         get([&](double& v) { return o.GetLEBTotal(1, v); }), 0.0, 1e13},
        // The drained table: qs, qb and Ed 3e30 kPa, the limits 1e10 kPa; any angle to 90 degrees.
        {"drained unit weight", 1, 1, [&](double v) { return o.SetDrainedUnitWeight(1, v); },
         get([&](double& v) { return o.GetDrainedUnitWeight(1, v); }), 1e-7, 1e13},
        {"beta", 1, 1, [&](double v) { return o.SetBeta(1, v); }, get([&](double& v) { return o.GetBeta(1, v); }), 0.0,
         100.0},
        {"delta", 1, 1, [&](double v) { return o.SetDelta(1, v); }, get([&](double& v) { return o.GetDelta(1, v); }),
         0.0, 70.0},
        {"K", 1, 1, [&](double v) { return o.SetK(1, v); }, get([&](double& v) { return o.GetK(1, v); }), 0.0, 10.0},
        {"drained qs top", 1, 1, [&](double v) { return o.SetDrainedQsTop(1, v); },
         get([&](double& v) { return o.GetDrainedQsTop(1, v); }), 0.0, 3e33},
        {"drained qs base", 1, 1, [&](double v) { return o.SetDrainedQsBase(1, v); },
         get([&](double& v) { return o.GetDrainedQsBase(1, v); }), 0.0, 3e33},
        {"drained limiting skin friction", 1, 1, [&](double v) { return o.SetLSFEff(1, v); },
         get([&](double& v) { return o.GetLSFEff(1, v); }), 0.0, 1e13},
        {"Nq", 1, 1, [&](double v) { return o.SetNq(1, v); }, get([&](double& v) { return o.GetNq(1, v); }), 0.0,
         1000.0},
        {"phi", 1, 1, [&](double v) { return o.SetPhi(1, v); }, get([&](double& v) { return o.GetPhi(1, v); }), 0.0,
         90.0},
        {"phi D", 1, 1, [&](double v) { return o.SetPhiD(1, v); }, get([&](double& v) { return o.GetPhiD(1, v); }), 0.0,
         90.0},
        {"phi cv", 1, 1, [&](double v) { return o.SetPhiCv(1, v); }, get([&](double& v) { return o.GetPhiCv(1, v); }),
         0.0, 90.0},
        {"Id", 1, 1, [&](double v) { return o.SetId(1, v); }, get([&](double& v) { return o.GetId(1, v); }), 0.0, 1.0},
        {"drained qb top", 1, 1, [&](double v) { return o.SetDrainedQbTop(1, v); },
         get([&](double& v) { return o.GetDrainedQbTop(1, v); }), 0.0, 3e33},
        {"drained qb base", 1, 1, [&](double v) { return o.SetDrainedQbBase(1, v); },
         get([&](double& v) { return o.GetDrainedQbBase(1, v); }), 0.0, 3e33},
        {"drained limiting end bearing", 1, 1, [&](double v) { return o.SetLEBEff(1, v); },
         get([&](double& v) { return o.GetLEBEff(1, v); }), 0.0, 1e13},
        {"Ed", 1, 1, [&](double v) { return o.SetEd(1, v); }, get([&](double& v) { return o.GetEd(1, v); }), 0.0, 3e33},
        {"Ko", 1, 1, [&](double v) { return o.SetKo(1, v); }, get([&](double& v) { return o.GetKo(1, v); }), 0.0, 1e5},
        // The factors of a set, 1 to 10 in every material table (read from the model: the
        // interface has no getter of them).
        {"undrained qs factor", 1, 1, [&](double v) { return o.SetQsFactor(1, 1, 2, v); },
         [this] { return static_cast<double>(Undrained().GetQsFactor(1)); }, 1.0, 10.0},
        {"drained qb factor", 1, 1, [&](double v) { return o.SetQbFactor(2, 1, 2, v); },
         [this] { return static_cast<double>(Drained().GetQbFactor(1)); }, 1.0, 10.0},
        {"Nc factor", 1, 1, [&](double v) { return o.SetNcFactor(1, 2, v); },
         [this] { return static_cast<double>(Undrained().GetNcFactor(1)); }, 1.0, 10.0},
        {"Nq factor", 1, 1, [&](double v) { return o.SetNqFactor(1, 2, v); },
         [this] { return static_cast<double>(Drained().GetMaterialFactorNq(1)); }, 1.0, 10.0},
    };
    for (const bool otherUnits : {false, true}) {
        // Refilling the model also drops the loads, layers and water points that the first pass
        // appended, so both passes start from the same contents and differ in the units shown.
        Restart(otherUnits);
        for (const CNumberRow& row : rows) {
            SCOPED_TRACE(std::string(row.m_Name) + (otherUnits ? ", other units shown" : ""));
            // Set afresh for each row, as the one before may have left another shape or profile
            // switch: the web thickness row ends on an H-section (5), and the two-step rows after
            // it run on a solid circular pile (1).
            ASSERT_EQ(o.SetPileType(row.m_nPileType), 0);
            ASSERT_EQ(o.SetCalcProf(row.m_nCalcProf), 0);
            // The least value the setter must take. An included minimum is used as it stands, such
            // as 0.001 for the base depth. An excluded 0 gives 1e-30, and an excluded 5, for z3
            // below z2 = 5, gives the next double above 5.
            const double least =
                !row.m_bAboveMin ? row.m_dMin : (row.m_dMin == 0.0 ? kTiny : std::nextafter(row.m_dMin, kInfinity));
            // The maximum comes second, so it is the value the model holds when the refusals are
            // tried.
            for (const double bound : {least, row.m_dMax}) {
                // Stops the whole test, not just the row: without an accepted bound, the later
                // check that a refusal leaves the value alone would compare against something
                // unknown.
                ASSERT_EQ(row.m_Set(bound), 0) << bound << ": " << o.LastError();
                const double read = row.m_Get();
                // Compared without a tolerance. A float member returns the nearest float, so 0.001
                // may come back as about 0.0010000000475, which ReadsBack accepts; any other
                // difference is a failure.
                EXPECT_TRUE(ReadsBack(read, bound)) << bound << " read back as " << read;
            }
            // Taken from the reader and not from m_dMax, since a float member may hold a rounded
            // bound and the comparison after a refusal is exact.
            const double last = row.m_Get();
            // An excluded minimum is its own nearest outside value. For an included 0 the step
            // down is about -5e-324, which a float would turn into a zero, so the setter has to
            // test the double it is given before narrowing it.
            const double belowMin = row.m_bAboveMin ? row.m_dMin : std::nextafter(row.m_dMin, -kInfinity);
            // The step above the maximum is just as fine: where z2 may go up to the last double
            // below 9, the value tried here is exactly 9. For a limit of 1e13 the neighbour rounds
            // to the same float as the limit, so a check made on the stored float could not tell
            // them apart.
            for (const double outside : {belowMin, std::nextafter(row.m_dMax, kInfinity)}) {
                EXPECT_EQ(row.m_Set(outside), -1) << outside;
                // Matches the wording shared by the rows' refusals; the name, the value and the
                // range differ from row to row, and a few are checked in full after the loops.
                EXPECT_NE(o.LastError().find(" out of range: Enter a value "), std::string::npos) << o.LastError();
                // For the rows that add an entry this reads the last one, so it also notices a
                // refused entry that was appended with a clearly different value.
                EXPECT_EQ(row.m_Get(), last) << "a refused value changed the model";
            }
        }
    }
    // The refusal names the input and its range as the tables word it, in the stored unit.
    EXPECT_EQ(o.SetCuTop(1, 1.5e13), -1);
    // The second pass has left MPa shown for stresses, yet the limit is quoted as 1e+13, in Pa:
    // the message ignores the units on display just as the setter does.
    EXPECT_EQ(o.LastError(), "cu at the top 1.5e+13 out of range: Enter a value from 0 to 1e+13.");
    // The table's last row left a solid circular pile, and the shaft wall is an input of the
    // hollow one.
    EXPECT_EQ(o.SetPileType(3), 0);
    EXPECT_EQ(o.SetShaftWallThickness(1, 0.0), -1);
    // An excluded minimum is worded "above 0 to", where an included one reads "from 0 to".
    EXPECT_EQ(o.LastError(), "shaft wall thickness 0 out of range: Enter a value above 0 to 1000.");
    // A positive size too small for the float the member keeps would become 0: refused too.
    EXPECT_EQ(o.SetShaftWallThickness(1, 1e-300), -1);
}

// A switch or a count: the values its window offers, first to last.
struct CSwitchRow
{
    const char* m_Name;
    // Answers 0 when the value is taken and -1 when it is refused, like the setters of numbers.
    std::function<short(short)> m_Set;
    std::function<short()> m_Get;
    short m_nFirst;
    short m_nLast; // the short's largest where the window offers more than a short holds
};

// Tries the first and last value of each switch and the whole numbers next to them; the values in
// between are not tried. Rows run in table order on one model, and each ends on its last value.
// The design code row relies on this, because the calculation method row above it leaves method 2.
TEST_F(AutomationInputRangesTest, EverySwitchTakesTheValuesItsWindowOffers)
{
    CPileAutomation& o = m_Object;
    const auto get = [](std::function<short(short&)> getter) {
        return [getter] {
            // Shows up in the comparison if a getter answers 0 without writing its result; a start
            // of 0 could pass for the first value of many switches.
            short value = -99;
            EXPECT_EQ(getter(value), 0);
            return value;
        };
    };
    // Marks a switch whose upper neighbour cannot be tried, because 32767 + 1 does not fit the
    // short that the setter takes.
    constexpr short kMost = std::numeric_limits<short>::max();
    // The table is built once, before the first Restart. The upper bound of the Nq-phi curve is
    // therefore counted from the model open at that moment, and it holds for both passes as long
    // as the refilled models have the same number of curves.
    const std::vector<CSwitchRow> rows = {
        {"pile type", [&](short v) { return o.SetPileType(v); }, get([&](short& v) { return o.GetPileType(v); }), 1, 5},
        {"different moduli", [&](short v) { return o.SetYoungsModulusCompTens(v); },
         get([&](short& v) { return o.GetYoungsModulusDiffCompTens(v); }), 0, 1},
        {"capacity profile", [&](short v) { return o.SetCalcProf(v); }, get([&](short& v) { return o.GetCalcProf(v); }),
         0, 1},
        {"increment type", [&](short v) { return o.SetIncrementType(v); },
         get([&](short& v) { return o.GetIncrementType(v); }), 1, 2},
        // A range of equal steps gives one length more than its steps, at most 10000.
        {"number of increments", [&](short v) { return o.SetNumberInc(v); },
         get([&](short& v) { return o.GetNumberInc(v); }), 1, 9999},
        {"settlement method", [&](short v) { return o.SetSettlementMethod(v); },
         get([&](short& v) { return o.GetSettlementMethod(v); }), 0, 1},
        {"settlement increment type", [&](short v) { return o.SetSettlementIncrementType(v); },
         get([&](short& v) { return o.GetSettlementIncrementType(v); }), 0, 2},
        {"load increments", [&](short v) { return o.SetNumLoadInc(v); },
         get([&](short& v) { return o.GetNumLoadInc(v); }), 1, kMost},
        {"pile elements", [&](short v) { return o.SetNumPileElements(v); },
         get([&](short& v) { return o.GetNumPileElements(v); }), 1, 1000},
        {"soil above base", [&](short v) { return o.SetIncludeSoilAboveBase(v); },
         get([&](short& v) { return o.GetIncludeSoilAboveBase(v); }), 0, 1},
        {"output frequency", [&](short v) { return o.SetOutputFreq(v); },
         get([&](short& v) { return o.GetOutputFreq(v); }), 1, kMost},
        {"datum", [&](short v) { return o.SetDatum(v); }, get([&](short& v) { return o.GetDatum(v); }), 0, 1},
        // IS 2911 (5), which the list offers only under that code, is refused here under EC7.
        {"undrained skin-friction method", [&](short v) { return o.SetUndrainedSFMethod(1, v); },
         get([&](short& v) { return o.GetUndrainedSFMethod(1, v); }), PileUndrainedMaterial::USER_SPEC_ALPHA,
         PileUndrainedMaterial::DIRECT_QS},
        {"undrained limiting skin friction", [&](short v) { return o.SetUndrainedLSFSpecified(1, v); },
         [this] { return static_cast<short>(Undrained().GetLSFTotalType()); }, 0, 2},
        {"undrained end-bearing method", [&](short v) { return o.SetUndrainedEBMethod(1, v); },
         get([&](short& v) { return o.GetUndrainedEBMethod(1, v); }), PileUndrainedMaterial::USER_SPEC_NC,
         PileUndrainedMaterial::DIRECT_QB},
        {"undrained limiting end bearing", [&](short v) { return o.SetLEBTotalSpecified(1, v); },
         get([&](short& v) { return o.GetLEBTotalSpecified(1, v); }), 0, 1},
        {"drained skin-friction method", [&](short v) { return o.SetDrainedSFMethod(1, v); },
         get([&](short& v) { return o.GetDrainedSFMethod(1, v); }), PileDrainedMaterial::BETA,
         PileDrainedMaterial::DIRECT_QS},
        {"drained limiting skin friction", [&](short v) { return o.SetDrainedLSFSpecified(1, v); },
         [this] { return static_cast<short>(Drained().GetLSFEffType()); }, 0, 2},
        {"drained end-bearing method", [&](short v) { return o.SetDrainedEBMethod(1, v); },
         get([&](short& v) { return o.GetDrainedEBMethod(1, v); }), PileDrainedMaterial::USER_SPEC_NQ,
         PileDrainedMaterial::VESIC},
        {"drained limiting end bearing", [&](short v) { return o.SetLEBEffSpecified(1, v); },
         get([&](short& v) { return o.GetLEBEffSpecified(1, v); }), 0, 1},
        // The Bk curve, the Ak and Bk curves, then the model's own Nq-phi curves.
        {"Nq-phi curve", [&](short v) { return o.SetNqPhiCurve(1, v); },
         get([&](short& v) { return o.GetNqPhiCurve(1, v); }), 1, static_cast<short>(2 + Model().m_NqPhiCurves.size())},
        {"calculation method", [&](short v) { return o.SetCalcMethod(v); },
         get([&](short& v) { return o.GetCalcMethod(v); }), 0, 2},
        // Under the code-based method, which the row above leaves.
        {"design code", [&](short v) { return o.SetDesignCode(v); }, get([&](short& v) { return o.GetDesignCode(v); }),
         0, 2},
        {"added layer's material type", [&](short v) { return o.AddLayer(0, 1, 30.0, v, 1, 0); },
         [&] {
             // Each accepted type appends a layer, so the current count is asked for first;
             // counting from 1, it is the number of the newest layer. GetLayer hands back all four
             // properties, of which the type alone is compared.
             short layers = 0;
             EXPECT_EQ(o.GetNumLayers(0, 1, layers), 0);
             short type = 0;
             short material = 0;
             double level = 0.0;
             std::int32_t friction = 0;
             EXPECT_EQ(o.GetLayer(0, 1, layers, type, material, level, friction), 0);
             return type;
         },
         1, 3},
        {"cross-sections", [&](short v) { return o.SetNumCrossSections(v); },
         get([&](short& v) { return o.GetNumCrossSections(v); }), 1, kMost},
    };
    for (const bool otherUnits : {false, true}) {
        Restart(otherUnits);
        for (const CSwitchRow& row : rows) {
            SCOPED_TRACE(std::string(row.m_Name) + (otherUnits ? ", other units shown" : ""));
            // First value, then last: the refusal checks below expect the last one to be still in
            // place.
            for (const short bound : {row.m_nFirst, row.m_nLast}) {
                ASSERT_EQ(row.m_Set(bound), 0) << bound << ": " << o.LastError();
                EXPECT_EQ(row.m_Get(), bound);
            }
            // One below the first value, so -1 for a switch that starts at 0 and 0 for one that
            // starts at 1. The cast is needed because the subtraction is done in int.
            std::vector<short> outside = {static_cast<short>(row.m_nFirst - 1)};
            if (row.m_nLast < kMost)
                outside.push_back(static_cast<short>(row.m_nLast + 1));
            for (const short value : outside) {
                EXPECT_EQ(row.m_Set(value), -1) << value;
                // Looks for just the refused number, because the rest of the wording differs
                // between switches.
                EXPECT_NE(o.LastError().find(std::to_string(value)), std::string::npos) << o.LastError();
                // The expected value is the last bound itself, since a short is stored without
                // rounding. For the added layer, a refused type that was appended all the same
                // would be read here as 0 or 4 instead of 3.
                EXPECT_EQ(row.m_Get(), row.m_nLast) << "a refused value changed the model";
            }
        }
    }
}

// The four switches that answered success for a value they did not store: each now refuses it,
// naming the switch and the values it takes, and keeps what it held.
TEST_F(AutomationInputRangesTest, TheSwitchesRefuseWhatTheyCannotStore)
{
    CPileAutomation& o = m_Object;
    struct Row
    {
        std::function<short()> m_Call;
        // Used three times: as the trace of the row, as the text given to ExpectRefused and as the
        // complete message expected from LastError.
        std::string m_sError;
    };
    // Values from both sides of the ranges. In the end-bearing calls the first argument is the
    // number of the material, and the second is the switch value being refused.
    const Row rows[] = {
        {[&] { return o.SetIncrementType(0); }, "increment type 0 out of range 1..2"},
        {[&] { return o.SetIncrementType(3); }, "increment type 3 out of range 1..2"},
        {[&] { return o.SetSettlementMethod(2); }, "settlement method 2 out of range 0..1"},
        {[&] { return o.SetSettlementMethod(3); }, "settlement method 3 out of range 0..1"},
        {[&] { return o.SetLEBTotalSpecified(1, 2); }, "limiting end-bearing switch 2 out of range 0..1"},
        {[&] { return o.SetLEBEffSpecified(1, 3); }, "limiting end-bearing switch 3 out of range 0..1"},
        {[&] { return o.SetLEBEffSpecified(1, -1); }, "limiting end-bearing switch -1 out of range 0..1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_sError);
        ExpectRefused(row.m_Call, row.m_sError);
        // Compares the complete message, so the switch's name, the value and the range are all
        // fixed, where the table test above asks only for the number.
        EXPECT_EQ(o.LastError(), row.m_sError);
    }
}

} // namespace
