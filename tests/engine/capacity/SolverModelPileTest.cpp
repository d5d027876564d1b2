// EC7 model-pile results: characteristic resistances over soil profiles, design values, one entry per length.
#include "engine/design/EC7.h"
#include "engine/capacity/Solver.h"
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

// Bored-pile resistance factors of EN 1997-1 Annex A (R1 to R4): base, shaft, shaft in tension.
struct RFactors
{
    double m_Base, m_Shaft, m_Tension;
};
constexpr RFactors kR1{1.25, 1.0, 1.25};
constexpr RFactors kR2{1.1, 1.1, 1.15};
constexpr RFactors kR3{1.0, 1.0, 1.1};
constexpr RFactors kR4{1.6, 1.3, 1.6};

void SetList(CLoadResult::CValueList& list, std::initializer_list<double> values)
{
    list.clear();
    for (const double value : values)
        list.emplace_back(value, Tarko::StorageName{});
}

// The result of a solid pile at a level: external shaft friction, end bearing, external negative
// skin friction (N); the second material set holds other values, so that a wrong set shows.
CLoadResult Solid(float level, float shaft, float base, float negative)
{
    CLoadResult r;
    r.SetDepth(level);
    r.SetExtSF(shaft);
    r.SetEndBear(base);
    r.SetExtNegSF(negative);
    SetList(r.ExtSFSets, {shaft, 0.5 * shaft});
    SetList(r.EndBearSets, {base, 0.25 * base});
    SetList(r.EndBearTopSets, {base, 0.125 * base});
    SetList(r.ExtNegSFSets, {negative, 2.0 * negative});
    return r;
}

// The result of an open pile at a level.
struct HollowValues
{
    float m_External, m_Internal, m_InternalAuto, m_Wall, m_Plugged;
    float m_ExternalNegative, m_InternalNegative, m_InternalNegativeAuto;
};

CLoadResult Hollow(float level, const HollowValues& v)
{
    CLoadResult r;
    r.SetDepth(level);
    r.SetExtSF(v.m_External);
    r.SetIntSF(v.m_Internal);
    r.SetIntSFAuto(v.m_InternalAuto);
    r.SetWallEndBear(v.m_Wall);
    r.SetPlugEndBear(v.m_Plugged);
    r.SetExtNegSF(v.m_ExternalNegative);
    r.SetIntNegSF(v.m_InternalNegative);
    r.SetIntNegSFAuto(v.m_InternalNegativeAuto);
    return r;
}

struct ModelLayout
{
    CEC7::DESIGN_APPROACH_TYPE m_Approach = CEC7::DA2;
    int m_Profiles = 1;
    int m_Sections = 1;
    float m_Shortest = 8.0f; // m
    float m_Longest = 10.0f; // m
    int m_Increments = 1;
    bool m_Hollow = false;
    bool m_LoadTransfer = false;
};

// A code-based EC7 model of bored piles under the model-pile procedure, depth datum, every profile's
// top at 0 and the pile head there, so that a length's toe lies at the level equal to the length.
// Its results are sized for the run, each profile with empty section results.
std::unique_ptr<CPileData> ModelModelPile(const ModelLayout& layout)
{
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::EC7).Undrained("Clay", 40e3f, 80e3f);
    if (layout.m_Hollow)
        builder.HollowCircular(0.9f, 0.02f);
    for (int s = 1; s < layout.m_Sections; ++s)
        builder.AddSection(0.6f + 0.1f * static_cast<float>(s), 0.02f);
    for (int p = 0; p < layout.m_Profiles; ++p)
        builder.Profile("Borehole " + std::to_string(p + 1)).Layer(0.0f, "Clay");
    builder.LengthRange(layout.m_Shortest, layout.m_Longest, layout.m_Increments);
    auto& code = dynamic_cast<CEC7&>(builder.DesignCode());
    code.SetModelPileProcedure(true);
    code.SetDesignApproach(layout.m_Approach);
    code.SetPileType(CEC7::BORED);
    code.SetLoadTransfer(layout.m_LoadTransfer);
    auto model = builder.Build();
    for (CSoilProfileResult& profile : model->m_StageResults.at(0).m_SoilProfileResults)
        profile.GetSectionResultArray().resize(static_cast<std::size_t>(layout.m_Sections));
    return model;
}

std::vector<CLoadResult>& Results(CPileData& model, int profile, int section = 0)
{
    return model.m_StageResults.at(0)
        .m_SoilProfileResults.at(static_cast<std::size_t>(profile))
        .GetSectionResultArray()
        .at(static_cast<std::size_t>(section))
        .GetLoadResultArray();
}

