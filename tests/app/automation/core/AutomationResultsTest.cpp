// The automation result methods: capacities per level, the code-based capacity of a combination, and the settlement values at the nodes.
#include "app/automation/core/AutomationObject.h"

#include "app/automation/core/AutomationHeadlessHost.h"
#include "app/document/PileAppState.h"
#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"
#include "engine/design/EC7.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/DataCheckHelpers.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

// A level result whose every value differs from the others.
CLoadResult DistinctLevel(float base)
{
    CLoadResult level;
    // The offsets run from 1 to 15 without a gap or repeat, so a getter that returns a
    // neighbouring field gives a wrong number. With base 1223 the end bearing is 1224, the design
    // capacity 1233 and the tension criterion 1238. Whole numbers of this size are exact in a
    // float, which lets the tests compare with plain equality.
    level.SetEndBear(base + 1);
    level.SetExtSF(base + 2);
    level.SetIntSF(base + 3);
    level.SetIntSFAuto(base + 4);
    level.SetExtNegSF(base + 5);
    level.SetIntNegSF(base + 6);
    level.SetIntNegSFAuto(base + 7);
    level.SetUltimateCap(base + 8);
    level.SetAllowableCap(base + 9);
    level.SetDesignCap(base + 10);
    // The two criteria are integers, so the base is cut to an int before the offset is added. The
    // bases used here are whole numbers, so nothing is lost.
    level.SetCriterion(static_cast<int>(base) + 11);
    level.SetUltimateCapTension(base + 12);
    level.SetAllowableCapTension(base + 13);
    level.SetDesignCapTension(base + 14);
    level.SetCriterionTension(static_cast<int>(base) + 15);
    return level;
}

// Replaces the whole list, so nothing of an earlier row survives. The order matters: criterion
// numbers count from 1, so with {11, 22, 33} criterion 3 reads 33. The second member of each
// record is set to 0 and plays no part in the expected values.
void SetCriteria(CLoadResult::CValueList& records, std::initializer_list<double> values)
{
    records.clear();
    for (double value : values)
        records.emplace_back(value, 0);
}

// A node whose three values tell the node, the increment and the field apart.
CPile_Soil_Results_Level Node(int node, int increment)
{
    CPile_Soil_Results_Level record;
    // The last digit names the field, the tens the node and the thousands the increment. Node(2,
    // 3) holds 3021, 3022 and 3023. The places stay apart while the node number is below 100; a
    // test with more nodes needs a wider factor for the increment.
    record.m_dShaftSkinFriction = 1000.0 * increment + 10.0 * node + 1;
    record.m_dPileStress = 1000.0 * increment + 10.0 * node + 2;
    record.m_dPileDisplacement = 1000.0 * increment + 10.0 * node + 3;
    return record;
}

// Gives each test a new automation object with an empty model and the helpers that write results
// straight into its document. The tests can therefore read through the public methods without
// running an analysis first.
class AutomationResultsTest : public ::testing::Test
{
protected:
    AutomationResultsTest()
    {
        // The members are already built when this body runs, so the flag reaches the state after
        // the host and the object were made but before New is called.
        m_State.m_bAutomationServer = true;
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow. A failure here is reported, but the rest of the body and the test still
        // run.
        EXPECT_EQ(m_Object.New("results"), 0);
        // Four elements give five nodes, the count behind the node ranges of most tests. A test
        // that needs another number must set it before it calls SetSettlementResults, which reads
        // the option for its node loop.
        Options().SetNum_Pile_Elements(4);
    }

    // Returns a reference into the document the automation object itself reads, so a change made
    // through it is seen by the next method call without any further step.
    CPileData& Model() { return m_Object.GetDocument()->m_PileData; }
    AnalysisOptions& Options() { return Model().m_AnalysisOptions; }

    // Stage results of the given numbers of stages, profiles, sections and levels; level l of
    // section s of profile p of stage t is DistinctLevel(1000 t + 100 p + 10 s + l).
    void SetCapacityResults(int stages, int profiles, int sections, int levels)
    {
        std::vector<CStageResults>& results = Model().m_StageResults;
        // Assigning new stages drops everything stored before, settlement results included. A test
        // that wants both kinds must therefore call this before SetSettlementResults.
        results.assign(static_cast<std::size_t>(stages), CStageResults());
        for (int t = 0; t < stages; ++t) {
            auto& profileResults = results[static_cast<std::size_t>(t)].m_SoilProfileResults;
            profileResults.resize(static_cast<std::size_t>(profiles));
            for (int p = 0; p < profiles; ++p) {
                // The sections must exist before the loop below takes references to them.
                profileResults[static_cast<std::size_t>(p)].SetSize(sections);
                for (int s = 0; s < sections; ++s) {
                    CSectionResult& section = profileResults[static_cast<std::size_t>(p)].GetSectionResult(s);
                    // The indices count from 0 but the digits of the base count from 1, except for
                    // the stage. Stage 1 with p = 1, s = 1 and l = 2 gives 1000 + 200 + 20 + 3 =
                    // 1223, which matches the arguments (1, 2, 2, 3) of the automation methods.
                    for (int l = 0; l < levels; ++l)
                        section.m_LoadResults.push_back(
                            DistinctLevel(1000.0f * t + 100.0f * (p + 1) + 10.0f * (s + 1) + (l + 1)));
                }
            }
        }
    }

