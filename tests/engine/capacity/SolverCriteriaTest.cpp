// Design capacities per criterion and the governing criterion of an interval: the working-load,
// design-resistance and code-based methods at both toe positions, the areas they use, the IS 2911
// shift of the toe to the base of an undrained layer, and the choice of the smallest entry.
#include "engine/capacity/Solver.h"

#include "engine/design/IS_2911.h"
#include "engine/model/PileData.h"
#include "framework/ConcGrade.h"
#include "framework/MatConc.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RecordRoundTrip.h"
#include "tests/common/SolverIntervals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using PileTest::SetIntervals;
using PileTest::SetResistances;
using Resistances = PileTest::CIntervalResistances;

constexpr double kNoValue = std::numeric_limits<double>::max();
const float kPi = static_cast<float>(2.0 * std::asin(1.0));

// Working-load factors away from 1 so that every term shows.
void SetWorkingLoadFactors(AnalysisOptions& options)
{
    options.SetPartialSF_WL(1.5f);
    options.SetPartialBase_WL(2.0f);
    options.SetGlobalFos_WL(2.5f);
    options.SetFactorShaftOnly_WL(1.25f);
    options.SetShaftFOS_T_WL(2.0);
    options.SetLimitingPileStress_WL(false);
    options.SetLimitPileStress_T_WL(false);
}

std::unique_ptr<CPileData> ClayModelCriteria(CCapacityModelBuilder& builder)
{
    return builder.Undrained("Clay", 40e3f, 80e3f).Profile("Borehole").Layer(0.0f, "Clay").Build();
}

TEST(SolverCriteriaTest, WorkingLoadSolidAtTheTopOfTheFirstIntervalHasNoShaft)
{
    CCapacityModelBuilder builder;
    auto model = ClayModelCriteria(builder.WorkingLoad());
    SetWorkingLoadFactors(model->m_AnalysisOptions);
    auto solver = PileTest::BindSolver(*model);
    SetIntervals(*solver, {0.0f, 5.0f}, {0});
    const Resistances v{.m_dExternal = 100e3, .m_dPlugTop = 50e3, .m_dPlugBottom = 60e3};
    SetResistances(solver->m_MatArray[0], v);

    solver->CalculateDesignLoadAndCriterion(0, 0);
    const CMaterialLayer& r = solver->m_MatArray[0];
    // Top: no shaft friction above the first interval, so the shaft-only entry is 0 and governs.
    const std::vector<double> top{50e3 / 2.0, 50e3 / 2.5, 0.0, kNoValue};
    EXPECT_EQ(r.m_CompCriteriaCapTop, top);
    EXPECT_EQ(r.m_iCriterionTop, 3);
    EXPECT_EQ(r.m_TensCriteriaCapTop, (std::vector<double>{0.0, kNoValue}));
    EXPECT_EQ(r.m_iCriterionTensionTop, 1);
    const std::vector<double> bottom{60e3 / 2.0 + 100e3 / 1.5, 160e3 / 2.5, 100e3 / 1.25, kNoValue};
    EXPECT_EQ(r.m_CompCriteriaCapBottom, bottom);
    EXPECT_EQ(r.m_iCriterionBottom, 2);
    EXPECT_EQ(r.m_TensCriteriaCapBottom, (std::vector<double>{100e3 / 2.0, kNoValue}));
    // The working-load method leaves the design capacities unset.
    EXPECT_EQ(r.m_fDesignCapTop, -1.0f);
    EXPECT_EQ(r.m_fDesignCapBottom, -1.0f);

    // Without the shaft-only criterion the global factor governs at the top.
    model->m_AnalysisOptions.SetShaftOnlyFOS_WL(false);
    solver->CalculateDesignLoadAndCriterion(0, 0);
    EXPECT_EQ(solver->m_MatArray[0].m_CompCriteriaCapTop[2], kNoValue);
    EXPECT_EQ(solver->m_MatArray[0].m_iCriterionTop, 2);
}

