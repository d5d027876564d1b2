// Tests of GeoPileCurve: stored forms, the absolute flag, emptying and copies.
#include "engine/model/GeoPileCurve.h"

#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

using PileTest::PositionalRecord;
using Tarko::Data::GeoCurve;
using Tarko::FileIO::CDataFile;

// Tests a record that wraps a curve of points, the version of that curve and a flag for absolute
// displacement. The sample fills the curve and the flag for the round-trip, keyed and copy tests.
// One of its coordinates is NaN, so whole-record comparisons hold only because equality counts two
// NaNs as the same. The positional tests build their fields by hand, and the keyed ones show which
// parts a partial record replaces and which it leaves.
GeoPileCurve SampleGeoPileCurve()
{
    GeoPileCurve curve;
    curve.m_Curve.SetName("User t-z 3");
    curve.m_Curve.SetRef(3);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    curve.m_Curve.GetPoints() = {{0, 0, 0, 0}, {0.005, 0.6, 0, 0}, {0.01, 1.0, nan, 0}, {0.05, 0.9, 1.5, -2}};
    curve.m_bAbsolute = true;
    return curve;
}

// A positional record up to the flag: curve version 7, a curve named "P" with reference 4 and one point.
PositionalRecord UpToFlag()
{
    PositionalRecord record;
    record.Int(7).String("P").Int(4).Int(1).Int(1).Double(0.1).Double(0.5).Double(0).Double(0).End();
    return record;
}

TEST(GeoPileCurveTest, RoundTripsInBothForms)
{
    const GeoPileCurve sample = SampleGeoPileCurve();
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Positional, sample) << trip.m_Bytes;
    EXPECT_EQ(trip.m_Keyed, sample) << trip.m_Json;
    // The sample never sets the curve version, so the 7 is the curve class's current version;
    // raising that version means changing this text and the expected versions in the keyed cases
    // below.
    for (const char* member : {"\"CurveVersion\":7", "\"Curve\":{", "\"AbsoluteDisplacement\":1"}) {
        SCOPED_TRACE(member);
        EXPECT_NE(trip.m_Json.find(member), std::string::npos) << trip.m_Json;
    }
}

TEST(GeoPileCurveTest, NewCurveIsNormalisedAndEmptyMakesItAbsolute)
{
    const GeoPileCurve fresh;
    EXPECT_FALSE(fresh.m_bAbsolute.Get());
    EXPECT_EQ(fresh.m_CurveVersion.Get(), GeoCurve::GetVersion());
    EXPECT_EQ(fresh.m_Curve.NumPoints(), 0);
    EXPECT_EQ(fresh.Name(), "");
    EXPECT_EQ(GeoPileCurve::GetVersion(), 1);

    GeoPileCurve curve = SampleGeoPileCurve();
    // These values differ from those of a new record, so the checks below can tell what Empty
    // changes from what it keeps. It drops the points and turns the flag on, although a new record
    // has it off. The curve's name and reference, its version 5 and the record's own name survive.
    curve.m_bAbsolute = false;
    curve.m_CurveVersion = 5;
    curve.SetName("record");
    curve.Empty();
    EXPECT_TRUE(curve.m_bAbsolute.Get());
    EXPECT_EQ(curve.m_Curve.NumPoints(), 0);
    EXPECT_EQ(curve.m_Curve.GetName(), "User t-z 3");
    EXPECT_EQ(curve.m_Curve.GetRef(), 3);
    EXPECT_EQ(curve.m_CurveVersion.Get(), 5);
    EXPECT_EQ(curve.Name(), "record");
}

TEST(GeoPileCurveTest, PositionalFlagIsAnyInteger)
{
    struct Case
    {
        int stored;
        bool absolute;
    };
    // Zero is false and other integers are true, negative ones too, so a reader must not compare
    // with 1.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{-3, true}, Case{42, true}}) {
        SCOPED_TRACE(c.stored);
        std::size_t leftover = 99;
        PositionalRecord record = UpToFlag();
        record.Int(c.stored);
        const GeoPileCurve read = record.ReadAs<GeoPileCurve>(0, &leftover);
        EXPECT_EQ(leftover, 0u);
        EXPECT_EQ(read.m_bAbsolute.Get(), c.absolute);
        EXPECT_EQ(read.m_CurveVersion.Get(), 7);
        EXPECT_EQ(read.m_Curve.GetName(), "P");
        EXPECT_EQ(read.m_Curve.GetRef(), 4);
        ASSERT_EQ(read.m_Curve.NumPoints(), 1);
        EXPECT_EQ(read.m_Curve.GetPoints()[0], (GeoCurve::Point{0.1, 0.5, 0, 0}));
    }
}

