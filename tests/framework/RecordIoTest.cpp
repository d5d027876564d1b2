// The field walk and the round-trip helpers on a sample record with every kind of field.
#include "framework/RecordIo.h"

#include "framework/Entity.h"
#include "framework/GeoID.h"
#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Tarko::Storage;
using Tarko::FileIO::CDataFile;
using Tarko::FileIO::CFieldReader;
using Tarko::FileIO::CFieldWriter;

// An element of a record list: one value and a reference.
class CLabelSketch : public Tarko::BaseEntity
{
public:
    static int GetVersion() { return 2; }

    Storage<double> m_Level{0.0, 802, Tarko::DIMENSION_LENGTH};  // m
    Tarko::Data::GeoID m_Material;                              // from version 2

    CLabelSketch& Read(const CDataFile& f, int version)
    {
        Walk(*this, CFieldReader(f, version));
        return *this;
    }
    void Write(CDataFile& f) const { Walk(*this, CFieldWriter(f, GetVersion())); }
    bool operator==(const CLabelSketch&) const = default;

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io)
    {
        io.Field(self.m_Level);
        if (io.Since(2))
            io.Record(self.m_Material, 0);
    }
};

// A record with every kind of field the helpers offer.
class CShaftSketch : public Tarko::NamedEntity
{
public:
    enum METHOD { METHOD_BETA = 1, METHOD_EARTH_PRESSURE = 2 };
    static int GetVersion() { return 3; }

    CShaftSketch() : NamedEntity(0, "", 773) {}

    Storage<float> m_Width{0.6f, 901, Tarko::DIMENSION_LENGTH};    // m
    Storage<double> m_Radius{10.0, 902, Tarko::DIMENSION_LENGTH};  // m, from version 2
    Storage<int> m_Elements{20, 907};
    Storage<bool> m_Hollow{false, 903};
    Storage<bool> m_Tapered{false, 908};
    Storage<bool> m_Plugged{false, 909};
    Storage<bool> m_Specified{false, 910};
    METHOD m_Method = METHOD_BETA;                                   // keyword 904
    std::vector<CLabelSketch> m_Labels;                              // array 905, from version 3
    std::vector<float> m_Factors;                                    // array 911, elements {912: factor}
    int m_Spare = 0;                                                 // positional only

    CShaftSketch& Read(const CDataFile& f, int version)
    {
        Walk(*this, CFieldReader(f, version));
        return *this;
    }
    void Write(CDataFile& f) const { Walk(*this, CFieldWriter(f, GetVersion())); }
    bool operator==(const CShaftSketch&) const = default;

    static std::string GetMethod(METHOD method) { return method == METHOD_BETA ? "BETA" : "EARTH_PRESSURE"; }
    static METHOD MapCStrToMethod(const std::string& keyword)
    {
        return keyword == "BETA" ? METHOD_BETA : METHOD_EARTH_PRESSURE;
    }

private:
    template <class Self, class Io>
    static void Walk(Self& self, Io&& io)
    {
        io.Field(self.SCStrName());
        io.Object(906, [&] {
            io.Field(self.m_Width);
            if (io.Since(2))
                io.Field(self.m_Radius);
        });
        io.Field(self.m_Elements);
        io.FlagWord(self.m_Hollow);
        io.FlagInt(self.m_Tapered);
        io.FlagChar(self.m_Plugged);
        io.FlagNumber(self.m_Specified);
        io.Enum(self.m_Method, 904, GetMethod, MapCStrToMethod);
        if (io.Since(3)) {
            io.Records(self.m_Labels, 905, CLabelSketch::GetVersion());
            io.Numbers(self.m_Factors, 911, 912);
        }
        if (!io.IsJson())
            io.Plain(self.m_Spare);
    }
};

