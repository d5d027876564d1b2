// The model's queries: pile lengths, factor sets and their resets, factored loads, the layer at a level, base dimensions.
#include "engine/model/PileData.h"

#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"
#include "engine/model/LengthStep.h"
#include "engine/model/Levels.h"
#include "engine/model/LoadResult.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void UseCode(CPileData& model, AnalysisOptions::DESIGN_CODE code)
{
    model.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
    model.m_AnalysisOptions.SetDesCode(code);
}

CEC7& EC7Of(CPileData& model) { return dynamic_cast<CEC7&>(*model.m_AnalysisOptions.m_pDesignCode); }

PileGeoLayer LayerQueries(float top, int materialType = 1, int material = 1)
{
    PileGeoLayer layer;
    layer.SetTopLevel(top);
    layer.SetMaterialType(materialType);
    layer.SetMaterial(material);
    return layer;
}

CSoilProfile Profile(std::vector<PileGeoLayer> layers)
{
    CSoilProfile profile;
    profile.m_Layers = std::move(layers);
    return profile;
}

CPileSoilInterfaceData RowQueries(double level, double load, bool permanent, bool favourable = false)
{
    CPileSoilInterfaceData row;
    row.SetLevel(level);
    row.SetAppliedLoad(load);
    row.SetPermanent(permanent);
    row.SetFavourable(favourable);
    return row;
}

// ---- lengths ----

