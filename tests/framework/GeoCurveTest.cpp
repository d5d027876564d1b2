// Tests of GeoCurve: stored forms, version and count checks, sorting and emptying.
#include "framework/GeoCurve.h"

#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using Tarko::Data::GeoCurve;
using Tarko::FileIO::CDataFile;

// Marks a coordinate without a value. NaN never equals itself, so comparing whole curves below
// works only because curve equality accepts two NaNs as a match.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

GeoCurve SampleGeoCurve()
{
    // The quotes and the line break would corrupt either stored form if the name were written
    // unescaped.
    GeoCurve curve("Nq-Phi \"Curve\"\n1");
    curve.SetRef(12);
    // Covers ordinary points, one with missing coordinates, and magnitudes near both ends of what
    // a double holds.
    curve.GetPoints() = {{20, 5, 0, 0}, {30, 18.5, 0, 0}, {kNaN, kNaN, kNaN, 0}, {-1e-300, 1e300, 7, -8}};
    return curve;
}

void ExpectReadErrorGeoCurve(const PileTest::PositionalRecord& record, const char* message)
{
    try {
        // Reading at the current version rules out a version error, so the message must come from
        // the damaged content.
        record.ReadAs<GeoCurve>(GeoCurve::GetVersion());
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), message);
    }
}

TEST(GeoCurveTest, RoundTripsInBothFormsAsAListElement)
{
    // A list of curves in a module: each curve's Write opens its own object.
    const GeoCurve sample = SampleGeoCurve();
    const auto trip = PileTest::RoundTripRecord(sample, false);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample);
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    // JSON has no literal for NaN, so its survival in the keyed form is checked on its own.
    EXPECT_TRUE(std::isnan(trip.m_Keyed.GetPoints()[2].x));
}

TEST(GeoCurveTest, KeyedFormInsideARecordIsItsOwnCurveObject)
{
    CDataFile out = CDataFile::CreateJson();
    SampleGeoCurve().Write(out, -1);
    const std::string text = out.Text();
    for (const char* member : {"\"Curve\":{", "\"TableName\"", "\"Reference\"", "\"Points\"", "\"X\":20"}) {
        SCOPED_TRACE(member);
        EXPECT_NE(text.find(member), std::string::npos) << text;
    }

    const CDataFile in = CDataFile::ParseJson(text);
    // Write opens the curve's object itself, but Read expects the caller to have selected it and
    // to finish it afterwards.
    ASSERT_TRUE(in.SelectCurrentObject(GeoCurve::kJsonNameID));
    GeoCurve read;
    read.Read(in, -1);
    in.FinishCurrentObject(true);
    EXPECT_EQ(read, SampleGeoCurve());
}

TEST(GeoCurveTest, DamagedPositionalRecordsThrow)
{
    {
        SCOPED_TRACE("newer version");
        PileTest::PositionalRecord record;
        // The last number is the point count. With 0 points the record is complete, so only the
        // version passed below can make the read fail.
        record.String("c").Int(1).Int(1).Int(0);
        try {
            record.ReadAs<GeoCurve>(GeoCurve::GetVersion() + 1);
            FAIL() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "read error");
        }
    }
    {
        SCOPED_TRACE("point count larger than the file");
        PileTest::PositionalRecord record;
        // A million points are announced but only two doubles follow.
        record.String("c").Int(1).Int(1).Int(1000000).Double(1).Double(2);
        ExpectReadErrorGeoCurve(record, "read error (vector)");
    }
    {
        SCOPED_TRACE("negative point count");
        PileTest::PositionalRecord record;
        record.String("c").Int(1).Int(1).Int(-1);
        ExpectReadErrorGeoCurve(record, "read error (vector)");
    }
}

TEST(GeoCurveTest, SortOnXIsStableAndPutsUntypedPointsLast)
{
    GeoCurve curve;
    // Each y gives the point's place in the input. The two points at x = 3 must stay in the order
    // 1, 4, and the two NaN points follow at the end as 2, 6.
    curve.GetPoints() = {{3, 1, 0, 0}, {kNaN, 2, 0, 0}, {1, 3, 0, 0}, {3, 4, 0, 0}, {-2, 5, 0, 0}, {kNaN, 6, 0, 0}};
    curve.SortOnX();
    std::vector<double> ys;
    for (const GeoCurve::Point& p : curve.GetPoints())
        ys.push_back(p.y);
    EXPECT_EQ(ys, (std::vector<double>{5, 3, 1, 4, 2, 6}));
}

TEST(GeoCurveTest, EmptyKeepsNameAndReference)
{
    GeoCurve curve = SampleGeoCurve();
    curve.Empty();
    EXPECT_EQ(curve.NumPoints(), 0);
    EXPECT_EQ(curve.GetName(), SampleGeoCurve().GetName());
    EXPECT_EQ(curve.GetRef(), 12);
    // Pins the stored version, so raising it must be matched here.
    EXPECT_EQ(GeoCurve::GetVersion(), 7);
}

} // namespace
