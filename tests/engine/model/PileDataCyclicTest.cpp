// Tests of the cyclic sub-stages of CPileData, their run guard and the envelope results.
#include "engine/model/CyclicRunGuard.h"
#include "engine/model/PileData.h"

#include "tests/common/FullModel.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Gives the stage one applied-load row of 500 N. Expansion tests rely on that row: mechanical
// cycle sub-stages must show it plus one more, thermal ones must show it alone.
CStageData Stage(const std::string& name)
{
    CStageData stage;
    stage.SetName(name);
    CPileSoilInterfaceData row("Head load");
    row.SetAppliedLoad(500.0);
    stage.m_AppliedLoads.push_back(row);
    return stage;
}

// The sign of the load sets the order within a cycle: a positive value starts with compression,
// any other with tension. The location becomes the level of the row added to each half-cycle
// sub-stage.
CStageData MechanicalStage(const std::string& name, int cycles, double load, double location)
{
    CStageData stage = Stage(name);
    stage.SetCyclic(1);
    stage.SetNumCycles(cycles);
    stage.SetCyclicMechLoad(load);
    stage.SetLoadLocation(location);
    return stage;
}

// Half of the change is added to the range in one half cycle and taken off in the other. With
// range 10 and change 20 the sub-stages get 10 + 10 = 20 and 10 - 10 = 0.
CStageData ThermalStage(int cycles, double range, double change)
{
    CStageData stage = Stage("Thermal");
    stage.SetCyclic(1);
    stage.SetCyclicThermal(true);
    stage.SetNumCycles(cycles);
    stage.SetTempRange(range);
    stage.SetCyclicTempChange(change);
    return stage;
}

// A stage result told apart from others by its number of model-pile lists.
CStageResults TaggedResult(int tag)
{
    CStageResults result;
    // The tag must not be negative, because the cast to an unsigned size would turn it into a huge
    // length.
    result.m_ModelPileResults.resize(static_cast<std::size_t>(tag));
    return result;
}

// Reads back the list length set by TaggedResult. A result whose list is empty reads as 0, which
// is why the tests number their tags from 1.
int TagOf(const CStageResults& result) { return static_cast<int>(result.m_ModelPileResults.size()); }

std::vector<std::string> NamesOf(const std::vector<CStageData>& stages)
{
    std::vector<std::string> names;
    for (const CStageData& stage : stages)
        names.push_back(stage.Name());
    return names;
}

// Three stages, the second cyclic mechanical with 2 cycles of 100 N at level -3 m.
class CyclicSubStagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Model.m_Stages = {Stage("First"), MechanicalStage("Cyclic", 2, 100.0, -3.0), Stage("Last")};
        // The copy has to be taken before any expansion, since CreateCyclicSubStages rewrites
        // m_Stages in place and the tests compare the restored list with this one.
        m_Entered = m_Model.m_Stages;
    }

    // One result per expanded stage, tagged 1, 2, ... in stage order.
    void LeaveOneResultPerExpandedStage()
    {
        // Call this only while the model is expanded: the loop follows the current length of
        // m_Stages, so it leaves 7 results after expansion but just 3 on the entered stages.
        m_Model.m_StageResults.clear();
        for (std::size_t i = 0; i < m_Model.m_Stages.size(); ++i)
            m_Model.m_StageResults.push_back(TaggedResult(static_cast<int>(i) + 1));
    }

    CPileData m_Model;
    std::vector<CStageData> m_Entered;
};

