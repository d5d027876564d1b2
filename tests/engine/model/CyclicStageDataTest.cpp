// Tests of the cyclic sub-stage record: its head, the three lists and both stored forms.
#include "engine/model/CyclicStageData.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Tarko::FileIO::CDataFile;

// Builds cyclic sub-stage records and checks how their three lists are written, read back, copied
// and, for an absurd count, refused. Small builders make single stages and results, and the sample
// assembles them into lists that the tests compare as a whole. The positional form starts with a
// head holding all the counts, so its order matters, while the keyed form finds the lists by name.
CStageData SubStage(const std::string& name, int cycles)
{
    CStageData stage;
    stage.SetName(name);
    stage.SetCyclic(1);
    stage.SetNumCycles(cycles);
    // The load grows with the cycle count, 4.5e5 for three cycles, so sub-stages differ in more
    // than their names.
    stage.SetCyclicMechLoad(1.5e5 * cycles);
    CSoilProfile profile;
    profile.SetName("Profile of " + name);
    stage.m_SoilProfiles = {profile};
    return stage;
}

// Stores the same depth in the profile result and the pile result, so one number marks the whole
// entry and a mixed-up order is noticed.
CStageResults Results(float depth)
{
    CStageResults results;
    CSoilProfileResult profile;
    CProfileResults point;
    point.SetDepth(depth);
    profile.m_ProfileResults = {point};
    results.m_SoilProfileResults = {profile};
    CModelPileResult entry;
    entry.SetLevel(depth);
    results.m_ModelPileResults = {{entry}};
    return results;
}

CCyclicStageData SampleCyclicStageData()
{
    CCyclicStageData data;
    data.m_SubStages = {SubStage("Transient", 1), SubStage("Cycle 1 up", 2), SubStage("Cycle 1 down", 3)};
    // Both result lists hold the same element type, so only content can reveal a swap: three
    // entries from -1 to -3 here against a single -9 in the second list.
    data.m_SubStageResults = {Results(-1.0f), Results(-2.0f), Results(-3.0f)};
    data.m_SecondStageResults = {Results(-9.0f)};
    return data;
}

TEST(CyclicStageDataTest, EmptyRecordWritesItsHeadAndReadsBackEmpty)
{
    const CCyclicStageData empty;
    CDataFile written = CDataFile::CreatePositional();
    empty.Write(written);
    // The head is written even when there is nothing to follow it: 8, 1 and then the three list
    // counts, all zero here.
    EXPECT_EQ(written.Bytes(), PileTest::PositionalRecord().Int(8).Int(1).Int(0).Int(0).Int(0).Bytes());

    const auto trip = PileTest::RoundTripRecord(empty);
    EXPECT_TRUE(trip.m_PositionalExact);
    EXPECT_EQ(trip.m_Positional, empty);
    EXPECT_EQ(trip.m_Keyed, empty);
}

TEST(CyclicStageDataTest, PositionalFormPutsAllCountsAheadOfTheElements)
{
    const CCyclicStageData sample = SampleCyclicStageData();
    CDataFile written = CDataFile::CreatePositional();
    sample.Write(written);

    PileTest::PositionalRecord expected;
    expected.Int(8).Int(1).Int(3).Int(3).Int(1);
    // Elements follow in the order of the lists, each closed by End(). The expected bytes come
    // from each element's own Write, so this test fixes the framing around the elements and not
    // their inner layout.
    for (const CStageData& stage : sample.m_SubStages) {
        stage.Write(expected.Writer());
        expected.End();
    }
    // No count is repeated between the two result lists; a reader can split them only by the
    // counts in the head.
    for (const auto* list : {&sample.m_SubStageResults, &sample.m_SecondStageResults})
        for (const CStageResults& results : *list) {
            results.Write(expected.Writer());
            expected.End();
        }
    EXPECT_EQ(written.Bytes(), expected.Bytes());
}

TEST(CyclicStageDataTest, RoundTripsInBothForms)
{
    const CCyclicStageData sample = SampleCyclicStageData();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;

    // Clone() returns a raw pointer that the caller owns, so it goes straight into a unique_ptr.
    const std::unique_ptr<CCyclicStageData> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
    CCyclicStageData assigned;
    assigned = sample;
    EXPECT_EQ(assigned, sample);
}

TEST(CyclicStageDataTest, KeyedSecondListIsKeptWithoutItsArrayAndEmptiedByAnEmptyOne)
{
    CCyclicStageData kept = SampleCyclicStageData();
    // The array with one stage replaces the three of the sample, and the empty array clears its
    // list. "SecondStageResults" is absent, so that list must stay as it was.
    kept.Read(CDataFile::ParseJson(R"({"SubStages": [{"Name": "Only"}], "SubStageResults": []})"), -1);
    ASSERT_EQ(kept.m_SubStages.size(), 1u);
    EXPECT_EQ(kept.m_SubStages[0].Name(), "Only");
    EXPECT_EQ(kept.m_SubStages[0].GetNumCycles(), CStageData().GetNumCycles())
        << "members the file lacks keep the stage defaults";
    EXPECT_TRUE(kept.m_SubStageResults.empty());
    EXPECT_EQ(kept.m_SecondStageResults, SampleCyclicStageData().m_SecondStageResults);

    CCyclicStageData emptied = SampleCyclicStageData();
    emptied.Read(CDataFile::ParseJson(R"({"SecondStageResults": []})"), -1);
    EXPECT_TRUE(emptied.m_SecondStageResults.empty());
    // Here "SubStages" is the absent one, and its list is kept in the same way.
    EXPECT_EQ(emptied.m_SubStages, SampleCyclicStageData().m_SubStages);
}

TEST(CyclicStageDataTest, ImpossibleCountInTheHeadIsRejected)
{
    // The second of the three counts claims 500000 elements, but the record ends after the head.
    // The read must throw instead of accepting the count.
    const std::string bytes = PileTest::PositionalRecord().Int(8).Int(1).Int(0).Int(500000).Int(0).Bytes();
    CCyclicStageData read;
    EXPECT_THROW(read.Read(CDataFile::OpenPositional(bytes), 1), std::runtime_error);
}

} // namespace
