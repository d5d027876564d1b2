// Code-based capacity runs end to end: design capacities per criterion and the governing criterion of
// each design code at the toe of a bored pile in clay against a hand calculation, and the EC7
// model-pile results over the stored results of several soil profiles.
#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"
#include "engine/capacity/Solver.h"
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

// Single-precision sums along the pile: agreement to 1e-5 relative.
#define EXPECT_CAPACITY(actual, expected) EXPECT_NEAR((actual), (expected), 1e-5 * std::fabs(expected))

constexpr float kCu = 50e3f;             // Pa, undrained shear strength throughout the clay
constexpr float kAlpha = 0.5f;           // adhesion factor given by the user
constexpr float kCodeRunDiameter = 0.6f; // m
constexpr float kLength = 10.0f;         // m

// The clay's shaft friction and end bearing at the toe of the 10 m pile (N), for the undrained
// strength divided by a material factor: alpha cu over the shaft, calculated Nc = 9 for a solid pile.
struct Resistance
{
    double m_Shaft, m_Base;
};

Resistance HandCalculation(double cuFactor)
{
    // pi in single precision, as the section formulas take it.
    const double pi = static_cast<float>(2.0 * std::asin(1.0));
    const double d = static_cast<double>(kCodeRunDiameter);
    const double cu = kCu / cuFactor;
    return {kAlpha * cu * pi * d * kLength, 9.0 * cu * pi * d * d / 4.0};
}

// A code-based model of a solid bored pile in one clay layer (depth datum, ground and pile head at 0).
std::unique_ptr<CPileData> ClayModel(AnalysisOptions::DESIGN_CODE designCode,
                                     const std::function<void(CGeoPileCode&)>& setUp)
{
    CCapacityModelBuilder builder;
    builder.CodeBased(designCode).SolidCircular(kCodeRunDiameter).SingleLength(kLength);
    builder.Undrained("Clay", kCu, kCu).Profile("Borehole").Layer(0.0f, "Clay");
    setUp(builder.DesignCode());
    auto model = builder.Build();
    for (PileUndrainedMaterial& clay : model->m_UndrainedMaterials) {
        clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
        clay.SetAlpha(kAlpha);
        clay.SetLSFTotalType(PileUndrainedMaterial::NONE);
        clay.SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
        clay.SetLEBTotalSpec(0);
    }
    return model;
}

// Runs the capacity analysis of every soil profile of stage 0, as the application's run does.
void RunCapacity(CPileData& model)
{
    CSolver solver(nullptr, true);
    solver.GetInputData(&model);
    solver.m_iStage = 0;
    const CAnalCheckResult check = solver.CheckData();
    ASSERT_EQ(check.m_nErrors, 0) << check.m_strErrors;
    for (int p = 0; p < static_cast<int>(model.m_Stages.at(0).m_SoilProfiles.size()); ++p) {
        solver.SetSoilProfile(p);
        solver.SetDepthArray();
        solver.SetMatArray(nullptr);
        solver.Solve(nullptr);
    }
    solver.CalculateModelPileResults();
}

// The stored result at the toe of the pile (the deepest level) of profile 0, section 0.
const CLoadResult& Toe(const CPileData& model)
{
    const std::vector<CLoadResult>& results =
        model.m_StageResults.at(0).m_SoilProfileResults.at(0).GetSectionResultArray().at(0).GetLoadResultArray();
    EXPECT_FALSE(results.empty());
    EXPECT_FLOAT_EQ(results.back().GetDepth(), kLength);
    return results.back();
}

struct Case
{
    std::string m_Note;
    AnalysisOptions::DESIGN_CODE m_Code;
    std::function<void(CGeoPileCode&)> m_SetUp;
    std::vector<double> m_Compression; // N, per criterion, by hand
    std::vector<double> m_Tension;
};