const std::vector<CModelPileResult>& ModelPileResults(CPileData& model, int section = 0)
{
    CSolver solver(nullptr, true);
    solver.GetInputData(&model);
    solver.m_iStage = 0;
    solver.CalculateModelPileResults();
    return model.m_StageResults.at(0).m_ModelPileResults.at(static_cast<std::size_t>(section));
}

TEST(SolverModelPileTest, OneProfileTakesXi140AndTheMinimumGoverns)
{
    auto model = ModelModelPile({});
    Results(*model, 0) = {Solid(8.0f, 700e3f, 300e3f, 50e3f), Solid(10.0f, 1000e3f, 500e3f, 80e3f)};
    const std::vector<CModelPileResult>& entries = ModelPileResults(*model);
    ASSERT_EQ(entries.size(), 2u);

    // DA2: R2 on the characteristic values, xi3 = xi4 = 1.40 for one profile; A1 on the friction.
    const double rs = 1000e3 / 1.40;
    const double rb = 500e3 / 1.40;
    const CModelPileResult& e = entries[1];
    EXPECT_DOUBLE_EQ(e.GetLevel(), -1.0);
    EXPECT_DOUBLE_EQ(e.GetLength(), 10.0);
    EXPECT_TRUE(e.IsMinCriterion());
    EXPECT_EQ(e.GetMinCapSoilProfileIndex(), 0);
    EXPECT_DOUBLE_EQ(e.GetDesignResistance(), rs / kR2.m_Shaft + rb / kR2.m_Base);
    EXPECT_EQ(e.GetDesignCriterion(), 1);
    EXPECT_DOUBLE_EQ(e.GetDesignResistanceTens(), rs / kR2.m_Tension);
    EXPECT_EQ(e.GetDesignCriterionTens(), 1);
    EXPECT_DOUBLE_EQ(e.GetNSF(), 1.35 * 80e3);
    EXPECT_DOUBLE_EQ(entries[0].GetLength(), 8.0);
    EXPECT_DOUBLE_EQ(entries[0].GetDesignResistance(), 700e3 / 1.40 / kR2.m_Shaft + 300e3 / 1.40 / kR2.m_Base);
}

TEST(SolverModelPileTest, DesignApproach1ReportsCombination2OnlyWhenStrictlySmaller)
{
    struct Case
    {
        std::string m_Note;
        float m_Shaft, m_Base;
        int m_Criterion, m_CriterionTension;
        double m_Compression, m_Tension, m_LoadFactor;
    };
    const double s = 900e3 / 1.40;
    const double b = 400e3 / 1.40;
    const Case cases[] = {
        {"positive resistances: C2 (R4, A2) is smaller", 900e3f, 400e3f, 2, 2, s / kR4.m_Shaft + b / kR4.m_Base,
         s / kR4.m_Tension, 1.0},
        {"no resistance: C1 = C2 = 0 keeps C1 (A1)", 0.0f, 0.0f, 1, 1, 0.0, 0.0, 1.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Note);
        auto model = ModelModelPile({.m_Approach = CEC7::DA1});
        Results(*model, 0) = {Solid(8.0f, c.m_Shaft, c.m_Base, 20e3f), Solid(10.0f, c.m_Shaft, c.m_Base, 20e3f)};
        const CModelPileResult& e = ModelPileResults(*model).at(1);
        EXPECT_EQ(e.GetDesignCriterion(), c.m_Criterion);
        EXPECT_EQ(e.GetDesignCriterionTens(), c.m_CriterionTension);
        EXPECT_DOUBLE_EQ(e.GetDesignResistance(), c.m_Compression);
        EXPECT_DOUBLE_EQ(e.GetDesignResistanceTens(), c.m_Tension);
        EXPECT_DOUBLE_EQ(e.GetNSF(), c.m_LoadFactor * 20e3);
    }
    // C1 itself, for the record: R1 on the same values is larger than C2.
    EXPECT_GT(s / kR1.m_Shaft + b / kR1.m_Base, s / kR4.m_Shaft + b / kR4.m_Base);
}