TEST(SolverCriteriaTest, WorkingLoadSolidSwitchesAndTies)
{
    CCapacityModelBuilder builder;
    auto model = ClayModelCriteria(builder.WorkingLoad());
    AnalysisOptions& options = model->m_AnalysisOptions;
    auto solver = PileTest::BindSolver(*model);
    SetIntervals(*solver, {0.0f, 5.0f, 10.0f}, {0, 0});
    SetResistances(solver->m_MatArray[0], Resistances{.m_dExternal = 40e3, .m_dPlugTop = 10e3, .m_dPlugBottom = 20e3});
    SetResistances(solver->m_MatArray[1], Resistances{.m_dExternal = 90e3, .m_dPlugTop = 20e3, .m_dPlugBottom = 30e3});

    // Every switch off: four markers, and the last of the equal entries is reported.
    options.SetPartialFOS_WL(false);
    options.SetGlobalFOS_WL(false);
    options.SetShaftOnlyFOS_WL(false);
    options.SetLimitingPileStress_WL(false);
    options.SetLimitPileStress_T_WL(false);
    solver->CalculateDesignLoadAndCriterion(0, 1);
    const CMaterialLayer& r = solver->m_MatArray[1];
    EXPECT_EQ(r.m_CompCriteriaCapTop, std::vector<double>(4, kNoValue));
    EXPECT_EQ(r.m_CompCriteriaCapBottom, std::vector<double>(4, kNoValue));
    EXPECT_EQ(r.m_iCriterionTop, 4);
    EXPECT_EQ(r.m_iCriterionBottom, 4);

    // Partial and global factors all 1: the two entries are equal and the higher number governs.
    options.SetPartialFOS_WL(true);
    options.SetGlobalFOS_WL(true);
    options.SetPartialSF_WL(1.0f);
    options.SetPartialBase_WL(1.0f);
    options.SetGlobalFos_WL(1.0f);
    solver->CalculateDesignLoadAndCriterion(0, 1);
    EXPECT_EQ(r.m_CompCriteriaCapTop[0], 40e3 + 20e3); // friction of interval 0, base at the top of 1
    EXPECT_EQ(r.m_CompCriteriaCapTop[1], r.m_CompCriteriaCapTop[0]);
    EXPECT_EQ(r.m_iCriterionTop, 2);
    EXPECT_EQ(r.m_iCriterionBottom, 2);

    // The limiting stresses times the section's area; in tension the shaft entry is always there.
    options.SetLimitingPileStress_WL(true);
    options.SetLimitPileStress_WL(1e5f);
    options.SetLimitPileStress_T_WL(true);
    options.SetLimitingPileStress_T_WL(1e5);
    options.SetShaftFOS_T_WL(3.0);
    solver->CalculateDesignLoadAndCriterion(0, 1);
    const double area = kPi * 0.6f * 0.6f * 0.25f;
    EXPECT_DOUBLE_EQ(r.m_CompCriteriaCapBottom[3], static_cast<double>(1e5f) * area);
    EXPECT_EQ(r.m_iCriterionBottom, 4);
    EXPECT_DOUBLE_EQ(r.m_TensCriteriaCapBottom[0], 90e3 / 3.0);
    EXPECT_DOUBLE_EQ(r.m_TensCriteriaCapBottom[1], area * 1e5);
    EXPECT_EQ(r.m_iCriterionTensionBottom, 2);
}

TEST(SolverCriteriaTest, WorkingLoadHollowComputesEveryEndCondition)
{
    CCapacityModelBuilder builder;
    builder.WorkingLoad().HollowCircular(0.9f, 0.02f);
    auto model = ClayModelCriteria(builder);
    SetWorkingLoadFactors(model->m_AnalysisOptions);
    // The switches do not apply to the nine end-condition entries.
    model->m_AnalysisOptions.SetPartialFOS_WL(false);
    model->m_AnalysisOptions.SetGlobalFOS_WL(false);
    model->m_AnalysisOptions.SetShaftOnlyFOS_WL(false);
    auto solver = PileTest::BindSolver(*model);
    ASSERT_EQ(solver->m_iNumCompCriteria, 10);
    ASSERT_EQ(solver->m_iNumTensCriteria, 4);
    SetIntervals(*solver, {0.0f, 5.0f, 10.0f}, {0, 0});
    SetResistances(solver->m_MatArray[0],
                   Resistances{.m_dExternal = 30e3, .m_dInternal = 20e3, .m_dInternalPlug = 10e3});
    const Resistances v{.m_dExternal = 70e3,
                        .m_dInternal = 50e3,
                        .m_dInternalPlug = 25e3,
                        .m_dBaseTop = 4e3,
                        .m_dBaseBottom = 5e3,
                        .m_dPlugTop = 40e3,
                        .m_dPlugBottom = 60e3};
    SetResistances(solver->m_MatArray[1], v);

    solver->CalculateDesignLoadAndCriterion(0, 1);
    const CMaterialLayer& r = solver->m_MatArray[1];
    const double E = 70e3, I1 = 50e3 + E, I2 = 25e3 + E, P = 60e3, U = 5e3;
    const std::vector<double> bottom{P / 2.0 + E / 1.5,  P / 2.5 + E / 2.5, E / 1.25,           U / 2.0 + I1 / 1.5,
                                     U / 2.5 + I1 / 2.5, I1 / 1.25,         U / 2.0 + I2 / 1.5, U / 2.5 + I2 / 2.5,
                                     I2 / 1.25,          kNoValue};
    ASSERT_EQ(r.m_CompCriteriaCapBottom.size(), bottom.size());
    for (std::size_t i = 0; i < bottom.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        EXPECT_DOUBLE_EQ(r.m_CompCriteriaCapBottom[i], bottom[i]);
    }
    EXPECT_EQ(r.m_iCriterionBottom, 8);
    // Tension: the shaft entry; the third and fourth are never filled.
    EXPECT_EQ(r.m_TensCriteriaCapBottom, (std::vector<double>{E / 2.0, kNoValue, kNoValue, kNoValue}));
    EXPECT_EQ(r.m_iCriterionTensionBottom, 1);
    // Top: friction of interval 0, end bearing at the top of interval 1.
    EXPECT_DOUBLE_EQ(r.m_CompCriteriaCapTop[3], 4e3 / 2.0 + (20e3 + 30e3) / 1.5);

    // The first interval's top: all three shaft-only entries are 0; the last of them governs, and
    // with every tension entry a marker the fourth is reported.
    model->m_AnalysisOptions.SetShaftOnlyFOS_T_WL(false);
    solver->CalculateDesignLoadAndCriterion(0, 0);
    const CMaterialLayer& first = solver->m_MatArray[0];
    EXPECT_EQ(first.m_CompCriteriaCapTop[2], 0.0);
    EXPECT_EQ(first.m_CompCriteriaCapTop[5], 0.0);
    EXPECT_EQ(first.m_CompCriteriaCapTop[8], 0.0);
    EXPECT_EQ(first.m_iCriterionTop, 9);
    EXPECT_EQ(first.m_TensCriteriaCapTop[0], 0.0); // always computed
    model->m_AnalysisOptions.SetShaftFOS_T_WL(0.0);
    solver->CalculateDesignLoadAndCriterion(0, 0);
    // 0/0: a NaN entry never governs.
    EXPECT_TRUE(std::isnan(solver->m_MatArray[0].m_TensCriteriaCapTop[0]));
    EXPECT_EQ(solver->m_MatArray[0].m_iCriterionTensionTop, 4);
}

