// Tests of a soil layer: defaults, the skin-friction sign, older positional versions and both stored forms.
#include "engine/model/PileGeoLayer.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A layer that differs from a new one in each field set here. The fractions are exact in binary,
// so comparing floats for equality after a round trip is sound.
PileGeoLayer SamplePileGeoLayer()
{
    PileGeoLayer layer;
    layer.SetTopLevel(-3.25f);
    layer.SetMaterialType(2);
    layer.SetMaterial(5);
    layer.SetNegSF(0);
    // Bound by reference so that the setters change the layer's own profile; a copy would leave
    // the layer with empty stresses.
    EffectiveStressProfiles& stresses = layer.m_EffectiveStressProfile;
    stresses.SetVTopStress(100.5f);
    stresses.SetVBaseStress(200.25f);
    stresses.SetHTopStress(50.0f);
    stresses.SetHBaseStress(75.125f);
    stresses.SetMaterial(5);
    return layer;
}

TEST(PileGeoLayerTest, NewLayerIsUndrainedMaterialOneWithPositiveSkinFriction)
{
    PileGeoLayer layer;
    EXPECT_EQ(layer.GetTopLevel(), 0.0f);
    EXPECT_EQ(layer.GetMaterialType(), 1);
    EXPECT_EQ(layer.GetMaterial(), 1);
    EXPECT_EQ(layer.IsSFPositive(), 1);
    EXPECT_EQ(layer.m_EffectiveStressProfile, EffectiveStressProfiles());

    // Empty does not return to the state of a new layer: the material goes to 0 instead of 1,
    // while the kind stays 1 and the skin friction positive.
    layer.Empty();
    EXPECT_EQ(layer.GetMaterial(), 0) << "Empty leaves the material reference empty";
    EXPECT_EQ(layer.GetMaterialType(), 1);
    EXPECT_EQ(layer.IsSFPositive(), 1);

    PileGeoLayer filled = SamplePileGeoLayer();
    filled.Empty();
    EXPECT_EQ(filled, layer) << "Empty also clears the effective stresses";
}

// The argument is kept as the positive sense, whatever the setter's name suggests: 0 gives 0, and
// any other value, even -3, is stored as 1.
TEST(PileGeoLayerTest, SetNegSFStoresThePositiveSense)
{
    const struct
    {
        int argument;
        int positive;
    } cases[] = {{0, 0}, {1, 1}, {-3, 1}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        PileGeoLayer layer;
        layer.SetNegSF(c.argument);
        EXPECT_EQ(layer.IsSFPositive(), c.positive);
    }
}

