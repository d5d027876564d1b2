// Tests of the results of one stage: soil-profile results and model-pile lists in both stored forms.
#include "engine/model/StageResults.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tarko::FileIO::CDataFile;

// Builds one profile result at the given depth: a single section with one load level, plus one
// profile point. The capacity follows from the depth, so results made at different depths differ
// in more than their level; a depth of -2.0 gives a design capacity of 200000.
CSoilProfileResult ProfileResult(float depth)
{
    CSoilProfileResult result;
    CSectionResult section;
    CLoadResult level;
    level.SetDepth(depth);
    level.SetDesignCap(-depth * 1.0e5f);
    level.BoltonIterationSets = {{}};
    section.m_LoadResults = {level};
    result.m_SectionResults = {section};
    CProfileResults point;
    point.SetDepth(depth);
    point.SetUnitFriction(0, 1500.0f);
    result.m_ProfileResults = {point};
    return result;
}

// Makes a list whose entries differ from each other, so a dropped or reordered entry breaks
// equality. With three entries and a scale of 1.0e5 the levels are -1, -2 and -3, the lengths 1, 2
// and 3, and the resistances 1.0e5, 2.0e5 and 3.0e5.
std::vector<CModelPileResult> ModelPileList(int entries, double scale)
{
    std::vector<CModelPileResult> list;
    for (int i = 0; i < entries; ++i) {
        CModelPileResult entry;
        entry.SetLevel(-1.0 - i);
        entry.SetLength(1.0 + i);
        // Holds for the second entry alone, while the index below alternates 0, 1, 0.
        entry.SetMinCriterion(i == 1);
        entry.SetMinCapSoilProfileIndex(i % 2);
        entry.SetDesignResistance(scale * (i + 1));
        entry.SetDesignCriterion(2);
        entry.SetNSF(scale * 0.1);
        list.push_back(entry);
    }
    return list;
}

CStageResults SampleStageResults()
{
    CStageResults results;
    results.m_SoilProfileResults = {ProfileResult(-2.0f), ProfileResult(-4.5f)};
    // The lists have different lengths, three and two, so that lists read in the wrong order or
    // split at the wrong place are noticed.
    results.m_ModelPileResults = {ModelPileList(3, 1.0e5), ModelPileList(2, 2.0e5)};
    return results;
}

TEST(StageResultsTest, RoundTripsInBothForms)
{
    const CStageResults sample = SampleStageResults();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    // An assertion rather than an expectation, because the next lines index both lists.
    ASSERT_EQ(trip.m_Keyed.m_ModelPileResults.size(), 2u) << trip.m_Json;
    EXPECT_EQ(trip.m_Keyed.m_ModelPileResults[0].size(), 3u);
    EXPECT_EQ(trip.m_Keyed.m_ModelPileResults[1].size(), 2u);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    EXPECT_EQ(trip.m_Json.find("\"Name\""), std::string::npos) << "the name is not stored";

    // Clone hands over a raw pointer, which the unique_ptr takes and deletes.
    const std::unique_ptr<CStageResults> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
}

TEST(StageResultsTest, PositionalFormWritesModelPileListsWithTheirLengths)
{
    const CStageResults sample = SampleStageResults();
    CDataFile written = CDataFile::CreatePositional();
    sample.Write(written);

    // The expected bytes are put together number by number, with the nested records writing
    // themselves, so the test pins the order and the counts of the outer record alone.
    PileTest::PositionalRecord expected;
    expected.Int(3).Int(2);
    for (const CSoilProfileResult& result : sample.m_SoilProfileResults) {
        result.Write(expected.Writer());
        expected.End();
    }
    // The second number is the count of lists; each list then starts with its own length, here 3
    // and then 2.
    expected.Int(2).Int(2);
    for (const auto& list : sample.m_ModelPileResults) {
        expected.Int(static_cast<int>(list.size()));
        for (const CModelPileResult& entry : list) {
            entry.Write(expected.Writer());
            expected.End();
        }
    }
    EXPECT_EQ(written.Bytes(), expected.Bytes());
}

TEST(StageResultsTest, NoModelPileListsWriteTwoZeroAndAnEmptyArray)
{
    CStageResults results;
    results.m_SoilProfileResults = {ProfileResult(-1.0f)};

    CDataFile written = CDataFile::CreatePositional();
    results.Write(written);
    const std::string tail = PileTest::PositionalRecord().Int(2).Int(0).Bytes();
    // Without this the unsigned subtraction in the next line could wrap and make substr throw.
    ASSERT_GE(written.Bytes().size(), tail.size());
    EXPECT_EQ(written.Bytes().substr(written.Bytes().size() - tail.size()), tail);

    const auto trip = PileTest::RoundTripRecord(results);
    EXPECT_TRUE(trip.m_PositionalExact);
    EXPECT_EQ(trip.m_Positional, results);
    EXPECT_EQ(trip.m_Keyed, results);
    EXPECT_NE(trip.m_Json.find("\"ModelPileResultLists\":[]"), std::string::npos) << trip.m_Json;
}

TEST(StageResultsTest, KeyedReadReplacesOnlyTheListsPresent)
{
    CStageResults read = SampleStageResults();
    // The first object brings one entry with nothing but a level, the second no list at all. Both
    // lists of the sample, three and two entries long, must give way.
    read.Read(CDataFile::ParseJson(R"({"ModelPileResultLists": [{"ModelPileResults": [{"NodeLevel": -3}]}, {}]})"), -1);
    ASSERT_EQ(read.m_ModelPileResults.size(), 2u);
    ASSERT_EQ(read.m_ModelPileResults[0].size(), 1u);
    EXPECT_EQ(read.m_ModelPileResults[0][0].GetLevel(), -3.0);
    // The sample had 0 here, so -1 shows that the entry was made afresh and not laid over the old
    // one.
    EXPECT_EQ(read.m_ModelPileResults[0][0].GetMinCapSoilProfileIndex(), -1);
    EXPECT_TRUE(read.m_ModelPileResults[1].empty());
    EXPECT_EQ(read.m_SoilProfileResults, SampleStageResults().m_SoilProfileResults)
        << "a missing array leaves its list";
}

TEST(StageResultsTest, ImpossibleModelPileCountsAreRejected)
{
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        PileTest::PositionalRecord record;
        // No soil-profile results, then the 2 that precedes the count of lists. The first case
        // claims a million lists with nothing behind them, the second one list of length -2.
        record.Int(3).Int(0).Int(2);
        if (which == 0)
            record.Int(1000000);
        else
            record.Int(1).Int(-2);
        EXPECT_THROW(record.ReadAs<CStageResults>(1), std::runtime_error);
    }
}

} // namespace
