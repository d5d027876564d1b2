// The stored form of a model's version record.
#include "framework/GeoVersion.h"

#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(GeoVersionTest, RoundTripsInBothFormsAndReadsTwoIntsFromText)
{
    using Tarko::FileIO::CDataFile;
    const Tarko::Data::GeoVersion sample(17, 3);
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "keyed" : "positional");
        CDataFile out = json ? CDataFile::CreateJson() : CDataFile::CreatePositional();
        sample.Write(out);
        const CDataFile in = json ? CDataFile::ParseJson(out.Text()) : CDataFile::OpenPositional(out.Bytes());
        Tarko::Data::GeoVersion read;
        read.Read(in);
        EXPECT_EQ(read, sample);
    }

    // An earlier file's record, written field by field: data version, then file version.
    EXPECT_EQ(PileTest::PositionalRecord().Int(12).Int(2).ReadAs<Tarko::Data::GeoVersion>(1),
              Tarko::Data::GeoVersion(12, 2));
    EXPECT_THROW(PileTest::PositionalRecord().Int(12).ReadAs<Tarko::Data::GeoVersion>(1), std::runtime_error);
}