TEST(SolverCriteriaTest, DesignResistanceFactorsAndModelFactors)
{
    CCapacityModelBuilder builder;
    auto model = ClayModelCriteria(builder.DesignResistance());
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetShaftResfact(1.3f);
    options.SetBaseResfact(1.6f);
    options.SetTotalFactor_DR(1.45);
    options.SetShaft_T_DR(1.7);
    options.SetModelComp(1.4);
    options.SetModelTens(1.2);
    auto solver = PileTest::BindSolver(*model);
    ASSERT_EQ(solver->m_iNumCompCriteria, 2);
    SetIntervals(*solver, {0.0f, 5.0f}, {0});
    SetResistances(solver->m_MatArray[0], Resistances{.m_dExternal = 100e3, .m_dPlugTop = 50e3, .m_dPlugBottom = 60e3});

    solver->CalculateDesignLoadAndCriterion(0, 0);
    const CMaterialLayer& r = solver->m_MatArray[0];
    // The double factors reach the formulas at float precision.
    const double total = static_cast<float>(1.45), shaftT = static_cast<float>(1.7);
    const double modelC = static_cast<float>(1.4), modelT = static_cast<float>(1.2);
    const double partial = (60e3 / static_cast<double>(1.6f) + 100e3 / static_cast<double>(1.3f)) / modelC;
    const double global = ((100e3 + 60e3) / total) / modelC;
    EXPECT_DOUBLE_EQ(r.m_CompCriteriaCapBottom[0], partial);
    EXPECT_DOUBLE_EQ(r.m_CompCriteriaCapBottom[1], global);
    EXPECT_EQ(r.m_iCriterionBottom, partial <= global ? 1 : 2);
    EXPECT_EQ(r.m_fDesignCapBottom, static_cast<float>(std::min(partial, global)));
    EXPECT_DOUBLE_EQ(r.m_TensCriteriaCapBottom[0], (100e3 / shaftT) / modelT);
    EXPECT_EQ(r.m_fDesignCapTensionBottom, static_cast<float>((100e3 / shaftT) / modelT));
    EXPECT_EQ(r.m_fDesignCapTensionTop, 0.0f);
    EXPECT_EQ(r.m_iCriterionTensionTop, 1);
}

