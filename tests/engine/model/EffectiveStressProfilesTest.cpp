// Tests of a layer's user-given effective stresses: emptying and both stored forms.
#include "engine/model/EffectiveStressProfiles.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Tarko::FileIO::CDataFile;

// Checks a record of four stresses and a material reference through its two stored forms, cloning
// and emptying. The sample builder gives the fields distinct non-default values, so a swapped or
// dropped field makes the whole-record comparisons fail. One test reads hand-built positional
// fields to fix their order, and another reads a keyed record that lacks the expected object.
EffectiveStressProfiles SampleEffectiveStressProfiles()
{
    EffectiveStressProfiles sample;
    sample.SetVTopStress(12500.5f);
    sample.SetVBaseStress(48000.25f);
    sample.SetHTopStress(-6250.0f);
    sample.SetHBaseStress(1e-3f);
    sample.SetMaterial(4);
    return sample;
}

TEST(EffectiveStressProfilesTest, RoundTripsInBothForms)
{
    const EffectiveStressProfiles sample = SampleEffectiveStressProfiles();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    EXPECT_NE(trip.m_Json.find("\"EffectiveStressProfile\""), std::string::npos) << trip.m_Json;

    const std::unique_ptr<EffectiveStressProfiles> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
}

TEST(EffectiveStressProfilesTest, PositionalFormIsFourStressesThenTheReference)
{
    // The count starts at 99, so a read that never sets it cannot pass for one that used up the
    // whole record.
    std::size_t leftover = 99;
    const auto read = PileTest::PositionalRecord()
                          .Float(1.5f)
                          .Float(2.5f)
                          .Float(3.5f)
                          .Float(4.5f)
                          .Int(7)
                          .ReadAs<EffectiveStressProfiles>(1, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read.GetVTopStress(), 1.5f);
    EXPECT_EQ(read.GetVBaseStress(), 2.5f);
    EXPECT_EQ(read.GetHTopStress(), 3.5f);
    EXPECT_EQ(read.GetHBaseStress(), 4.5f);
    EXPECT_EQ(read.GetMaterial(), 7);
}

TEST(EffectiveStressProfilesTest, KeyedRecordWithoutItsObjectKeepsTheValuesHeld)
{
    // The stress key sits inside an object of another name, so picking up the 9 would mean the
    // reader had searched outside its own object. Starting from the sample, not a new record,
    // tells values kept from values reset.
    const CDataFile in = CDataFile::ParseJson(R"({"Other": {"VerticalEffectiveStressTop": 9}})");
    EffectiveStressProfiles read = SampleEffectiveStressProfiles();
    read.Read(in, -1);
    EXPECT_EQ(read, SampleEffectiveStressProfiles());
}

TEST(EffectiveStressProfilesTest, EmptyClearsStressesAndReference)
{
    EffectiveStressProfiles profile = SampleEffectiveStressProfiles();
    profile.Empty();
    EXPECT_EQ(profile, EffectiveStressProfiles());
    EXPECT_EQ(profile.GetMaterial(), 0);
}

} // namespace
