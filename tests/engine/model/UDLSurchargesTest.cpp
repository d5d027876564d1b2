// Tests of a UDL surcharge: its own name, emptying and both stored forms.
#include "engine/model/UDLSurcharges.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Tarko::FileIO::CDataFile;

// Every field differs from what a new surcharge holds, so one lost in writing or reading shows up
// as an inequality. 1.0 / 3.0 * 1e5 is 33333.33... with no finite decimal form, so the exact
// comparisons below also catch a form that writes too few digits.
CUDLSurcharges SampleUDLSurcharges()
{
    CUDLSurcharges surcharge;
    surcharge.SetName("Embankment");
    surcharge.Setlevel(-1.75);
    surcharge.SetSurcharge(1.0 / 3.0 * 1e5);
    return surcharge;
}

// Empty runs on the filled sample, so the zeros checked after it cannot be left over from
// construction. It resets the level and the surcharge but leaves the name.
TEST(UDLSurchargesTest, NewAndEmptied)
{
    CUDLSurcharges surcharge;
    EXPECT_EQ(surcharge.Name(), "");
    EXPECT_EQ(surcharge.Getlevel(), 0.0);
    EXPECT_EQ(surcharge.GetSurcharge(), 0.0);

    surcharge = SampleUDLSurcharges();
    surcharge.Empty();
    EXPECT_EQ(surcharge.Name(), "Embankment") << "Empty keeps the name";
    EXPECT_EQ(surcharge.Getlevel(), 0.0);
    EXPECT_EQ(surcharge.GetSurcharge(), 0.0);
    EXPECT_EQ(surcharge.GetVersion().Get(), 1);
}

TEST(UDLSurchargesTest, RoundTripsInBothForms)
{
    const CUDLSurcharges sample = SampleUDLSurcharges();
    const auto trip = PileTest::RoundTripRecord(sample, false);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;

    // Clone hands back a raw pointer that the caller owns; the unique_ptr frees it.
    const std::unique_ptr<CUDLSurcharges> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
}

TEST(UDLSurchargesTest, PositionalFormIsNameLevelSurcharge)
{
    // Starts at 99 so that the 0 checked below can only come from the reader, which shows that the
    // three fields use up the whole record.
    std::size_t leftover = 99;
    // The two numbers differ, so reading level and surcharge in the wrong order fails.
    const auto read =
        PileTest::PositionalRecord().String("S").Double(2.5).Double(1e4).ReadAs<CUDLSurcharges>(1, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read.Name(), "S");
    EXPECT_EQ(read.Getlevel(), 2.5);
    EXPECT_EQ(read.GetSurcharge(), 1e4);
}

TEST(UDLSurchargesTest, KeyedElementInsideAStageArrayKeepsItsMembers)
{
    // Inside an array the surcharge's object is the bare element, named by its members only.
    CDataFile out = CDataFile::CreateJson();
    out.WriteArrayStart(827);
    SampleUDLSurcharges().Write(out);
    out.WriteArrayEnd();
    const std::string json = out.Text();
    for (const char* member : {"\"Name\"", "\"Level\"", "\"Surcharge\""}) {
        SCOPED_TRACE(member);
        EXPECT_NE(json.find(member), std::string::npos) << json;
    }

    const CDataFile in = CDataFile::ParseJson(json);
    // The array is selected by the id it was written under, 827, and its element made current
    // before Read looks for members; ASSERT stops the test here, since a failed step would leave
    // Read without its element.
    ASSERT_TRUE(in.SelectCurrentArray(827));
    ASSERT_TRUE(in.SetBaseArrayRJItem());
    CUDLSurcharges read;
    read.Read(in, -1);
    EXPECT_EQ(read, SampleUDLSurcharges());
}

} // namespace
