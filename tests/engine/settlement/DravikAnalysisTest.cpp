// Tests of CDravikAnalysis as a class and of the first steps of its run: level sign, the bound calculator, IS 2911 critical-depth stresses.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/IS_2911.h"
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

// Exercises CDravikAnalysis through its public members: a test sets the inputs, calls
// PrepareAnalysis on a model from CCapacityModelBuilder, then reads back what the call stored. The
// stage and soil profile indexes are inputs, so they are set before PrepareAnalysis, which passes
// them on to the bound m_SkinFriction calculator. Both objects keep a plain pointer to the model,
// so the unique_ptr in each test has to outlive the use of the analysis.
TEST(DravikAnalysisTest, ConstructionLeavesEverythingEmptyAndUnbound)
{
    const CDravikAnalysis analysis;
    EXPECT_EQ(analysis.m_vecDepthBelowHead.GetSize(), 0);
    EXPECT_EQ(analysis.m_matSystemStiffness.GetRows(), 0);
    EXPECT_TRUE(analysis.m_NodeTables.Empty());
    EXPECT_TRUE(analysis.m_vecCriticalDepthStress.empty());
    EXPECT_EQ(analysis.m_pPileData, nullptr);
    EXPECT_EQ(analysis.m_SkinFriction.m_pPileData, nullptr);
    EXPECT_EQ(analysis.m_SkinFriction.m_iSign, 1);
    EXPECT_EQ(analysis.m_iStage, 0);
    EXPECT_EQ(analysis.m_bSilent, 0);
}

// Values written to the copy must not show up in the original, while the model pointers in both
// must be the same address: a copy duplicates the vectors and matrices but not the model.
TEST(DravikAnalysisTest, CopiesAreDeepAndShareTheModel)
{
    auto model = CCapacityModelBuilder().Drained("Sand", 30.0f).Profile("A").Layer(0.0f, "Sand").Build();
    CDravikAnalysis original;
    // Indexes of these vectors and matrices start at 1: the last of three elements is 3, and the
    // last cell of a 2 x 2 matrix is (2, 2).
    original.m_vecNodeLevel.Resize(3);
    original.m_vecNodeLevel.Fill(-1.0);
    original.m_matSoilStiffness.Resize(2, 2);
    original.m_matSoilStiffness(2, 2) = 7.0;
    original.m_vecCriticalDepthStress = {1.0f, 2.0f};
    original.m_iStage = 0;
    original.m_bSilent = 1;
    // Runs before the copy is made, so that the model pointers and the level sign are already set
    // and the copy has something to carry over.
    original.PrepareAnalysis(*model);

    CDravikAnalysis copy(original);
    copy.m_vecNodeLevel(2) = 5.0;
    copy.m_matSoilStiffness(2, 2) = 8.0;
    EXPECT_EQ(original.m_vecNodeLevel.GetAt(2), -1.0);
    EXPECT_EQ(original.m_matSoilStiffness(2, 2), 7.0);
    EXPECT_EQ(copy.m_vecCriticalDepthStress, original.m_vecCriticalDepthStress);
    EXPECT_EQ(copy.m_bSilent, 1);
    EXPECT_EQ(copy.m_pPileData, model.get());
    EXPECT_EQ(copy.m_SkinFriction.m_pPileData, model.get());

    CDravikAnalysis assigned;
    assigned = original;
    // The original still holds its fill value of -1.0 because only the copy was changed, at
    // element 2.
    EXPECT_EQ(assigned.m_vecNodeLevel.GetAt(3), -1.0);
    EXPECT_EQ(assigned.m_iLevelSign, original.m_iLevelSign);
}

TEST(DravikAnalysisTest, AccessorsAndProgressShare)
{
    CDravikAnalysis analysis;
    analysis.SetSoilProfile(3);
    analysis.SetStage(2);
    EXPECT_EQ(analysis.GetSoilProfile(), 3);
    EXPECT_EQ(analysis.m_iStage, 2);
    analysis.SetProgressBarSize(true);
    EXPECT_EQ(analysis.m_iProgressBarSize, 45);
    analysis.SetProgressBarSize(false);
    EXPECT_EQ(analysis.m_iProgressBarSize, 95);
}

TEST(DravikAnalysisTest, LevelSignFollowsTheDatum)
{
    struct Case
    {
        AnalysisOptions::DATUM datum;
        int sign;
    };
    // The sign turns a datum's values into levels that grow upwards: with a depth datum, 5 m below
    // the ground becomes -5, while an elevation keeps its value.
    const Case cases[] = {{AnalysisOptions::DEPTH, -1},
                          {AnalysisOptions::DEPTH_MUDLINE, -1},
                          {AnalysisOptions::ELEVATION, 1},
                          {AnalysisOptions::USER_DEF, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.datum));
        auto model =
            CCapacityModelBuilder().Datum(c.datum).Drained("Sand", 30.0f).Profile("A").Layer(0.0f, "Sand").Build();
        CDravikAnalysis analysis;
        // Starts from the opposite sign, so the check passes only if PrepareAnalysis really
        // assigns it. The calculator's own sign starts at 1, so there the two depth cases are the
        // ones that show a change.
        analysis.m_iLevelSign = -c.sign;
        analysis.PrepareAnalysis(*model);
        EXPECT_EQ(analysis.m_iLevelSign, c.sign);
        EXPECT_EQ(analysis.m_SkinFriction.m_iSign, c.sign);
    }
}