    // Settlement results in profile 1 of stage 0: every increment of every length and section
    // holds Node(n, increment) at each node, with the pile's elements + 1 nodes.
    CPile_Soil_Results_Len_Sec_Inc& SetSettlementResults(int lengths, int sections, int increments)
    {
        // Capacity results that a test has already stored are kept. Without any, one stage with
        // one profile is made first, because the settlement set lives inside a profile result and
        // the next line indexes it.
        if (Model().m_StageResults.empty())
            SetCapacityResults(1, 1, sections, 1);
        CPile_Soil_Results_Len_Sec_Inc& set = Model().m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults;
        // The set is sized before it is filled, since the loop stores by length, section and
        // increment index.
        set.SetSize(lengths, sections, increments);
        for (int length = 0; length < lengths; ++length)
            for (int section = 0; section < sections; ++section)
                for (int increment = 0; increment < increments; ++increment) {
                    CPile_Soil_Results result;
                    // Nodes count from 1 at the head to elements + 1 at the base, while the vector
                    // holds them from index 0. The increment number packs all three indices:
                    // length 1, section 0, increment 1 gives 101, so a read from another length
                    // shows up in the value.
                    for (int node = 1; node <= Options().GetNum_Pile_Elements() + 1; ++node)
                        result.m_vecLevelResults.push_back(Node(node, 100 * length + 10 * section + increment));
                    set.SetPileSoilResults(length, section, increment, result);
                }
        // The reference lets a test alter a stored result afterwards. It points into the stage
        // results and is no longer valid once SetCapacityResults assigns them anew.
        return set;
    }

    // The order of these members is part of the design: the host is built on the state and the
    // usage log, and the object on the host. C++ builds members from top to bottom and destroys
    // them in reverse, so each outlives what refers to it.
    KelmTest::CKelmTestEnvironment m_Environment;
    CPileAppState m_State;
    CLocalUsageLog m_Usage;
    CHeadlessAutomationHost m_Host{m_State, m_Usage};
    CPileAutomation m_Object{m_Host};
};

using Call = std::function<short(CPileAutomation&, double&)>;
// Pairs a call with the name that SCOPED_TRACE prints, so a failure inside a loop over the table
// says which method it came from.
struct NamedCall
{
    const char* name;
    Call call;
};

// Every result method that needs results, reading stage 0, profile 1, section 1, level or length 1,
// node 1.
std::vector<NamedCall> ResultCalls()
{
    // The two criterion methods write a short where the others write a double. This wrapper gives
    // them the common signature, so that they can sit in the same table.
    auto asDouble = [](auto method) {
        return [method](CPileAutomation& object, double& value) {
            short s = 0;
            // The short is copied out on status 0 and otherwise dropped, so a failed call leaves
            // the caller's double as it was, in line with what the loops expect of the other rows.
            const short status = method(object, s);
            if (status == 0)
                value = s;
            return status;
        };
    };
    // GetNumNodes and GetNodeLevel are left out on purpose: they work from the model and its
    // options and answer without results. A new method that reads results belongs in this list, so
    // that the two tests looping over it cover it too.
    return {
        {"GetEndBearing", [](CPileAutomation& o, double& v) { return o.GetEndBearing(0, 1, 1, 1, v); }},
        {"GetExternalSF", [](CPileAutomation& o, double& v) { return o.GetExternalSF(0, 1, 1, 1, v); }},
        {"GetInternalSF", [](CPileAutomation& o, double& v) { return o.GetInternalSF(0, 1, 1, 1, 1, v); }},
        {"GetExternalNegSF", [](CPileAutomation& o, double& v) { return o.GetExternalNegSF(0, 1, 1, 1, v); }},
        {"GetInternalNegSF", [](CPileAutomation& o, double& v) { return o.GetInternalNegSF(0, 1, 1, 1, 0, v); }},
        {"GetUltimateCapacity", [](CPileAutomation& o, double& v) { return o.GetUltimateCapacity(0, 1, 1, 1, v); }},
        {"GetAllowableCapacity", [](CPileAutomation& o, double& v) { return o.GetAllowableCapacity(0, 1, 1, 1, v); }},
        {"GetDesignCapacity", [](CPileAutomation& o, double& v) { return o.GetDesignCapacity(0, 1, 1, 1, v); }},
        {"GetCriterion", asDouble([](CPileAutomation& o, short& c) { return o.GetCriterion(0, 1, 1, 1, c); })},
        {"GetUltimateCapacityTension",
         [](CPileAutomation& o, double& v) { return o.GetUltimateCapacityTension(0, 1, 1, 1, v); }},
        {"GetAllowableCapacityTension",
         [](CPileAutomation& o, double& v) { return o.GetAllowableCapacityTension(0, 1, 1, 1, v); }},
        {"GetDesignCapacityTension",
         [](CPileAutomation& o, double& v) { return o.GetDesignCapacityTension(0, 1, 1, 1, v); }},
        {"GetCriterionTension",
         asDouble([](CPileAutomation& o, short& c) { return o.GetCriterionTension(0, 1, 1, 1, c); })},
        {"GetCodeBasedCapacity",
         [](CPileAutomation& o, double& v) { return o.GetCodeBasedCapacity(0, 1, 1, 1, 1, 1, v); }},
        {"GetNodeShaftFriction",
         [](CPileAutomation& o, double& v) { return o.GetNodeShaftFriction(0, 1, 1, 1, 1, v); }},
        {"GetNodePileStress", [](CPileAutomation& o, double& v) { return o.GetNodePileStress(0, 1, 1, 1, 1, v); }},
        {"GetNodeDisplacement", [](CPileAutomation& o, double& v) { return o.GetNodeDisplacement(0, 1, 1, 1, 1, v); }},
        {"GetHeadDisplacement", [](CPileAutomation& o, double& v) { return o.GetHeadDisplacement(0, 1, 1, 1, v); }},
        {"GetBaseDisplacement", [](CPileAutomation& o, double& v) { return o.GetBaseDisplacement(0, 1, 1, 1, v); }},
        {"GetBaseStress", [](CPileAutomation& o, double& v) { return o.GetBaseStress(0, 1, 1, 1, v); }},
    };
}