TEST(SolverCriteriaTest, DesignResistanceHollowComputesEveryEndCondition)
{
    CCapacityModelBuilder builder;
    builder.DesignResistance().HollowCircular(0.9f, 0.02f);
    auto model = ClayModelCriteria(builder);
    AnalysisOptions& options = model->m_AnalysisOptions;
    // Factors that float holds exactly, so that the hand values below are exact.
    options.SetShaftResfact(1.25f);
    options.SetBaseResfact(2.0f);
    options.SetTotalFactor_DR(1.5);
    options.SetShaft_T_DR(2.0);
    options.SetModelComp(1.25);
    options.SetModelTens(1.0);
    auto solver = PileTest::BindSolver(*model);
    ASSERT_EQ(solver->m_iNumCompCriteria, 6);
    SetIntervals(*solver, {0.0f, 5.0f, 10.0f}, {0, 0});
    SetResistances(solver->m_MatArray[0],
                   Resistances{.m_dExternal = 30e3, .m_dInternal = 20e3, .m_dInternalPlug = 10e3});
    SetResistances(solver->m_MatArray[1], Resistances{.m_dExternal = 70e3,
                                                      .m_dInternal = 50e3,
                                                      .m_dInternalPlug = 25e3,
                                                      .m_dBaseTop = 4e3,
                                                      .m_dBaseBottom = 5e3,
                                                      .m_dPlugTop = 40e3,
                                                      .m_dPlugBottom = 60e3});

    solver->CalculateDesignLoadAndCriterion(0, 1);
    const CMaterialLayer& r = solver->m_MatArray[1];
    // At the bottom: external E = 70 kN, plugged base P = 60 kN, annulus U = 5 kN, internal with the
    // external 120 kN (50 + 70) and plug-limited 95 kN (25 + 70); each entry divided by the model factor 1.25.
    //   plugged, partial     60/2.0 + 70/1.25    = 86 kN     -> 68.8 kN
    //   plugged, total       (60 + 70)/1.5       = 86.667 kN -> 69.333 kN
    //   unplugged, partial   5/2.0 + 120/1.25    = 98.5 kN   -> 78.8 kN
    //   unplugged, total     (5 + 120)/1.5       = 83.333 kN -> 66.667 kN
    //   plug-limited, partial 5/2.0 + 95/1.25    = 78.5 kN   -> 62.8 kN
    //   plug-limited, total  (5 + 95)/1.5        = 66.667 kN -> 53.333 kN (governs)
    const double bottom[] = {68800.0, 69333.333333333, 78800.0, 66666.666666667, 62800.0, 53333.333333333};
    ASSERT_EQ(r.m_CompCriteriaCapBottom.size(), std::size(bottom));
    for (std::size_t i = 0; i < std::size(bottom); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        EXPECT_NEAR(r.m_CompCriteriaCapBottom[i], bottom[i], 1e-6);
    }
    EXPECT_EQ(r.m_iCriterionBottom, 6);
    EXPECT_NEAR(r.m_fDesignCapBottom, 53333.33f, 0.01f);
    // Tension: 70/2.0 with model factor 1.0.
    EXPECT_EQ(r.m_TensCriteriaCapBottom, std::vector<double>{35e3});
    // Top: the friction of interval 0 (30 kN, internal 20 kN) over the end bearing at the top of interval 1:
    // plugged 40/2.0 + 30/1.25 = 44 kN -> 35.2 kN; unplugged 4/2.0 + 50/1.25 = 42 kN -> 33.6 kN.
    EXPECT_NEAR(r.m_CompCriteriaCapTop[0], 35200.0, 1e-6);
    EXPECT_NEAR(r.m_CompCriteriaCapTop[2], 33600.0, 1e-6);
}

