// The settlement, convergence and thermal panes against the ranges the model states: each bound taken and stored, the next value past it refused naming the property, in two unit sets.
#include "app/dialogs/core/ConvergencePropGridUtils.h"
#include "app/dialogs/core/SettlementPropGridUtils.h"
#include "app/dialogs/core/ThermalPropGridUtils.h"

#include "tests/app/dialogs/core/PaneFixture.h"
#include "tests/common/ScriptedShellPrompt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using PaneTest::PaneFixture;
using Tarko::CConvergencePropGridUtils;
using Tarko::CPropertyItem;
using Tarko::CSettlementPropGridUtils;
using Tarko::CThermalPropGridUtils;

// A property's range as a unit set shows it, worked by hand: the least and greatest values taken,
// the next value past each, and the refusal.
struct CShownRange
{
    double m_dLeast;
    double m_dBelow;
    double m_dGreatest;
    double m_dAbove;
    const char* m_sRefusal;
};

enum PANE { SETTLEMENT, CONVERGENCE, THERMAL };

// One property of a pane: its range under a new document's units (mm displacements, kPa skin
// friction, m lengths, kN forces) and under others (m, MPa, mm, MN), the stored bounds both give and
// the member; the stage made as the property needs it shown (thermal or mechanical cycles), if it does.
struct CPropertyCase
{
    PANE m_ePane;
    int m_nId;
    CShownRange m_Default;
    CShownRange m_Apart;
    double m_dLeast; // stored
    double m_dGreatest;
    std::function<double(const CPileData&)> m_Stored;
    std::function<void(CStageData&)> m_Stage = {};
};

class PaneInputRangesTest : public PaneFixture
{
protected:
    CPaneModifyProperties& Pane(PANE pane)
    {
        switch (pane) {
        case CONVERGENCE: return m_Convergence;
        case THERMAL: return m_Thermal;
        case SETTLEMENT: break;
        }
        return m_Settlement;
    }

    // Each bound taken (the pane's range holds it, and the edit stores the stored bound), and the
    // value past it refused with the property's name, unit and range.
    void ExpectRange(const CPropertyCase& row, const Tarko::Data::CUnit& units, const CShownRange& shown)
    {
        Model().SetUnits(units);
        if (row.m_Stage)
            row.m_Stage(Model().m_Stages.at(0));
        CPaneModifyProperties& pane = Pane(row.m_ePane);
        pane.Fill();
        SCOPED_TRACE(pane.GetList().Find(row.m_nId)->m_sName);
        for (const auto& [typed, stored] :
             {std::pair{shown.m_dLeast, row.m_dLeast}, std::pair{shown.m_dGreatest, row.m_dGreatest}}) {
            SCOPED_TRACE(typed);
            EXPECT_TRUE(pane.GetList().Find(row.m_nId)->Accepts(typed));
            Edit(pane, row.m_nId, [value = typed](CPropertyItem& edited) {
                if (edited.m_eKind == CPropertyItem::WHOLE_NUMBER)
                    edited.m_iValue = static_cast<int>(value);
                else
                    edited.m_dValue = value;
            });
            EXPECT_NEAR(row.m_Stored(Model()), stored, std::abs(stored) * 1e-12);
            pane.Fill();
        }
        for (const double refused : {shown.m_dBelow, shown.m_dAbove}) {
            SCOPED_TRACE(refused);
            EXPECT_FALSE(pane.GetList().Find(row.m_nId)->Accepts(refused));
        }
        EXPECT_EQ(pane.GetList().Find(row.m_nId)->RefusalText(), shown.m_sRefusal);
    }

    CSettlementPaneModifyProperties m_Settlement;
    CConvergencePaneModifyProperties m_Convergence;
    PileTest::CScriptedShellPrompt m_ShellPrompt; // the thermal pane's reminder
    CThermalPaneModifyProperties m_Thermal{m_ShellPrompt};
};