TEST(SolverModelPileTest, ProfilesWithTheSameSmallestTotalReportTheFirst)
{
    auto model = ModelModelPile({.m_Profiles = 3});
    Results(*model, 0) = {Solid(8.0f, 1.0f, 1.0f, 0.0f), Solid(10.0f, 150e3f, 50e3f, 10e3f)};
    Results(*model, 1) = {Solid(8.0f, 1.0f, 1.0f, 0.0f), Solid(10.0f, 60e3f, 40e3f, 30e3f)};
    Results(*model, 2) = {Solid(8.0f, 1.0f, 1.0f, 0.0f), Solid(10.0f, 70e3f, 30e3f, 20e3f)};
    const CModelPileResult& e = ModelPileResults(*model).at(1);

    // Three profiles: xi3 1.33 on the mean 400/3 kN, xi4 1.23 on the minimum 100 kN: the minimum governs.
    ASSERT_GE((400e3 / 3.0) / 1.33, 100e3 / 1.23);
    EXPECT_TRUE(e.IsMinCriterion());
    EXPECT_EQ(e.GetMinCapSoilProfileIndex(), 1);
    EXPECT_DOUBLE_EQ(e.GetDesignResistance(), 60e3 / 1.23 / kR2.m_Shaft + 40e3 / 1.23 / kR2.m_Base);
    // The friction is the largest of all profiles, not that of the governing one.
    EXPECT_DOUBLE_EQ(e.GetNSF(), 1.35 * 30e3);
}

TEST(SolverModelPileTest, MeanGovernsUnlessLoadTransferReducesXi3)
{
    for (const bool transfer : {false, true}) {
        SCOPED_TRACE(transfer ? "load transfer" : "no load transfer");
        auto model = ModelModelPile({.m_Profiles = 2, .m_LoadTransfer = transfer});
        Results(*model, 0) = {Solid(8.0f, 0.0f, 0.0f, 0.0f), Solid(10.0f, 60e3f, 40e3f, 0.0f)};
        Results(*model, 1) = {Solid(8.0f, 0.0f, 0.0f, 0.0f), Solid(10.0f, 74e3f, 30e3f, 0.0f)};
        const CModelPileResult& e = ModelPileResults(*model).at(1);
        // Two profiles: xi4 1.27; xi3 1.35, or 1.35 / 1.1 with load transfer. Mean total 102 kN.
        const double xi3 = transfer ? 1.35 / 1.1 : 1.35;
        if (!transfer) {
            ASSERT_LT(102e3 / xi3, 100e3 / 1.27);
            EXPECT_FALSE(e.IsMinCriterion());
            EXPECT_DOUBLE_EQ(e.GetDesignResistance(),
                             (60e3 + 74e3) / (2 * xi3) / kR2.m_Shaft + (40e3 + 30e3) / (2 * xi3) / kR2.m_Base);
        } else {
            ASSERT_GE(102e3 / xi3, 100e3 / 1.27);
            EXPECT_TRUE(e.IsMinCriterion());
            EXPECT_DOUBLE_EQ(e.GetDesignResistance(), 60e3 / 1.27 / kR2.m_Shaft + 40e3 / 1.27 / kR2.m_Base);
        }
        EXPECT_EQ(e.GetMinCapSoilProfileIndex(), 0);
    }
}

TEST(SolverModelPileTest, EveryLengthOfTheRangeHasItsEntryInEverySection)
{
    // Elevation datum, profile top at 12, pile head 2 m below it: the toe of length L lies at 10 - L.
    CCapacityModelBuilder builder;
    builder.Datum(AnalysisOptions::ELEVATION).CodeBased(AnalysisOptions::EC7).Undrained("Clay", 40e3f, 80e3f);
    builder.Profile("Borehole").Layer(12.0f, "Clay").PileTop(2.0f).AddSection(0.8f).LengthRange(6.0f, 10.0f, 2);
    auto& code = dynamic_cast<CEC7&>(builder.DesignCode());
    code.SetModelPileProcedure(true);
    code.SetDesignApproach(CEC7::DA2);
    auto model = builder.Build();
    model->m_StageResults.at(0).m_SoilProfileResults.at(0).GetSectionResultArray().resize(2);
    for (int section = 0; section < 2; ++section) {
        const float k = 1.0f + static_cast<float>(section);
        Results(*model, 0, section) = {Solid(10.0f, 0.0f, 0.0f, 0.0f), Solid(4.0f, 60e3f * k, 10e3f, 0.0f),
                                       Solid(2.0f, 80e3f * k, 10e3f, 0.0f), Solid(0.0f, 100e3f * k, 10e3f, 0.0f)};
    }

    const double lengths[] = {6.0, 8.0, 10.0};
    const double shafts[] = {60e3, 80e3, 100e3};
    for (int section = 0; section < 2; ++section) {
        SCOPED_TRACE("section " + std::to_string(section));
        const std::vector<CModelPileResult>& entries = ModelPileResults(*model, section);
        ASSERT_EQ(entries.size(), 3u);
        for (std::size_t j = 0; j < 3; ++j) {
            SCOPED_TRACE("length " + std::to_string(j));
            EXPECT_DOUBLE_EQ(entries[j].GetLength(), lengths[j]);
            EXPECT_EQ(entries[j].GetMinCapSoilProfileIndex(), 0);
            EXPECT_DOUBLE_EQ(entries[j].GetDesignResistanceTens(), shafts[j] * (1.0 + section) / 1.40 / kR2.m_Tension);
        }
    }
}