TEST(SolverCriteriaTest, MaterialStrengthTimesTheCriteriaAreaOfEachSectionKind)
{
    struct Row
    {
        const char* m_Note;
        int m_iType;  // 0 hollow, 1 solid, 2 H-section
        int m_iShape; // 1 circular, 0 square
        bool m_bUniform;
        float m_fExpectedArea;
    };
    const float t = 0.02f;
    const Row rows[] = {
        {"solid circular", 1, 1, true, kPi * 0.6f * 0.6f * 0.25f},
        {"solid square", 1, 0, true, 0.5f * 0.5f},
        {"stepped circular: the size at the head", 1, 1, false, kPi * 0.8f * 0.8f * 0.25f},
        {"stepped square: the size at the head", 1, 0, false, 0.8f * 0.8f},
        {"hollow circular: the base wall", 0, 1, true, kPi * t * (0.9f - t)},
        {"hollow square: the base wall", 0, 0, true, 4.0f * t * (0.7f - t)},
        {"H-section", 2, 1, true, (0.4f - 2.0f * 0.03f) * 0.015f + 2.0f * 0.3f * 0.03f},
        {"unknown shape: never governs", 1, 5, true, std::numeric_limits<float>::max()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        CCapacityModelBuilder builder;
        auto model = ClayModelCriteria(builder.DesignResistance(true));
        model->m_AnalysisOptions.SetCompressiveCalculationType(1);
        model->m_AnalysisOptions.SetUserDefinedCompressiveStrength(20e6);
        PileGeometry& pile = model->m_PileGeometry;
        pile.SetSolid(row.m_iType);
        pile.SetCircular(row.m_iShape);
        CPileCrossSectionDim& section = pile.GetPileDimArray()[0];
        section.SetShaftDia(row.m_iType == 0 ? 0.9f : 0.6f);
        section.SetSideWidth(row.m_iType == 0 ? 0.7f : 0.5f);
        section.SetShaftWallThickness(0.05f); // the base wall is the one that counts
        section.SetBaseWallThickness(t);
        section.SetWebDepth(0.4f);
        section.SetWebThickness(0.015f);
        section.SetFlangeWidth(0.3f);
        section.SetFlangeThickness(0.03f);
        section.SetUniformSection(row.m_bUniform);
        section.m_VaryingCrossSections = {{0.0, 0.8}, {3.0, 0.6}};
        auto solver = PileTest::BindSolver(*model);
        SetIntervals(*solver, {0.0f, 5.0f, 10.0f}, {0, 0});

        solver->CalculateDesignLoadAndCriterion(0, 1);
        const CMaterialLayer& r = solver->m_MatArray[1];
        const std::size_t last = row.m_iType == 0 ? 6 : 2; // entry 7 hollow, 3 otherwise
        ASSERT_EQ(r.m_CompCriteriaCapTop.size(), last + 1);
        EXPECT_DOUBLE_EQ(r.m_CompCriteriaCapTop[last], 20e6 * static_cast<double>(row.m_fExpectedArea));
        EXPECT_DOUBLE_EQ(r.m_CompCriteriaCapBottom[last], 20e6 * static_cast<double>(row.m_fExpectedArea));
    }
}

TEST(SolverCriteriaTest, MaterialStrengthFromTheConcreteGrade)
{
    using Tarko::Data::Design::CMatConc;
    CCapacityModelBuilder builder;
    auto model = ClayModelCriteria(builder.DesignResistance(true));
    model->m_AnalysisOptions.SetCompressiveCalculationType(0);
    PileGeometry& pile = model->m_PileGeometry;
    pile.SetMaterialType(0);
    pile.SetConcreteCapacityFactor(0.25);
    pile.GetCodeMaterialData().m_ConcMaterials = {CMatConc("C30/37", 30e6, CMatConc::CYLINDER),
                                                  CMatConc("M30", 30e6, CMatConc::CUBE)};
    auto solver = PileTest::BindSolver(*model);
    SetIntervals(*solver, {0.0f, 5.0f}, {0});
    const double area = kPi * 0.6f * 0.6f * 0.25f;

    pile.SetConcreteGrade(0);
    solver->CalculateDesignLoadAndCriterion(0, 0);
    EXPECT_DOUBLE_EQ(solver->m_MatArray[0].m_CompCriteriaCapBottom[2], 30e6 * 0.25 * area);
    // A cube strength counts as the cylinder strength it corresponds to.
    pile.SetConcreteGrade(1);
    solver->CalculateDesignLoadAndCriterion(0, 0);
    const double cylinder = Tarko::Data::Design::CConcGrade::ConvertTo(CMatConc::CYLINDER, 30e6);
    EXPECT_LT(cylinder, 30e6);
    EXPECT_DOUBLE_EQ(solver->m_MatArray[0].m_CompCriteriaCapBottom[2], cylinder * 0.25 * area);
    // A grade that the code does not have is refused, not guessed.
    pile.SetConcreteGrade(2);
    EXPECT_THROW(solver->CalculateDesignLoadAndCriterion(0, 0), std::out_of_range);
    // Another pile material has no grade strength.
    pile.SetMaterialType(1);
    solver->CalculateDesignLoadAndCriterion(0, 0);
    EXPECT_EQ(solver->m_MatArray[0].m_CompCriteriaCapBottom[2], 0.0);
}

// A concrete geometry written with the code name and grade index, read back in both forms the way
// the shell reads a record: into a new geometry, which holds the grades of EC2.
PileTest::RoundTrip<PileGeometry> ConcretePileReadBack(const std::string& code, int grade, double capacityFactor)
{
    PileGeometry pile;
    pile.SetMaterialType(0);
    pile.SetConcCodeName(code);
    pile.SetConcreteGrade(grade);
    pile.SetConcreteCapacityFactor(capacityFactor);
    return PileTest::RoundTripRecord(pile);
}

// Design resistance limited by the grade-based material strength, over clay, with the geometry read
// (its cross-sections stay the builder's solid circular 0.6 m) and one interval from 0 to 5 m.
std::unique_ptr<CSolver> GradeLimitedSolver(std::unique_ptr<CPileData>& model, const PileGeometry& read)
{
    CCapacityModelBuilder builder;
    model = ClayModelCriteria(builder.DesignResistance(true));
    model->m_AnalysisOptions.SetCompressiveCalculationType(0);
    model->m_PileGeometry = read;
    auto solver = PileTest::BindSolver(*model);
    SetIntervals(*solver, {0.0f, 5.0f}, {0});
    return solver;
}

const char* FormName(const PileTest::RoundTrip<PileGeometry>& trip, const PileGeometry* read)
{
    return read == &trip.m_Positional ? "positional" : "keyed";
}

// The grades are not stored with the model: a model saved with one concrete code must find its grade
// index among that code's grades when it is read back, whatever grades the reading geometry held.
TEST(SolverCriteriaTest, MaterialStrengthFromTheGradeOfTheConcreteCodeReadBack)
{
    const double area = kPi * 0.6f * 0.6f * 0.25f; // m2
    // Third grade (index 2), capacity factor 0.25:
    //   IS 456:2000 Table 2 lists M20, M25, M30, ...: M30 has a characteristic cube strength of 30 MPa,
    //   which as a cylinder strength is the class C25/30 of EN 1992-1-1 Table 3.1: 25 MPa; x 0.25 = 6.25 MPa.
    //   EN 1992-1-1 Table 3.1 lists C12/15, C16/20, C20/25, ...: C20/25 has fck 20 MPa; x 0.25 = 5 MPa.
    struct Row
    {
        const char* code;
        const char* gradeName;
        double strength;
    }; // strength: Pa
    const Row rows[] = {
        {"IS 456", "M30", 6.25e6},
        {"EC2", "C20/25", 5.0e6},
    };
    for (const Row& row : rows) {
        const auto trip = ConcretePileReadBack(row.code, 2, 0.25);
        for (const PileGeometry* read : {&trip.m_Positional, &trip.m_Keyed}) {
            SCOPED_TRACE(std::string(row.code) + ", " + FormName(trip, read));
            ASSERT_EQ(read->GetConcCodeName(), row.code);
            EXPECT_EQ(read->GetConcreteGrade(), 2);
            const auto& grades = read->GetCodeMaterialData().m_ConcMaterials;
            ASSERT_GT(grades.size(), 2u);
            EXPECT_EQ(grades[2].Name(), row.gradeName);

            std::unique_ptr<CPileData> model;
            auto solver = GradeLimitedSolver(model, *read);
            solver->CalculateDesignLoadAndCriterion(0, 0);
            EXPECT_DOUBLE_EQ(solver->m_MatArray[0].m_CompCriteriaCapTop[2], row.strength * area);
            EXPECT_DOUBLE_EQ(solver->m_MatArray[0].m_CompCriteriaCapBottom[2], row.strength * area);
        }
    }
}

// A code name that names no code leaves the pile without grades: the grade-based strength is then
// refused as for any grade the code does not have, and a pile of another material needs none.
TEST(SolverCriteriaTest, NoGradesAfterReadingACodeNameThatNamesNoCode)
{
    for (const char* code : {"", "IS456", "ec2"}) {
        const auto trip = ConcretePileReadBack(code, 2, 0.25);
        for (const PileGeometry* read : {&trip.m_Positional, &trip.m_Keyed}) {
            SCOPED_TRACE(std::string("\"") + code + "\", " + FormName(trip, read));
            EXPECT_TRUE(read->GetCodeMaterialData().m_ConcMaterials.empty());
            EXPECT_TRUE(read->GetCodeMaterialData().m_RebarMaterials.empty());
            EXPECT_EQ(read->GetConcreteGrade(), 2) << "the stored index stays";

            std::unique_ptr<CPileData> model;
            auto solver = GradeLimitedSolver(model, *read);
            EXPECT_THROW(solver->CalculateDesignLoadAndCriterion(0, 0), std::out_of_range);
            model->m_PileGeometry.SetMaterialType(1);
            solver->CalculateDesignLoadAndCriterion(0, 0);
            EXPECT_EQ(solver->m_MatArray[0].m_CompCriteriaCapBottom[2], 0.0);
        }
    }
}

TEST(SolverCriteriaTest, SectionIndexOutsideTheListIsRefused)
{
    CCapacityModelBuilder builder;
    auto model = ClayModelCriteria(builder.WorkingLoad());
    auto solver = PileTest::BindSolver(*model);
    SetIntervals(*solver, {0.0f, 5.0f}, {0});
    EXPECT_THROW(solver->CalculateDesignLoadAndCriterion(1, 0), std::out_of_range);
    EXPECT_THROW(solver->CalculateDesignLoadAndCriterion(-1, 0), std::out_of_range);
}

// IS 2911 over clay from 0 to 10 m and sand below, a solid pile 0.6 m wide: intervals down to the
// clay's base, then toes 0.9 m (1.5 D) and 1.5 m (2.5 D) into the sand. Interval k holds the shaft
// friction E = 1000 x 7^k N and the base 4 E at its bottom, so that every interval's criteria differ.
// With the code's default factors (global 2.5 on shaft and base, half of it, 1.25, on each while the
// partial factors are off; 3.0 in tension) a toe at the bottom of interval k has the criteria
// (E + 4 E)/2.5 = 2 E and E/1.25 + 4 E/1.25 = 4 E in compression and E/3 in tension.
class CIS2911ShiftTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCapacityModelBuilder builder;
        builder.CodeBased(AnalysisOptions::IS2911)
            .Undrained("Clay", 40e3f, 80e3f)
            .Drained("Sand", 32.0f)
            .Profile("Borehole")
            .Layer(0.0f, "Clay")
            .Layer(10.0f, "Sand");
        m_Model = builder.Build();
        m_Solver = PileTest::BindSolver(*m_Model);
        SetToes({0.0f, 5.0f, 10.0f, 10.9f, 11.5f}, {0, 0, 1, 1});
    }

    // Intervals between the levels, interval k holding the resistances of the comment above.
    void SetToes(const std::vector<float>& levels, const std::vector<int>& layers)
    {
        SetIntervals(*m_Solver, levels, layers);
        double value = 1e3;
        for (CMaterialLayer& r : m_Solver->m_MatArray) {
            SetResistances(r, Resistances{.m_dExternal = value,
                                          .m_dInternal = value,
                                          .m_dInternalPlug = value,
                                          .m_dBaseTop = 3 * value,
                                          .m_dBaseBottom = 4 * value,
                                          .m_dPlugTop = 3 * value,
                                          .m_dPlugBottom = 4 * value});
            value *= 7.0;
        }
    }

    std::unique_ptr<CPileData> m_Model;
    std::unique_ptr<CSolver> m_Solver;
};