TEST(PileDataQueriesTest, LengthsOfARange)
{
    const struct
    {
        const char* note;
        int calcProf;
        PileGeometry::INC_TYPE type;
        float top, base;
        int increments;
        float size;
        std::vector<double> expected;
    } rows[] = {
        {"one length: the base depth", 0, PileGeometry::NUM_INC, 2, 10, 4, 3, {15}},
        {"4 increments", 1, PileGeometry::NUM_INC, 2, 10, 4, 3, {2, 4, 6, 8, 10}},
        {"increment size 3", 1, PileGeometry::INC_SIZE, 2, 10, 4, 3, {2, 5, 8}},
        {"increment size 0: the two ends", 1, PileGeometry::INC_SIZE, 2, 10, 4, 0, {2, 10}},
        {"0 increments: the two ends", 1, PileGeometry::NUM_INC, 2, 10, 0, 3, {2, 10}},
        {"negative increments: the two ends", 1, PileGeometry::NUM_INC, 2, 10, -2, 3, {2, 10}},
        {"size against the range: the two ends", 1, PileGeometry::INC_SIZE, 2, 10, 4, -1, {2, 10}},
        {"base above top with a positive size: the two ends", 1, PileGeometry::INC_SIZE, 10, 2, 4, 3, {10, 2}},
        {"descending range by increments kept", 1, PileGeometry::NUM_INC, 10, 2, 4, 3, {10, 8, 6, 4, 2}},
        {"more than 10,000 lengths: the two ends", 1, PileGeometry::INC_SIZE, 2, 10, 4, 1e-5f, {2, 10}},
        {"equal ends: the two ends", 1, PileGeometry::NUM_INC, 5, 5, 4, 3, {5, 5}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        PileGeometry& g = model.m_PileGeometry;
        g.SetCalcProf(row.calcProf);
        g.SetPileBaseDepth(15.0f);
        g.SetIncType(row.type);
        g.SetRangeTop(row.top);
        g.SetRangeBase(row.base);
        g.SetNumberInc(row.increments);
        g.SetIncSize(row.size);
        std::vector<double> lengths{99.0}; // replaced, not appended to
        model.GetLengthsArray(lengths);
        EXPECT_EQ(lengths, row.expected);
    }
}

// A step below 1e-6 m gives the two ends of the range, and that is the rule the runs tell
// (Varnek::IsAnalysedAtItsEnds); the step is kept in single precision, so a size entered as 1e-6 m
// (kept as 9.99999997e-7 m) is the least step, not below it. 10 m to 10.001 m is kept as 10 m to
// 10.00100040 m: 1000 equal steps of 1.0004e-6 m give 1001 lengths, and so does a size of 1e-6 m
// (1000.4 steps).
TEST(PileDataQueriesTest, ARangeSteppedBelowTheLeastStepIsItsTwoEnds)
{
    const struct
    {
        const char* note;
        PileGeometry::INC_TYPE type;
        int steps;
        float size;
        std::size_t count;
    } rows[] = {
        {"9999 equal steps of 1.0e-7 m", PileGeometry::NUM_INC, 9999, 1.0f, 2},
        {"1000 equal steps of 1.0004e-6 m", PileGeometry::NUM_INC, 1000, 1.0f, 1001},
        {"by 9e-7 m", PileGeometry::INC_SIZE, 1, 9e-7f, 2},
        {"by -9e-7 m", PileGeometry::INC_SIZE, 1, -9e-7f, 2},
        {"by 1e-6 m", PileGeometry::INC_SIZE, 1, 1e-6f, 1001},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        PileGeometry& g = model.m_PileGeometry;
        g.SetCalcProf(1);
        g.SetRangeTop(10.0f);
        g.SetRangeBase(10.001f);
        g.SetIncType(row.type);
        g.SetNumberInc(row.steps);
        g.SetIncSize(row.size);
        std::vector<double> lengths;
        model.GetLengthsArray(lengths);
        EXPECT_EQ(lengths.size(), row.count);
        EXPECT_EQ(lengths.front(), 10.0);
        EXPECT_NEAR(lengths.back(), 10.001, 1e-6);
        EXPECT_EQ(Varnek::IsAnalysedAtItsEnds(g), row.count == 2);
    }
}

TEST(PileDataQueriesTest, NumberOfIncrementsStepsInSinglePrecision)
{
    CPileData model;
    PileGeometry& g = model.m_PileGeometry;
    g.SetCalcProf(1);
    g.SetIncType(PileGeometry::NUM_INC);
    g.SetRangeTop(0.0f);
    g.SetRangeBase(1.0f);
    g.SetNumberInc(3);
    std::vector<double> lengths;
    model.GetLengthsArray(lengths);
    const double step = 1.0f / 3.0f;
    ASSERT_EQ(lengths.size(), 4u);
    EXPECT_EQ(lengths[1], step);
    EXPECT_EQ(lengths[3], 3 * step);
}

// An increment that divides the range reaches its base, although the increment is stored in single
// precision (0.1f is a little more than 0.1, so 10 / 0.1f falls just short of 100 steps); one that
// does not divide it stops at the last whole step before the base.
TEST(PileDataQueriesTest, AnIncrementThatDividesTheRangeReachesTheBase)
{
    const struct
    {
        const char* note;
        float top, base, size;
        std::size_t count;
        double last; // m, by hand
    } rows[] = {
        {"10 to 20 by 0.1", 10, 20, 0.1f, 101, 20.0},
        {"10 to 13 by 0.3", 10, 13, 0.3f, 11, 13.0},
        {"10 to 20 by 0.5", 10, 20, 0.5f, 21, 20.0},
        {"10 to 20 by 3: 20 is not a whole step away", 10, 20, 3, 4, 19.0},
        {"10 to 20 by 0.3: 33 steps and a third", 10, 20, 0.3f, 34, 19.9},
        {"10 to 20 by 0.1001: just short of 100 steps", 10, 20, 0.1001f, 100, 19.9099},
        // A range of a single step still reaches its base: 1.2 - 1.1 is 0.09999999999999987 in
        // double, so the ratio falls just short of one whole step, as 10 to 20 by 0.1 falls just
        // short of a hundred.
        {"1.1 to 1.2 by 0.1: one step, two lengths", 1.1f, 1.2f, 0.1f, 2, 1.2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        PileGeometry& g = model.m_PileGeometry;
        g.SetCalcProf(1);
        g.SetIncType(PileGeometry::INC_SIZE);
        g.SetRangeTop(row.top);
        g.SetRangeBase(row.base);
        g.SetIncSize(row.size);
        std::vector<double> lengths;
        model.GetLengthsArray(lengths);
        EXPECT_EQ(lengths.size(), row.count);
        EXPECT_EQ(lengths.front(), row.top);
        EXPECT_NEAR(lengths.back(), row.last, 1e-5);
        // Every step is the increment as stored.
        for (std::size_t i = 1; i < lengths.size(); ++i)
            EXPECT_NEAR(lengths[i] - lengths[i - 1], static_cast<double>(row.size), 1e-12);
    }
}

// The lengths as entered are the analyses' lengths one for one, each in the figures entered: the
// top and step as typed, not as single precision keeps them (9.49 m is kept as 9.48999977 m, which
// puts the fourteenth length of 9.49 m to 9.51 m by 1 mm at 9.50299977 m), in every case the
// analyses' rule has: by size, by number, a single length, a range stepped too finely for anything
// but its ends.
TEST(PileDataQueriesTest, TheLengthsAsEnteredAreTheAnalysedLengthsInTheFiguresEntered)
{
    const struct
    {
        const char* note;
        int calc; // 0 a single length
        PileGeometry::INC_TYPE kind;
        float top, base, size;
        int increments;
        std::vector<double> entered; // m, by hand
    } rows[] = {
        {"by size", 1, PileGeometry::INC_SIZE, 9.49f, 9.51f, 0.001f, 0, {}},
        {"by number", 1, PileGeometry::NUM_INC, 9.49f, 9.51f, 0, 20, {}},
        {"a single length", 0, PileGeometry::INC_SIZE, 7.1f, 9.0f, 0.1f, 0, {7.1}},
        {"stepped too finely: the ends", 1, PileGeometry::INC_SIZE, 20.0f, 20.001f, 1e-7f, 0, {20.0, 20.001}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        PileGeometry& g = model.m_PileGeometry;
        g.SetCalcProf(row.calc);
        g.SetPileBaseDepth(row.top);
        g.SetIncType(row.kind);
        g.SetRangeTop(row.top);
        g.SetRangeBase(row.base);
        g.SetIncSize(row.size);
        g.SetNumberInc(row.increments);
        std::vector<double> taken;
        model.GetLengthsArray(taken);
        EXPECT_EQ(Varnek::PileLengths(g, false), taken);
        const std::vector<double> entered = Varnek::PileLengths(g, true);
        ASSERT_EQ(entered.size(), taken.size());
        std::vector<double> expected = row.entered;
        if (expected.empty()) {
            for (int mm = 9490; mm <= 9510; ++mm)
                expected.push_back(mm / 1000.0);
        }
        ASSERT_EQ(entered.size(), expected.size());
        for (std::size_t i = 0; i < entered.size(); ++i) {
            EXPECT_NEAR(entered[i], expected[i], 1e-12) << i;
            EXPECT_NEAR(taken[i], expected[i], 1e-6) << i << ": the analyses' length is the same pile";
        }
        if (row.kind == PileGeometry::INC_SIZE && expected.size() == 21u) {
            EXPECT_NE(static_cast<float>(taken[13]), static_cast<float>(entered[13]))
                << "single precision keeps the two 9.503 m apart";
        }
    }
}

// ---- factor sets ----

TEST(PileDataQueriesTest, FactorSetsFollowTheMethodAndCode)
{
    const struct
    {
        const char* note;
        AnalysisOptions::CALC_METH method;
        AnalysisOptions::DESIGN_CODE code;
        int sets;
        bool active, is2911;
    } rows[] = {
        {"working load", AnalysisOptions::WORKING_LOAD, AnalysisOptions::EC7, 1, false, false},
        {"design resistance", AnalysisOptions::DESIGN_RESISTANCE, AnalysisOptions::EC7, 1, false, false},
        {"EC7", AnalysisOptions::CODE_BASED, AnalysisOptions::EC7, 2, true, false},
        {"EC7 UK", AnalysisOptions::CODE_BASED, AnalysisOptions::EC7_UK, 2, true, false},
        {"IS 2911", AnalysisOptions::CODE_BASED, AnalysisOptions::IS2911, 1, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        UseCode(model, row.code);
        model.m_AnalysisOptions.SetDesignOp(row.method);
        EXPECT_EQ(model.GetNumMaterialFactorSets(), row.sets);
        EXPECT_EQ(model.GetNumActionFactorSets(), row.sets);
        EXPECT_EQ(model.AreMaterialFactorSetsActive(), row.active);
        EXPECT_EQ(model.AreActionFactorSetsActive(), row.active);
        EXPECT_EQ(model.IsIS2911Active(), row.is2911);
    }
}

TEST(PileDataQueriesTest, CodeFlagsNeedTheirCode)
{
    CPileData model;
    UseCode(model, AnalysisOptions::EC7);
    EXPECT_FALSE(model.IsModelPileProcedure());
    EC7Of(model).SetModelPileProcedure(true);
    EXPECT_TRUE(model.IsModelPileProcedure());
    EXPECT_FALSE(model.AreMaterialFactorsEnabledinIS2911());

    UseCode(model, AnalysisOptions::EC7_UK); // a CEC7 too, but not the EC7 code
    dynamic_cast<CEC7&>(*model.m_AnalysisOptions.m_pDesignCode).SetModelPileProcedure(true);
    EXPECT_FALSE(model.IsModelPileProcedure());

    UseCode(model, AnalysisOptions::IS2911);
    EXPECT_FALSE(model.AreMaterialFactorsEnabledinIS2911());
    dynamic_cast<CIS_2911&>(*model.m_AnalysisOptions.m_pDesignCode).EnableMaterialFactors(true);
    EXPECT_TRUE(model.AreMaterialFactorsEnabledinIS2911());
    EXPECT_FALSE(model.IsModelPileProcedure());
}

TEST(PileDataQueriesTest, ResetActionFactorSetsGivesEveryRowOfEveryStageOneFactorPerSet)
{
    CPileData model;
    UseCode(model, AnalysisOptions::EC7);
    model.m_Stages.resize(3);
    for (CStageData& stage : model.m_Stages) {
        stage.m_AppliedLoads.push_back(RowQueries(0.0, 100.0, true));
        stage.m_AppliedLoads.push_back(RowQueries(-2.0, 50.0, false));
        stage.m_AppliedLoads.back().SetLoadFactorSet(0, 1.7);
    }
    model.m_Stages[2].m_AppliedLoads.back().ResetActionFactors(5);

    model.ResetActionFactorSets();
    for (const CStageData& stage : model.m_Stages)
        for (const CPileSoilInterfaceData& row : stage.m_AppliedLoads)
            EXPECT_EQ(row.GetLoadFactorVector(), (std::vector<double>{1.0, 1.0}));

    model.m_AnalysisOptions.SetDesignOp(AnalysisOptions::WORKING_LOAD);
    model.ResetActionFactorSets();
    EXPECT_EQ(model.m_Stages[1].m_AppliedLoads[0].GetLoadFactorVector(), std::vector<double>{1.0});
}

TEST(PileDataQueriesTest, ResetMaterialFactorSetsGivesEveryMaterialOneFactorPerSet)
{
    CPileData model;
    UseCode(model, AnalysisOptions::EC7_UK);
    model.m_DrainedMaterials.resize(2, PileDrainedMaterial(1));
    model.m_UndrainedMaterials.resize(1, PileUndrainedMaterial(1));
    model.m_DrainedMaterials[1].SetNqFactorArraySize(4);
    model.m_DrainedMaterials[1].SetNqFactor(0, 3.0f);

    model.ResetMaterialFactorSets();
    for (const PileDrainedMaterial& material : model.m_DrainedMaterials) {
        EXPECT_EQ(material.GetNqFactorArraySize(), 2);
        EXPECT_EQ(material.GetQbFactorArraySize(), 2);
        EXPECT_EQ(material.GetQsFactorArraySize(), 2);
        EXPECT_EQ(material.GetMaterialFactorNq(0), 1.0f);
        EXPECT_EQ(material.GetMaterialFactorNq(1), 1.0f);
    }
    EXPECT_EQ(model.m_UndrainedMaterials[0].GetNcFactorArraySize(), 2);
    EXPECT_EQ(model.m_UndrainedMaterials[0].GetQsFactor(1), 1.0f);
}

TEST(PileDataQueriesTest, CodeSpecificMethodsFallBackToUserValues)
{
    CPileData model;
    model.m_DrainedMaterials.resize(2, PileDrainedMaterial(1));
    model.m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::IS_2911);
    model.m_DrainedMaterials[1].SetEBCompMethod(PileDrainedMaterial::BOLTON);
    model.m_DrainedMaterials[1].SetNq(42.0f);
    model.m_UndrainedMaterials.resize(2, PileUndrainedMaterial(1));
    model.m_UndrainedMaterials[0].SetSFCompMethod(PileUndrainedMaterial::IS_2911);
    model.m_UndrainedMaterials[1].SetSFCompMethod(PileUndrainedMaterial::API2);
    model.m_UndrainedMaterials[1].SetAlpha(0.9f);

    model.ResetCodeSpecificMaterialParameterData();
    EXPECT_EQ(model.m_DrainedMaterials[0].GetEBCompMethod(), PileDrainedMaterial::USER_SPEC_NQ);
    EXPECT_EQ(model.m_DrainedMaterials[0].GetNq(), 10.0f);
    EXPECT_EQ(model.m_DrainedMaterials[1].GetEBCompMethod(), PileDrainedMaterial::BOLTON);
    EXPECT_EQ(model.m_DrainedMaterials[1].GetNq(), 42.0f);
    EXPECT_EQ(model.m_UndrainedMaterials[0].GetSFCompMethod(), PileUndrainedMaterial::USER_SPEC_ALPHA);
    EXPECT_EQ(model.m_UndrainedMaterials[0].GetAlpha(), 0.3f);
    EXPECT_EQ(model.m_UndrainedMaterials[1].GetSFCompMethod(), PileUndrainedMaterial::API2);
    EXPECT_EQ(model.m_UndrainedMaterials[1].GetAlpha(), 0.9f);
}

// ---- factored loads ----

// Elevation datum, ground at 0 and the pile top 1 m below it: a pile of 10 m reaches from -1 to -11.
class FactoredLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
        model.m_PileGeometry.SetPileTopPosition(1.0f);
        model.m_PileGeometry.SetSolid(1);
        CStageData& stage = model.m_Stages[0];
        stage.m_SoilProfiles = {Profile({LayerQueries(0.0f), LayerQueries(-20.0f)})};
        stage.m_AppliedLoads.push_back(RowQueries(-1.0, 100.0, true));       // at the head
        stage.m_AppliedLoads.push_back(RowQueries(-6.0, 50.0, false));       // variable, inside
        stage.m_AppliedLoads.push_back(RowQueries(-11.0, 20.0, true, true)); // favourable, at the toe
        stage.m_AppliedLoads.push_back(RowQueries(-0.5, 1000.0, true));      // above the head
        stage.m_AppliedLoads.push_back(RowQueries(-11.5, 1000.0, true));     // below the toe
    }

    CPileData model;
};

TEST_F(FactoredLoadTest, ModelPileLoadUsesTheActionSetOfTheCombination)
{
    UseCode(model, AnalysisOptions::EC7);
    const double a1 = 1.35 * 100 + 1.5 * 50 + 1.0 * 20;
    const double a2 = 1.0 * 100 + 1.3 * 50 + 1.0 * 20;
    const struct
    {
        CEC7::DESIGN_APPROACH_TYPE approach;
        int combination;
        double expected;
    } rows[] = {
        {CEC7::DA1, 1, a1},  {CEC7::DA1, 2, a1},  {CEC7::DA1, 3, a2}, {CEC7::DA1, 4, a2},
        {CEC7::DA1, 5, 0.0}, {CEC7::DA1, 0, 0.0}, {CEC7::DA2, 3, a1}, {CEC7::DA3, 7, a1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "approach " << row.approach << ", combination " << row.combination);
        EC7Of(model).SetDesignApproach(row.approach);
        EXPECT_DOUBLE_EQ(model.GetFactoredAppliedLoad_ModelPile(0, 0, 10.0, row.combination), row.expected);
    }
    UseCode(model, AnalysisOptions::IS2911);
    EXPECT_EQ(model.GetFactoredAppliedLoad_ModelPile(0, 0, 10.0, 1), 0.0);
}

TEST_F(FactoredLoadTest, EurocodeFactorsLoadsAndNegativeSkinFriction)
{
    UseCode(model, AnalysisOptions::EC7);
    CLoadResult result;
    result.ExtNegSFSets = {{10.0, 0}, {20.0, 0}};
    const double a1 = 1.35 * 100 + 1.5 * 50 + 1.0 * 20;
    const double a2 = 1.0 * 100 + 1.3 * 50 + 1.0 * 20;
    // DA1 solid: criterion 1 is combination 1 (A1, set 1), criterion 2 combination 2 (A2, set 2).
    EXPECT_DOUBLE_EQ(model.GetFactoredLoad(0, 0, 10.0, 1, false, result), a1);
    EXPECT_DOUBLE_EQ(model.GetFactoredLoad(0, 0, 10.0, 1, true, result), a1 + 1.35 * 10.0);
    EXPECT_DOUBLE_EQ(model.GetFactoredLoad(0, 0, 10.0, 2, true, result), a2 + 1.0 * 20.0);
    // A criterion the code does not know: no combination, no load.
    EXPECT_EQ(model.GetFactoredLoad(0, 0, 10.0, 9, true, result), 0.0);
    // A result without its per-set entry adds nothing.
    EXPECT_DOUBLE_EQ(model.GetFactoredLoad(0, 0, 10.0, 1, true, CLoadResult()), a1);
}

TEST_F(FactoredLoadTest, OpenSectionsAddTheInternalFrictionOfTheirEndCondition)
{
    UseCode(model, AnalysisOptions::EC7);
    model.m_PileGeometry.SetSolid(0);
    CLoadResult result;
    result.ExtNegSFSets = {{10.0, 0}};
    result.IntNegSFSets = {{3.0, 0}};
    result.IntNegSFAutoSets = {{5.0, 0}};
    const double a1 = 1.35 * 100 + 1.5 * 50 + 1.0 * 20;
    // DA1 open, compression: criteria 1, 3, 5 are combination 1 plugged, unplugged, auto-unplugged.
    EXPECT_DOUBLE_EQ(model.GetFactoredLoad(0, 0, 10.0, 1, true, result), a1 + 1.35 * 10.0);
    EXPECT_DOUBLE_EQ(model.GetFactoredLoad(0, 0, 10.0, 3, true, result), a1 + 1.35 * (10.0 + 5.0));
    EXPECT_DOUBLE_EQ(model.GetFactoredLoad(0, 0, 10.0, 5, true, result), a1 + 1.35 * (10.0 + 3.0));
}

TEST_F(FactoredLoadTest, UkAnnexUsesTheRowsOwnFactors)
{
    UseCode(model, AnalysisOptions::EC7_UK);
    auto& uk = dynamic_cast<CEC7_UK&>(*model.m_AnalysisOptions.m_pDesignCode);
    uk.SetA1_NSF_Factor(1.4);
    uk.SetA2_NSF_Factor(1.1);
    for (CPileSoilInterfaceData& row : model.m_Stages[0].m_AppliedLoads) {
        row.ResetActionFactors(2);
        row.SetLoadFactorSet(0, 1.5);
        row.SetLoadFactorSet(1, 0.5);
    }
    model.m_Stages[0].m_AppliedLoads[1].ResetActionFactors(0); // no entry: unfactored
    CLoadResult result;
    result.ExtNegSFSets = {{10.0, 0}, {20.0, 0}};
    // Solid: criterion 1 is combination 1, 2 is 2, 3 (compression) is 3, the unfactored one.
    EXPECT_DOUBLE_EQ(model.GetFactoredLoad(0, 0, 10.0, 1, true, result), 1.5 * 100 + 50 + 1.5 * 20 + 1.4 * 10.0);
    EXPECT_DOUBLE_EQ(model.GetFactoredLoad(0, 0, 10.0, 2, true, result), 0.5 * 100 + 50 + 0.5 * 20 + 1.1 * 20.0);
    EXPECT_DOUBLE_EQ(model.GetFactoredLoad(0, 0, 10.0, 3, true, result), 100 + 50 + 20 + 10.0);
}

TEST_F(FactoredLoadTest, DepthDatumMeasuresTheWindowDownwards)
{
    UseCode(model, AnalysisOptions::EC7);
    model.m_AnalysisOptions.SetDatum(AnalysisOptions::DEPTH);
    CStageData& stage = model.m_Stages[0];
    stage.m_SoilProfiles = {Profile({LayerQueries(0.0f), LayerQueries(20.0f)})};
    stage.m_AppliedLoads.clear();
    stage.m_AppliedLoads.push_back(RowQueries(1.0, 100.0, true));   // head
    stage.m_AppliedLoads.push_back(RowQueries(11.0, 10.0, true));   // toe
    stage.m_AppliedLoads.push_back(RowQueries(12.0, 1000.0, true)); // below
    stage.m_AppliedLoads.push_back(RowQueries(0.5, 1000.0, true));  // above
    EXPECT_DOUBLE_EQ(model.GetFactoredLoad(0, 0, 10.0, 1, false, CLoadResult()), 1.35 * 110.0);
}

// Single precision keeps the ground of elevation 100.1 m (or a depth of 100.1 m) 1.5e-6 m lower
// (100.0999985) and 42.9 m 1.5e-6 m higher (42.9000015): rows entered at the ground and at the toe 15 m
// below it lie that rounding outside the head or the toe the window is made from, one end or the
// other by the datum. Both act on the pile; rows 1 mm above the ground and below the toe do not.
TEST_F(FactoredLoadTest, RowsAtTheGroundAndTheToeActWhicheverWaySinglePrecisionRoundsTheGround)
{
    UseCode(model, AnalysisOptions::EC7);
    model.m_PileGeometry.SetPileTopPosition(0.0f);
    const struct
    {
        AnalysisOptions::DATUM datum;
        double ground; // m, in the datum
    } cases[] = {{AnalysisOptions::ELEVATION, 100.1},
                 {AnalysisOptions::ELEVATION, 42.9},
                 {AnalysisOptions::DEPTH, 100.1},
                 {AnalysisOptions::DEPTH, 42.9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.datum == AnalysisOptions::DEPTH ? "depth " : "elevation ") << c.ground);
        model.m_AnalysisOptions.SetDatum(c.datum);
        const double s = c.datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
        const auto at = [&](double belowGround) { return c.ground - s * belowGround; };
        CStageData& stage = model.m_Stages[0];
        stage.m_SoilProfiles = {
            Profile({LayerQueries(static_cast<float>(c.ground)), LayerQueries(static_cast<float>(at(20.0)))})};
        stage.m_AppliedLoads = {RowQueries(at(0.0), 100.0, true), RowQueries(at(15.0), 20.0, true),
                                RowQueries(at(-0.001), 1000.0, true), RowQueries(at(15.001), 1000.0, true)};
        // DA1, criterion 1: combination 1, permanent unfavourable loads times 1.35.
        EXPECT_DOUBLE_EQ(model.GetFactoredLoad(0, 0, 15.0, 1, false, CLoadResult()), 1.35 * 120.0);
        EXPECT_DOUBLE_EQ(model.GetFactoredAppliedLoad_ModelPile(0, 0, 15.0, 1), 1.35 * 120.0);
    }
}