// The stored capacities per criterion, the design capacities and the governing criteria: the
// smallest entry governs (the last of equal ones).
void CheckRun(const Case& c)
{
    SCOPED_TRACE(c.m_Note);
    auto model = ClayModel(c.m_Code, c.m_SetUp);
    RunCapacity(*model);
    if (::testing::Test::HasFatalFailure())
        return;
    const CLoadResult& toe = Toe(*model);

    const auto check = [](const CLoadResult::CValueList& stored, const std::vector<double>& expected, float design,
                          int criterion, const char* direction) {
        SCOPED_TRACE(direction);
        ASSERT_EQ(stored.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_CAPACITY(stored[i].Get(), expected[i]) << "criterion " << i + 1;
        const auto smallest = std::min_element(expected.rbegin(), expected.rend());
        EXPECT_CAPACITY(design, *smallest);
        EXPECT_EQ(criterion, static_cast<int>(expected.rend() - smallest));
    };
    check(toe.DesignCapCriteria, c.m_Compression, toe.GetDesignCap(), toe.GetCriterion(), "compression");
    check(toe.DesignCapTensionCriteria, c.m_Tension, toe.GetDesignCapTension(), toe.GetCriterionTension(), "tension");
}

TEST(SolverCodeBasedRunTest, Eurocode7DesignApproaches)
{
    // Bored pile, EN 1997-1 Annex A: R1 base 1.25 shaft 1.0 tension 1.25; R2 1.1, 1.1, 1.15; R3 1.0,
    // 1.0, 1.1; R4 1.6, 1.3, 1.6. M2 divides cu by 1.4 (DA3). Model factor 1.0.
    const Resistance m1 = HandCalculation(1.0);
    const Resistance m2 = HandCalculation(1.4);
    const double s = m1.m_Shaft;
    const double b = m1.m_Base;
    const auto approach = [](CEC7::DESIGN_APPROACH_TYPE value) {
        return [value](CGeoPileCode& code) {
            auto& ec7 = dynamic_cast<CEC7&>(code);
            ec7.SetDesignApproach(value);
            ec7.SetPileType(CEC7::BORED);
            ec7.SetModelFactor(1.0);
        };
    };
    const Case cases[] = {
        {"DA1: C1 (R1) and C2 (R4); C2 is the smaller and governs",
         AnalysisOptions::EC7,
         approach(CEC7::DA1),
         {s / 1.0 + b / 1.25, s / 1.3 + b / 1.6},
         {s / 1.25, s / 1.6}},
        {"DA2: R2", AnalysisOptions::EC7, approach(CEC7::DA2), {s / 1.1 + b / 1.1}, {s / 1.15}},
        {"DA3: R3 on the M2 resistances",
         AnalysisOptions::EC7,
         approach(CEC7::DA3),
         {m2.m_Shaft / 1.0 + m2.m_Base / 1.0},
         {m2.m_Shaft / 1.1}},
    };
    for (const Case& c : cases)
        CheckRun(c);
}

TEST(SolverCodeBasedRunTest, Eurocode7UkNationalAnnex)
{
    // Bored pile, UK annex: R1 all 1.0; R4 without verified serviceability base 2.0, shaft 1.6,
    // tension 2.0. No maintained load test: model factor 1.4 on every criterion but the check.
    const Resistance r = HandCalculation(1.0);
    const double s = r.m_Shaft;
    const double b = r.m_Base;
    const double g = 1.4;
    const auto annex = [](bool serviceabilityCheck) {
        return [serviceabilityCheck](CGeoPileCode& code) {
            auto& uk = dynamic_cast<CEC7_UK&>(code);
            uk.SetPileType(CEC7::BORED);
            uk.SetMLVerification(false);
            uk.SetBS8004SLS_Active(serviceabilityCheck);
            uk.SetShaftOnlyFactorComp(1.5);
            uk.SetShaftOnlyFactorTens(3.0);
        };
    };
    const Case cases[] = {
        {"C1 and C2",
         AnalysisOptions::EC7_UK,
         annex(false),
         {(s + b) / g, (s / 1.6 + b / 2.0) / g},
         {s / g, s / 2.0 / g}},
        {"the BS8004 check adds shaft over its factor of safety",
         AnalysisOptions::EC7_UK,
         annex(true),
         {(s + b) / g, (s / 1.6 + b / 2.0) / g, s / 1.5},
         {s / g, s / 2.0 / g, s / 3.0}},
    };
    for (const Case& c : cases)
        CheckRun(c);
}

TEST(SolverCodeBasedRunTest, IS2911GlobalAndPartialFactors)
{
    const Resistance r = HandCalculation(1.0);
    const double s = r.m_Shaft;
    const double b = r.m_Base;
    const auto factors = [](bool partial) {
        return [partial](CGeoPileCode& code) {
            auto& is2911 = dynamic_cast<CIS_2911&>(code);
            is2911.SetGlobalComp(2.5);
            is2911.SetGlobalTension(3.0);
            is2911.SetTensionReductionFactor(0.7);
            is2911.SetUsePartialFactors(partial);
            is2911.SetPartialShaft(1.5);
            is2911.SetPartialBase(3.0);
        };
    };
    const Case cases[] = {
        {"partial factors off: the partial criterion takes half the global factor and never governs",
         AnalysisOptions::IS2911,
         factors(false),
         {(s + b) / 2.5, (s + b) / 1.25},
         {0.7 * s / 3.0}},
        {"partial factors on",
         AnalysisOptions::IS2911,
         factors(true),
         {(s + b) / 2.5, s / 1.5 + b / 3.0},
         {0.7 * s / 3.0}},
    };
    for (const Case& c : cases)
        CheckRun(c);
}

TEST(SolverCodeBasedRunTest, IS2911OpenPileWithoutAutoPluggingNeverGovernsByItsAutoCriteria)
{
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::IS2911).HollowCircular(0.9f, 0.02f).SingleLength(kLength);
    builder.Undrained("Clay", kCu, kCu).Profile("Borehole").Layer(0.0f, "Clay");
    auto model = builder.Build();
    model->m_PileGeometry.SetAutoPlugging(0);
    RunCapacity(*model);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    const CLoadResult& toe = Toe(*model);
    ASSERT_EQ(toe.DesignCapCriteria.size(), 6u);
    EXPECT_EQ(toe.DesignCapCriteria[2].Get(), std::numeric_limits<double>::max());
    EXPECT_EQ(toe.DesignCapCriteria[5].Get(), std::numeric_limits<double>::max());
    for (const std::size_t i : {0u, 1u, 3u, 4u})
        EXPECT_LT(toe.DesignCapCriteria[i].Get(), 1e12) << "criterion " << i + 1;
    EXPECT_NE(toe.GetCriterion(), 3);
    EXPECT_NE(toe.GetCriterion(), 6);
}

