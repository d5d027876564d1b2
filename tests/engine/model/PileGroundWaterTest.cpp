// Tests of a groundwater profile: defaults, the point count rules and both stored forms.
#include "engine/model/PileGroundWater.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using WaterPoint = PileGroundWater::Point;
using Tarko::FileIO::CDataFile;

// Values a float holds exactly, so that the positional form (three floats per point) gives them back.
PileGroundWater SamplePileGroundWater()
{
    PileGroundWater profile;
    profile.SetName("GWT 1");
    profile.SetUnitWeight(9810.5f);
    // Each point is given as x, level and pressure. The x values are not 0, so that the keyed
    // form, which drops x, gives a visible difference.
    profile.m_WaterPoints = {WaterPoint(0.25, 2.0, 0.0), WaterPoint(-1.5, -3.5, 55000.0),
                             WaterPoint(4.0, -20.25, 222500.0)};
    return profile;
}

// The level of a point is its y. Comparing levels alone is enough to tell which points a profile
// holds and in what order.
std::vector<double> Levels(const PileGroundWater& profile)
{
    std::vector<double> levels;
    for (const WaterPoint& point : profile.m_WaterPoints)
        levels.push_back(point.y);
    return levels;
}

TEST(PileGroundWaterTest, DefaultsEmptyAndDefault)
{
    PileGroundWater profile;
    EXPECT_EQ(profile.GetUnitWeight(), 10000.0f);
    EXPECT_TRUE(profile.m_WaterPoints.empty());
    EXPECT_EQ(profile.Name(), "");

    profile = SamplePileGroundWater();
    // Empty sets the unit weight to 0 and drops the points, while Default brings back 10000.
    // Neither touches the name.
    profile.Empty();
    EXPECT_EQ(profile.GetUnitWeight(), 0.0f);
    EXPECT_TRUE(profile.m_WaterPoints.empty());
    EXPECT_EQ(profile.Name(), "GWT 1");

    profile.Default();
    EXPECT_EQ(profile.GetUnitWeight(), 10000.0f);
    EXPECT_EQ(profile.Name(), "GWT 1");

    const WaterPoint unset = PileGroundWater::UnsetPoint();
    // NaN is unequal to itself, so the three coordinates have to be tested with isnan. Comparing
    // two unset points would not work.
    EXPECT_TRUE(std::isnan(unset.x) && std::isnan(unset.y) && std::isnan(unset.z));
    EXPECT_EQ(unset.w, 0.0);
}

TEST(PileGroundWaterTest, VersionFiveRecordStartsWithTheUnitWeight)
{
    PileTest::PositionalRecord record;
    // Version 5 has no name in front of the unit weight, whereas the version 6 records built in
    // the next test start with one. The name read is therefore empty.
    record.Float(9800.0f).Int(1);
    record.Writer().WriteVsingle3(0.0f, -2.0f, 20000.0f);
    std::size_t leftover = 99;
    const PileGroundWater read = record.ReadAs<PileGroundWater>(5, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read.Name(), "");
    EXPECT_EQ(read.GetUnitWeight(), 9800.0f);
    ASSERT_EQ(read.m_WaterPoints.size(), 1u);
    EXPECT_EQ(read.m_WaterPoints[0].y, -2.0);
    EXPECT_EQ(read.m_WaterPoints[0].z, 20000.0);
    // A stored point has three floats, so w is not in the record and has to come out as 0.
    EXPECT_EQ(read.m_WaterPoints[0].w, 0.0);
}

TEST(PileGroundWaterTest, PositiveCountReplacesThePointsAndOtherCountsKeepThem)
{
    const struct
    {
        const char* note;
        int count;
        std::vector<double> levels;
    } cases[] = {
        {"count 2 replaces the three points held", 2, {1.0, 2.0}},
        {"count 0 keeps them", 0, {2.0, -3.5, -20.25}},
        {"a negative count keeps them", -4, {2.0, -3.5, -20.25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        PileTest::PositionalRecord record;
        record.String("Read").Float(10000.0f).Int(c.count);
        // Runs no times for a count of 0 or less, so those records end right after the count, and
        // the points written for 2 have levels 1 and 2.
        for (int i = 0; i < c.count; ++i)
            record.Writer().WriteVsingle3(0.0f, static_cast<float>(i + 1), 0.0f);
        PileGroundWater profile = SamplePileGroundWater();
        // Kept in a variable because the check after the read asks it for the bytes that remain.
        const CDataFile in = record.Open();
        profile.Read(in, 6);
        EXPECT_EQ(in.File()->Remaining(), 0u);
        EXPECT_EQ(Levels(profile), c.levels);
    }
}

TEST(PileGroundWaterTest, CountBeyondTheBytesLeftIsRejected)
{
    // At three floats of 4 bytes each, a million points would need 12,000,000 bytes, but the
    // record ends right after the count.
    const PileTest::PositionalRecord record = std::move(PileTest::PositionalRecord().Float(1.0f).Int(1000000));
    try {
        record.ReadAs<PileGroundWater>(5);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "read error (vector)");
    }
}

TEST(PileGroundWaterTest, PositionalPointsAreFloats)
{
    PileGroundWater profile;
    // Neither 0.1 nor 1/3 has an exact binary value, so the float and the double differ and the
    // loss of precision can be seen.
    profile.m_WaterPoints = {WaterPoint(0.0, 0.1, 1.0 / 3.0)};
    const auto trip = PileTest::RoundTripRecord(profile, false);
    ASSERT_EQ(trip.m_Positional.m_WaterPoints.size(), 1u);
    // The expected value is the float widened again, not 0.1 itself. Comparing with the double 0.1
    // would fail.
    EXPECT_EQ(trip.m_Positional.m_WaterPoints[0].y, static_cast<double>(0.1f));
    EXPECT_EQ(trip.m_Positional.m_WaterPoints[0].z, static_cast<double>(1.0f / 3.0f));
    EXPECT_EQ(trip.m_Keyed.m_WaterPoints[0].y, 0.1) << "the keyed form keeps doubles";
}

TEST(PileGroundWaterTest, RoundTripsInBothForms)
{
    const PileGroundWater sample = SamplePileGroundWater();
    const auto trip = PileTest::RoundTripRecord(sample, false);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);

    // The keyed form carries no x.
    PileGroundWater keyedExpected = sample;
    // Every x is cleared in the expected profile, since it comes back as 0 from the keyed form.
    for (WaterPoint& point : keyedExpected.m_WaterPoints)
        point.x = 0.0;
    EXPECT_EQ(trip.m_Keyed, keyedExpected) << trip.m_Json;
    EXPECT_EQ(trip.m_Keyed.m_WaterPoints.size(), 3u);
    EXPECT_NE(trip.m_Json.find("\"WaterPointCount\":3"), std::string::npos) << trip.m_Json;

    const std::unique_ptr<PileGroundWater> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
}