// The panes took any whole number, and a damping coefficient or tolerance from 1e-12 to 1e10 of the
// unit shown, where the data check holds 1 to 1000 pile elements, 1 to 100000 increments, 1 to
// 50000 iterations and 1e-6 to 1e18 of the stored unit: a value the pane took was refused at
// Analyse, and one past 1e10 turned its row red without a word of why.
TEST_F(PaneInputRangesTest, EveryWholeNumberAndConvergenceValueTakesTheDataChecksRangeInEitherUnitSet)
{
    constexpr double kIntMax = 2147483647.0;
    const auto options = [](int (AnalysisOptions::*get)() const) {
        return [get](const CPileData& model) { return static_cast<double>((model.m_AnalysisOptions.*get)()); };
    };
    const auto control = [](auto get) {
        return [get](const CPileData& model) { return static_cast<double>((model.m_ConvergenceControl.*get)()); };
    };
    const CShownRange kElements{1, 0, 1000, 1001, "Number of pile elements: Enter a value from 1 to 1000."};
    const CShownRange kIncrements{1, 0, 100000, 100001, "Number of increments: Enter a value from 1 to 100000."};
    const CShownRange kFrequency{1, 0, kIntMax, kIntMax + 1.0,
                                 "Print increment rate for every increments: Enter a value from 1 to 2147483647."};
    const CShownRange kIterations{1, 0, 50000, 50001, "Max number of iterations: Enter a value from 1 to 50000."};
    const CShownRange kDamping{1e-6, 9.9e-7, 1e18, 1.0000001e18,
                               "Damping coefficient: Enter a value from 1e-06 to 1e+18."};
    const std::vector<CPropertyCase> rows = {
        {SETTLEMENT, CSettlementPropGridUtils::PILE_ELEMENTS, kElements, kElements, 1.0, 1000.0,
         options(&AnalysisOptions::GetNum_Pile_Elements)},
        {SETTLEMENT, CSettlementPropGridUtils::INCREMENTS, kIncrements, kIncrements, 1.0, 100000.0,
         options(&AnalysisOptions::GetNum_Load_Inc)},
        {SETTLEMENT, CSettlementPropGridUtils::OUTPUT_FREQUENCY, kFrequency, kFrequency, 1.0, kIntMax,
         options(&AnalysisOptions::GetOutputFreq)},
        {CONVERGENCE, CConvergencePropGridUtils::ITERATIONS, kIterations, kIterations, 1.0, 50000.0,
         control(&CConvergenceControl::GetMax_Num_Iterations)},
        // 1e-6 m is 1e-3 mm; 1e-6 Pa is 1e-9 kPa and 1e-12 MPa.
        {CONVERGENCE,
         CConvergencePropGridUtils::DISPLACEMENT_TOLERANCE,
         {1e-3, 9.9e-4, 1e21, 1.0000001e21,
          "Tolerance for displacement convergence [mm]: Enter a value from 0.001 to 1e+21."},
         {1e-6, 9.9e-7, 1e18, 1.0000001e18,
          "Tolerance for displacement convergence [m]: Enter a value from 1e-06 to 1e+18."},
         1e-6,
         1e18,
         control(&CConvergenceControl::GetToleranceForDisplacement)},
        {CONVERGENCE,
         CConvergencePropGridUtils::SKIN_FRICTION_TOLERANCE,
         {1e-9, 9.9e-10, 1e15, 1.0000001e15,
          "Tolerance for skin friction convergence [kPa]: Enter a value from 1e-09 to 1e+15."},
         {1e-12, 9.9e-13, 1e12, 1.0000001e12,
          "Tolerance for skin friction convergence [MPa]: Enter a value from 1e-12 to 1e+12."},
         1e-6,
         1e18,
         control(&CConvergenceControl::GetToleranceForSkinFriction)},
        {CONVERGENCE, CConvergencePropGridUtils::DAMPING, kDamping, kDamping, 1e-6, 1e18,
         control(&CConvergenceControl::GetDampingCoefficient)},
    };
    Tarko::Data::CUnit apart;
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, 0));    // m
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_UNIT_RESISTANCE, 2)); // MPa
    for (const CPropertyCase& row : rows) {
        ExpectRange(row, Tarko::Data::CUnit(), row.m_Default);
        ExpectRange(row, apart, row.m_Apart);
    }
}

