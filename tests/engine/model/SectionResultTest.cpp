// Tests of the capacity results of one cross-section: the level list and both stored forms.
#include "engine/model/SectionResult.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Tarko::FileIO::CDataFile;

// Builds a section of three levels and checks it through list access, the exact positional bytes,
// a round trip in both forms and a read of an older level version. The helpers give the tests one
// shared sample, and whole-object equality decides whether a stored form kept it. The last test
// writes its record by hand instead, because the current writer puts out a newer level version.
CLoadResult Level(float depth, bool boundary)
{
    CLoadResult level;
    level.SetDepth(depth);
    level.SetUltimateCap(depth * -1000.0f);
    level.AtLayerBoundary = boundary;
    level.NumFactorSets = 1;
    level.DesignCapCriteria.emplace_back(12.5, 0);
    level.BoltonIterationSets = {{{30.0, 18.0}}};
    return level;
}

// The last two levels share the depth -2 and differ only in the boundary flag, so a depth alone
// does not identify a level; position does.
CSectionResult SampleSectionResult()
{
    CSectionResult section;
    section.m_LoadResults = {Level(-1.0f, false), Level(-2.0f, false), Level(-2.0f, true)};
    return section;
}

TEST(SectionResultTest, SizeAndAccessReachTheLevelList)
{
    CSectionResult section = SampleSectionResult();
    section.GetLoadResult(1).SetCriterion(4);
    EXPECT_EQ(section.m_LoadResults[1].GetCriterion(), 4);
    section.SetLoadResult(0, Level(-7.0f, true));
    EXPECT_EQ(section.GetLoadResultArray()[0].GetDepth(), -7.0f);

    // Growing from 3 to 5 must keep levels 0 to 2 and append defaults at 3 and 4.
    section.SetSize(5);
    ASSERT_EQ(section.GetLoadResultArray().size(), 5u);
    EXPECT_EQ(section.GetLoadResult(4), CLoadResult()) << "new levels hold the defaults";
    EXPECT_EQ(section.GetLoadResult(2).GetDepth(), -2.0f);
    section.SetSize(1);
    EXPECT_EQ(section.GetLoadResultArray().size(), 1u);
}

TEST(SectionResultTest, PositionalFormWritesLevelVersionCountAndEndedRecords)
{
    const CSectionResult sample = SampleSectionResult();
    CDataFile written = CDataFile::CreatePositional();
    sample.Write(written);
    PileTest::PositionalRecord expected;
    // The level version, 13, stands once before the count, not in each level. Levels go through
    // their own Write, so this pins only the section's framing.
    expected.Int(13).Int(3);
    for (const CLoadResult& level : sample.m_LoadResults) {
        level.Write(expected.Writer());
        expected.End();
    }
    EXPECT_EQ(written.Bytes(), expected.Bytes());
}

TEST(SectionResultTest, RoundTripsInBothForms)
{
    const CSectionResult sample = SampleSectionResult();
    const auto trip = PileTest::RoundTripRecord(sample, false);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    // A round trip passes under any key the writer and reader agree on, so the stored name is
    // checked separately.
    EXPECT_NE(trip.m_Json.find("\"LevelResults\""), std::string::npos) << trip.m_Json;

    const std::unique_ptr<CSectionResult> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
}

TEST(SectionResultTest, LevelsAreReadWithTheStoredLevelVersion)
{
    // A version-5 level list: members 1-19 and the two criteria per level.
    PileTest::PositionalRecord record;
    record.Int(5).Int(2);
    for (int level = 0; level < 2; ++level) {
        // Depths become -1.5 and -3.0; with the 18 zeros that makes 19 floats, then criteria 1 and
        // 2.
        record.Float(-1.5f * static_cast<float>(level + 1));
        for (int i = 1; i < 19; ++i)
            record.Float(0.0f);
        record.Int(level + 1).Int(0).End();
    }
    // Starts non-zero so that the 0 expected below must come from the read.
    std::size_t leftover = 99;
    CSectionResult read = SampleSectionResult();
    read = record.ReadAs<CSectionResult>(2, &leftover);
    EXPECT_EQ(leftover, 0u);
    ASSERT_EQ(read.GetLoadResultArray().size(), 2u);
    EXPECT_EQ(read.GetLoadResult(1).GetDepth(), -3.0f);
    EXPECT_EQ(read.GetLoadResult(1).GetCriterion(), 2);
    EXPECT_EQ(read.GetLoadResult(1).NumFactorSets, 0);
}

} // namespace