TEST_F(FactoredLoadTest, ProfileWithoutLayersCarriesNoLoad)
{
    UseCode(model, AnalysisOptions::EC7);
    model.m_Stages[0].m_SoilProfiles = {CSoilProfile()};
    EXPECT_EQ(model.GetFactoredLoad(0, 0, 10.0, 1, false, CLoadResult()), 0.0);
    EXPECT_EQ(model.GetFactoredAppliedLoad_ModelPile(0, 0, 10.0, 1), 0.0);
}

TEST(PileDataQueriesTest, CombinationsAreClearedAndForwardedWithTheSectionKind)
{
    CPileData model;
    UseCode(model, AnalysisOptions::EC7);
    int load = 7, material = 7, secondary = 7, index = 7;
    CGeoPileCode::PILE_END_CONDITION end = CGeoPileCode::UNPLUGGED;
    model.GetLoad_Material_CombinationFromCapacityCriterion(99, true, load, material, secondary, index, end);
    EXPECT_EQ(load, 0);
    EXPECT_EQ(material, 0);
    EXPECT_EQ(secondary, 0);
    EXPECT_EQ(index, 0);

    model.m_PileGeometry.SetSolid(0); // open: criterion 3 of DA1 is unplugged
    model.GetLoad_Material_CombinationFromCapacityCriterion(3, true, load, material, secondary, index, end);
    EXPECT_EQ(load, 1);
    EXPECT_EQ(end, CGeoPileCode::UNPLUGGED);
}