TEST(SolverModelPileTest, LengthWithoutAResultInSomeProfileKeepsAnEntryWithoutResistance)
{
    auto model = ModelModelPile({.m_Profiles = 2});
    Results(*model, 0) = {Solid(8.0f, 60e3f, 40e3f, 5e3f), Solid(10.0f, 60e3f, 40e3f, 5e3f)};
    Results(*model, 1) = {Solid(8.0f, 60e3f, 40e3f, 5e3f), Solid(9.5f, 60e3f, 40e3f, 5e3f)};
    const std::vector<CModelPileResult>& entries = ModelPileResults(*model);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].GetMinCapSoilProfileIndex(), 0);
    EXPECT_GT(entries[0].GetDesignResistance(), 0.0);

    const CModelPileResult& missing = entries[1];
    EXPECT_DOUBLE_EQ(missing.GetLevel(), -1.0);
    EXPECT_DOUBLE_EQ(missing.GetLength(), 10.0);
    EXPECT_EQ(missing.GetMinCapSoilProfileIndex(), -1);
    EXPECT_FALSE(missing.IsMinCriterion());
    EXPECT_DOUBLE_EQ(missing.GetDesignResistance(), 0.0);
    EXPECT_DOUBLE_EQ(missing.GetDesignResistanceTens(), 0.0);
    EXPECT_DOUBLE_EQ(missing.GetNSF(), 0.0);

    // A stage without soil-profile results has no characteristic value at all, rather than NaN.
    model->m_StageResults.at(0).m_SoilProfileResults.clear();
    const std::vector<CModelPileResult>& none = ModelPileResults(*model);
    ASSERT_EQ(none.size(), 2u);
    for (const CModelPileResult& e : none) {
        EXPECT_EQ(e.GetMinCapSoilProfileIndex(), -1);
        EXPECT_DOUBLE_EQ(e.GetDesignResistance(), 0.0);
    }
}

TEST(SolverModelPileTest, OpenPileTakesItsWeakestEndCondition)
{
    struct Case
    {
        std::string m_Note;
        HollowValues m_Values;
        double m_Shaft, m_Base, m_Negative;
    };
    //                       ext    int   auto  wall   plug  extNeg intNeg autoNeg
    const Case cases[] = {
        {"plugged total below unplugged, auto above both: plugged",
         {300.0f, 100.0f, 120.0f, 50.0f, 100.0f, 7.0f, 3.0f, 1.0f},
         300.0,
         100.0,
         7.0},
        {"unplugged total not above plugged: unplugged",
         {300.0f, 100.0f, 120.0f, 50.0f, 200.0f, 7.0f, 3.0f, 1.0f},
         400.0,
         50.0,
         10.0},
        {"plug-limited internal friction below both: auto-plugged",
         {300.0f, 100.0f, 80.0f, 50.0f, 500.0f, 7.0f, 3.0f, 1.0f},
         380.0,
         50.0,
         8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Note);
        auto model = ModelModelPile({.m_Hollow = true});
        Results(*model, 0) = {Hollow(8.0f, c.m_Values), Hollow(10.0f, c.m_Values)};
        const CModelPileResult& e = ModelPileResults(*model).at(1);
        EXPECT_DOUBLE_EQ(e.GetDesignResistance(), c.m_Shaft / 1.40 / kR2.m_Shaft + c.m_Base / 1.40 / kR2.m_Base);
        EXPECT_DOUBLE_EQ(e.GetNSF(), 1.35 * c.m_Negative);
    }
}

TEST(SolverModelPileTest, DesignApproach3UsesTheSecondSetOfTheRecordWithTheSmallerEndBearing)
{
    auto model = ModelModelPile({.m_Approach = CEC7::DA3});
    CLoadResult boundary = Solid(10.0f, 1000e3f, 300e3f, 40e3f);
    boundary.AtLayerBoundary = true;
    Results(*model, 0) = {Solid(8.0f, 1.0f, 1.0f, 1.0f), Solid(10.0f, 1000e3f, 500e3f, 40e3f), boundary};
    const CModelPileResult& e = ModelPileResults(*model).at(1);

    // The boundary record (smaller end bearing) with its top list: set 2 holds shaft / 2, base / 8.
    const double rs = 500e3 / 1.40;
    const double rb = 300e3 / 8.0 / 1.40;
    EXPECT_DOUBLE_EQ(e.GetDesignResistance(), rs / kR3.m_Shaft + rb / kR3.m_Base);
    EXPECT_DOUBLE_EQ(e.GetDesignResistanceTens(), rs / kR3.m_Tension);
    // A2 on the friction of the second set.
    EXPECT_DOUBLE_EQ(e.GetNSF(), 1.0 * 80e3);
}

