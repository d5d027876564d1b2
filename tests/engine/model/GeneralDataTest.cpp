// Tests of the general settlement data of old files: the field counts of each version and the keyed form.
#include "engine/model/GeneralData.h"

#include "framework/DataFile.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

namespace {

using Tarko::FileIO::CDataFile;

// Tests a record of settlement inputs read from positional fields whose number depends on the
// version passed in. One test lists the defaults, and the version test relies on them for the
// fields that a version lacks. The keyed test then shows that reading that form leaves a new
// record as it was.
TEST(GeneralDataTest, DefaultsAndFlagSetter)
{
    CGeneralData data;
    EXPECT_EQ(data.GetRigidBoundaryLevel(), 0.0);
    EXPECT_EQ(data.GetPoissonRatio(), 0.25);
    EXPECT_EQ(data.GetYoungsModulus_Above_ToeLevel(), 2e7);
    EXPECT_EQ(data.GetYoungsModulus_Below_ToeLevel(), 4e7);
    EXPECT_EQ(data.GetDiameter_Shaft(), 0.6);
    EXPECT_EQ(data.GetDiameter_Base(), 0.6);
    EXPECT_EQ(data.GetPile_Length(), 0.0);
    EXPECT_EQ(data.GetNum_Pile_Elements(), 10);
    EXPECT_EQ(data.GetYoungsModulus_Pile(), 2e10);
    EXPECT_EQ(data.GetNum_Load_Inc(), 1);
    EXPECT_TRUE(data.GetIncludeSoilAboveBase());

    data.SetIncludeSoilAboveBase(0);
    EXPECT_FALSE(data.GetIncludeSoilAboveBase());
    // The setter takes an integer, and a non-zero value, even a negative one, means true.
    data.SetIncludeSoilAboveBase(-3);
    EXPECT_TRUE(data.GetIncludeSoilAboveBase());
}

TEST(GeneralDataTest, PositionalVersionsHoldNineTenOrElevenFields)
{
    struct Case
    {
        int version;
        bool length;
        bool flag;
    };
    // Nine fields are common to the four versions. Version 2 adds the flag, which makes ten, and
    // versions 3 and 4 have the length as well, which makes eleven.
    for (const Case& c : {Case{1, false, false}, Case{2, false, true}, Case{3, true, true}, Case{4, true, true}}) {
        SCOPED_TRACE(c.version);
        PileTest::PositionalRecord record;
        record.Double(-30.0).Double(0.3).Double(1.5e7).Double(6e7).Double(0.9).Double(1.8);
        // The length sits in the middle, before the element count, so reading by the wrong version
        // shifts the later fields.
        if (c.length)
            record.Double(24.0);
        record.Int(40).Double(3e10).Int(12);
        if (c.flag)
            record.Word("N");
        std::size_t leftover = 99;
        const auto read = record.ReadAs<CGeneralData>(c.version, &leftover);
        EXPECT_EQ(leftover, 0u);
        EXPECT_EQ(read.GetRigidBoundaryLevel(), -30.0);
        EXPECT_EQ(read.GetPoissonRatio(), 0.3);
        EXPECT_EQ(read.GetYoungsModulus_Above_ToeLevel(), 1.5e7);
        EXPECT_EQ(read.GetYoungsModulus_Below_ToeLevel(), 6e7);
        EXPECT_EQ(read.GetDiameter_Shaft(), 0.9);
        EXPECT_EQ(read.GetDiameter_Base(), 1.8);
        EXPECT_EQ(read.GetPile_Length(), c.length ? 24.0 : 0.0);
        EXPECT_EQ(read.GetNum_Pile_Elements(), 40);
        EXPECT_EQ(read.GetYoungsModulus_Pile(), 3e10);
        EXPECT_EQ(read.GetNum_Load_Inc(), 12);
        // The stored "N" gives false, while version 1 has no flag and keeps the default, true.
        EXPECT_EQ(read.GetIncludeSoilAboveBase(), !c.flag);
    }
}

TEST(GeneralDataTest, KeyedFormReadsNothing)
{
    const CDataFile in = CDataFile::ParseJson(R"({"Value": 5.0, "Value1": 0.1, "837": 3})");
    CGeneralData data;
    data.Read(in, 4);
    EXPECT_EQ(data, CGeneralData());
}

} // namespace
