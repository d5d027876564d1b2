// Tests of the results of one soil profile: sections, profile points, limiting shaft friction and settlement, in both stored forms.
#include "engine/model/SoilProfileResult.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Tarko::FileIO::CDataFile;

// Each level lies 1 deeper than the one before, with 1000 more capacity and a first Bolton value 1
// higher, so a lost or swapped level makes two sections unequal. With depth -1.5 and 3 levels the
// depths are -1.5, -2.5 and -3.5, the capacities 1000, 2000 and 3000, and the Bolton values 29, 30
// and 31.
CSectionResult SectionSoilProfileResult(float depth, int levels)
{
    CSectionResult section;
    for (int i = 0; i < levels; ++i) {
        CLoadResult level;
        level.SetDepth(depth - static_cast<float>(i));
        level.SetUltimateCap(1000.0f * static_cast<float>(i + 1));
        level.BoltonIterationSets = {{{29.0 + i, 15.0}}};
        section.m_LoadResults.push_back(level);
    }
    return section;
}

// The material is kept one above the layer, so exchanging the two fields on reading would show.
// Depths are negative downwards, hence the minus sign that makes the stress positive: depth -2
// gives 36000.
CProfileResults Point(float depth, int layer)
{
    CProfileResults point;
    point.SetDepth(depth);
    point.SetLayer(layer);
    point.SetMaterial(layer + 1);
    point.SetVertEffStress(-depth * 18000.0f);
    point.SetUnitFriction(1, 2500.5f);
    return point;
}

// The section count of 2 matches the two friction values, set at the zero-based indices 0 and 1.
CLimitingShaftFriction_Cal Friction(double level, double first, double second)
{
    CLimitingShaftFriction_Cal row;
    row.SetLevel(level);
    row.SetNumSect(2);
    row.SetLimitingShaftFriction(0, first);
    row.SetLimitingShaftFriction(1, second);
    return row;
}

// The set is sized 1 by 2 by 1 before any result is placed in it, and only the middle index
// varies. The two results differ in load (2.5e5 and 5.0e5) and pile displacement (0.004 and
// 0.008), so storing them in the wrong order breaks equality.
CPile_Soil_Results_Len_Sec_Inc Settlement()
{
    CPile_Soil_Results_Len_Sec_Inc set;
    set.SetSize(1, 2, 1);
    for (int section = 0; section < 2; ++section) {
        CPile_Soil_Results result;
        result.SetAppliedLoad_Total(2.5e5 * (section + 1));
        result.SetFailureOption(CPile_Soil_Results::NotConverged);
        CPile_Soil_Results_Level node;
        node.m_dLevel = -3.0;
        node.m_dPileDisplacement = 0.004 * (section + 1);
        node.m_vecSoilDisplacements.push_back(0.001);
        result.m_vecLevelResults.push_back(node);
        set.SetPileSoilResults(0, section, 0, result);
    }
    return set;
}

// All four stored parts are filled, and the two sections hold different numbers of levels (2 and
// 3). The limiting shaft friction flag is left alone here, because it does not survive storage and
// has a test of its own.
CSoilProfileResult SampleSoilProfileResult()
{
    CSoilProfileResult result;
    result.m_SectionResults = {SectionSoilProfileResult(-1.0f, 2), SectionSoilProfileResult(-1.5f, 3)};
    result.m_ProfileResults = {Point(-1.0f, 0), Point(-2.0f, 0), Point(-3.0f, 1)};
    result.m_LimitingShaftFriction = {Friction(-1.0, 1.0e4, 1.2e4), Friction(-3.0, 2.0e4, 2.5e4)};
    result.m_SettlementResults = Settlement();
    return result;
}

TEST(SoilProfileResultTest, SizeAndAccessReachTheSectionList)
{
    CSoilProfileResult result = SampleSoilProfileResult();
    // The write goes through both getters and is then looked up in the public member, so a getter
    // that returned a copy would fail here.
    result.GetSectionResult(1).GetLoadResult(0).SetCriterion(2);
    EXPECT_EQ(result.m_SectionResults[1].m_LoadResults[0].GetCriterion(), 2);
    result.SetSectionResult(0, SectionSoilProfileResult(-9.0f, 1));
    EXPECT_EQ(result.GetSectionResultArray()[0], SectionSoilProfileResult(-9.0f, 1));

    // Growing from 2 to 3 appends a section without load results, and shrinking afterwards drops
    // the surplus.
    result.SetSize(3);
    ASSERT_EQ(result.GetSectionResultArray().size(), 3u);
    EXPECT_TRUE(result.GetSectionResult(2).m_LoadResults.empty());
    result.SetSize(1);
    EXPECT_EQ(result.GetSectionResultArray().size(), 1u);
}