TEST(PileGeoLayerTest, OlderPositionalVersionsKeepDefaultsOfLaterFields)
{
    std::size_t leftover = 99;
    // A version 5 record is just the level and the material number, so the kind and the
    // skin-friction sign keep the values of a new layer.
    const PileGeoLayer v5 = PileTest::PositionalRecord().Float(2.5f).Int(4).ReadAs<PileGeoLayer>(5, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(v5.GetTopLevel(), 2.5f);
    EXPECT_EQ(v5.GetMaterial(), 4);
    EXPECT_EQ(v5.GetMaterialType(), 1);
    EXPECT_EQ(v5.IsSFPositive(), 1);

    // Version 6 puts the kind and the sign between the level and the material, so the material is
    // now the fourth value and no longer the second.
    const PileGeoLayer v6 =
        PileTest::PositionalRecord().Float(2.5f).Int(2).Int(0).Int(3).ReadAs<PileGeoLayer>(6, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(v6.GetMaterialType(), 2);
    EXPECT_EQ(v6.IsSFPositive(), 0);
    EXPECT_EQ(v6.GetMaterial(), 3);
    EXPECT_EQ(v6.m_EffectiveStressProfile, EffectiveStressProfiles()) << "no effective-stress record before version 7";

    // Version 7 appends the stress record: its own version 1, four stresses and a material number.
    // The 10 is read as the vertical top stress and the 40 as the horizontal base stress.
    const PileGeoLayer v7 = PileTest::PositionalRecord()
                                .Float(2.5f)
                                .Int(2)
                                .Int(1)
                                .Int(3)
                                .Int(1)
                                .Float(10)
                                .Float(20)
                                .Float(30)
                                .Float(40)
                                .Int(3)
                                .ReadAs<PileGeoLayer>(7, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(v7.IsSFPositive(), 1);
    EXPECT_EQ(v7.m_EffectiveStressProfile.GetVTopStress(), 10.0f);
    EXPECT_EQ(v7.m_EffectiveStressProfile.GetHBaseStress(), 40.0f);
    EXPECT_EQ(v7.m_EffectiveStressProfile.GetMaterial(), 3);
}

TEST(PileGeoLayerTest, RoundTripsInBothForms)
{
    const PileGeoLayer sample = SamplePileGeoLayer();
    const auto trip = PileTest::RoundTripRecord(sample, false);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    // The embedded record's version is a named member, so the keyed form reads it back.
    EXPECT_NE(trip.m_Json.find("\"EffectiveStressVersion\":1"), std::string::npos) << trip.m_Json;
    // The sample's sign is 0, so the flag must be written as NO; a new layer's sign of 1 would not
    // show a lost value.
    EXPECT_NE(trip.m_Json.find("\"PositiveSkinFriction\":\"NO\""), std::string::npos) << trip.m_Json;

    // The caller owns the clone, so it goes straight into a unique_ptr.
    const std::unique_ptr<PileGeoLayer> clone(sample.Clone());
    EXPECT_EQ(*clone, sample);
    PileGeoLayer assigned;
    assigned = sample;
    EXPECT_EQ(assigned, sample);
}

// A stored kind names the list the reference counts in: one of no list is refused in both forms,
// naming the member (keyed), never read as a layer to repair.
TEST(PileGeoLayerTest, AStoredMaterialKindOtherThanTheThreeIsRefused)
{
    // The valid kinds are 1 to 3. The list takes in both neighbours, 0 and 4, as well as a large
    // and a negative number.
    for (const int kind : {0, 1, 2, 3, 4, 99, -1}) {
        SCOPED_TRACE(kind);
        const bool known = kind >= 1 && kind <= 3;
        // Builds a fresh version 6 record on each call, with the kind as its second value. Being a
        // lambda, it lets the same read serve the accepted and the refused kinds.
        const auto positional = [&] {
            return PileTest::PositionalRecord().Float(2.5f).Int(kind).Int(1).Int(3).ReadAs<PileGeoLayer>(6);
        };
        const Tarko::FileIO::CDataFile keyed = Tarko::FileIO::CDataFile::ParseJson(
            R"({"TopLevel":2.5,"MaterialType":)" + std::to_string(kind) + R"(,"PositiveSkinFriction":"YES"})");
        PileGeoLayer layer;
        if (known) {
            EXPECT_EQ(positional().GetMaterialType(), kind);
            layer.Read(keyed, -1);
            EXPECT_EQ(layer.GetMaterialType(), kind);
            continue;
        }
        // The positional form is only checked for throwing, while the keyed form must also name
        // the member and list the valid kinds.
        EXPECT_THROW(positional(), std::runtime_error);
        try {
            layer.Read(keyed, -1);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what())
                          .find("the member \"MaterialType\" holds " + std::to_string(kind) +
                                ", which is no material kind (1 undrained, 2 drained, 3 air or "
                                "void)"),
                      std::string::npos)
                << error.what();
        }
    }
}

// The layer's own version carries no name for the keyed form (name ID 0), unlike the version of
// the embedded stress record. A change to the stored layout that raises the version has to change
// the 7 here too.
TEST(PileGeoLayerTest, VersionIsAnUnnamedIntStorage)
{
    const Tarko::Storage<int> version = PileGeoLayer::GetVersion();
    EXPECT_EQ(version.Get(), 7);
    EXPECT_EQ(version.GetJsonNameID(), 0);
}

} // namespace
