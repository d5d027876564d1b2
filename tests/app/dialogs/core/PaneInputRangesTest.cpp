// The settlement and convergence panes against the ranges the model states: each bound taken and stored, the next value past it refused naming the property, in two unit sets.
#include "app/dialogs/core/ConvergencePropGridUtils.h"
#include "app/dialogs/core/SettlementPropGridUtils.h"

#include "tests/app/dialogs/core/PaneFixture.h"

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

// One property of a pane: its range under a new document's units (mm displacements, kPa skin
// friction) and under others (m, MPa), the stored bounds both give and the member.
struct CPropertyCase
{
    bool m_bConvergence; // the convergence pane, else the settlement pane
    int m_nId;
    CShownRange m_Default;
    CShownRange m_Apart;
    double m_dLeast; // stored
    double m_dGreatest;
    std::function<double(const CPileData&)> m_Stored;
};

class PaneInputRangesTest : public PaneFixture
{
protected:
    CPaneModifyProperties& Pane(bool convergence)
    {
        return convergence ? static_cast<CPaneModifyProperties&>(m_Convergence)
                           : static_cast<CPaneModifyProperties&>(m_Settlement);
    }

    // Each bound taken (the pane's range holds it, and the edit stores the stored bound), and the
    // value past it refused with the property's name, unit and range.
    void ExpectRange(const CPropertyCase& row, const Tarko::Data::CUnit& units, const CShownRange& shown)
    {
        Model().SetUnits(units);
        CPaneModifyProperties& pane = Pane(row.m_bConvergence);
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
        {false, CSettlementPropGridUtils::PILE_ELEMENTS, kElements, kElements, 1.0, 1000.0,
         options(&AnalysisOptions::GetNum_Pile_Elements)},
        {false, CSettlementPropGridUtils::INCREMENTS, kIncrements, kIncrements, 1.0, 100000.0,
         options(&AnalysisOptions::GetNum_Load_Inc)},
        {false, CSettlementPropGridUtils::OUTPUT_FREQUENCY, kFrequency, kFrequency, 1.0, kIntMax,
         options(&AnalysisOptions::GetOutputFreq)},
        {true, CConvergencePropGridUtils::ITERATIONS, kIterations, kIterations, 1.0, 50000.0,
         control(&CConvergenceControl::GetMax_Num_Iterations)},
        // 1e-6 m is 1e-3 mm; 1e-6 Pa is 1e-9 kPa and 1e-12 MPa.
        {true,
         CConvergencePropGridUtils::DISPLACEMENT_TOLERANCE,
         {1e-3, 9.9e-4, 1e21, 1.0000001e21,
          "Tolerance for displacement convergence [mm]: Enter a value from 0.001 to 1e+21."},
         {1e-6, 9.9e-7, 1e18, 1.0000001e18,
          "Tolerance for displacement convergence [m]: Enter a value from 1e-06 to 1e+18."},
         1e-6,
         1e18,
         control(&CConvergenceControl::GetToleranceForDisplacement)},
        {true,
         CConvergencePropGridUtils::SKIN_FRICTION_TOLERANCE,
         {1e-9, 9.9e-10, 1e15, 1.0000001e15,
          "Tolerance for skin friction convergence [kPa]: Enter a value from 1e-09 to 1e+15."},
         {1e-12, 9.9e-13, 1e12, 1.0000001e12,
          "Tolerance for skin friction convergence [MPa]: Enter a value from 1e-12 to 1e+12."},
         1e-6,
         1e18,
         control(&CConvergenceControl::GetToleranceForSkinFriction)},
        {true, CConvergencePropGridUtils::DAMPING, kDamping, kDamping, 1e-6, 1e18,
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

} // namespace