// IS 2911 takes a toe less than twice its size into sand under clay to the clay's base. A toe exactly
// twice its size in is embedded enough at every ground, where the clay's base is entered in more
// figures than single precision keeps at its elevation (the ground at 2047.999 m, the base 3.3333 m
// below it at 2044.6657 m, which 2044.6656 m gives as well): clay of cu 40 to 80 kPa by alpha 0.5 and
// Nc 9 over sand by beta 0.3 and Nq 30, a solid pile 0.6 m across and 3.3333 + 1.2 m long. Its design
// capacity is its own, as in the depth datum, and well above that of a pile 2 mm shorter, which is
// taken to the clay's base (the clay's shaft with its base of 9 x 80 kPa against some 60 kPa of sand's
// shaft with 30 x 85 kPa of base).
TEST(SolverCodeBasedRunTest, IS2911AToeExactlyTwiceItsSizeIntoSandUnderAnEightFigureClayBaseKeepsItsOwnCapacity)
{
    constexpr double kClay = 3.3333; // m
    const auto designCapacity = [&](AnalysisOptions::DATUM datum, double ground, double length) {
        const double s = datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
        CCapacityModelBuilder builder;
        builder.Datum(datum)
            .CodeBased(AnalysisOptions::IS2911)
            .SolidCircular(0.6f)
            .SingleLength(static_cast<float>(length))
            .Undrained("Clay", 40e3f, 80e3f, 18000.0f)
            .Drained("Sand", 32.0f, 19000.0f)
            .Profile("Borehole")
            .Layer(static_cast<float>(ground), "Clay")
            .Layer(static_cast<float>(ground - s * kClay), "Sand");
        auto model = builder.Build();
        PileUndrainedMaterial& clay = model->m_UndrainedMaterials[0];
        clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
        clay.SetAlpha(0.5f);
        clay.SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
        PileDrainedMaterial& sand = model->m_DrainedMaterials[0];
        sand.SetSFCompMethod(PileDrainedMaterial::BETA);
        sand.SetBeta(0.3f);
        sand.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
        sand.SetNq(30.0f);
        RunCapacity(*model);
        const std::vector<CLoadResult>& rows =
            model->m_StageResults.at(0).m_SoilProfileResults.at(0).GetSectionResultArray().at(0).GetLoadResultArray();
        EXPECT_FALSE(rows.empty());
        return rows.empty() ? 0.0 : static_cast<double>(rows.back().GetDesignCap());
    };
    const double enough = designCapacity(AnalysisOptions::DEPTH, 0.0, kClay + 1.2);
    const double tooShort = designCapacity(AnalysisOptions::DEPTH, 0.0, kClay + 1.2 - 0.002);
    EXPECT_GT(enough, 1.5 * tooShort);
    for (const double ground : {-1234.5678, 2047.999, 6543.21, 10000.0}) {
        SCOPED_TRACE(::testing::Message() << "elevation datum, ground " << ground);
        // The levels are kept to a unit in their last place at the ground's size.
        EXPECT_NEAR(designCapacity(AnalysisOptions::ELEVATION, ground, kClay + 1.2), enough, 1e-3 * enough);
        EXPECT_NEAR(designCapacity(AnalysisOptions::ELEVATION, ground, kClay + 1.2 - 0.002), tooShort, 1e-3 * tooShort);
    }
}