TEST(GeoPileCurveTest, PositionalCurveNewerThanTheCurveClassThrows)
{
    PositionalRecord record;
    // Counting from the class's own version keeps this case one step too new when that version is
    // raised.
    record.Int(GeoCurve::GetVersion() + 1).String("P").Int(4).Int(1).Int(0).Int(1);
    try {
        record.ReadAs<GeoPileCurve>(0);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "read error");
    }
}

TEST(GeoPileCurveTest, KeyedWithoutCurveObjectKeepsPointsAndReadsFlag)
{
    struct Case
    {
        const char* json;
        bool absolute;
        int version;
    };
    // The flag may be a number, a word or a JSON boolean, under its name or under "850". The
    // version is found under "CurveVersion", "StoredCurveVersion" or "878". In the last record
    // "849" holds 4 and "878" holds 6, and 6 wins. Records without a version keep the sample's 7.
    const Case cases[] = {
        {R"({"AbsoluteDisplacement": 0})", false, 7},       {R"({"AbsoluteDisplacement": "YES"})", true, 7},
        {R"({"AbsoluteDisplacement": "N"})", false, 7},     {R"({"AbsoluteDisplacement": true})", true, 7},
        {R"({"850": false, "CurveVersion": 6})", false, 6}, {R"({"850": 1, "StoredCurveVersion": 5})", true, 5},
        {R"({"850": 1, "849": 4, "878": 6})", true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        GeoPileCurve curve = SampleGeoPileCurve();
        // Starting from the opposite flag makes each case prove that the flag was read.
        curve.m_bAbsolute = !c.absolute;
        const CDataFile in = CDataFile::ParseJson(c.json);
        curve.Read(in);
        EXPECT_EQ(curve.m_bAbsolute.Get(), c.absolute);
        EXPECT_EQ(curve.m_CurveVersion.Get(), c.version);
        EXPECT_EQ(curve.m_Curve, SampleGeoPileCurve().m_Curve);
    }
}

TEST(GeoPileCurveTest, KeyedCurveObjectReplacesPoints)
{
    // The sample's four points give way to these two and are not added to. Coordinates left out
    // become 0, as in {1, 2, 0, 0}, and the string "NaN" is read as a not-a-number value.
    const CDataFile in = CDataFile::ParseJson(
        R"({"CurveVersion": 7, "Curve": {"TableName": "K", "Points": [{"X": 1, "Y": 2}, {"X": 3, "Y": "NaN"}]},
            "AbsoluteDisplacement": 0})");
    GeoPileCurve curve = SampleGeoPileCurve();
    curve.Read(in);
    EXPECT_EQ(curve.m_Curve.GetName(), "K");
    EXPECT_EQ(curve.m_Curve.GetRef(), 3) << "a curve object without a reference keeps it";
    ASSERT_EQ(curve.m_Curve.NumPoints(), 2);
    EXPECT_EQ(curve.m_Curve.GetPoints()[0], (GeoCurve::Point{1, 2, 0, 0}));
    // NaN does not compare equal to itself as a plain double, so it needs isnan.
    EXPECT_TRUE(std::isnan(curve.m_Curve.GetPoints()[1].y));
    EXPECT_FALSE(curve.m_bAbsolute.Get());
}

TEST(GeoPileCurveTest, CloneAndCopiesKeepEverything)
{
    const GeoPileCurve sample = SampleGeoPileCurve();
    const std::unique_ptr<GeoPileCurve> clone(sample.Clone());
    const GeoPileCurve& cloned = *clone;
    ASSERT_EQ(typeid(cloned), typeid(GeoPileCurve));
    EXPECT_EQ(*clone, sample);
    GeoPileCurve assigned;
    assigned = sample;
    EXPECT_EQ(assigned, sample);
    // The key numbers must still be in place after assignment, because the keyed form finds the
    // fields by them.
    EXPECT_EQ(assigned.m_bAbsolute.GetJsonNameID(), 850);
    EXPECT_EQ(assigned.m_CurveVersion.GetJsonNameID(), 878);
}

} // namespace