// The criteria of a toe at the bottom of interval 1 (E = 7000 N), 2 (49000 N) and 3 (343000 N).
const std::vector<double> kClayBase{14e3, 28e3};
const std::vector<double> kClayBaseTension{7e3 / 3.0};
const std::vector<double> kAtBottomOf2{98e3, 196e3};
const std::vector<double> kAtBottomOf3{686e3, 1372e3};

TEST_F(CIS2911ShiftTest, AToeCloseBelowTheClayCountsAsAtItsBase)
{
    for (int k = 0; k < 4; ++k)
        m_Solver->CalculateDesignLoadAndCriterion(0, k);
    const std::vector<CMaterialLayer>& r = m_Solver->m_MatArray;
    EXPECT_EQ(r[1].m_CompCriteriaCapBottom, kClayBase);
    // At the sand's top and 1.5 D below it: the values at the clay's base.
    EXPECT_EQ(r[2].m_CompCriteriaCapTop, kClayBase);
    EXPECT_EQ(r[2].m_CompCriteriaCapBottom, kClayBase);
    EXPECT_EQ(r[2].m_TensCriteriaCapBottom, kClayBaseTension);
    EXPECT_EQ(r[3].m_CompCriteriaCapTop, kClayBase);
    // 2.5 D below: the toe's own values.
    EXPECT_EQ(r[3].m_CompCriteriaCapBottom, kAtBottomOf3);
    // The design capacity is the governing (smallest) entry, the global factor's.
    EXPECT_EQ(r[2].m_iCriterionBottom, 1);
    EXPECT_EQ(r[2].m_fDesignCapBottom, 14e3f);
}