TEST_F(AutomationResultsTest, WithoutResultsEveryResultMethodFailsAndTheNodeCountAndLevelsStillAnswer)
{
    // Both design methods are tried because GetDesignCapacity answers under design resistance and
    // GetCodeBasedCapacity under the code-based method. With one setting alone, one of the two
    // would fail for its design method and not for the lack of results.
    for (const auto method : {AnalysisOptions::DESIGN_RESISTANCE, AnalysisOptions::CODE_BASED}) {
        Options().SetDesignOp(method);
        for (const NamedCall& row : ResultCalls()) {
            SCOPED_TRACE(row.name);
            // A value no result could be confused with, set anew for each row so that one call
            // cannot hide what another wrote.
            double value = -7.5;
            EXPECT_EQ(row.call(m_Object, value), -1);
            EXPECT_EQ(value, -7.5) << "the output stays as it was";
            EXPECT_FALSE(m_Object.LastError().empty());
        }
    }
    short nodes = 0;
    // The count comes from the option alone: 4 elements + 1 = 5 nodes.
    EXPECT_EQ(m_Object.GetNumNodes(nodes), 0);
    EXPECT_EQ(nodes, 5);
    // A node level is measured from the top of the first layer, so the model needs a soil profile
    // with a layer in it, though still no results.
    Model().m_Stages[0].m_SoilProfiles.emplace_back();
    Model().m_Stages[0].m_SoilProfiles[0].GetLayersArray().emplace_back();
    double level = 0.0;
    EXPECT_EQ(m_Object.GetNodeLevel(0, 1, 1, 1, level), 0);
}

TEST_F(AutomationResultsTest, AFailedAnalysisLeavesNoResultOfTheRunBeforeToRead)
{
    // Results of an earlier run, then a method switch the data check refuses (the new model has no
    // soil profile): nothing read afterwards may pass for the model as it now stands.
    Options().SetSettlementCalcMethod(AnalysisOptions::T_Z);
    // Ten increments with every third stored make four stored ones: 3, 6, 9 and 10. That is the 4
    // passed to SetSettlementResults below; with fewer, the read before the analysis would be out
    // of range.
    Options().SetNum_Load_Inc(10);
    Options().SetOutputFreq(3);
    SetCapacityResults(1, 1, 1, 2);
    // The stage results are not empty at this point, so the settlement values join the capacity
    // results set on the line above.
    SetSettlementResults(1, 1, 4);
    double value = 0.0;
    // Shows that the results can be read before Analyse. Without this the failures in the loop
    // would prove nothing, as they could come from a wrong setup.
    ASSERT_EQ(m_Object.GetHeadDisplacement(0, 1, 1, 1, value), 0);
    ASSERT_EQ(m_Object.Analyse(), -1);
    // The message is checked so that the test stops if Analyse failed for another reason than the
    // refused data check.
    ASSERT_EQ(m_Object.LastError(), "the model has data-check errors");
    for (const NamedCall& row : ResultCalls()) {
        SCOPED_TRACE(row.name);
        value = -7.5;
        EXPECT_EQ(row.call(m_Object, value), -1);
        EXPECT_EQ(value, -7.5);
    }
}