TEST_F(CyclicSubStagesTest, CyclicStageExpandsIntoTransientAndTwoSubStagesPerCycle)
{
    m_Model.CreateCyclicSubStages();

    // The prefix carries the zero-based index of the entered stage, not its name "Cyclic", while
    // cycles are counted from 1.
    const std::vector<std::string> expected = {"First",
                                               "Stage 1: Transient non-cyclic substage",
                                               "Stage 1: Cycle 1 - Compression substage",
                                               "Stage 1: Cycle 1 - Tension substage",
                                               "Stage 1: Cycle 2 - Compression substage",
                                               "Stage 1: Cycle 2 - Tension substage",
                                               "Last"};
    EXPECT_EQ(NamesOf(m_Model.m_Stages), expected);
    // One count per entered stage. The cyclic one becomes 1 transient sub-stage plus 2 for each of
    // its 2 cycles, so 5, and the counts add up to the 7 expanded stages.
    EXPECT_EQ(m_Model.m_SubStageCounts, (std::vector<int>{1, 5, 1}));
    EXPECT_TRUE(m_Model.m_bSubStagesCreated);
    EXPECT_EQ(m_Model.m_OriginalStages, m_Entered);
    EXPECT_EQ(m_Model.m_Stages.front(), m_Entered[0]);
    EXPECT_EQ(m_Model.m_Stages.back(), m_Entered[2]);

    // The transient sub-stage is the stage without its cyclic flag and without an extra row.
    const CStageData& transient = m_Model.m_Stages[1];
    EXPECT_EQ(transient.IsCyclic(), 0);
    // Only the cyclic flag is cleared. The cycle count stays on the sub-stage, so it cannot be
    // used to tell whether a stage still needs expanding.
    EXPECT_EQ(transient.GetNumCycles(), 2);
    EXPECT_EQ(transient.m_AppliedLoads, m_Entered[1].m_AppliedLoads);

    // Both halves of a cycle use the full load with opposite signs, compression being positive.
    const double loads[] = {100.0, -100.0, 100.0, -100.0};
    for (int t = 0; t < 4; ++t) {
        // The offset of 2 skips "First" and the transient sub-stage, so t = 0 lands on the
        // compression half of cycle 1.
        const CStageData& subStage = m_Model.m_Stages[static_cast<std::size_t>(t) + 2];
        SCOPED_TRACE(subStage.Name());
        EXPECT_EQ(subStage.IsCyclic(), 0);
        EXPECT_EQ(subStage.GetNumCycles(), 2);
        // Stops the test here if the row is missing, because index 1 is read below.
        ASSERT_EQ(subStage.m_AppliedLoads.size(), 2u);
        EXPECT_EQ(subStage.m_AppliedLoads[0], m_Entered[1].m_AppliedLoads[0]);
        const CPileSoilInterfaceData& row = subStage.m_AppliedLoads[1];
        // The added row takes the name of its sub-stage, follows the entered rows and carries only
        // the cyclic load, with no prescribed soil displacement.
        EXPECT_EQ(row.Name(), subStage.Name());
        EXPECT_DOUBLE_EQ(row.GetLevel(), -3.0);
        EXPECT_DOUBLE_EQ(row.GetAppliedLoad(), loads[t]);
        EXPECT_DOUBLE_EQ(row.GetPrescribedSoilDisplacement(), 0.0);
        EXPECT_TRUE(row.IsPermanent());
    }

    // The records run parallel to the entered stages, not the expanded ones. Plain stages hold an
    // empty record so that a stage index can be used directly.
    ASSERT_EQ(m_Model.m_CyclicStageData.size(), 3u);
    EXPECT_TRUE(m_Model.m_CyclicStageData[0].m_SubStages.empty());
    EXPECT_TRUE(m_Model.m_CyclicStageData[2].m_SubStages.empty());
    const CCyclicStageData& record = m_Model.m_CyclicStageData[1];
    // The half-open range from 1 to 6 covers the five sub-stages of the cyclic stage, the
    // transient one included.
    EXPECT_EQ(record.m_SubStages, std::vector<CStageData>(m_Model.m_Stages.begin() + 1, m_Model.m_Stages.begin() + 6));
    // The result slots already exist after expansion, before any analysis has filled them.
    EXPECT_EQ(record.m_SubStageResults.size(), 5u);
}

TEST_F(CyclicSubStagesTest, RemovingFilesTheSubStageResultsAndKeepsTheLastOne)
{
    m_Model.CreateCyclicSubStages();
    LeaveOneResultPerExpandedStage();
    ASSERT_EQ(m_Model.m_StageResults.size(), 7u);

    // Seven results shrink to three. The plain stages keep theirs, and the cyclic stage takes that
    // of its last sub-stage, because this is the state the next stage starts from in the sequence.
    m_Model.RemoveCyclicSubStages();

    EXPECT_EQ(m_Model.m_Stages, m_Entered);
    ASSERT_EQ(m_Model.m_StageResults.size(), 3u);
    EXPECT_EQ(TagOf(m_Model.m_StageResults[0]), 1);
    EXPECT_EQ(TagOf(m_Model.m_StageResults[1]), 6); // "Stage 1: Cycle 2 - Tension substage"
    EXPECT_EQ(TagOf(m_Model.m_StageResults[2]), 7);
    const std::vector<CStageResults>& filed = m_Model.m_CyclicStageData[1].m_SubStageResults;
    ASSERT_EQ(filed.size(), 5u);
    // The sub-stages sit at expanded positions 1 to 5 and were tagged 2 to 6, so filed slot i must
    // hold tag i + 2. This catches a shift by one as well as a wrong order.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TagOf(filed[static_cast<std::size_t>(i)]), i + 2);
    EXPECT_FALSE(m_Model.m_bSubStagesCreated);

    // A second call without a new expansion changes nothing.
    const std::vector<CStageResults> results = m_Model.m_StageResults;
    const std::vector<CCyclicStageData> records = m_Model.m_CyclicStageData;
    // The cleared m_bSubStagesCreated makes this call a no-op. Without that check the three
    // restored results would be measured against an expansion of seven and be lost.
    m_Model.RemoveCyclicSubStages();
    EXPECT_EQ(m_Model.m_StageResults, results);
    EXPECT_EQ(m_Model.m_CyclicStageData, records);
    EXPECT_EQ(m_Model.m_Stages, m_Entered);
}

