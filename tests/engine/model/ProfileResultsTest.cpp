// Tests of an effective-stress profile point: unit friction per set, older versions and both stored forms.
#include "engine/model/ProfileResults.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tarko::FileIO::CDataFile;

// Builds the point used by the write, round-trip and keyed tests. The fractions are sums of powers
// of two (0.5, 0.25, 0.125), which a float holds exactly, so values can be compared with == after
// passing through text.
CProfileResults SampleProfileResults()
{
    CProfileResults point;
    point.SetLayer(3);
    point.SetMaterial(2);
    point.SetDepth(-6.5f);
    point.SetWaterPressure(45000.5f);
    point.SetHorzEffStress(30100.25f);
    point.SetVertEffStress(60200.125f);
    point.SetUndrainedCohesion(75000.0f);
    point.SetVerticalStress(105250.0f);
    point.m_UnitFriction = {21000.5f, 17500.25f};
    return point;
}

TEST(ProfileResultsTest, SetUnitFrictionGrowsTheListWithZeros)
{
    CProfileResults point;
    // Setting index 3 in an empty list creates four entries, with 0 to 2 filled with zeros. The
    // later write to index 1 replaces a value in place and leaves the length at four.
    point.SetUnitFriction(3, 12.5f);
    EXPECT_EQ(point.m_UnitFriction, (std::vector<float>{0.0f, 0.0f, 0.0f, 12.5f}));
    point.SetUnitFriction(1, 7.0f);
    EXPECT_EQ(point.m_UnitFriction, (std::vector<float>{0.0f, 7.0f, 0.0f, 12.5f}));
    EXPECT_EQ(point.GetUnitFriction(3), 12.5f);
}

TEST(ProfileResultsTest, PositionalFormEndsEachUnitFrictionValue)
{
    CDataFile written = CDataFile::CreatePositional();
    SampleProfileResults().Write(written);
    // The expected record is put together by hand because a round trip would not notice the same
    // change of order in both Write and Read. The list is a count followed by its values, each
    // closed by its own end mark.
    PileTest::PositionalRecord expected;
    expected.Int(3).Int(2).Float(-6.5f).Float(45000.5f).Float(30100.25f).Float(60200.125f).Float(75000.0f);
    expected.Float(105250.0f).Int(2).Float(21000.5f).End().Float(17500.25f).End();
    EXPECT_EQ(written.Bytes(), expected.Bytes());
}

TEST(ProfileResultsTest, RoundTripsInBothForms)
{
    const CProfileResults sample = SampleProfileResults();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    EXPECT_NE(trip.m_Json.find("\"UnitSkinFriction\":21000.5"), std::string::npos) << trip.m_Json;

    const std::unique_ptr<CProfileResults> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
}

TEST(ProfileResultsTest, OlderVersionsReadTheFieldsTheyHold)
{
    // Each row adds what its version brought: 6 the vertical stress, 7 one friction value, 8 the
    // layer in front, 9 a counted list. Fields a version lacks are expected as zero or an empty
    // list. The stored numbers count upwards, so a read shifted by one field gives a visibly wrong
    // value.
    const struct
    {
        int version;
        std::string bytes;
        int layer;
        float verticalStress;
        std::vector<float> friction;
    } cases[] = {
        {5, PileTest::PositionalRecord().Int(2).Float(-1).Float(2).Float(3).Float(4).Float(5).Bytes(), 0, 0.0f, {}},
        {6,
         PileTest::PositionalRecord().Int(2).Float(-1).Float(2).Float(3).Float(4).Float(5).Float(6).Bytes(),
         0,
         6.0f,
         {}},
        {7,
         PileTest::PositionalRecord().Int(2).Float(-1).Float(2).Float(3).Float(4).Float(5).Float(6).Float(7).Bytes(),
         0,
         6.0f,
         {7.0f}},
        {8,
         PileTest::PositionalRecord()
             .Int(9)
             .Int(2)
             .Float(-1)
             .Float(2)
             .Float(3)
             .Float(4)
             .Float(5)
             .Float(6)
             .Float(7)
             .Bytes(),
         9,
         6.0f,
         {7.0f}},
        {9,
         PileTest::PositionalRecord()
             .Int(9)
             .Int(2)
             .Float(-1)
             .Float(2)
             .Float(3)
             .Float(4)
             .Float(5)
             .Float(6)
             .Int(2)
             .Float(7)
             .End()
             .Float(8)
             .End()
             .Bytes(),
         9,
         6.0f,
         {7.0f, 8.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const CDataFile in = CDataFile::OpenPositional(c.bytes);
        const CProfileResults read(in, c.version);
        // Nothing may remain unread; a rest would mean that the reader took the record for a
        // shorter layout.
        EXPECT_EQ(in.File()->Remaining(), 0u);
        EXPECT_EQ(read.GetLayer(), c.layer);
        EXPECT_EQ(read.GetMaterial(), 2);
        EXPECT_EQ(read.GetDepth(), -1.0f);
        EXPECT_EQ(read.GetUndrainedCohesion(), 5.0f);
        EXPECT_EQ(read.GetVerticalStress(), c.verticalStress);
        EXPECT_EQ(read.m_UnitFriction, c.friction);
    }
}

TEST(ProfileResultsTest, KeyedListIsReplacedOnlyWhenPresent)
{
    CProfileResults kept = SampleProfileResults();
    // Only the layer is given, so the two friction values of the sample must survive the read.
    kept.Read(CDataFile::ParseJson(R"({"Layers": 4})"), -1);
    EXPECT_EQ(kept.GetLayer(), 4);
    EXPECT_EQ(kept.m_UnitFriction, SampleProfileResults().m_UnitFriction);

    CProfileResults replaced = SampleProfileResults();
    // The list in the text replaces the old one as a whole: two values become the single 3.5, with
    // no merging by index. The same key names both the list and the value inside each element.
    replaced.Read(CDataFile::ParseJson(R"({"UnitSkinFriction": [{"UnitSkinFriction": 3.5}]})"), -1);
    EXPECT_EQ(replaced.m_UnitFriction, std::vector<float>{3.5f});
}

TEST(ProfileResultsTest, ImpossibleUnitFrictionCountIsRejected)
{
    // The record stops right after a count of one million, with no friction values behind it.
    // Reading has to end in a runtime_error instead of returning a point with a made-up list. The
    // move takes the content out of the chained temporary before it is destroyed at the end of the
    // statement.
    const PileTest::PositionalRecord record = std::move(
        PileTest::PositionalRecord().Int(0).Int(0).Float(0).Float(0).Float(0).Float(0).Float(0).Float(0).Int(1000000));
    EXPECT_THROW(record.ReadAs<CProfileResults>(10), std::runtime_error);
}

} // namespace