TEST(SolverModelPileTest, ResultsOnlyUnderTheProcedureAndForARangeOfLengths)
{
    CModelPileResult marker;
    marker.SetLength(123.0);

    auto model = ModelModelPile({});
    Results(*model, 0) = {Solid(8.0f, 1.0f, 1.0f, 0.0f), Solid(10.0f, 1.0f, 1.0f, 0.0f)};
    model->m_StageResults.at(0).m_ModelPileResults = {{marker}};
    dynamic_cast<CEC7&>(*model->m_AnalysisOptions.m_pDesignCode).SetModelPileProcedure(false);
    EXPECT_EQ(ModelPileResults(*model), std::vector<CModelPileResult>{marker}) << "alternative procedure: unchanged";

    model->m_AnalysisOptions.SetDesCode(AnalysisOptions::EC7_UK);
    dynamic_cast<CEC7&>(*model->m_AnalysisOptions.m_pDesignCode).SetModelPileProcedure(true);
    EXPECT_EQ(ModelPileResults(*model), std::vector<CModelPileResult>{marker}) << "UK annex: unchanged";

    model->m_AnalysisOptions.SetDesCode(AnalysisOptions::EC7);
    dynamic_cast<CEC7&>(*model->m_AnalysisOptions.m_pDesignCode).SetModelPileProcedure(true);
    model->m_PileGeometry.SetCalcProf(0);
    model->m_PileGeometry.SetPileBaseDepth(10.0f);
    EXPECT_TRUE(ModelPileResults(*model).empty()) << "a single length: the list is emptied";
}

TEST(SolverModelPileTest, FindLoadResultIndexKeepsTheFirstOfEqualEndBearings)
{
    auto model = ModelModelPile({});
    Results(*model, 0) = {Solid(8.0f, 1.0f, 5.0f, 0.0f), Solid(10.0f, 1.0f, 5.0f, 0.0f), Solid(10.0f, 2.0f, 5.0f, 0.0f),
                          Solid(10.0f, 3.0f, 4.0f, 0.0f), Solid(12.0f, 1.0f, 1.0f, 0.0f)};
    CSolver solver(nullptr, true);
    solver.GetInputData(model.get());
    EXPECT_EQ(solver.FindLoadResultIndex(0, 8.0), 0);
    EXPECT_EQ(solver.FindLoadResultIndex(0, 10.0), 3);
    Results(*model, 0)[3].SetEndBear(5.0f);
    EXPECT_EQ(solver.FindLoadResultIndex(0, 10.0), 1);
    EXPECT_EQ(solver.FindLoadResultIndex(0, 11.0), -1);
    EXPECT_EQ(solver.FindLoadResultIndex(1, 10.0), -1) << "no such soil profile";
}

TEST(SolverModelPileTest, FindLoadResultIndexTellsApartToesCloserThanTheLevelsTolerance)
{
    // Toes of a range 1 and 2 micrometres apart, within the 5.8e-6 m two levels near 10 m are one
    // within: each length finds its own record, the nearest, whatever their end bearings. Records a
    // layer boundary pairs lie at one level exactly: those 1 um apart are no such pair, and the
    // smaller end bearing of a pair is no reason to take another toe's record.
    const float first = 10.0f;
    const float second = std::nextafter(first, 11.0f);
    const float third = std::nextafter(second, 11.0f);
    const struct
    {
        const char* note;
        float bearings[3];
    } rows[] = {
        {"one end bearing", {5.0f, 5.0f, 5.0f}},
        {"end bearings falling with depth", {3.0f, 2.0f, 1.0f}},
        {"end bearings rising with depth", {1.0f, 2.0f, 3.0f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        auto model = ModelModelPile({});
        Results(*model, 0) = {Solid(first, 1.0f, row.bearings[0], 0.0f), Solid(second, 2.0f, row.bearings[1], 0.0f),
                              Solid(third, 3.0f, row.bearings[2], 0.0f)};
        CSolver solver(nullptr, true);
        solver.GetInputData(model.get());
        EXPECT_EQ(solver.FindLoadResultIndex(0, first), 0);
        EXPECT_EQ(solver.FindLoadResultIndex(0, second), 1);
        EXPECT_EQ(solver.FindLoadResultIndex(0, third), 2);
    }
}

} // namespace