TEST_F(AutomationResultsTest, EachCapacityMethodReadsItsValueOfTheNamedLevel)
{
    // The sizes are chosen so that the target is the last entry of each list and no two of its
    // neighbours share its base.
    SetCapacityResults(2, 2, 2, 3);
    // Needed for the GetDesignCapacity row of the table; the loop at the end of the test shows
    // that the other two design methods refuse it.
    Options().SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
    // Stage 1, profile 2, section 2, level 3: base 1223.
    const CLoadResult& expected =
        Model().m_StageResults[1].m_SoilProfileResults[1].GetSectionResult(1).GetLoadResult(2);
    using Method = short (CPileAutomation::*)(short, short, short, short, double&);
    // Holds the methods that share one signature, so a member pointer can call them in a loop.
    // Those with a plugging switch or a short output do not fit the type and are checked one by
    // one below.
    struct Row
    {
        const char* name;
        Method method;
        float value;
    };
    const Row rows[] = {
        {"GetEndBearing", &CPileAutomation::GetEndBearing, expected.GetEndBear()},
        {"GetExternalSF", &CPileAutomation::GetExternalSF, expected.GetExtSF()},
        {"GetExternalNegSF", &CPileAutomation::GetExternalNegSF, expected.GetExtNegSF()},
        {"GetUltimateCapacity", &CPileAutomation::GetUltimateCapacity, expected.GetUltimateCap()},
        {"GetAllowableCapacity", &CPileAutomation::GetAllowableCapacity, expected.GetAllowableCap()},
        {"GetDesignCapacity", &CPileAutomation::GetDesignCapacity, expected.GetDesignCap()},
        {"GetUltimateCapacityTension", &CPileAutomation::GetUltimateCapacityTension, expected.GetUltimateCapTension()},
        {"GetAllowableCapacityTension", &CPileAutomation::GetAllowableCapacityTension,
         expected.GetAllowableCapTension()},
        {"GetDesignCapacityTension", &CPileAutomation::GetDesignCapacityTension, expected.GetDesignCapTension()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double value = 0.0;
        EXPECT_EQ((m_Object.*row.method)(1, 2, 2, 3, value), 0);
        // Results are stored as float and handed out as double. Widening a float is exact, so
        // equality holds without a tolerance.
        EXPECT_EQ(value, static_cast<double>(row.value));
    }

    double value = 0.0;
    // The switch comes after the level index: 1 picks the auto value, base 1223 + 4 = 1227, and 0
    // the plain one, 1226.
    EXPECT_EQ(m_Object.GetInternalSF(1, 2, 2, 3, 1, value), 0);
    EXPECT_EQ(value, expected.GetIntSFAuto());
    EXPECT_EQ(m_Object.GetInternalSF(1, 2, 2, 3, 0, value), 0);
    EXPECT_EQ(value, expected.GetIntSF());
    EXPECT_EQ(m_Object.GetInternalNegSF(1, 2, 2, 3, -3, value), 0) << "any non-zero switch means auto-plugging";
    EXPECT_EQ(value, expected.GetIntNegSFAuto());
    EXPECT_EQ(m_Object.GetInternalNegSF(1, 2, 2, 3, 0, value), 0);
    EXPECT_EQ(value, expected.GetIntNegSF());
    short criterion = 0;
    EXPECT_EQ(m_Object.GetCriterion(1, 2, 2, 3, criterion), 0);
    EXPECT_EQ(criterion, expected.GetCriterion());
    EXPECT_EQ(m_Object.GetCriterionTension(1, 2, 2, 3, criterion), 0);
    EXPECT_EQ(criterion, expected.GetCriterionTension());

    // The design capacity belongs to the design-resistance method alone.
    for (const auto method : {AnalysisOptions::WORKING_LOAD, AnalysisOptions::CODE_BASED}) {
        // The same indices succeeded above, so the design method is the one thing that can make
        // these calls fail.
        Options().SetDesignOp(method);
        value = -1.25;
        EXPECT_EQ(m_Object.GetDesignCapacity(1, 2, 2, 3, value), -1);
        EXPECT_EQ(value, -1.25);
    }
}

TEST_F(AutomationResultsTest, EveryIndexIsCheckedAgainstTheStoredResults)
{
    // Four different index positions with sizes 2, 2, 3 and 4, so the upper bound in each message
    // shows which list was measured. Stages count from 0, the other three from 1, which is why
    // stage 0 is valid but profile 0 is not.
    SetCapacityResults(2, 2, 3, 4);
    struct Row
    {
        short stage, profile, section, level;
        const char* named;
    };
    // Each row has one bad index and keeps the others valid, once just below the range and once
    // just above it, so the message can name that index alone.
    const Row rows[] = {
        {-1, 1, 1, 1, "stage result -1 out of range 0..1"},
        {2, 1, 1, 1, "stage result 2 out of range 0..1"},
        {0, 0, 1, 1, "soil profile result 0 out of range 1..2"},
        {0, 3, 1, 1, "soil profile result 3 out of range 1..2"},
        {0, 1, 0, 1, "section result 0 out of range 1..3"},
        {0, 1, 4, 1, "section result 4 out of range 1..3"},
        {0, 1, 1, 0, "level result 0 out of range 1..4"},
        {0, 1, 1, 5, "level result 5 out of range 1..4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.named);
        double value = 3.5;
        EXPECT_EQ(m_Object.GetUltimateCapacity(row.stage, row.profile, row.section, row.level, value), -1);
        EXPECT_EQ(m_Object.LastError(), row.named);
        EXPECT_EQ(value, 3.5);
    }
    double value = 0.0;
    EXPECT_EQ(m_Object.GetUltimateCapacity(1, 2, 3, 4, value), 0) << "the last of each list is readable";
    // The rows before left an error text behind, so an empty one here shows that a successful call
    // clears it.
    EXPECT_TRUE(m_Object.LastError().empty());
}

TEST_F(AutomationResultsTest, AProfileAddedAfterTheAnalysisHasNoResultToRead)
{
    PileTest::LoadIntoDocument(*PileTest::ClayOverSandModel(), *m_Object.GetDocument());
    // This test needs results of a real run, as it compares the stored profiles with a model that
    // changes after it.
    ASSERT_EQ(m_Object.Analyse(), 0);
    const CLoadResult& toe =
        Model().m_StageResults[0].m_SoilProfileResults[0].GetSectionResult(0).GetLoadResultArray().back();
    // Level numbers count from 1, so the size of the list is also the number of its last level,
    // the one held in toe.
    const auto levels = static_cast<short>(
        Model().m_StageResults[0].m_SoilProfileResults[0].GetSectionResult(0).GetLoadResultArray().size());
    double value = 0.0;
    ASSERT_EQ(m_Object.GetUltimateCapacity(0, 1, 1, levels, value), 0);
    EXPECT_EQ(value, static_cast<double>(toe.GetUltimateCap()));
    // Guards against a match of two untouched zeros.
    EXPECT_GT(value, 0.0);

    // A soil profile added to the model, results kept, as the automation setters leave them.
    Model().m_Stages[0].m_SoilProfiles.push_back(Model().m_Stages[0].m_SoilProfiles[0]);
    // The model now has two profiles but the results still hold one. The range in the message,
    // 1..1, comes from the results, so the index is refused before anything is read past their
    // end.
    EXPECT_EQ(m_Object.GetUltimateCapacity(0, 2, 1, 1, value), -1);
    EXPECT_EQ(m_Object.LastError(), "soil profile result 2 out of range 1..1");
}

TEST_F(AutomationResultsTest, SettlementMethodsReadTheLastStoredIncrement)
{
    // Ten increments with every third stored: 3, 6, 9 and the last, so stored increment index 3.
    Options().SetSettlementCalcMethod(AnalysisOptions::T_Z);
    Options().SetNum_Load_Inc(10);
    Options().SetOutputFreq(3);
    // Four stored increments, one length and one section, so the increment numbers in the values
    // are simply 0 to 3 and the last one gives values in the 3000s.
    SetSettlementResults(1, 1, 4);
    double value = 0.0;
    // The arguments are stage, profile, section, length and node. Node 2 of stored increment 3 has
    // a shaft friction of 3000 + 20 + 1 = 3021.
    EXPECT_EQ(m_Object.GetNodeShaftFriction(0, 1, 1, 1, 2, value), 0);
    EXPECT_EQ(value, Node(2, 3).m_dShaftSkinFriction.Get());
    EXPECT_EQ(m_Object.GetNodePileStress(0, 1, 1, 1, 5, value), 0);
    EXPECT_EQ(value, Node(5, 3).m_dPileStress.Get()) << "t-z: the base node's own stress";
    EXPECT_EQ(m_Object.GetNodeDisplacement(0, 1, 1, 1, 3, value), 0);
    EXPECT_EQ(value, Node(3, 3).m_dPileDisplacement.Get());
    // The head is node 1, so the value is 3013; the base below is node 5, the last one, with 3053.
    EXPECT_EQ(m_Object.GetHeadDisplacement(0, 1, 1, 1, value), 0);
    EXPECT_EQ(value, Node(1, 3).m_dPileDisplacement.Get());
    EXPECT_EQ(m_Object.GetBaseDisplacement(0, 1, 1, 1, value), 0);
    EXPECT_EQ(value, Node(5, 3).m_dPileDisplacement.Get());
    EXPECT_EQ(m_Object.GetBaseStress(0, 1, 1, 1, value), 0);
    EXPECT_EQ(value, Node(5, 3).m_dPileStress.Get());
    // Four elements give five nodes, so 6 is the first number past the end.
    EXPECT_EQ(m_Object.GetNodeDisplacement(0, 1, 1, 1, 6, value), -1);
    EXPECT_EQ(m_Object.LastError(), "node 6 out of range 1..5");

    // Nine increments every third: 3, 6, 9 stored, index 2; a whole multiple stores no extra one.
    Options().SetNum_Load_Inc(9);
    // Four increments are still stored, so index 3 could be read as well. The expected 2013 shows
    // that the index is worked out from the options, 9 / 3 - 1 = 2, and not taken from the end of
    // the list.
    EXPECT_EQ(m_Object.GetNodeDisplacement(0, 1, 1, 1, 1, value), 0);
    EXPECT_EQ(value, Node(1, 2).m_dPileDisplacement.Get());

    // More increments than the results were stored for: no read of another length's increments.
    Options().SetNum_Load_Inc(40);
    value = 8.0;
    // Forty increments every third would store 13 multiples and the last, so the index sought is
    // 13, while the set holds 0 to 3. The call is refused and the output keeps its 8.0.
    EXPECT_EQ(m_Object.GetNodeDisplacement(0, 1, 1, 1, 1, value), -1);
    EXPECT_EQ(m_Object.LastError(), "stored increment 13 out of range 0..3");
    EXPECT_EQ(value, 8.0);

    // No divide by zero: a frequency below one or a pile without elements.
    Options().SetNum_Load_Inc(10);
    Options().SetOutputFreq(0);
    EXPECT_EQ(m_Object.GetNodeDisplacement(0, 1, 1, 1, 1, value), -1);
    // The valid frequency is put back first, so that the missing elements are what the next call
    // meets.
    Options().SetOutputFreq(3);
    Options().SetNum_Pile_Elements(0);
    EXPECT_EQ(m_Object.GetBaseStress(0, 1, 1, 1, value), -1);
    EXPECT_EQ(m_Object.GetNodeLevel(0, 1, 1, 1, value), -1);
}

TEST_F(AutomationResultsTest, AnUnsolvedIncrementAndTheWrongMethodGiveNoValue)
{
    // Two increments with each one stored, so the last has index 1 and matches the size given to
    // SetSettlementResults.
    Options().SetNum_Load_Inc(2);
    Options().SetOutputFreq(1);
    // The second length has index 1, so its last increment carries the number 100 * 1 + 0 + 1 =
    // 101 in the expected values below.
    CPile_Soil_Results_Len_Sec_Inc& set = SetSettlementResults(2, 1, 2);

    // Mindlin: no head or base displacement; the base node's pile stress is its skin-friction field.
    Options().SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    double value = 0.0;
    EXPECT_EQ(m_Object.GetHeadDisplacement(0, 1, 1, 2, value), -1);
    EXPECT_EQ(m_Object.GetBaseDisplacement(0, 1, 1, 2, value), -1);
    // Node 5 is the base with four elements, so this reads 101051, the skin-friction field, and
    // not 101052. Node 4 below is an ordinary node and gives its pile stress, 101042.
    EXPECT_EQ(m_Object.GetNodePileStress(0, 1, 1, 2, 5, value), 0);
    EXPECT_EQ(value, Node(5, 101).m_dShaftSkinFriction.Get());
    EXPECT_EQ(m_Object.GetNodePileStress(0, 1, 1, 2, 4, value), 0);
    EXPECT_EQ(value, Node(4, 101).m_dPileStress.Get());
    EXPECT_EQ(m_Object.GetBaseStress(0, 1, 1, 2, value), 0);
    EXPECT_EQ(value, Node(5, 101).m_dShaftSkinFriction.Get());

    // The result is copied, marked and stored back. The indices count from 0 here, so (1, 0, 1) is
    // the second length, first section, last increment: the one that length 2 reads in the calls
    // above.
    CPile_Soil_Results failed = set.GetPileSoilResults(1, 0, 1);
    failed.SetFailureOption(CPile_Soil_Results::NotConverged);
    set.SetPileSoilResults(1, 0, 1, failed);
    value = 4.0;
    EXPECT_EQ(m_Object.GetNodeDisplacement(0, 1, 1, 2, 1, value), -1);
    EXPECT_EQ(value, 4.0);
    EXPECT_EQ(m_Object.GetNodeDisplacement(0, 1, 1, 1, 1, value), 0) << "the other length was solved";
    // The set was sized for two lengths, so the third is refused by its range before any increment
    // is looked at.
    EXPECT_EQ(m_Object.GetNodeDisplacement(0, 1, 1, 3, 1, value), -1);
    EXPECT_EQ(m_Object.LastError(), "pile length 3 out of range 1..2");
}

TEST_F(AutomationResultsTest, NodeLevelsFollowTheDatumThePileTopAndTheMethod)
{
    // Ten elements over 10 m make each element 1 m long, which keeps the expected levels easy to
    // work out by hand. The base node is number 11.
    Options().SetNum_Pile_Elements(10);
    Model().m_Stages[0].m_SoilProfiles.emplace_back();
    auto& layers = Model().m_Stages[0].m_SoilProfiles[0].GetLayersArray();
    layers.emplace_back();
    // With 0 there is a single pile length, so 1 is the one length number that GetNodeLevel
    // accepts in this test.
    Model().m_PileGeometry.SetCalcProf(0);
    Model().m_PileGeometry.SetPileBaseDepth(10.0f);
    // The pile starts 1 m below the top of the first layer and its 10 m are counted from there, so
    // the base lies at 11.0 and not at 10.0.
    Model().m_PileGeometry.SetPileTopPosition(1.0f);
    struct Row
    {
        AnalysisOptions::DATUM datum;
        float firstTop;
        AnalysisOptions::SETT_CALC_METH method;
        short node;
        double level;
    };
    // Under T_Z, node n lies n - 1 elements below the pile top; under ELASTIC_PLASTIC it lies in
    // the middle of element n, apart from the base node. Depths grow downwards and elevations
    // fall: with a first top of 5, node 3 is at 5 - 1 - 2 = 2.0.
    const Row rows[] = {
        {AnalysisOptions::DEPTH, 0.0f, AnalysisOptions::ELASTIC_PLASTIC, 1, 1.5},   // the first element's middle
        {AnalysisOptions::DEPTH, 0.0f, AnalysisOptions::ELASTIC_PLASTIC, 11, 11.0}, // the base node
        {AnalysisOptions::DEPTH, 0.0f, AnalysisOptions::T_Z, 1, 1.0},
        {AnalysisOptions::ELEVATION, 5.0f, AnalysisOptions::T_Z, 3, 2.0},
        {AnalysisOptions::DEPTH, 2.0f, AnalysisOptions::T_Z, 1, 3.0}, // the head below a first layer deeper than 0
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "datum " << row.datum << " top " << row.firstTop << " node " << row.node);
        Options().SetDatum(row.datum);
        Options().SetSettlementCalcMethod(row.method);
        layers[0].SetTopLevel(row.firstTop);
        double level = 0.0;
        EXPECT_EQ(m_Object.GetNodeLevel(0, 1, 1, row.node, level), 0);
        EXPECT_DOUBLE_EQ(level, row.level);
    }
    double level = 0.0;
    Options().SetDatum(AnalysisOptions::USER_DEF);
    EXPECT_EQ(m_Object.GetNodeLevel(0, 1, 1, 1, level), -1);
    // The datum goes back to one that gives a level, so each of the following calls fails for its
    // own index.
    Options().SetDatum(AnalysisOptions::DEPTH);
    EXPECT_EQ(m_Object.GetNodeLevel(0, 1, 1, 12, level), -1);
    EXPECT_EQ(m_Object.GetNodeLevel(0, 2, 1, 1, level), -1);
    EXPECT_EQ(m_Object.GetNodeLevel(0, 1, 2, 1, level), -1) << "one pile length without a range";
    EXPECT_EQ(m_Object.GetNodeLevel(1, 1, 1, 1, level), -1);
    // Kept for the end, because the loop above writes to layers[0], which is gone after this.
    // Without a layer there is no top to measure from.
    layers.clear();
    EXPECT_EQ(m_Object.GetNodeLevel(0, 1, 1, 1, level), -1);
}

TEST_F(AutomationResultsTest, PileLengthsAreTheEntriesOfTheAnalysedRange)
{
    // Set before SetSettlementResults, which then stores eleven nodes for each length.
    Options().SetNum_Pile_Elements(10);
    Options().SetSettlementCalcMethod(AnalysisOptions::T_Z);
    Options().SetDatum(AnalysisOptions::DEPTH);
    Model().m_Stages[0].m_SoilProfiles.emplace_back();
    Model().m_Stages[0].m_SoilProfiles[0].GetLayersArray().emplace_back();
    PileGeometry& geometry = Model().m_PileGeometry;
    geometry.SetPileTopPosition(0.0f);
    // With 1 the pile lengths come from the range top, range base and increment set below, so
    // GetNodeLevel accepts more than one length number.
    geometry.SetCalcProf(1);
    geometry.SetRangeTop(10.0f);
    geometry.SetRangeBase(20.0f);

    // Five increments: six lengths, the sixth the 20 m pile.
    geometry.SetIncType(PileGeometry::NUM_INC);
    // The range of 10 m in five steps gives 10, 12, 14, 16, 18 and 20 m, one length more than
    // there are increments.
    geometry.SetNumberInc(5);
    Options().SetNum_Load_Inc(1);
    Options().SetOutputFreq(1);
    SetSettlementResults(6, 1, 1);
    double value = 0.0;
    // Length 6 has index 5, so its increment number is 500 and node 1 holds the displacement
    // 500013.
    EXPECT_EQ(m_Object.GetNodeDisplacement(0, 1, 1, 6, 1, value), 0);
    EXPECT_EQ(value, Node(1, 500).m_dPileDisplacement.Get());
    // GetNodeLevel takes no section: its arguments are stage, profile, length and node. Node 11 is
    // the base of the 20 m pile, whose top lies at 0.
    EXPECT_EQ(m_Object.GetNodeLevel(0, 1, 6, 11, value), 0);
    EXPECT_DOUBLE_EQ(value, 20.0);

    // By 3 m: 10, 13, 16 and 19 m, whatever the number of increments says.
    geometry.SetIncType(PileGeometry::INC_SIZE);
    geometry.SetIncSize(3.0f);
    // Read as a count, four increments would allow a fifth length. The refusal of length 5 below
    // therefore shows that the step size decides: 10 + 4 * 3 = 22 m would pass the 20 m range
    // base.
    geometry.SetNumberInc(4);
    EXPECT_EQ(m_Object.GetNodeLevel(0, 1, 4, 11, value), 0);
    EXPECT_DOUBLE_EQ(value, 19.0);
    EXPECT_EQ(m_Object.GetNodeLevel(0, 1, 5, 11, value), -1);
}

TEST_F(AutomationResultsTest, CodeBasedCapacityChoosesTheCriterionOfTheCombination)
{
    SetCapacityResults(1, 1, 1, 1);
    // A changeable reference to the one stored level. Each row overwrites its criteria in place,
    // so the stage results must not be rebuilt while the loop runs.
    CLoadResult& level = Model().m_StageResults[0].m_SoilProfileResults[0].GetSectionResult(0).GetLoadResult(0);
    Options().SetDesignOp(AnalysisOptions::CODE_BASED);

    // One case of the choice: the first fields set up the code, the pile and the stored level,
    // then come the arguments of the call and the value it should give.
    struct Row
    {
        const char* note;
        AnalysisOptions::DESIGN_CODE code;
        CEC7::DESIGN_APPROACH_TYPE approach;
        bool limited;  // M
        bool bs8004;   // B (UK annex only)
        int solid;     // 1 solid, 0 hollow
        // Counts from 1 into the capacities. Whether it is used or the combination decides instead
        // depends on the code, the approach, the two flags and the section type.
        int criterion; // the level's governing criterion (compression or tension)
        std::initializer_list<double> capacities;
        // For a solid pile under DA1 this is the number of the capacity itself. For a hollow one
        // it picks a group of three, 1 to 3 or 4 to 6, of which the smallest counts.
        short combination;
        // 1 asks for compression, 0 for tension.
        short compression;
        double expected; // -1: no value
    };
    // DA2 and IS 2911 read the level's criterion and ignore the combination: IS 2911 with
    // criterion 3 and combination 2 gives 33. Under DA1 with M alone, criterion 3 (solid) or 7
    // (hollow) is kept and the rows with another criterion fall back on the combination. With B
    // those other criteria give no value. A hollow group skips a value that is not a number, so
    // NaN, 100, 120 gives 100, but three infinite ones give none.
    const Row rows[] = {
        {"DA1 solid, combination 1", AnalysisOptions::EC7, CEC7::DA1, false, false, 1, 5, {11, 22, 33, 44}, 1, 1, 11},
        {"DA1 solid, combination 2", AnalysisOptions::EC7, CEC7::DA1, false, false, 1, 5, {11, 22, 33, 44}, 2, 1, 22},
        {"DA1 solid, combination 3", AnalysisOptions::EC7, CEC7::DA1, false, false, 1, 5, {11, 22, 33, 44}, 3, 1, -1},
        {"DA1 hollow, third smallest", AnalysisOptions::EC7, CEC7::DA1, false, false, 0, 5, {100, 80, 70}, 1, 1, 70},
        {"DA1 hollow, second smaller", AnalysisOptions::EC7, CEC7::DA1, false, false, 0, 5, {100, 80, 90}, 1, 1, 80},
        {"DA1 hollow, first smaller", AnalysisOptions::EC7, CEC7::DA1, false, false, 0, 5, {80, 100, 90}, 1, 1, 80},
        {"DA1 hollow, combination 2 over 4 to 6",
         AnalysisOptions::EC7,
         CEC7::DA1,
         false,
         false,
         0,
         5,
         {1, 2, 3, 60, 50, 55},
         2,
         1,
         50},
        {"DA1 hollow, first not a number",
         AnalysisOptions::EC7,
         CEC7::DA1,
         false,
         false,
         0,
         5,
         {std::numeric_limits<double>::quiet_NaN(), 100, 120},
         1,
         1,
         100},
        {"DA1 hollow, first and second infinite",
         AnalysisOptions::EC7,
         CEC7::DA1,
         false,
         false,
         0,
         5,
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::infinity()},
         1,
         1,
         -1},
        {"DA1 hollow, too few criteria", AnalysisOptions::EC7, CEC7::DA1, false, false, 0, 5, {100, 80}, 1, 1, -1},
        {"DA2 reads the level's criterion", AnalysisOptions::EC7, CEC7::DA2, false, false, 1, 2, {11, 22}, 1, 1, 22},
        {"IS 2911 reads the level's criterion",
         AnalysisOptions::IS2911,
         CEC7::DA1,
         false,
         false,
         1,
         3,
         {11, 22, 33},
         2,
         1,
         33},
        {"IS 2911 criterion not stored",
         AnalysisOptions::IS2911,
         CEC7::DA1,
         false,
         false,
         1,
         4,
         {11, 22, 33},
         1,
         1,
         -1},
        {"M, solid, criterion 3 kept", AnalysisOptions::EC7, CEC7::DA1, true, false, 1, 3, {11, 22, 33}, 2, 1, 33},
        {"M, solid, criterion 1: combination rule",
         AnalysisOptions::EC7,
         CEC7::DA1,
         true,
         false,
         1,
         1,
         {11, 22, 33},
         2,
         1,
         22},
        {"M, solid, B, criterion 4 kept",
         AnalysisOptions::EC7_UK,
         CEC7::DA1,
         true,
         true,
         1,
         4,
         {11, 22, 33, 44},
         1,
         1,
         44},
        {"M, solid, B, criterion 1: none",
         AnalysisOptions::EC7_UK,
         CEC7::DA1,
         true,
         true,
         1,
         1,
         {11, 22, 33, 44},
         1,
         1,
         -1},
        {"M, hollow, B, criterion 10 kept",
         AnalysisOptions::EC7_UK,
         CEC7::DA1,
         true,
         true,
         0,
         10,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         1,
         1,
         10},
        {"M, hollow, B, criterion 6: none",
         AnalysisOptions::EC7_UK,
         CEC7::DA1,
         true,
         true,
         0,
         6,
         {1, 2, 3, 4, 5, 6},
         1,
         1,
         -1},
        {"M, hollow, criterion 7 kept",
         AnalysisOptions::EC7_UK,
         CEC7::DA1,
         true,
         false,
         0,
         7,
         {1, 2, 3, 4, 5, 6, 7},
         1,
         1,
         7},
        {"M, hollow, criterion 8: combination rule",
         AnalysisOptions::EC7_UK,
         CEC7::DA1,
         true,
         false,
         0,
         8,
         {100, 80, 90, 4, 5, 6, 7, 8},
         1,
         1,
         80},
        {"B, solid, criterion 3 kept", AnalysisOptions::EC7_UK, CEC7::DA1, false, true, 1, 3, {11, 22, 33}, 1, 1, 33},
        {"B, solid, criterion 4: none",
         AnalysisOptions::EC7_UK,
         CEC7::DA1,
         false,
         true,
         1,
         4,
         {11, 22, 33, 44},
         1,
         1,
         -1},
        {"B, hollow, criterion 9 kept",
         AnalysisOptions::EC7_UK,
         CEC7::DA1,
         false,
         true,
         0,
         9,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         1,
         1,
         9},
        {"B, hollow, criterion 10: none",
         AnalysisOptions::EC7_UK,
         CEC7::DA1,
         false,
         true,
         0,
         10,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         1,
         1,
         -1},
        {"UK tension, criterion 1, combination 2",
         AnalysisOptions::EC7_UK,
         CEC7::DA1,
         false,
         false,
         1,
         1,
         {11, 22, 33},
         2,
         0,
         22},
        {"UK tension, criterion 3 kept",
         AnalysisOptions::EC7_UK,
         CEC7::DA1,
         false,
         false,
         1,
         3,
         {11, 22, 33},
         1,
         0,
         33},
        {"DA2 tension keeps criterion 1", AnalysisOptions::EC7, CEC7::DA2, false, false, 1, 1, {11, 22, 33}, 2, 0, 11},
        {"IS 2911 tension keeps criterion 2",
         AnalysisOptions::IS2911,
         CEC7::DA1,
         false,
         false,
         1,
         2,
         {11, 22, 33},
         1,
         0,
         22},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        // A fresh code object of the row's code (the options replace it when the code changes).
        Options().SetDesignOp(AnalysisOptions::CODE_BASED);
        // Going through another code first makes the next line a real change even when two rows in
        // a row share a code. Without it the approach and flags of the row before would stay in
        // the design code object.
        Options().SetDesCode(row.code == AnalysisOptions::EC7 ? AnalysisOptions::IS2911 : AnalysisOptions::EC7);
        Options().SetDesCode(row.code);
        // The cast gives null for the IS 2911 rows, which have no approach or flags to set.
        if (auto* eurocode = dynamic_cast<CEC7*>(Options().m_pDesignCode.get())) {
            eurocode->SetDesignApproach(row.approach);
            eurocode->SetCompressiveCapacityLimitedByPileMaterialStrength(row.limited);
            eurocode->SetBS8004SLS_Active(row.bs8004);
        }
        Model().m_PileGeometry.SetSolid(row.solid == 1 ? 1 : 0);
        // Compression and tension get the same criterion and the same capacities, so a row states
        // them once and its compression argument picks the rule that is applied to them.
        level.SetCriterion(row.criterion);
        level.SetCriterionTension(row.criterion);
        SetCriteria(level.DesignCapCriteria, row.capacities);
        SetCriteria(level.DesignCapTensionCriteria, row.capacities);
        // Differs from the -1 that marks a row without a value, and from the capacities, so an
        // output written on failure would be noticed.
        double value = -99.0;
        const short status = m_Object.GetCodeBasedCapacity(0, 1, 1, 1, row.combination, row.compression, value);
        if (row.expected < 0) {
            EXPECT_EQ(status, -1);
            EXPECT_EQ(value, -99.0);
            EXPECT_FALSE(m_Object.LastError().empty());
        } else {
            EXPECT_EQ(status, 0) << m_Object.LastError();
            // The capacity is passed on without arithmetic, so the comparison can be exact.
            EXPECT_EQ(value, row.expected);
        }
    }

    // The H-section counts as solid.
    Model().m_PileGeometry.SetSolid(2);
    // Criterion 2 is still set from the last row of the table. Reading it would give 22, so the
    // expected 11 shows that combination 1 made the choice.
    SetCriteria(level.DesignCapCriteria, {11, 22, 33});
    double value = 0.0;
    Options().SetDesCode(AnalysisOptions::EC7_UK);
    if (auto* eurocode = dynamic_cast<CEC7*>(Options().m_pDesignCode.get())) {
        // Both flags are switched off because either of them would bring the level's criterion
        // back into the choice.
        eurocode->SetCompressiveCapacityLimitedByPileMaterialStrength(false);
        eurocode->SetBS8004SLS_Active(false);
    }
    EXPECT_EQ(m_Object.GetCodeBasedCapacity(0, 1, 1, 1, 1, 1, value), 0);
    EXPECT_EQ(value, 11.0);

    // Only the code-based method answers.
    Options().SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
    // The same call succeeded just above, so the changed design method is what makes it fail.
    EXPECT_EQ(m_Object.GetCodeBasedCapacity(0, 1, 1, 1, 1, 1, value), -1);
}

} // namespace
