// Stage data of one kind: the stage tree's comparison with the stage before and its copy to the stages after.
#include "app/document/StageDataByKind.h"

#include "app/document/PileDoc.h"
#include "tests/common/FullModel.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// These numbers are the kind argument of both functions tested here, so they must stay equal to
// the values those functions branch on.
constexpr int kSoil = 6;
constexpr int kWater = 7;
constexpr int kLoads = 11;
constexpr int kMap = 14;
constexpr int kThermal = 19;
// The table test below walks this list, so a kind left out of it would go unchecked there, both
// for changes that should show and for those that should not.
constexpr int kKinds[] = {kSoil, kWater, kLoads, kMap, kThermal};

// Two stages with the same data of every kind.
std::vector<CStageData> TwoEqualStages() { return {PileTest::FullStage(1), PileTest::FullStage(1)}; }

// Stage 0 has no stage before it, so it counts as different whatever the kind, even for 0 and 99,
// which are not among the kinds above. Stage 1 equals stage 0 and so reports no difference.
TEST(StageDataDiffersTest, TheFirstStageAlwaysDiffers)
{
    const std::vector<CStageData> stages = TwoEqualStages();
    for (const int kind : {0, kSoil, kWater, kLoads, kMap, kThermal, 99}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(StageDataDiffersFromPrevious(stages, 0, kind));
        EXPECT_FALSE(StageDataDiffersFromPrevious(stages, 1, kind));
    }
    // With two stages, index 2 is one past the end and -1 lies before the start. Both answer false
    // instead of reading outside the vector.
    EXPECT_FALSE(StageDataDiffersFromPrevious(stages, 2, kSoil));
    EXPECT_FALSE(StageDataDiffersFromPrevious(stages, -1, kSoil));
}