// ---- layers and dimensions ----

TEST(PileDataQueriesTest, LayerAtLevel)
{
    const struct
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        double level;
        int expected;
    } rows[] = {
        {"elevation, on the boundary: the upper layer", AnalysisOptions::ELEVATION, 5.0, 0},
        {"elevation, inside the second layer", AnalysisOptions::ELEVATION, 2.0, 1},
        {"elevation, below the last top", AnalysisOptions::ELEVATION, -1.0, 2},
        {"elevation, above the ground", AnalysisOptions::ELEVATION, 11.0, -1},
        {"elevation, at the ground", AnalysisOptions::ELEVATION, 10.0, 0},
        {"depth, on the boundary: the upper layer", AnalysisOptions::DEPTH, 5.0, 0},
        {"depth, at the ground", AnalysisOptions::DEPTH, 0.0, 0},
        {"depth, inside the second layer", AnalysisOptions::DEPTH, 7.0, 1},
        {"depth, below the last top", AnalysisOptions::DEPTH, 12.0, 2},
        {"depth, above the ground", AnalysisOptions::DEPTH, -1.0, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        model.m_AnalysisOptions.SetDatum(row.datum);
        const bool elevation = row.datum == AnalysisOptions::ELEVATION;
        model.m_Stages[0].m_SoilProfiles = {
            Profile(elevation ? std::vector{LayerQueries(10), LayerQueries(5), LayerQueries(0)}
                              : std::vector{LayerQueries(0), LayerQueries(5), LayerQueries(10)})};
        EXPECT_EQ(model.GetLayerAtLevel(0, 0, row.level), row.expected);
    }
    CPileData model;
    model.m_Stages[0].m_SoilProfiles = {CSoilProfile()};
    EXPECT_EQ(model.GetLayerAtLevel(0, 0, 0.0), -1);
}