TEST(SolverCodeBasedRunTest, ModelPileResultsFromTheStoredResultsOfTwoProfiles)
{
    // Elevation datum, ground at 20 and 18, pile head 1 m below it; lengths 6, 8 and 10 m. The clay
    // of the second profile is stronger: profile 0 has the smallest total at every length.
    CCapacityModelBuilder builder;
    builder.Datum(AnalysisOptions::ELEVATION).CodeBased(AnalysisOptions::EC7).SolidCircular(kCodeRunDiameter);
    builder.Undrained("Soft", kCu, kCu).Undrained("Stiff", 1.5f * kCu, 1.5f * kCu);
    builder.Profile("Borehole 1").Layer(20.0f, "Soft").Profile("Borehole 2").Layer(18.0f, "Stiff");
    builder.PileTop(1.0f).LengthRange(6.0f, 10.0f, 2);
    auto& code = dynamic_cast<CEC7&>(builder.DesignCode());
    code.SetDesignApproach(CEC7::DA2);
    code.SetPileType(CEC7::BORED);
    code.SetModelPileProcedure(true);
    auto model = builder.Build();
    for (PileUndrainedMaterial& clay : model->m_UndrainedMaterials) {
        clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
        clay.SetAlpha(kAlpha);
        clay.SetLSFTotalType(PileUndrainedMaterial::NONE);
        clay.SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
        clay.SetLEBTotalSpec(0);
    }
    RunCapacity(*model);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    const std::vector<CModelPileResult>& entries = model->m_StageResults.at(0).m_ModelPileResults.at(0);
    ASSERT_EQ(entries.size(), 3u);
    const double pi = static_cast<float>(2.0 * std::asin(1.0));
    const double d = static_cast<double>(kCodeRunDiameter);
    const double lengths[] = {6.0, 8.0, 10.0};
    for (std::size_t j = 0; j < 3; ++j) {
        SCOPED_TRACE("length " + std::to_string(lengths[j]));
        // Per profile: alpha cu pi d L over the shaft, 9 cu A at the base; factor 1.5 on cu in profile 2.
        const double shaft = kAlpha * kCu * pi * d * lengths[j];
        const double base = 9.0 * kCu * pi * d * d / 4.0;
        const double mean = (shaft + base) * (1.0 + 1.5) / 2.0;
        // Two profiles: xi3 1.35 on the mean, xi4 1.27 on the minimum; here the minimum governs.
        ASSERT_GE(mean / 1.35, (shaft + base) / 1.27);
        const CModelPileResult& e = entries[j];
        EXPECT_DOUBLE_EQ(e.GetLength(), lengths[j]);
        EXPECT_TRUE(e.IsMinCriterion());
        EXPECT_EQ(e.GetMinCapSoilProfileIndex(), 0);
        EXPECT_CAPACITY(e.GetDesignResistance(), shaft / 1.27 / 1.1 + base / 1.27 / 1.1);
        EXPECT_CAPACITY(e.GetDesignResistanceTens(), shaft / 1.27 / 1.15);
    }
}

} // namespace