// The Thermal and Cyclic Loading pane took every number above 0 up to 1e10 of the unit shown, and any
// whole number of cycles, where the settlement analysis reads a cooling stage (a temperature change
// below 0), a cycle that starts cooling or in tension (an amplitude below 0) and a cyclic load at the
// pile's head or above ground (a level of 0 or less, a load's level), and expands at most 1000 cycles.
// Temperatures are degrees C in either unit set; levels m shown in m or mm, loads N shown in kN or MN.
TEST_F(PaneInputRangesTest, EveryThermalAndCyclicValueTakesItsStatedRangeEitherSignInEitherUnitSet)
{
    const auto stage = [](auto get) {
        return [get](const CPileData& model) { return static_cast<double>((model.m_Stages.at(0).*get)()); };
    };
    const auto cycles = [](bool thermal) {
        return [thermal](CStageData& s) {
            s.SetCyclic(1);
            s.SetCyclicThermal(thermal);
        };
    };
    const char* const kDegrees = "\xC2\xB0"
                                 "C";
    const std::string change =
        std::string("Temperature change over ambient [") + kDegrees + "]: Enter a value from -1e+10 to 1e+10.";
    const std::string amplitude =
        std::string("Amplitude of Temperature cycle [") + kDegrees + "]: Enter a value from -1e+10 to 1e+10.";
    const std::vector<CPropertyCase> rows = {
        {THERMAL,
         CThermalPropGridUtils::TEMPERATURE_CHANGE,
         {-1e10, -1.0000001e10, 1e10, 1.0000001e10, change.c_str()},
         {-1e10, -1.0000001e10, 1e10, 1.0000001e10, change.c_str()},
         -1e10,
         1e10,
         stage(&CStageData::GetTempRange),
         [](CStageData& s) { s.SetNonCyclicThermalLoadApplied(1); }},
        {THERMAL,
         CThermalPropGridUtils::CYCLES,
         {0, -1, 1000, 1001, "Number of cycles: Enter a value from 0 to 1000."},
         {0, -1, 1000, 1001, "Number of cycles: Enter a value from 0 to 1000."},
         0.0,
         1000.0,
         stage(&CStageData::GetNumCycles),
         cycles(true)},
        {THERMAL,
         CThermalPropGridUtils::TEMPERATURE_AMPLITUDE,
         {-1e10, -1.0000001e10, 1e10, 1.0000001e10, amplitude.c_str()},
         {-1e10, -1.0000001e10, 1e10, 1.0000001e10, amplitude.c_str()},
         -1e10,
         1e10,
         stage(&CStageData::GetCyclicTempChange),
         cycles(true)},
        // +-1e10 m; +-1e13 N, 1e10 kN or 1e7 MN.
        {THERMAL,
         CThermalPropGridUtils::LEVEL,
         {-1e10, -1.0000001e10, 1e10, 1.0000001e10, "Level [m]: Enter a value from -1e+10 to 1e+10."},
         {-1e13, -1.0000001e13, 1e13, 1.0000001e13, "Level [mm]: Enter a value from -1e+13 to 1e+13."},
         -1e10,
         1e10,
         stage(&CStageData::GetCyclicLoadLocation),
         cycles(false)},
        {THERMAL,
         CThermalPropGridUtils::LOAD_AMPLITUDE,
         {-1e10, -1.0000001e10, 1e10, 1.0000001e10,
          "Amplitude of load cycle [kN]: Enter a value from -1e+10 to 1e+10."},
         {-1e7, -1.0000001e7, 1e7, 1.0000001e7, "Amplitude of load cycle [MN]: Enter a value from -1e+07 to 1e+07."},
         -1e13,
         1e13,
         stage(&CStageData::GetCyclicMechLoad),
         cycles(false)},
    };
    Tarko::Data::CUnit apart;
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_LENGTH, 1)); // mm
    ASSERT_TRUE(apart.SetCurSel(Tarko::DIMENSION_FORCE, 2));  // MN
    for (const CPropertyCase& row : rows) {
        ExpectRange(row, Tarko::Data::CUnit(), row.m_Default);
        ExpectRange(row, apart, row.m_Apart);
    }
}

} // namespace