// The expected bytes are assembled separately, so a change of layout fails here even when the
// reader was changed to match.
TEST(SoilProfileResultTest, PositionalFormWritesEachListWithItsVersion)
{
    const CSoilProfileResult sample = SampleSoilProfileResult();
    CDataFile written = CDataFile::CreatePositional();
    sample.Write(written);

    PileTest::PositionalRecord expected;
    expected.Int(2).Int(2);
    for (const CSectionResult& section : sample.m_SectionResults) {
        section.Write(expected.Writer());
        expected.End();
    }
    // Each list opens with its element version and then its count, here version 10 and three
    // points. Each element is closed by its own end mark.
    expected.Int(10).Int(3);
    for (const CProfileResults& point : sample.m_ProfileResults) {
        point.Write(expected.Writer());
        expected.End();
    }
    expected.Int(2).Int(2);
    for (const CLimitingShaftFriction_Cal& row : sample.m_LimitingShaftFriction) {
        row.Write(expected.Writer());
        expected.End();
    }
    // The settlement results write themselves as one record after these two integers, with no end
    // mark following them, unlike the elements of the lists above.
    expected.Int(4).Int(2);
    sample.m_SettlementResults.Write(expected.Writer());
    EXPECT_EQ(written.Bytes(), expected.Bytes());
}

TEST(SoilProfileResultTest, RoundTripsInBothForms)
{
    const CSoilProfileResult sample = SampleSoilProfileResult();
    const auto trip = PileTest::RoundTripRecord(sample, false);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    // A round trip would still succeed if writer and reader shared a misspelt name, so the key
    // names are checked in the text itself.
    for (const char* name :
         {"\"SectionResults\"", "\"ProfilePoints\"", "\"LimitingShaftFrictionProfile\"", "\"SettlementResults\""})
        EXPECT_NE(trip.m_Json.find(name), std::string::npos) << name;

    // Clone hands ownership to the caller, which is why the result goes straight into a
    // unique_ptr.
    const std::unique_ptr<CSoilProfileResult> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
}

TEST(SoilProfileResultTest, LimitingShaftFrictionFlagIsCopiedButNotStored)
{
    CSoilProfileResult flagged = SampleSoilProfileResult();
    flagged.m_LimitingShaftFrictionFlag = false;
    const CSoilProfileResult copy = flagged;
    EXPECT_FALSE(copy.m_LimitingShaftFrictionFlag);
    CSoilProfileResult assigned;
    assigned = flagged;
    EXPECT_FALSE(assigned.m_LimitingShaftFrictionFlag);

    // The flag was false when written, yet both reads give true: the stored forms carry no trace
    // of it.
    const auto trip = PileTest::RoundTripRecord(flagged, false);
    EXPECT_TRUE(trip.m_Positional.m_LimitingShaftFrictionFlag);
    EXPECT_TRUE(trip.m_Keyed.m_LimitingShaftFrictionFlag);
}

// Version 1 ends after the sections and version 2 after the profile points. Lists that came later
// must stay as a new object has them.
TEST(SoilProfileResultTest, OlderVersionsReadOnlyTheListsTheyHold)
{
    const CSoilProfileResult sample = SampleSoilProfileResult();
    for (int version = 1; version <= 2; ++version) {
        SCOPED_TRACE(version);
        PileTest::PositionalRecord record;
        record.Int(2).Int(1);
        sample.m_SectionResults[0].Write(record.Writer());
        record.End();
        if (version == 2) {
            record.Int(10).Int(1);
            sample.m_ProfileResults[2].Write(record.Writer());
            record.End();
        }
        // The odd start value shows that the read really sets the number of unread bytes. Zero
        // means that the reader stopped exactly at the end of the record.
        std::size_t leftover = 99;
        const CSoilProfileResult read = record.ReadAs<CSoilProfileResult>(version, &leftover);
        EXPECT_EQ(leftover, 0u);
        ASSERT_EQ(read.m_SectionResults.size(), 1u);
        EXPECT_EQ(read.m_SectionResults[0], sample.m_SectionResults[0]);
        EXPECT_EQ(read.m_ProfileResults.size(), version == 2 ? 1u : 0u);
        EXPECT_TRUE(read.m_LimitingShaftFriction.empty());
        EXPECT_EQ(read.m_SettlementResults, CPile_Soil_Results_Len_Sec_Inc());
    }
}

TEST(SoilProfileResultTest, KeyedReadKeepsWhatTheFileLacks)
{
    CSoilProfileResult read = SampleSoilProfileResult();
    // Only the point list is named in the text, so its three points give way to one while the
    // other three parts keep what they held.
    read.Read(CDataFile::ParseJson(R"({"ProfilePoints": [{"Depth": -7.5}]})"), -1);
    ASSERT_EQ(read.m_ProfileResults.size(), 1u);
    EXPECT_EQ(read.m_ProfileResults[0].GetDepth(), -7.5f);
    EXPECT_EQ(read.m_SectionResults, SampleSoilProfileResult().m_SectionResults);
    EXPECT_EQ(read.m_LimitingShaftFriction, SampleSoilProfileResult().m_LimitingShaftFriction);
    EXPECT_EQ(read.m_SettlementResults, SampleSoilProfileResult().m_SettlementResults);
}

} // namespace