TEST(DravikAnalysisTest, BindsTheCalculatorToTheStageProfileAndItsGroundwater)
{
    auto model = CCapacityModelBuilder()
                     .Drained("Sand", 30.0f)
                     .Profile("A")
                     .Layer(0.0f, "Sand")
                     .Groundwater({{2.0, 0.0}, {20.0, 180e3}})
                     .Profile("B")
                     .Layer(0.0f, "Sand")
                     .Groundwater({{4.0, 0.0}, {20.0, 160e3}})
                     .Build();
    CDravikAnalysis analysis;
    analysis.m_iStage = 0;
    // Profile indexes start at 0, so 1 selects "B". Each profile has its own groundwater table,
    // and the groundwater index is expected to follow the profile index.
    analysis.m_iSoilProfile = 1;
    analysis.PrepareAnalysis(*model);
    EXPECT_EQ(analysis.m_pPileData, model.get());
    EXPECT_EQ(analysis.m_SkinFriction.m_pPileData, model.get());
    EXPECT_EQ(analysis.m_SkinFriction.m_iStage, 0);
    EXPECT_EQ(analysis.m_SkinFriction.m_iProfile, 1);
    EXPECT_EQ(analysis.m_SkinFriction.m_iGWProfile, 1);

    CDravikAnalysis missing;
    // The model has two profiles, 0 and 1, so 2 is the first index out of range; it has to end in
    // an exception, not in a read past the end.
    missing.m_iSoilProfile = 2;
    EXPECT_THROW(missing.PrepareAnalysis(*model), std::runtime_error);
}

// Dry sand of unit weight 19 kN/m3 from the ground down: the vertical effective stress at depth d
// is 19000 x d Pa.
std::unique_ptr<CPileData> IS2911SandModel(bool depthInDiameters, double criticalDepth)
{
    CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::IS2911)
        .SolidCircular(0.6f)
        .AddSection(0.8f)
        .SingleLength(20.0f)
        .Drained("Sand", 30.0f, 19000.0f)
        .Profile("A")
        .Layer(0.0f, "Sand");
    // The cast to a reference throws std::bad_cast for any other design code, so CodeBased(IS2911)
    // has to come first. The critical depth is set here, before Build hands the model to the
    // caller.
    auto& code = dynamic_cast<CIS_2911&>(builder.DesignCode());
    code.SetUseNumDiainCriticalDepth(depthInDiameters);
    code.SetCriticalDepth(criticalDepth);
    return builder.Build();
}

TEST(DravikAnalysisTest, IS2911CriticalDepthStressPerCrossSection)
{
    struct Case
    {
        const char* note;
        bool depthInDiameters;
        // Read as a number of diameters or as metres, depending on depthInDiameters.
        double criticalDepth;
        std::vector<float> stresses;
    };
    const Case cases[] = {
        // 15 diameters: 9 m and 12 m, so 19000 x 9 and 19000 x 12.
        {"depth in diameters", true, 15.0, {171000.0f, 228000.0f}},
        // 7 m for every section: 19000 x 7.
        {"depth in metres", false, 7.0, {133000.0f, 133000.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = IS2911SandModel(c.depthInDiameters, c.criticalDepth);
        CDravikAnalysis analysis;
        // Three old values for two cross-sections: the size check fails if the new stresses are
        // appended, or if only the first two are overwritten and the third is left behind.
        analysis.m_vecCriticalDepthStress = {1.0f, 2.0f, 3.0f};
        analysis.PrepareAnalysis(*model);
        // Stops the test on a size mismatch, since the loop below indexes both vectors by the
        // expected size.
        ASSERT_EQ(analysis.m_vecCriticalDepthStress.size(), c.stresses.size());
        for (std::size_t i = 0; i < c.stresses.size(); ++i)
            EXPECT_FLOAT_EQ(analysis.m_vecCriticalDepthStress[i], c.stresses[i]) << "section " << i;
    }
}

// The counterpart of the IS 2911 test: under EC7 the preparation neither clears nor recalculates
// the vector, so values set beforehand survive.
TEST(DravikAnalysisTest, OtherMethodsLeaveTheCriticalDepthStressesAlone)
{
    auto model = CCapacityModelBuilder()
                     .CodeBased(AnalysisOptions::EC7)
                     .Drained("Sand", 30.0f)
                     .Profile("A")
                     .Layer(0.0f, "Sand")
                     .Build();
    CDravikAnalysis analysis;
    analysis.m_vecCriticalDepthStress = {1.0f, 2.0f};
    analysis.PrepareAnalysis(*model);
    // The outer parentheses are needed: without them the preprocessor would take the comma inside
    // the braces as a separator between macro arguments.
    EXPECT_EQ(analysis.m_vecCriticalDepthStress, (std::vector<float>{1.0f, 2.0f}));
}

} // namespace