CShaftSketch Sample()
{
    CShaftSketch sample;
    sample.SetName("Shaft\nwith \"quotes\"");
    sample.m_Width = 0.1f;
    sample.m_Radius = 1.0 / 3.0;
    sample.m_Elements = -4;
    sample.m_Hollow = true;
    sample.m_Tapered = true;
    sample.m_Plugged = true;
    sample.m_Specified = true;
    sample.m_Method = CShaftSketch::METHOD_EARTH_PRESSURE;
    CLabelSketch label;
    label.m_Level = -2.5;
    label.m_Material.SetRef(3);
    CLabelSketch unknownLevel;
    unknownLevel.m_Level = std::numeric_limits<double>::quiet_NaN();
    sample.m_Labels = {label, unknownLevel, CLabelSketch{}};
    sample.m_Factors = {1.25f, 1e-30f, -0.0f};
    return sample;
}

TEST(RecordIoTest, RecordRoundTripsInBothForms)
{
    const CShaftSketch sample = Sample();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    // The keyed form has no positional-only field.
    CShaftSketch keyedExpected = sample;
    keyedExpected.m_Spare = 0;
    EXPECT_EQ(trip.m_Keyed, keyedExpected) << trip.m_Json;
    EXPECT_TRUE(std::signbit(trip.m_Keyed.m_Factors[2]));
}

TEST(RecordIoTest, KeyedFormUsesReadableNamesAndKeywords)
{
    const auto trip = PileTest::RoundTripRecord(Sample());
    for (const char* expected : {"\"EARTH_PRESSURE\"", "\"NaN\"", "\"Reference\""}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(trip.m_Json.find(expected), std::string::npos) << trip.m_Json;
    }
}

TEST(RecordIoTest, OldVersionKeepsDefaultsOfLaterFields)
{
    // Version 1: no radius, no lists.
    const PileTest::PositionalRecord v1 = std::move(PileTest::PositionalRecord()
                                                        .String("Old")
                                                        .Float(0.75f)
                                                        .Int(12)
                                                        .Word("Y")
                                                        .Int(0)
                                                        .Char(1)
                                                        .Int(1)
                                                        .Int(2)
                                                        .Int(9));
    std::size_t leftover = 99;
    const CShaftSketch read = v1.ReadAs<CShaftSketch>(1, &leftover);
    EXPECT_EQ(leftover, 0u);
    EXPECT_EQ(read.Name(), "Old");
    EXPECT_EQ(read.m_Width.Get(), 0.75f);
    EXPECT_EQ(read.m_Radius.Get(), 10.0);
    EXPECT_TRUE(read.m_Hollow.Get());
    EXPECT_FALSE(read.m_Tapered.Get());
    EXPECT_TRUE(read.m_Plugged.Get());
    EXPECT_EQ(read.m_Method, CShaftSketch::METHOD_EARTH_PRESSURE);
    EXPECT_TRUE(read.m_Labels.empty());
    EXPECT_EQ(read.m_Spare, 9);
}

TEST(RecordIoTest, KeyedMissingMembersKeepDefaults)
{
    const CDataFile in = CDataFile::ParseJson(R"({"773": "Only a name", "904": "BETA"})");
    CShaftSketch read;
    read.Read(in, -1);
    CShaftSketch expected;
    expected.SetName("Only a name");
    EXPECT_EQ(read, expected);
}

TEST(RecordIoTest, ImpossibleListCountIsRejected)
{
    // Version 3 up to the label list, which claims a million elements in a few bytes.
    const PileTest::PositionalRecord record = std::move(PileTest::PositionalRecord()
                                                            .String("x")
                                                            .Float(1)
                                                            .Double(1)
                                                            .Int(1)
                                                            .Word("NO")
                                                            .Int(0)
                                                            .Char(0)
                                                            .Int(0)
                                                            .Int(1)
                                                            .Int(2)
                                                            .Int(1000000));
    try {
        record.ReadAs<CShaftSketch>(3);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "read error (vector)");
    }
}

} // namespace
