// Tests of a soil profile: emptying, the layer list in both stored forms and older positional versions.
#include "engine/model/SoilProfile.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Tarko::FileIO::CDataFile;

// The last argument goes to SetNegSF. The top stress follows from the level, so -4.5 gives 4500,
// and the stress profile receives the same material as the layer, as a layer and its profile are
// stored together.
PileGeoLayer LayerSoilProfile(float top, int type, int material, int positive)
{
    PileGeoLayer layer;
    layer.SetTopLevel(top);
    layer.SetMaterialType(type);
    layer.SetMaterial(material);
    layer.SetNegSF(positive);
    layer.m_EffectiveStressProfile.SetVTopStress(top * -1000.0f);
    layer.m_EffectiveStressProfile.SetHBaseStress(500.5f);
    layer.m_EffectiveStressProfile.SetMaterial(material);
    return layer;
}

// The quotes in the name make the keyed form escape it. The three layers differ in level, type and
// material, so their order matters in comparisons.
CSoilProfile SampleSoilProfile()
{
    CSoilProfile profile;
    profile.SetName("Profile \"A\"");
    profile.SetGroundWaterProfile(2);
    profile.m_Layers = {LayerSoilProfile(0.0f, 1, 2, 1), LayerSoilProfile(-4.5f, 2, 1, 0),
                        LayerSoilProfile(-12.0f, 3, 0, 1)};
    return profile;
}

TEST(SoilProfileTest, NewAndEmptiedProfilesHoldNoLayersAndNoGroundwater)
{
    CSoilProfile profile;
    // -1 means that no groundwater profile is chosen. 0 is an ordinary index, as the version 1
    // record below shows.
    EXPECT_EQ(profile.GetGroundWaterProfile(), -1);
    EXPECT_EQ(profile.GetNumLayers(), 0);
    EXPECT_EQ(profile.Name(), "");

    profile = SampleSoilProfile();
    profile.Empty();
    EXPECT_EQ(profile.GetGroundWaterProfile(), -1);
    EXPECT_EQ(profile.GetNumLayers(), 0);
    EXPECT_EQ(profile.Name(), "Profile \"A\"") << "Empty keeps the name";
}

TEST(SoilProfileTest, LayerAccessReachesTheHeldLayers)
{
    CSoilProfile profile = SampleSoilProfile();
    profile[1].SetTopLevel(-5.0f);
    EXPECT_EQ(profile.GetLayersArray()[1].GetTopLevel(), -5.0f);
    // Comparing addresses proves that the index operator gives the held layer itself and not an
    // equal copy.
    EXPECT_EQ(&profile[2], &profile.m_Layers[2]);
}

TEST(SoilProfileTest, PositionalFormWritesLayerVersionCountAndEndedRecords)
{
    const CSoilProfile sample = SampleSoilProfile();
    CDataFile written = CDataFile::CreatePositional();
    sample.Write(written);

    PileTest::PositionalRecord expected;
    // The order is name, groundwater index 2, layer version 7 and layer count 3. The version
    // stands once before the count, not in each layer.
    expected.String(sample.Name()).Int(2).Int(7).Int(3);
    for (const PileGeoLayer& layer : sample.m_Layers) {
        layer.Write(expected.Writer());
        expected.End();
    }
    EXPECT_EQ(written.Bytes(), expected.Bytes());
}

TEST(SoilProfileTest, RoundTripsInBothForms)
{
    const CSoilProfile sample = SampleSoilProfile();
    const auto trip = PileTest::RoundTripRecord(sample, false);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    // The keyed form also stores the number of layers beside the array.
    EXPECT_NE(trip.m_Json.find("\"LayerCount\":3"), std::string::npos) << trip.m_Json;

    const std::unique_ptr<CSoilProfile> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
}

// Without a name the record begins with the groundwater index 0, then layer version 5 and a count
// of 1. The layer itself holds only a level and a material before its end mark, so both the
// profile and the layer are read by their older layouts.
TEST(SoilProfileTest, VersionOneRecordHasNoName)
{
    std::size_t leftover = 99;
    const CSoilProfile read =
        PileTest::PositionalRecord().Int(0).Int(5).Int(1).Float(1.5f).Int(9).End().ReadAs<CSoilProfile>(1, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read.Name(), "");
    EXPECT_EQ(read.GetGroundWaterProfile(), 0);
    ASSERT_EQ(read.GetNumLayers(), 1);
    EXPECT_EQ(read[0].GetTopLevel(), 1.5f);
    EXPECT_EQ(read[0].GetMaterial(), 9);
}

TEST(SoilProfileTest, ReadLayersReplaceThoseHeld)
{
    // Both forms: re-reading a profile must not pile the file's layers onto those it held.
    CSoilProfile single;
    single.SetName("B");
    single.m_Layers = {LayerSoilProfile(3.0f, 2, 4, 1)};
    CDataFile written = CDataFile::CreatePositional();
    single.Write(written);
    // The target starts with three layers, so a read that appended would leave four instead of the
    // one in the record.
    CSoilProfile positional = SampleSoilProfile();
    positional.Read(CDataFile::OpenPositional(written.Bytes()), 2);
    EXPECT_EQ(positional, single);

    CSoilProfile keyed = SampleSoilProfile();
    const CDataFile in = CDataFile::ParseJson(R"({"Name": "B", "GroundWater": 1, "Layers": [{"TopLevel": 3}]})");
    keyed.Read(in, -1);
    EXPECT_EQ(keyed.Name(), "B");
    EXPECT_EQ(keyed.GetGroundWaterProfile(), 1);
    ASSERT_EQ(keyed.GetNumLayers(), 1);
    EXPECT_EQ(keyed[0].GetTopLevel(), 3.0f);
    EXPECT_EQ(keyed[0].GetMaterial(), 1) << "members missing from a keyed layer keep the defaults";
}

// The array alone decides how many layers there are. A stored count of 4 without an array creates
// none, and the missing groundwater key leaves the index at -1.
TEST(SoilProfileTest, KeyedProfileWithoutLayerArrayHasNoLayers)
{
    const CDataFile in = CDataFile::ParseJson(R"({"Name": "Bare", "LayerCount": 4})");
    CSoilProfile read;
    read.Read(in, -1);
    EXPECT_EQ(read.Name(), "Bare");
    EXPECT_EQ(read.GetNumLayers(), 0);
    EXPECT_EQ(read.GetGroundWaterProfile(), -1);
}

TEST(SoilProfileTest, ImpossibleLayerCountIsRejected)
{
    // A million layers are announced but no bytes follow, so the count must be refused before the
    // list is filled. The chain is built on a temporary, whose contents are moved into the named
    // record before it is destroyed.
    const PileTest::PositionalRecord record =
        std::move(PileTest::PositionalRecord().String("x").Int(0).Int(7).Int(1000000));
    try {
        record.ReadAs<CSoilProfile>(2);
        // Reached only when the read returns normally. Without it a missing exception would let
        // the test pass.
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "read error (vector)");
    }
}

} // namespace