// Each row makes one change to the second stage and then asks about all five kinds, so it checks
// where the change must stay hidden as well as where it must show.
TEST(StageDataDiffersTest, EachChangeShowsInItsKindOnly)
{
    using Edit = std::function<void(CStageData&)>;
    // kinds: the kinds in which the change shows.
    const struct
    {
        const char* note;
        Edit edit;
        // An empty list means the comparison ignores the change in all five kinds. A profile's
        // groundwater number lists two: it shows under kSoil and kMap, but not under kWater.
        std::vector<int> kinds;
    } rows[] = {
        {"a layer top 0.001 lower",
         [](CStageData& s) { s.m_SoilProfiles[0].m_Layers[1].SetTopLevel(4.001f); },
         {kSoil}},
        {"a profile name", [](CStageData& s) { s.m_SoilProfiles[1].SetName("Borehole C"); }, {kSoil}},
        {"a layer material", [](CStageData& s) { s.m_SoilProfiles[0].m_Layers[2].SetMaterial(1); }, {kSoil}},
        {"a layer's material kind", [](CStageData& s) { s.m_SoilProfiles[0].m_Layers[0].SetMaterialType(2); }, {kSoil}},
        {"a layer's friction sign", [](CStageData& s) { s.m_SoilProfiles[0].m_Layers[1].SetNegSF(0); }, {kSoil}},
        {"a layer fewer", [](CStageData& s) { s.m_SoilProfiles[0].m_Layers.pop_back(); }, {kSoil}},
        {"a user-defined effective stress",
         [](CStageData& s) { s.m_SoilProfiles[0].m_Layers[0].m_EffectiveStressProfile.SetVTopStress(1.0f); },
         {}},
        {"a profile's groundwater", [](CStageData& s) { s.m_SoilProfiles[0].SetGroundWaterProfile(1); }, {kSoil, kMap}},
        {"a profile fewer", [](CStageData& s) { s.m_SoilProfiles.pop_back(); }, {kSoil, kMap}},
        {"a water pressure", [](CStageData& s) { s.m_GroundWater[0].m_WaterPoints[1].z += 1.0; }, {kWater}},
        {"a water point's x only", [](CStageData& s) { s.m_GroundWater[0].m_WaterPoints[1].x = 3.0; }, {}},
        {"the unit weight of water", [](CStageData& s) { s.m_GroundWater[1].SetUnitWeight(10000.0f); }, {kWater}},
        {"a groundwater name", [](CStageData& s) { s.m_GroundWater[1].SetName("Flood"); }, {kWater}},
        {"an applied load", [](CStageData& s) { s.m_AppliedLoads[1].SetAppliedLoad(4.5e5); }, {kLoads}},
        {"a load factor", [](CStageData& s) { s.m_AppliedLoads[0].SetLoadFactorSet(1, 1.1); }, {kLoads}},
        {"a prescribed displacement",
         [](CStageData& s) { s.m_AppliedLoads[2].SetPrescribedSoilDisplacement(0.003); },
         {kLoads}},
        {"a favourable flag", [](CStageData& s) { s.m_AppliedLoads[2].SetFavourable(true); }, {kLoads}},
        {"a limiting shaft friction of a load row",
         [](CStageData& s) { s.m_AppliedLoads[0].SetLimitingShaftSkinFriction(1.0); },
         {}},
        {"the number of cycles", [](CStageData& s) { s.SetNumCycles(3); }, {kThermal}},
        {"the cyclic mechanical load", [](CStageData& s) { s.SetCyclicMechLoad(2.0e5); }, {kThermal}},
        {"the cyclic temperature change of mechanical cycles", [](CStageData& s) { s.SetCyclicTempChange(9.0); }, {}},
        {"the cyclic load location", [](CStageData& s) { s.SetLoadLocation(2.0); }, {}},
        {"the temperature range while no thermal load applies", [](CStageData& s) { s.SetTempRange(5.0); }, {}},
        {"a non-cyclic thermal load", [](CStageData& s) { s.SetNonCyclicThermalLoadApplied(1); }, {kThermal}},
        {"a surcharge", [](CStageData& s) { s.m_UDLSurcharges[0].SetSurcharge(1.0); }, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        // A fresh pair for each row keeps the edit of one row from showing up in the next.
        std::vector<CStageData> stages = TwoEqualStages();
        row.edit(stages[1]);
        for (const int kind : kKinds) {
            SCOPED_TRACE(kind);
            const bool shows = std::find(row.kinds.begin(), row.kinds.end(), kind) != row.kinds.end();
            EXPECT_EQ(StageDataDiffersFromPrevious(stages, 1, kind), shows);
        }
    }
}

// Counterpart of the table rows in which the temperature change and the temperature range show
// nowhere: here their switches are on, so the same fields count.
TEST(StageDataDiffersTest, ThermalValuesCountOnlyUnderTheirSwitch)
{
    std::vector<CStageData> stages = TwoEqualStages();
    // Both stages get the same switches, so the switches themselves are no difference and only the
    // values set below can be.
    for (CStageData& stage : stages) {
        stage.SetCyclicThermal(true);
        stage.SetNonCyclicThermalLoadApplied(1);
    }
    stages[1].SetCyclicMechLoad(9.0e5); // hidden: the cycles are thermal
    EXPECT_FALSE(StageDataDiffersFromPrevious(stages, 1, kThermal));
    stages[1].SetCyclicTempChange(7.5);
    EXPECT_TRUE(StageDataDiffersFromPrevious(stages, 1, kThermal));
    // Putting the temperature change back leaves the range as the only visible difference. The
    // mechanical load still differs, but stays hidden.
    stages[1].SetCyclicTempChange(stages[0].GetCyclicTempChange());
    stages[1].SetTempRange(stages[0].GetTempRange() + 0.5);
    EXPECT_TRUE(StageDataDiffersFromPrevious(stages, 1, kThermal));
}

// Default stages have no list entries to compare, so the comparison must not rely on a first
// element being there.
TEST(StageDataDiffersTest, EmptyListsAreEqual)
{
    std::vector<CStageData> stages(2);
    for (const int kind : kKinds)
        EXPECT_FALSE(StageDataDiffersFromPrevious(stages, 1, kind)) << kind;
}

class StageDataCopyTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    // Four stages: 0 the full stage, 1 to 3 distinct from it.
    StageDataCopyTest()
    {
        std::vector<CStageData>& stages = m_Document.m_PileData.m_Stages;
        stages = {PileTest::FullStage(0), CStageData(), CStageData(), CStageData()};
        // The loads of 1000, 2000 and 3000 let a test tell whether a copy overwrote a stage's own
        // value.
        for (int i = 1; i < 4; ++i) {
            stages[i].SetName("Stage " + std::to_string(i));
            stages[i].SetCyclicMechLoad(1000.0 * i);
        }
    }
    // A reference into the document, not a copy: what it shows changes with every later call that
    // alters the stages.
    const std::vector<CStageData>& Stages() const { return m_Document.m_PileData.m_Stages; }
};