TEST_F(CyclicSubStagesTest, ResultsOfAnIncompleteRunAreDeletedAndTheStagesRestored)
{
    // Seven results would be a complete run, so these counts stand for none, too few and one too
    // many. The same model is expanded again in each pass, which also shows that a discarded run
    // leaves it ready for the next.
    for (const std::size_t left : {0u, 4u, 8u}) {
        SCOPED_TRACE(left);
        m_Model.CreateCyclicSubStages();
        m_Model.m_StageResults.assign(left, TaggedResult(1));
        m_Model.RemoveCyclicSubStages();
        EXPECT_EQ(m_Model.m_Stages, m_Entered);
        EXPECT_TRUE(m_Model.m_StageResults.empty());
        EXPECT_FALSE(m_Model.m_bSubStagesCreated);
    }
}

TEST_F(CyclicSubStagesTest, GuardRestoresTheEnteredStagesWhenTheRunEndsEarly)
{
    try {
        // The constructor expands the stages, and the destructor puts them back.
        CCyclicRunGuard guard(m_Model);
        ASSERT_EQ(m_Model.m_Stages.size(), 7u);
        m_Model.m_StageResults.push_back(TaggedResult(1));
        // Unwinding destroys the guard before the handler is entered, so the stages are already
        // restored when the checks below run. The single result does not match seven stages and is
        // therefore deleted.
        throw std::runtime_error("analysis stopped");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(m_Model.m_Stages, m_Entered);
    EXPECT_FALSE(m_Model.HasResults());
    EXPECT_FALSE(m_Model.m_bSubStagesCreated);
}

TEST_F(CyclicSubStagesTest, GuardRestoreFilesTheResultsOfACompletedRunOnce)
{
    {
        CCyclicRunGuard guard(m_Model);
        LeaveOneResultPerExpandedStage();
        // An explicit restore ends the guard's work early. Its destructor must then do nothing, or
        // it would handle the result pushed afterwards as part of the run.
        guard.Restore();
        EXPECT_EQ(m_Model.m_Stages, m_Entered);
        m_Model.m_StageResults.push_back(TaggedResult(9)); // work after the run, before the guard ends
    }
    // Three results remain from the run, and the fourth is the one pushed after Restore.
    ASSERT_EQ(m_Model.m_StageResults.size(), 4u);
    EXPECT_EQ(TagOf(m_Model.m_StageResults[1]), 6);
    EXPECT_EQ(m_Model.m_CyclicStageData[1].m_SubStageResults.size(), 5u);
}

TEST_F(CyclicSubStagesTest, StaleSubStageCountsOfPlainStagesBecomeOne)
{
    // Both the length and the values are wrong for three stages. If the plain stages kept their 7,
    // the counts would add up to 7 + 5 + 7 = 19 while only 7 expanded stages exist.
    m_Model.m_SubStageCounts = {7, 7, 7, 7};
    m_Model.CreateCyclicSubStages();
    EXPECT_EQ(m_Model.m_SubStageCounts, (std::vector<int>{1, 5, 1}));
    LeaveOneResultPerExpandedStage();
    m_Model.RemoveCyclicSubStages();
    EXPECT_EQ(m_Model.m_StageResults.size(), 3u);
}

TEST(CyclicSubStages, WithoutCyclicStagesNothingIsExpandedOrRemoved)
{
    CPileData model;
    model.m_Stages = {Stage("A"), Stage("B")};
    const std::vector<CStageData> entered = model.m_Stages;
    model.CreateCyclicSubStages();
    EXPECT_EQ(model.m_Stages, entered);
    // The flag stays false when no stage was expanded, and this is what makes the later removal
    // leave the results alone, even though the counts and records have been set up.
    EXPECT_FALSE(model.m_bSubStagesCreated);
    EXPECT_EQ(model.m_SubStageCounts, (std::vector<int>{1, 1}));
    EXPECT_EQ(model.m_CyclicStageData.size(), 2u);

    model.m_StageResults.assign(5, TaggedResult(2)); // not one per stage: still left alone
    model.RemoveCyclicSubStages();
    EXPECT_EQ(model.m_StageResults.size(), 5u);
    EXPECT_EQ(model.m_Stages, entered);
}

TEST(CyclicSubStages, LabelsAndTemperatureRangesFollowTheSignOfTheCycle)
{
    // One entered stage with the half-cycle labels it must give, in order. The number of labels is
    // also twice the number of cycles.
    struct Case
    {
        const char* note;
        CStageData stage;
        std::vector<std::string> labels;
        std::vector<double> ranges; // empty: mechanical
    };
    // A half cycle is labelled Heating or Compression only when its signed value is above zero. A
    // value of zero is not positive in either half, so both halves become Cooling or Tension.
    const Case cases[] = {
        {"heating first", ThermalStage(2, 10.0, 20.0), {"Heating", "Cooling", "Heating", "Cooling"}, {20, 0, 20, 0}},
        {"cooling first", ThermalStage(1, 10.0, -20.0), {"Cooling", "Heating"}, {0, 20}},
        {"no temperature change", ThermalStage(1, 10.0, 0.0), {"Cooling", "Cooling"}, {10, 10}},
        {"no mechanical load", MechanicalStage("M", 1, 0.0, 0.0), {"Tension", "Tension"}, {}},
        {"tension first", MechanicalStage("M", 1, -50.0, 0.0), {"Tension", "Compression"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CPileData model;
        model.m_Stages = {c.stage};
        model.CreateCyclicSubStages();
        // The extra one is the transient sub-stage, which comes first and is skipped by t + 1
        // below.
        ASSERT_EQ(model.m_Stages.size(), c.labels.size() + 1);
        for (std::size_t t = 0; t < c.labels.size(); ++t) {
            const CStageData& subStage = model.m_Stages[t + 1];
            // Integer division pairs the half cycles: t = 0 and 1 belong to cycle 1, t = 2 and 3
            // to cycle 2.
            const std::string name = "Stage 0: Cycle " + std::to_string(t / 2 + 1) + " - " + c.labels[t] + " substage";
            EXPECT_EQ(subStage.Name(), name);
            if (c.ranges.empty())
                continue;
            EXPECT_DOUBLE_EQ(subStage.GetTempRange(), c.ranges[t]);
            EXPECT_TRUE(subStage.IsCyclicThermal());
            EXPECT_EQ(subStage.m_AppliedLoads.size(), 1u); // thermal sub-stages get no row
        }
    }
}

TEST(CyclicSubStages, ZeroOrNegativeCyclesLeaveTheTransientSubStageAlone)
{
    // A negative count must act like zero. Put straight into 2 x cycles + 1, a count of -3 would
    // give -5 sub-stages.
    for (const int cycles : {0, -3}) {
        SCOPED_TRACE(cycles);
        CPileData model;
        model.m_Stages = {MechanicalStage("M", cycles, 100.0, 0.0)};
        model.CreateCyclicSubStages();
        // The number of stages does not change, yet this still counts as an expansion: the stage
        // is renamed and its cyclic flag no longer drives it.
        EXPECT_EQ(NamesOf(model.m_Stages), (std::vector<std::string>{"Stage 0: Transient non-cyclic substage"}));
        EXPECT_EQ(model.m_SubStageCounts, (std::vector<int>{1}));
        model.m_StageResults = {TaggedResult(3)};
        model.RemoveCyclicSubStages();
        ASSERT_EQ(model.m_StageResults.size(), 1u);
        EXPECT_EQ(TagOf(model.m_StageResults[0]), 3);
        // The one result serves twice, as the result of the stage and as the filed result of its
        // transient sub-stage.
        EXPECT_EQ(model.m_CyclicStageData[0].m_SubStageResults.size(), 1u);
    }
}

// Expanding the full model and filing one result per expanded stage leaves the entered stages.
// Cycles from a file drive the size of the expansion (two copies of the stage per cycle): more than
// the limit over all stages is refused before anything changes, and the run guard passes it on.
TEST(CyclicSubStages, CyclesBeyondTheLimitAreRefusedBeforeExpanding)
{
    // In the last case each stage is under the limit and only the sum exceeds it. The two halves
    // add up to one more than an even limit: a limit of 10 gives 6 + 5 = 11. An odd limit would be
    // met exactly and not exceeded.
    const struct
    {
        const char* note;
        std::vector<int> cycles;
        bool refused;
    } cases[] = {
        {"one stage at the limit", {CPileData::kMaxCycles}, false},
        {"one stage of a file's 100,000 cycles", {100000}, true},
        {"the largest count a file can hold", {std::numeric_limits<int>::max()}, true},
        {"two stages over the limit together", {CPileData::kMaxCycles / 2 + 1, CPileData::kMaxCycles / 2}, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.note);
        CPileData model;
        // Drops whatever stages a new model starts with, so that the cycles and stage numbers
        // depend on the case alone.
        model.m_Stages.clear();
        for (int cycles : row.cycles)
            model.m_Stages.push_back(MechanicalStage("Cyclic", cycles, 100.0, -3.0));
        const std::vector<CStageData> entered = model.m_Stages;
        if (!row.refused) {
            CCyclicRunGuard guard(model);
            // The count is widened before it is doubled, which keeps the arithmetic out of int.
            // Leaving the block by continue destroys the guard and so restores the stages.
            EXPECT_EQ(model.m_Stages.size(), 2u * static_cast<std::size_t>(row.cycles[0]) + 1);
            continue;
        }
        try {
            CCyclicRunGuard guard(model);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            // The message counts stages from 1, unlike the sub-stage names. It names the stage
            // that takes the sum over the limit, which is the last one in each refused case.
            EXPECT_NE(std::string(error.what()).find("stage " + std::to_string(row.cycles.size())), std::string::npos)
                << error.what();
        }
        // The guard's constructor threw, so its destructor never runs. The model is unchanged only
        // because the refusal comes before the first change to it.
        EXPECT_EQ(model.m_Stages, entered);
        EXPECT_FALSE(model.m_bSubStagesCreated);
    }
}

TEST(CyclicSubStages, CyclicRunOfTheFullModelRestoresItsStages)
{
    const std::unique_ptr<CPileData> model = PileTest::MakeFullModel();
    const std::vector<CStageData> entered = model->m_Stages;
    model->CreateCyclicSubStages();
    ASSERT_EQ(model->m_Stages.size(), 6u); // stage 0, then 2 x 2 + 1 sub-stages of stage 1
    // The six results are equal, so this test checks only how many are kept and filed. Which
    // result goes where is covered by the tagged tests.
    model->m_StageResults.assign(6, PileTest::FullStageResults());
    model->RemoveCyclicSubStages();
    EXPECT_EQ(model->m_Stages, entered);
    EXPECT_EQ(model->m_StageResults.size(), 2u);
    EXPECT_EQ(model->m_CyclicStageData[1].m_SubStages.size(), 5u);
    EXPECT_EQ(model->m_CyclicStageData[1].m_SubStageResults.size(), 5u);
}

// ---- Envelope results ----

struct NodeValues
{
    // The order matters, as the tests fill these by position: friction, stress, displacement, then
    // the soil displacements.
    double friction, stress, displacement;
    std::vector<double> soil;
};

// Nodes are listed from the head down, and the last one is the base. The result counts as
// converged unless a test says otherwise.
CPile_Soil_Results Result(const std::vector<NodeValues>& nodes,
                          CPile_Soil_Results::FailureOption failure = CPile_Soil_Results::Converged)
{
    CPile_Soil_Results result;
    result.SetFailureOption(failure);
    for (const NodeValues& values : nodes) {
        CPile_Soil_Results_Level node;
        node.m_dShaftSkinFriction = values.friction;
        node.m_dPileStress = values.stress;
        node.m_dPileDisplacement = values.displacement;
        node.m_vecSoilDisplacements.assign(values.soil.begin(), values.soil.end());
        result.m_vecLevelResults.push_back(node);
    }
    return result;
}

// A tip-load table (displacement m, load N) at the position after the node curves.
void AddTipLoadTable(CPile_Soil_Results& result, const std::vector<std::pair<float, float>>& points)
{
    // Add the nodes before calling this. The resize fills one curve slot per node, so with two
    // nodes the table lands at index 2.
    result.m_vecNodeCurves.resize(result.m_vecLevelResults.size());
    Tarko::Data::CTable table;
    for (const auto& [x, y] : points)
        table.m_Points.push_back({x, y});
    result.m_vecNodeCurves.push_back(table);
}

// A stage result whose second soil profile holds one settlement result at (length 1, section 0,
// increment 1) of 2 lengths, 1 section and 2 increments.
CStageResults SubStageResult(const CPile_Soil_Results& result)
{
    CStageResults stage;
    // The target sits at non-zero indices where possible, so that code reading the first profile,
    // length or increment by mistake finds no test values.
    stage.m_SoilProfileResults.resize(2);
    CPile_Soil_Results_Len_Sec_Inc& set = stage.m_SoilProfileResults[1].m_SettlementResults;
    set.SetSize(2, 1, 2);
    set.SetPileSoilResults(1, 0, 1, result);
    return stage;
}

class EnvelopeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Model.m_AnalysisOptions.SetCalcSettlements(true);
        // Two stages have results, which makes stage 2 the first index out of range. Stage 1 is
        // the one under test.
        m_Model.m_StageResults.resize(2);
        m_Model.m_CyclicStageData.resize(2);
    }

    // The first entry stands for the transient sub-stage and the cycle sub-stages follow. The list
    // is replaced on each call, so loops can reuse the fixture.
    void SetSubStages(std::vector<CPile_Soil_Results> results)
    {
        std::vector<CStageResults>& filed = m_Model.m_CyclicStageData[1].m_SubStageResults;
        filed.clear();
        for (const CPile_Soil_Results& result : results)
            filed.push_back(SubStageResult(result));
    }

    void Populate()
    {
        // The indices after the stage must match where SubStageResult stores its data: profile 1,
        // length 1, section 0, increment 1.
        m_Model.PopulateEnvelopeResults(1, 1, 1, 0, 1, m_Minimum, m_Maximum, m_MinBaseStress, m_MaxBaseStress);
    }

    // Lies below the values used in the tests, so a minimum that wrongly started from the old
    // output would stay at -999 and be noticed.
    static constexpr double kUntouched = -999.0;
    CPileData m_Model;
    CPile_Soil_Results m_Minimum = Result({{kUntouched, kUntouched, kUntouched, {}}});
    // Copies m_Minimum, so it has to stay declared after it: members are initialised in order of
    // declaration.
    CPile_Soil_Results m_Maximum = m_Minimum;
    double m_MinBaseStress = kUntouched;
    double m_MaxBaseStress = kUntouched;
};

TEST_F(EnvelopeTest, OutputsAreUntouchedWithoutCycleSubStages)
{
    const CPile_Soil_Results untouched = m_Minimum;
    struct Case
    {
        const char* note;
        std::size_t subStages;
        bool settlements;
        int stage;
    };
    const Case cases[] = {
        {"transient only (0 cycles)", 1, true, 1},
        {"no settlement analysis", 3, false, 1},
        {"stage without results", 3, true, 2},
        {"negative stage", 3, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        m_Model.m_AnalysisOptions.SetCalcSettlements(c.settlements);
        // The values differ from the sentinel, so any write to the outputs would show up in the
        // comparisons.
        SetSubStages(std::vector<CPile_Soil_Results>(c.subStages, Result({{1, 2, 3, {4}}})));
        m_Model.PopulateEnvelopeResults(c.stage, 1, 1, 0, 1, m_Minimum, m_Maximum, m_MinBaseStress, m_MaxBaseStress);
        EXPECT_EQ(m_Minimum, untouched);
        EXPECT_EQ(m_Maximum, untouched);
        EXPECT_EQ(m_MinBaseStress, kUntouched);
        EXPECT_EQ(m_MaxBaseStress, kUntouched);
    }
}

// Elastic-plastic: the base node (the last) and the transient sub-stage take no part, and neither
// does a sub-stage that did not converge.
TEST_F(EnvelopeTest, ElasticPlasticEnvelopeOverConvergedCycleSubStages)
{
    // The first cycle sub-stage sets the shape of the envelope: three nodes, with two soil columns
    // at the first two. For friction at node 0 the values 1, -1 and 0.5 take part and give -1 to
    // 1, while the -50 and -100 entries would show if a skipped sub-stage got in.
    SetSubStages({
        Result({{-50, -50, -50, {-50, -50}}, {50, 50, 50, {50, 50}}, {0, 0, 0, {}}}), // transient
        Result({{1, 10, 0.01, {0.1, 0.2}}, {2, 20, 0.02, {0.3, 0.4}}, {9, 9, 9, {9}}}),
        Result({{-1, 30, 0.03, {0.05, 0.5}}, {3, 15, -0.01, {0.6}}, {-9, -9, -9, {-9}}}),
        Result({{-100, -100, -100, {-100, -100}}, {100, 100, 100, {}}, {0, 0, 0, {}}},
               CPile_Soil_Results::NotConverged),
        Result({{0.5, 5, 0.02, {0.1, 0.9, 7.0}}, {2.5, 25, 0.0, {0.2}}, {0, 0, 0, {}}}),
    });
    Populate();

    ASSERT_EQ(m_Minimum.m_vecLevelResults.size(), 3u);
    const CPile_Soil_Results_Level& min0 = m_Minimum.m_vecLevelResults[0];
    const CPile_Soil_Results_Level& max0 = m_Maximum.m_vecLevelResults[0];
    EXPECT_DOUBLE_EQ(min0.m_dShaftSkinFriction, -1.0);
    EXPECT_DOUBLE_EQ(max0.m_dShaftSkinFriction, 1.0);
    EXPECT_DOUBLE_EQ(min0.m_dPileStress, 5.0);
    EXPECT_DOUBLE_EQ(max0.m_dPileStress, 30.0);
    EXPECT_DOUBLE_EQ(min0.m_dPileDisplacement, 0.01);
    EXPECT_DOUBLE_EQ(max0.m_dPileDisplacement, 0.03);
    // Soil columns are compared one by one. The first has 0.1, 0.05 and 0.1, the second 0.2, 0.5
    // and 0.9. The third value, 7.0, has no counterpart in the first cycle sub-stage and is
    // dropped.
    EXPECT_EQ(std::vector<double>(min0.m_vecSoilDisplacements.begin(), min0.m_vecSoilDisplacements.end()),
              (std::vector<double>{0.05, 0.2}));
    EXPECT_EQ(std::vector<double>(max0.m_vecSoilDisplacements.begin(), max0.m_vecSoilDisplacements.end()),
              (std::vector<double>{0.1, 0.9}));
    const CPile_Soil_Results_Level& min1 = m_Minimum.m_vecLevelResults[1];
    const CPile_Soil_Results_Level& max1 = m_Maximum.m_vecLevelResults[1];
    EXPECT_DOUBLE_EQ(min1.m_dShaftSkinFriction, 2.0);
    EXPECT_DOUBLE_EQ(max1.m_dShaftSkinFriction, 3.0);
    EXPECT_DOUBLE_EQ(min1.m_dPileDisplacement, -0.01);
    EXPECT_DOUBLE_EQ(max1.m_dPileDisplacement, 0.02);
    // Only the first cycle sub-stage has a second column at this node, so its 0.4 stands, while
    // the first column takes the lowest of 0.3, 0.6 and 0.2.
    EXPECT_EQ(std::vector<double>(min1.m_vecSoilDisplacements.begin(), min1.m_vecSoilDisplacements.end()),
              (std::vector<double>{0.2, 0.4}));
    // The base node keeps the values of the first cycle sub-stage.
    EXPECT_DOUBLE_EQ(m_Minimum.m_vecLevelResults[2].m_dPileStress, 9.0);
    EXPECT_DOUBLE_EQ(m_Maximum.m_vecLevelResults[2].m_dPileStress, 9.0);
    // No base stress is worked out for this method, but the outputs are still set to zero and do
    // not keep the -999 they came with.
    EXPECT_EQ(m_MinBaseStress, 0.0);
    EXPECT_EQ(m_MaxBaseStress, 0.0);
}

TEST_F(EnvelopeTest, SubStagesWithMoreNodesThanTheFirstOnlyWalkTheShorterList)
{
    m_Model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    // The last sub-stage has two nodes more than the first cycle sub-stage, and its 7 and 8 must
    // not appear. The single shared node is also the base, and unlike in the elastic-plastic case
    // it takes part.
    SetSubStages({Result({}), Result({{1, 1, 1, {}}}), Result({{-1, 2, 3, {}}, {7, 7, 7, {}}, {8, 8, 8, {}}})});
    Populate();
    ASSERT_EQ(m_Minimum.m_vecLevelResults.size(), 1u);
    EXPECT_DOUBLE_EQ(m_Minimum.m_vecLevelResults[0].m_dShaftSkinFriction, -1.0);
    EXPECT_DOUBLE_EQ(m_Maximum.m_vecLevelResults[0].m_dPileDisplacement, 3.0);
}

// t-z: the base stress is the tip load at the toe displacement over the area of a circle of the
// section's top dimension.
TEST_F(EnvelopeTest, TZBaseStressExtremesFromTheTipLoadTable)
{
    m_Model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    CPileCrossSectionDim section;
    // The second number of the first pair is the top dimension, 2.0. The 1.0 further down must not
    // be used, as it would make the stress four times as large.
    section.m_VaryingCrossSections = {{0.0, 2.0}, {5.0, 1.0}};
    m_Model.m_PileGeometry.GetPileDimArray() = {section};
    // A quarter of pi times the square of the 2.0 top dimension.
    const double area = 0.7853981633974483 * 4.0;
    const std::vector<std::pair<float, float>> table = {{0.0f, 0.0f}, {0.01f, 1000.0f}, {0.02f, 1500.0f}};

    struct Case
    {
        const char* note;
        double toeDisplacement;
        double load;
    };
    const Case cases[] = {
        {"inside the table", 0.005, 500.0},
        {"beyond the last point", 0.5, 1500.0},
        {"before the first point", -0.1, 0.0},
        {"at the last point", 0.02, 1500.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // The toe at 0.0075 reads 750 N. The head at 0.001 would read 100 N, so using the wrong
        // node changes the result.
        CPile_Soil_Results reference = Result({{0, 0, 0.001, {}}, {0, 0, 0.0075, {}}});
        AddTipLoadTable(reference, table);
        CPile_Soil_Results probe = Result({{0, 0, 0.001, {}}, {0, 0, c.toeDisplacement, {}}});
        AddTipLoadTable(probe, table);
        SetSubStages({Result({}), reference, probe});
        Populate();
        const double referenceStress = 750.0 / area;
        const double probeStress = c.load / area;
        // The probe may lie on either side of the reference, so the expected extremes are sorted
        // here. Loads outside the table are held at its end values. The tolerance allows for the
        // table points being floats.
        EXPECT_NEAR(m_MinBaseStress, std::min(referenceStress, probeStress), 1e-3);
        EXPECT_NEAR(m_MaxBaseStress, std::max(referenceStress, probeStress), 1e-3);
    }
}

// A table that cannot answer (a segment narrower than it resolves) gives no base pressure, as the
// base line under the table shows none: that sub-stage adds nothing to the extremes.
TEST_F(EnvelopeTest, TZTableThatCannotAnswerAddsNoBaseStress)
{
    m_Model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    CPileCrossSectionDim section;
    // With no varying cross-sections given, the shaft diameter of a circular pile supplies the
    // dimension.
    section.SetShaftDia(1.0f);
    m_Model.m_PileGeometry.SetCircular(1);
    m_Model.m_PileGeometry.GetPileDimArray() = {section};
    const std::vector<std::pair<float, float>> table = {
        {0.0f, 0.0f}, {1e-12f, 400.0f}, {2e-12f, 800.0f}, {0.02f, 1200.0f}};
    // The toe lies between the points at 1e-12 and 2e-12, the segment too narrow to be read.
    CPile_Soil_Results unreadable = Result({{0, 0, 1.5e-12, {}}});
    AddTipLoadTable(unreadable, table);
    CPile_Soil_Results beyond = Result({{0, 0, 0.5, {}}});
    AddTipLoadTable(beyond, table);
    SetSubStages({Result({}), unreadable, beyond});
    Populate();
    EXPECT_NEAR(m_MaxBaseStress, 1200.0 / 0.7853981633974483, 1e-3);
    // Only one sub-stage contributes, so both extremes are the same. Counting the unreadable one
    // as zero would pull the minimum down to 0.
    EXPECT_EQ(m_MinBaseStress, m_MaxBaseStress);
}

// Under prescribed soil displacements the tip-load curve is read at the toe's movement relative to
// the soil there, as the base line of each sub-stage reads it: node levels grow upwards, the
// stage's rows are depths (4 mm at the head, 6 mm at the toe's depth of 10 m).
TEST_F(EnvelopeTest, TZBaseStressReadsTheTipCurveRelativeToThePrescribedSoilDisplacement)
{
    m_Model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    m_Model.m_AnalysisOptions.SetDatum(AnalysisOptions::DEPTH);
    CPileCrossSectionDim section;
    section.m_VaryingCrossSections = {{0.0, 1.0}};
    m_Model.m_PileGeometry.GetPileDimArray() = {section};
    m_Model.m_Stages.resize(2);
    // These depths are positive downwards because of the DEPTH datum, so the row at 10 matches the
    // toe node at level -10.
    for (const auto& [depth, displacement] : {std::pair{0.0, 0.004}, std::pair{10.0, 0.006}}) {
        CPileSoilInterfaceData row;
        row.SetLevel(depth);
        row.SetPrescribedSoilDisplacement(displacement);
        m_Model.m_Stages[1].m_AppliedLoads.push_back(row);
    }
    const std::vector<std::pair<float, float>> table = {{0.0f, 0.0f}, {0.01f, 1000.0f}, {0.02f, 1500.0f}};
    const auto subStage = [&](double toe) {
        CPile_Soil_Results result = Result({{0, 0, 0.01, {}}, {0, 0, toe, {}}});
        result.m_vecLevelResults[0].m_dLevel = 0.0;
        result.m_vecLevelResults[1].m_dLevel = -10.0;
        AddTipLoadTable(result, table);
        return result;
    };
    // The toe moves 0.011 and 0.02 while the soil there moves 0.006. Without that subtraction the
    // first reading would be 1050 N, and with the head's 0.004 it would be 700 N.
    SetSubStages({Result({}), subStage(0.011), subStage(0.02)});
    Populate();
    // 5 mm and 14 mm relative to the soil: 500 N and 1200 N over the unit circle.
    const double area = 0.7853981633974483;
    EXPECT_NEAR(m_MinBaseStress, 500.0 / area, 1e-2);
    EXPECT_NEAR(m_MaxBaseStress, 1200.0 / area, 1e-2);
}

// The base-stress extremes start at the first converged sub-stage that has a tip-load table; a
// sub-stage without one adds nothing.
TEST_F(EnvelopeTest, TZBaseStressStartsAtTheFirstConvergedSubStage)
{
    m_Model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    m_Model.m_PileGeometry.SetCircular(1);
    CPileCrossSectionDim section;
    section.SetShaftDia(1.0f); // no pairs: the shaft diameter
    m_Model.m_PileGeometry.GetPileDimArray() = {section};
    const std::vector<std::pair<float, float>> table = {{0.0f, 0.0f}, {1.0f, 1000.0f}};

    // A result that exceeded its displacement counts as not converged. Its toe would read 900 N
    // and become the maximum if it were let in.
    CPile_Soil_Results failed = Result({{0, 0, 0.9, {}}}, CPile_Soil_Results::DisplacementExceeded);
    AddTipLoadTable(failed, table);
    // Converged but without a tip-load table, so it joins the node envelope and not the base
    // stress. A zero load in its place would spoil the minimum.
    CPile_Soil_Results withoutTable = Result({{0, 0, 0.1, {}}});
    CPile_Soil_Results second = Result({{0, 0, 0.4, {}}});
    AddTipLoadTable(second, table);
    CPile_Soil_Results third = Result({{0, 0, 0.2, {}}});
    AddTipLoadTable(third, table);
    SetSubStages({Result({}), failed, withoutTable, second, third});
    Populate();

    const double area = 0.7853981633974483;
    // The extremes start at the 400 N of the second result, and the 200 N of the third then lowers
    // the minimum.
    EXPECT_NEAR(m_MinBaseStress, 200.0 / area, 1e-2);
    EXPECT_NEAR(m_MaxBaseStress, 400.0 / area, 1e-2);
    // The envelope of the nodes also skips the failed sub-stage, but starts from it (R(1)).
    EXPECT_DOUBLE_EQ(m_Minimum.m_vecLevelResults[0].m_dPileDisplacement, 0.1);
    // The 0.9 comes from the failed sub-stage that the envelope started from. The converged ones
    // have 0.1, 0.4 and 0.2, which lower the minimum but never reach this value.
    EXPECT_DOUBLE_EQ(m_Maximum.m_vecLevelResults[0].m_dPileDisplacement, 0.9);
}

} // namespace