// The window ends at two widths (1.2 m) below the sand's top: 1 mm inside it the toe still counts as at
// the clay's base, 1 mm beyond it has its own values.
TEST_F(CIS2911ShiftTest, TheWindowEndsAtTwoWidths)
{
    SetToes({0.0f, 5.0f, 10.0f, 11.199f, 11.201f}, {0, 0, 1, 1});
    for (int k = 0; k < 4; ++k)
        m_Solver->CalculateDesignLoadAndCriterion(0, k);
    const std::vector<CMaterialLayer>& r = m_Solver->m_MatArray;
    EXPECT_EQ(r[2].m_CompCriteriaCapBottom, kClayBase) << "2 D - 1 mm";
    EXPECT_EQ(r[3].m_CompCriteriaCapTop, kClayBase) << "2 D - 1 mm, as the top of the next interval";
    EXPECT_EQ(r[3].m_CompCriteriaCapBottom, kAtBottomOf3) << "2 D + 1 mm";
}

// A toe exactly two widths (1.2 m) below the sand's top is embedded two widths, not less: the
// capacity is its own, and the report's mark, which says the embedment is less than two widths,
// is not set; 1 cm less, the capacity is the clay base's and the mark is set. One answer to one
// question, in the analysis and in the report.
TEST_F(CIS2911ShiftTest, AToeExactlyTwoWidthsIntoTheSandIsEmbeddedEnoughForTheAnalysisAndTheReport)
{
    const struct
    {
        float toe;
        bool shifted;
    } rows[] = {{11.19f, true}, {11.2f, false}, {11.21f, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.toe);
        SetToes({0.0f, 5.0f, 10.0f, row.toe, 12.5f}, {0, 0, 1, 1});
        m_Solver->CalculateDesignLoadAndCriterion(0, 2);
        const std::vector<CMaterialLayer>& r = m_Solver->m_MatArray;
        EXPECT_EQ(r[2].m_CompCriteriaCapBottom, row.shifted ? kClayBase : kAtBottomOf2);
        EXPECT_EQ(m_Model->IsPileEmbedmentInsufficient_IS2911(0, 0, 0, row.toe), row.shifted);
    }
}

TEST_F(CIS2911ShiftTest, NoShiftWithoutClayAboveWithinThePile)
{
    // The pile starts in the sand: the walk up finds no undrained interval, and the toe keeps its
    // own values (nothing is read before the first interval).
    SetIntervals(*m_Solver, {10.0f, 10.5f, 10.9f}, {1, 1});
    SetResistances(m_Solver->m_MatArray[0],
                   Resistances{.m_dExternal = 5e3, .m_dBaseBottom = 9e3, .m_dPlugBottom = 9e3});
    SetResistances(m_Solver->m_MatArray[1],
                   Resistances{.m_dExternal = 8e3, .m_dBaseBottom = 11e3, .m_dPlugBottom = 11e3});
    m_Solver->CalculateDesignLoadAndCriterion(0, 1);
    // (8000 + 11000)/2.5 and 8000/1.25 + 11000/1.25.
    EXPECT_EQ(m_Solver->m_MatArray[1].m_CompCriteriaCapBottom, (std::vector<double>{7600.0, 15200.0}));

    // Under the other methods nothing shifts either.
    m_Model->m_AnalysisOptions.SetDesignOp(AnalysisOptions::WORKING_LOAD);
    m_Model->m_AnalysisOptions.SetFactorShaftOnly_WL(1.25f);
    auto solver = PileTest::BindSolver(*m_Model);
    SetIntervals(*solver, {0.0f, 5.0f, 10.0f, 10.9f}, {0, 0, 1});
    SetResistances(solver->m_MatArray[1], Resistances{.m_dExternal = 1e3, .m_dPlugBottom = 2e3});
    SetResistances(solver->m_MatArray[2], Resistances{.m_dExternal = 3e3, .m_dPlugBottom = 4e3});
    solver->CalculateDesignLoadAndCriterion(0, 2);
    EXPECT_DOUBLE_EQ(solver->m_MatArray[2].m_CompCriteriaCapBottom[2], 3e3 / 1.25);
}