// The end stage is exclusive: from 0 with end 3, stages 1 and 2 receive the data and stage 3 keeps
// its own. The document is not reset between kinds, so the checks after the loop see the result of
// all four copies.
TEST_F(StageDataCopyTest, EachKindReachesTheStagesBeforeTheEnd)
{
    for (const int kind : {kSoil, kWater, kLoads, kThermal}) {
        SCOPED_TRACE(kind);
        CopyStageDataToFollowingStages(&m_Document, kind, 0, 3);
        EXPECT_FALSE(StageDataDiffersFromPrevious(Stages(), 1, kind));
        EXPECT_FALSE(StageDataDiffersFromPrevious(Stages(), 2, kind));
        EXPECT_TRUE(StageDataDiffersFromPrevious(Stages(), 3, kind)) << "the end stage is not reached";
    }
    // These checks use the lists' own equality, so they do not depend on the comparison function
    // used in the loop.
    EXPECT_EQ(Stages()[1].m_SoilProfiles, Stages()[0].m_SoilProfiles);
    EXPECT_EQ(Stages()[2].m_GroundWater, Stages()[0].m_GroundWater);
    EXPECT_EQ(Stages()[2].m_AppliedLoads, Stages()[0].m_AppliedLoads);
    EXPECT_EQ(Stages()[1].GetTempRange(), 12.0);
    EXPECT_EQ(Stages()[1].IsNonCyclicThermalLoadApplied(), 1);
    // Names, surcharges and stress increments are not stage data of these kinds.
    EXPECT_EQ(Stages()[1].Name(), "Stage 1");
    EXPECT_TRUE(Stages()[1].m_UDLSurcharges.empty());
}

// The values are read back one by one because the comparison would not notice some of them: with
// mechanical cycles it ignores the load location and the temperature change.
TEST_F(StageDataCopyTest, ThermalCopyCarriesTheSettingsButNotTheCyclicMechanicalLoad)
{
    CStageData& source = m_Document.m_PileData.m_Stages[1];
    source.SetCyclic(1);
    source.SetNumCycles(4);
    source.SetCyclicThermal(false);
    source.SetLoadLocation(2.5);
    source.SetCyclicTempChange(6.0);
    source.SetNonCyclicThermalLoadApplied(1);
    source.SetTempRange(15.0);

    // The end is cut to the number of stages: with four stages, an end of 10 reaches 2 and 3 and
    // stops.
    CopyStageDataToFollowingStages(&m_Document, kThermal, 1, 10); // an end beyond the last stage

    for (const int stage : {2, 3}) {
        SCOPED_TRACE(stage);
        const CStageData& to = Stages()[stage];
        EXPECT_EQ(to.IsCyclic(), 1);
        EXPECT_EQ(to.GetNumCycles(), 4);
        EXPECT_FALSE(to.IsCyclicThermal());
        EXPECT_EQ(to.GetCyclicLoadLocation(), 2.5);
        EXPECT_EQ(to.GetCyclicTempChange(), 6.0);
        EXPECT_EQ(to.IsNonCyclicThermalLoadApplied(), 1);
        EXPECT_EQ(to.GetTempRange(), 15.0);
        // The targets keep 2000 and 3000 from the fixture; the source's 1000 must not arrive.
        EXPECT_EQ(to.GetCyclicMechLoad(), 1000.0 * stage);
    }
    EXPECT_EQ(Stages()[0].GetCyclicMechLoad(), 0.0); // stages before the source are untouched
    EXPECT_EQ(Stages()[0].IsCyclic(), 0);
}

// The flag belongs to the list and not to its entries, so it has to be carried over even when
// there is no entry to copy.
TEST_F(StageDataCopyTest, AnEmptyLoadListCarriesItsFlag)
{
    std::vector<CStageData>& stages = m_Document.m_PileData.m_Stages;
    stages[1].m_AppliedLoads.clear();
    stages[1].m_AppliedLoads.SetFlag(false);
    // The target starts with entries and a true flag, so the copy has to change both. The
    // assertion below confirms that starting point.
    stages[2].m_AppliedLoads = stages[0].m_AppliedLoads;
    ASSERT_TRUE(stages[2].m_AppliedLoads.GetFlag());

    CopyStageDataToFollowingStages(&m_Document, kLoads, 1, 3);
    EXPECT_TRUE(stages[2].m_AppliedLoads.empty());
    EXPECT_FALSE(stages[2].m_AppliedLoads.GetFlag());
}

// Each call has one reason to do nothing: kMap and 0 are not copied, source 4 is past the last
// stage, source -1 is before the first, end 1 leaves no stage after source 2, and the last call
// has no document.
TEST_F(StageDataCopyTest, OtherKindsAndStagesOutsideTheModelChangeNothing)
{
    // This must be a copy by value. A reference would follow the document, and the final check
    // would compare the stages with themselves.
    const std::vector<CStageData> before = Stages();
    CopyStageDataToFollowingStages(&m_Document, kMap, 0, 4);
    CopyStageDataToFollowingStages(&m_Document, 0, 0, 4);
    CopyStageDataToFollowingStages(&m_Document, kSoil, 4, 6);
    CopyStageDataToFollowingStages(&m_Document, kSoil, -1, 2);
    CopyStageDataToFollowingStages(&m_Document, kSoil, 2, 1);
    CopyStageDataToFollowingStages(nullptr, kSoil, 0, 4);
    EXPECT_EQ(Stages(), before);
}

} // namespace