TEST(PileGroundWaterTest, KeyedPointsAreReadOnlyWhenTheCountIsPositive)
{
    // The second point has no pressure, which this read accepts.
    const char* const points = R"("WaterPoints": [{"Level": 1, "WaterPressure": 10}, {"Level": 2}])";
    const struct
    {
        const char* note;
        std::string json;
        std::vector<double> levels;
    } cases[] = {
        {"count 2", std::string(R"({"WaterPointCount": 2, )") + points + "}", {1.0, 2.0}},
        {"count 0", std::string(R"({"WaterPointCount": 0, )") + points + "}", {2.0, -3.5, -20.25}},
        {"no count", std::string("{") + points + "}", {2.0, -3.5, -20.25}},
        {"count without array", R"({"WaterPointCount": 2})", {}},
    };
    // Each case reads over the same three points. A positive count clears them even when no array
    // follows, while a count of 0 or none at all leaves them, although the array is there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        PileGroundWater profile = SamplePileGroundWater();
        profile.Read(CDataFile::ParseJson(c.json), -1);
        EXPECT_EQ(Levels(profile), c.levels);
    }
}

} // namespace

// Read under the rules an opening sets (members it does not know, misses or cannot take refused), a
// profile without points reads back as written, and its array is held to its count as any list is:
// a count of 0 or less beside points is damage, refused rather than opened without them.
TEST(PileGroundWaterTest, AProfileWithoutPointsReadsBackUnderTheRulesOfOpening)
{
    // The rules are set before the record is selected, and the record is finished after the read.
    // Exceptions pass through to the caller, which needs them for the damaged cases. Failures here
    // use ADD_FAILURE because FAIL returns without a value, which a lambda returning a profile
    // does not allow.
    const auto readUnderRules = [](const std::string& json) {
        CDataFile in = CDataFile::ParseJson(json);
        in.SetMemberRules({.m_UnknownRefused = true, .m_MissingRefused = true, .m_MisfitRefused = true});
        if (!in.SelectCurrentObject(0))
            ADD_FAILURE() << "no record";
        PileGroundWater profile;
        profile.Read(in, -1);
        in.FinishCurrentObject(true);
        return profile;
    };
    PileGroundWater empty;
    empty.SetName("Dry");
    empty.SetUnitWeight(9810.0f);
    CDataFile out = CDataFile::CreateJson();
    empty.Write(out);
    const std::string written = out.Text();
    // Both members have to be written even without points, since the rules refuse a record that
    // lacks one it should have.
    ASSERT_NE(written.find("\"WaterPointCount\":0"), std::string::npos) << written;
    ASSERT_NE(written.find("\"WaterPoints\":[]"), std::string::npos) << written;
    // The record is the file's one unnamed object ("Value").
    EXPECT_EQ(readUnderRules(written), empty);

    const std::string point = R"({"Level":1,"WaterPressure":0})";
    // One case has a point beside a count of 0. The other has an empty array, so there the
    // negative count alone must cause the refusal.
    for (const std::string& lists : {R"("WaterPointCount":0,"WaterPoints":[)" + point + "]",
                                     std::string(R"("WaterPointCount":-1,"WaterPoints":[])")}) {
        SCOPED_TRACE(lists);
        // The name and unit weight are the valid ones from above, which leaves the count and the
        // array as the only cause of an error.
        const std::string json = R"({"Value":{"Name":"Dry","UnitWeight":9810,)" + lists + "}}";
        try {
            readUnderRules(json);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& error) {
            // Just the start of the message is matched, enough to show that the refusal names the
            // count member.
            EXPECT_NE(std::string(error.what()).find("the member \"WaterPointCount\" counts"), std::string::npos)
                << error.what();
        }
    }
}