CPileCrossSectionDim Section(std::vector<std::pair<double, double>> pairs, bool uniform = false)
{
    CPileCrossSectionDim section;
    section.SetShaftDia(0.9f);
    section.SetSideWidth(0.8f);
    section.SetFlangeWidth(0.3f);
    section.SetFlangeThickness(0.4f);
    section.SetUniformSection(uniform);
    section.m_VaryingCrossSections = std::move(pairs);
    return section;
}

TEST(PileDataQueriesTest, BaseMajorDimension)
{
    const std::vector<std::pair<double, double>> steps = {{0.0, 1.2}, {4.0, 1.0}, {8.0, 0.7}};
    const struct
    {
        const char* note;
        int solid, circular, underream;
        CPileCrossSectionDim section;
        double depth;
        float expected;
    } rows[] = {
        {"hollow circular", 0, 1, 0, Section({}), 3.0, 0.9f},
        {"hollow square", 0, 0, 0, Section({}), 3.0, 0.8f},
        {"hollow, other shape", 0, 2, 0, Section({}), 3.0, 0.0f},
        {"solid under-reamed", 1, 1, 1, Section(steps), 3.0, 2.5f},
        {"solid uniform circular", 1, 1, 0, Section(steps, true), 3.0, 0.9f},
        {"solid uniform square", 1, 0, 0, Section(steps, true), 3.0, 0.8f},
        {"solid stepped, at the top", 1, 1, 0, Section(steps), 0.0, 1.2f},
        {"solid stepped, second step", 1, 1, 0, Section(steps), 5.0, 1.0f},
        {"solid stepped, last step", 1, 1, 0, Section(steps), 9.0, 0.7f},
        {"solid stepped without pairs, circular", 1, 1, 0, Section({}), 5.0, 0.9f},
        {"solid stepped without pairs, square", 1, 0, 0, Section({}), 5.0, 0.8f},
        {"H-section", 2, 1, 0, Section({}), 3.0, 0.4f},
        {"other section kind", 3, 1, 0, Section({}), 3.0, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        PileGeometry& g = model.m_PileGeometry;
        g.SetSolid(row.solid);
        g.SetCircular(row.circular);
        g.SetUnderream(row.underream);
        g.SetUnderDia(2.5f);
        g.GetPileDimArray() = {row.section};
        EXPECT_FLOAT_EQ(model.GetBaseMajorDimension(0, row.depth), row.expected);
    }
    CPileData model;
    model.m_PileGeometry.SetSolid(1);
    EXPECT_THROW(model.GetBaseMajorDimension(0, 0.0), std::out_of_range);
}

TEST(PileDataQueriesTest, SectionDimensionFallsBackToTheShaftSize)
{
    CPileData model;
    model.m_PileGeometry.GetPileDimArray() = {Section({}), Section({{0.0, 1.5}, {2.0, 1.1}})};
    model.m_PileGeometry.SetCircular(1);
    EXPECT_DOUBLE_EQ(model.GetSectionDimAtDepth(0, 1.0), 0.9f);
    model.m_PileGeometry.SetCircular(0);
    EXPECT_DOUBLE_EQ(model.GetSectionDimAtDepth(0, 1.0), 0.8f);
    EXPECT_DOUBLE_EQ(model.GetSectionDimAtDepth(1, 3.0), 1.1);
    EXPECT_THROW(model.GetSectionDimAtDepth(2, 0.0), std::out_of_range);
}

TEST(PileDataQueriesTest, IS2911EmbedmentIntoDrainedBelowUndrained)
{
    // Elevation datum: undrained from 0, drained from -10; a solid uniform pile of 1 m. The pile is
    // embedded too little when its toe lies less than two diameters into the drained layer: exactly
    // two is enough, at a ground single precision keeps well and at one it keeps badly (100.1 m,
    // its drained layer from 90.1 m).
    const struct
    {
        const char* note;
        std::vector<PileGeoLayer> layers;
        float toe;
        bool expected;
    } rows[] = {
        {"toe above the drained layer", {LayerQueries(0, 1), LayerQueries(-10, 2)}, -9.0f, false},
        {"toe on the drained top", {LayerQueries(0, 1), LayerQueries(-10, 2)}, -10.0f, true},
        {"toe 1 m into it", {LayerQueries(0, 1), LayerQueries(-10, 2)}, -11.0f, true},
        {"toe exactly 2 diameters into it", {LayerQueries(0, 1), LayerQueries(-10, 2)}, -12.0f, false},
        {"toe 1 cm less than 2 diameters into it", {LayerQueries(0, 1), LayerQueries(-10, 2)}, -11.99f, true},
        {"at 100.1 m, 1 cm less than 2 diameters", {LayerQueries(100.1f, 1), LayerQueries(90.1f, 2)}, 88.11f, true},
        {"at 100.1 m, exactly 2 diameters", {LayerQueries(100.1f, 1), LayerQueries(90.1f, 2)}, 88.1f, false},
        {"toe deeper", {LayerQueries(0, 1), LayerQueries(-10, 2)}, -13.0f, false},
        {"undrained below drained", {LayerQueries(0, 2), LayerQueries(-10, 1)}, -11.0f, false},
        {"one layer", {LayerQueries(0, 1)}, -11.0f, false},
        {"no layer", {}, -11.0f, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        model.m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
        model.m_PileGeometry.SetSolid(1);
        model.m_PileGeometry.SetCircular(1);
        model.m_PileGeometry.GetPileDimArray() = {Section({{0.0, 1.0}}, true)};
        model.m_PileGeometry.GetPileDimArray()[0].SetShaftDia(1.0f);
        model.m_Stages[0].m_SoilProfiles = {Profile(row.layers)};
        EXPECT_EQ(model.IsPileEmbedmentInsufficient_IS2911(0, 0, 0, row.toe), row.expected);
    }
}

// The embedment is measured from the toe's depth as entered, the pile's length, not as single
// precision keeps its level: at a ground of -4090.3 m (elevation) the level of the toe of a 9.5 m pile
// is kept 9.49976 m below the head, and that of a 9.499 m pile 9.49878 m. Clay to 8 m over sand, a
// solid pile of 0.75 m: the 9.5 m pile is embedded exactly twice its size, 1.5 m, which is enough;
// the 9.499 m pile 1.499 m, which is not.
TEST(PileDataQueriesTest, IS2911EmbedmentIsMeasuredFromTheToesDepthAsEntered)
{
    const double ground = -4090.3;
    CPileData model;
    UseCode(model, AnalysisOptions::IS2911);
    model.m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
    model.m_PileGeometry.SetSolid(1);
    model.m_PileGeometry.SetCircular(1);
    model.m_PileGeometry.GetPileDimArray() = {Section({{0.0, 0.75}}, true)};
    model.m_PileGeometry.GetPileDimArray()[0].SetShaftDia(0.75f);
    model.m_Stages[0].m_SoilProfiles = {
        Profile({LayerQueries(static_cast<float>(ground), 1), LayerQueries(static_cast<float>(ground - 8.0), 2)})};
    // The toe's level as the analyses keep it: the float of the head, the ground kept, less the length.
    const auto toe = [&](double length) {
        return static_cast<float>(static_cast<double>(static_cast<float>(ground)) - length);
    };
    ASSERT_LT(static_cast<double>(static_cast<float>(ground)) - toe(9.5), 9.5 - 1e-4)
        << "the kept level lies above the toe as entered";
    EXPECT_TRUE(model.IsPileEmbedmentInsufficient_IS2911(0, 0, 0, toe(9.499)));
    EXPECT_TRUE(model.IsToeMovedUp_IS2911(0, 0, 0, toe(9.499), false));
    EXPECT_FALSE(model.IsPileEmbedmentInsufficient_IS2911(0, 0, 0, toe(9.5)));
    EXPECT_FALSE(model.IsToeMovedUp_IS2911(0, 0, 0, toe(9.5), false));
}

// Under IS 2911 a toe is taken at the clay's base only where the layer it stands in is drained and
// lies right under an undrained one, and the toe lies less than twice the base's size into it. Clay
// to 8 m, sand to 8.5 m, sand below, a solid pile of 0.75 m (twice its size 1.5 m), depth datum: a
// toe in the first sand is moved, one in the second sand is not, though it lies only 1 m below the
// clay. At the second sand's top the soil just above the toe (a toe of a length) is the first sand,
// the soil just below it (a result just inside the next layer) the second.
TEST(PileDataQueriesTest, IS2911ToeIsMovedUpOnlyInADrainedLayerRightUnderAnUndrainedOne)
{
    struct CRow
    {
        const char* note;
        std::vector<PileGeoLayer> layers;
        float toe;
        bool justBelow;
        bool moved;
    };
    const std::vector<PileGeoLayer> twoSands = {LayerQueries(0, 1), LayerQueries(8, 2), LayerQueries(8.5f, 2)};
    const std::vector<PileGeoLayer> oneSand = {LayerQueries(0, 1), LayerQueries(8, 2)};
    const CRow rows[] = {
        {"in the clay", twoSands, 7.9f, false, false},
        {"at the first sand's top, in the clay", twoSands, 8.0f, false, false},
        {"at the first sand's top, just inside it", twoSands, 8.0f, true, true},
        {"0.2 m into the first sand", twoSands, 8.2f, false, true},
        {"at the second sand's top, in the first", twoSands, 8.5f, false, true},
        {"at the second sand's top, just inside it", twoSands, 8.5f, true, false},
        {"in the second sand, 1 m below the clay", twoSands, 9.0f, false, false},
        {"one sand, 1 m into it", oneSand, 9.0f, false, true},
        {"one sand, 1.5 m into it", oneSand, 9.5f, false, false},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.note);
        CPileData model;
        UseCode(model, AnalysisOptions::IS2911);
        model.m_AnalysisOptions.SetDatum(AnalysisOptions::DEPTH);
        model.m_PileGeometry.SetSolid(1);
        model.m_PileGeometry.SetCircular(1);
        model.m_PileGeometry.GetPileDimArray() = {Section({{0.0, 0.75}}, true)};
        model.m_PileGeometry.GetPileDimArray()[0].SetShaftDia(0.75f);
        model.m_Stages[0].m_SoilProfiles = {Profile(row.layers)};
        EXPECT_EQ(model.IsToeMovedUp_IS2911(0, 0, 0, row.toe, row.justBelow), row.moved);
        // Only under IS 2911.
        UseCode(model, AnalysisOptions::EC7);
        EXPECT_FALSE(model.IsToeMovedUp_IS2911(0, 0, 0, row.toe, row.justBelow));
    }
}

TEST(PileDataQueriesTest, IS2911EmbedmentOfExactlyTwiceTheSizeIsEnoughAtEveryGround)
{
    // Clay from the ground over sand from a base entered in millimetres, a solid pile of a size
    // entered in centimetres, its toe kept as the capacity analysis keeps it (the float of the
    // ground less the length, both as entered). A toe exactly twice the size into the sand is
    // embedded enough, one a millimetre short is not, at every ground from -300.3 m to 9999.99 m and
    // in both datums: the clay's base at 6.789 m below a ground of 1234.567 m once read back as 6.7891
    // m from the ground as kept, and the 1.3 m embedment of a 0.65 m pile as 1.2999 m.
    struct CPlace
    {
        AnalysisOptions::DATUM datum;
        double ground;
    };
    std::vector<CPlace> places{{AnalysisOptions::DEPTH, 0.0}, {AnalysisOptions::DEPTH, 1234.567}};
    for (const double ground : {0.0, -300.3, 55.55, 1234.567, 4096.001, 7777.77, 9999.99})
        places.push_back({AnalysisOptions::ELEVATION, ground});
    int cases = 0;
    for (const CPlace& place : places)
        for (const double base : {6.789, 11.11, 7.123})
            for (const double size : {0.45, 0.6, 0.65, 0.75, 1.2})
                for (const bool short1mm : {false, true}) {
                    const double s = place.datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
                    const double length = base + 2.0 * size - (short1mm ? 0.001 : 0.0);
                    SCOPED_TRACE(::testing::Message() << (s < 0 ? "depth " : "elevation ") << place.ground << ", base "
                                                      << base << ", size " << size << ", length " << length);
                    CPileData model;
                    model.m_AnalysisOptions.SetDatum(place.datum);
                    model.m_PileGeometry.SetSolid(1);
                    model.m_PileGeometry.SetCircular(1);
                    model.m_PileGeometry.GetPileDimArray() = {Section({{0.0, static_cast<float>(size)}}, true)};
                    model.m_PileGeometry.GetPileDimArray()[0].SetShaftDia(static_cast<float>(size));
                    model.m_Stages[0].m_SoilProfiles = {
                        Profile({LayerQueries(static_cast<float>(place.ground), 1),
                                 LayerQueries(static_cast<float>(place.ground - s * base), 2)})};
                    const float toe = static_cast<float>(place.ground - s * length);
                    EXPECT_EQ(model.IsPileEmbedmentInsufficient_IS2911(0, 0, 0, toe), short1mm);
                    ++cases;
                }
    EXPECT_EQ(cases, 9 * 3 * 5 * 2);
}

// A clay base entered in more figures than single precision keeps at its size (2044.6657 m, kept
// as a float that 2044.6656 m gives as well) is known only to the spacing of the levels there, in
// elevations; in depths its level is small and kept to a micrometre. The toe of a pile of one
// length, entered in as many figures (4.2333 m), is that pile's. A toe exactly twice the size into
// the sand is embedded enough in both datums at every ground; one 2 mm short, more than the spacing
// of the levels and the reading of the clay's base together (0.98 mm each from 8192 m), is not.
TEST(PileDataQueriesTest, IS2911EmbedmentOfExactlyTwiceTheSizeUnderAnEightFigureClayBaseIsEnough)
{
    struct CPlace
    {
        AnalysisOptions::DATUM datum;
        double ground;
    };
    std::vector<CPlace> places{{AnalysisOptions::DEPTH, 0.0}};
    for (const double ground :
         {-9999.5, -1234.5678, 0.0, 55.55, 2047.999, 4096.001, 6543.21, 8191.99, 9999.99, 10000.0})
        places.push_back({AnalysisOptions::ELEVATION, ground});
    int cases = 0;
    for (const CPlace& place : places)
        for (const double clay : {3.3333, 6.6667})
            for (const double size : {0.45, 0.6, 0.75})
                for (const double shortBy : {0.0, 0.002}) {
                    const double s = place.datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
                    const double length = clay + 2.0 * size - shortBy;
                    SCOPED_TRACE(::testing::Message() << (s < 0 ? "depth " : "elevation ") << place.ground << ", clay "
                                                      << clay << " m deep, size " << size << ", length " << length);
                    CPileData model;
                    UseCode(model, AnalysisOptions::IS2911);
                    model.m_AnalysisOptions.SetDatum(place.datum);
                    model.m_PileGeometry.SetSolid(1);
                    model.m_PileGeometry.SetCircular(1);
                    model.m_PileGeometry.GetPileDimArray() = {Section({{0.0, static_cast<float>(size)}}, true)};
                    model.m_PileGeometry.GetPileDimArray()[0].SetShaftDia(static_cast<float>(size));
                    model.m_PileGeometry.SetCalcProf(0);
                    model.m_PileGeometry.SetPileBaseDepth(static_cast<float>(length));
                    model.m_Stages[0].m_SoilProfiles = {
                        Profile({LayerQueries(static_cast<float>(place.ground), 1),
                                 LayerQueries(static_cast<float>(place.ground - s * clay), 2)})};
                    // The toe of the pile as the capacity analysis keeps it.
                    const Varnek::CLevels levels(model, model.m_Stages[0].m_SoilProfiles[0]);
                    const float toe = static_cast<float>(levels.ToeLevel(length));
                    EXPECT_EQ(model.IsPileEmbedmentInsufficient_IS2911(0, 0, 0, toe), shortBy > 0.0);
                    EXPECT_EQ(model.IsToeMovedUp_IS2911(0, 0, 0, toe, false), shortBy > 0.0);
                    ++cases;
                }
    EXPECT_EQ(cases, 11 * 2 * 3 * 2);
}

// Each toe of a range of lengths is read as its own length as entered, wherever it lies in the range:
// a range of 4.2283 m to 4.2383 m by 1 mm below a ground of 2047.999 m (elevation), where single
// precision keeps levels 0.12 mm apart, clay 3.3333 m deep over sand (its base at 2044.6657 m, kept
// as 2044.6656 m gives it too), a pile of 0.45 m. The toes short of 4.2333 m (twice the size into the
// sand) are embedded too little, the others enough; a level that is no toe is no length's; the toes
// of a range finer than the levels there (0.01 mm steps) are the shortest length kept at each.
TEST(PileDataQueriesTest, IS2911EmbedmentReadsEachToeOfARangeAsItsLengthAsEntered)
{
    const double ground = 2047.999;
    CPileData model;
    UseCode(model, AnalysisOptions::IS2911);
    model.m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
    model.m_PileGeometry.SetSolid(1);
    model.m_PileGeometry.SetCircular(1);
    model.m_PileGeometry.GetPileDimArray() = {Section({{0.0, 0.45}}, true)};
    model.m_PileGeometry.GetPileDimArray()[0].SetShaftDia(0.45f);
    model.m_PileGeometry.SetCalcProf(1);
    model.m_PileGeometry.SetIncType(PileGeometry::NUM_INC);
    model.m_PileGeometry.SetRangeTop(4.2283f);
    model.m_PileGeometry.SetRangeBase(4.2383f);
    model.m_PileGeometry.SetNumberInc(10);
    model.m_Stages[0].m_SoilProfiles = {
        Profile({LayerQueries(static_cast<float>(ground), 1), LayerQueries(static_cast<float>(ground - 3.3333), 2)})};
    const Varnek::CLevels levels(model, model.m_Stages[0].m_SoilProfiles[0]);
    std::vector<double> lengths;
    model.GetLengthsArray(lengths);
    ASSERT_EQ(lengths.size(), 11u);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const double entered = 4.2283 + 0.001 * static_cast<double>(i);
        SCOPED_TRACE(::testing::Message() << "length " << entered);
        const float toe = static_cast<float>(levels.ToeLevel(lengths[i]));
        const std::optional<double> length = Varnek::EnteredLengthAt(model, levels, toe);
        ASSERT_TRUE(length.has_value());
        EXPECT_NEAR(*length, entered, 1e-9);
        EXPECT_EQ(model.IsPileEmbedmentInsufficient_IS2911(0, 0, 0, toe), i < 5);
    }
    EXPECT_FALSE(Varnek::EnteredLengthAt(model, levels, static_cast<float>(ground - 3.0)).has_value());

    model.m_PileGeometry.SetNumberInc(1000);
    const float kept = static_cast<float>(levels.ToeLevel(4.2333));
    const std::optional<double> shortest = Varnek::EnteredLengthAt(model, levels, kept);
    ASSERT_TRUE(shortest.has_value());
    EXPECT_LE(*shortest, 4.2333 + 1e-9);
    EXPECT_GT(*shortest, 4.2333 - 0.00013);
    EXPECT_EQ(static_cast<float>(levels.ToeLevel(*shortest)), kept);
    EXPECT_NE(static_cast<float>(levels.ToeLevel(*shortest - 0.00001)), kept);
}

TEST(PileDataQueriesTest, IS2911EmbedmentWithDepthsUsesTheStepAtTheToe)
{
    // Depth datum: undrained from 0, drained from 10; the section narrows from 3 m to 0.5 m at 5 m,
    // so two diameters at the toe are 1 m.
    CPileData model;
    model.m_AnalysisOptions.SetDatum(AnalysisOptions::DEPTH);
    model.m_PileGeometry.SetSolid(1);
    model.m_PileGeometry.GetPileDimArray() = {Section({{0.0, 3.0}, {5.0, 0.5}})};
    model.m_Stages[0].m_SoilProfiles = {Profile({LayerQueries(0, 1), LayerQueries(10, 2)})};
    EXPECT_TRUE(model.IsPileEmbedmentInsufficient_IS2911(0, 0, 0, 10.5f));
    EXPECT_FALSE(model.IsPileEmbedmentInsufficient_IS2911(0, 0, 0, 11.5f));
}

} // namespace