TEST_F(CIS2911ShiftTest, TheWindowBelowTheClayIsTwoWidthsOfTheShaftAboveTheToe)
{
    // The pile head 2 m below the ground, 1.0 m wide down to 6 m below it and 0.6 m below; the sand
    // from 6 m depth. A toe at 7.5 m depth (5.5 m below the head) stands on the 1.0 m shaft, so it
    // lies within 2 x 1.0 m below the sand's top and counts as at the clay's base, although 2 x 0.6 m
    // would not reach it.
    m_Model->m_PileGeometry.SetPileTopPosition(2.0f);
    m_Model->m_Stages[0].m_SoilProfiles[0].GetLayersArray()[1].SetTopLevel(6.0f);
    CPileCrossSectionDim& section = m_Model->m_PileGeometry.GetPileDimArray().at(0);
    section.SetUniformSection(false);
    section.m_VaryingCrossSections = {{0.0, 1.0}, {6.0, 0.6}};
    m_Solver = PileTest::BindSolver(*m_Model);
    SetIntervals(*m_Solver, {0.0f, 2.0f, 6.0f, 7.5f}, {0, 0, 1});
    double value = 1e3;
    for (CMaterialLayer& r : m_Solver->m_MatArray) {
        SetResistances(r, Resistances{.m_dExternal = value, .m_dBaseBottom = 4 * value, .m_dPlugBottom = 4 * value});
        value *= 7.0;
    }
    m_Solver->CalculateDesignLoadAndCriterion(0, 2);
    EXPECT_EQ(m_Solver->m_MatArray[2].m_CompCriteriaCapBottom, kClayBase);
    EXPECT_NE(m_Solver->m_MatArray[2].m_CompCriteriaCapBottom, kAtBottomOf2);
}

TEST(SolverCriteriaTest, CodeBasedTopOfTheFirstIntervalGetsTheZeroLists)
{
    CCapacityModelBuilder builder;
    auto model = ClayModelCriteria(builder.CodeBased(AnalysisOptions::EC7));
    auto solver = PileTest::BindSolver(*model);
    ASSERT_EQ(model->m_AnalysisOptions.GetNumMaterialDesignFactorSets(), 2);
    SetIntervals(*solver, {0.0f, 5.0f}, {0});
    CMaterialLayer& r = solver->m_MatArray[0];
    SetResistances(r, Resistances{.m_dExternal = 100e3,
                                  .m_dBaseTop = 20e3,
                                  .m_dBaseBottom = 30e3,
                                  .m_dPlugTop = 20e3,
                                  .m_dPlugBottom = 30e3});
    solver->CalculateDesignLoadAndCriterion(0, 0);

    ASSERT_EQ(r.m_Zero_F, std::vector<double>(2, 0.0));
    // Bored pile, DA1: C1 with set R1 (base 1.25), C2 with R4 (base 1.6), no shaft friction yet.
    EXPECT_EQ(r.m_CompCriteriaCapTop, (std::vector<double>{20e3 / 1.25, 20e3 / 1.6}));
    EXPECT_EQ(r.m_iCriterionTop, 2);
    EXPECT_EQ(r.m_fDesignCapTop, 12500.0f);
    // No shaft friction above the first interval: nothing to hold in tension.
    EXPECT_EQ(r.m_fDesignCapTensionTop, 0.0f);
}

TEST(SolverCriteriaTest, MinimumIsTheLastSmallestAndNeverANaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row
    {
        const char* m_Note;
        std::vector<double> m_Entries;
        int m_iIndex;
        double m_dMinimum;
    };
    const Row rows[] = {
        {"empty", {}, 1, kNoValue},
        {"single", {5.0}, 1, 5.0},
        {"smallest in the middle", {5.0, 2.0, 3.0}, 2, 2.0},
        {"equal smallest: the last", {2.0, 5.0, 2.0, 3.0}, 3, 2.0},
        {"markers only: the last", {kNoValue, kNoValue, kNoValue}, 3, kNoValue},
        {"a NaN never governs", {nan, 4.0, nan}, 2, 4.0},
        {"NaN and markers", {kNoValue, nan}, 1, kNoValue},
        {"infinity does not pass the marker", {inf, kNoValue}, 2, kNoValue},
        {"negative", {1.0, -3.0}, 2, -3.0},
    };
    CSolver solver(nullptr, true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        for (const bool compression : {true, false}) {
            (compression ? solver.m_CompCriteriaCap : solver.m_TensCriteriaCap) = row.m_Entries;
            (compression ? solver.m_TensCriteriaCap : solver.m_CompCriteriaCap) = {-100.0};
            double minimum = 0.0;
            EXPECT_EQ(solver.GetMinimumCapacityCombination(compression, minimum), row.m_iIndex);
            EXPECT_EQ(minimum, row.m_dMinimum);
        }
    }
}

TEST(SolverCriteriaTest, InitialWorkArraysHoldTheMarkerPerCriterion)
{
    CSolver solver(nullptr, true);
    solver.m_iNumCompCriteria = 3;
    solver.m_iNumTensCriteria = 1;
    solver.m_CompCriteriaCap = {1.0, 2.0, 3.0, 4.0, 5.0};
    solver.InitCombinationResultsTemp();
    EXPECT_EQ(solver.m_CompCriteriaCap, std::vector<double>(3, kNoValue));
    EXPECT_EQ(solver.m_TensCriteriaCap, std::vector<double>(1, kNoValue));
}

} // namespace
