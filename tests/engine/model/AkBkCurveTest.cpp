// Tests of CAkBkCurve: the tabulated factors, titles, fit and the stored settings.
#include "engine/model/AkBkCurve.h"

#include "tests/common/RecordRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Tarko::FileIO::CDataFile;

TEST(AkBkCurveTest, TabulatedFactorsCoverPhi24To40)
{
    const auto rows = CAkBkCurve::PopulateDataCoordinates();
    // One row per whole degree with both ends included: 40 - 24 + 1 = 17. Row i therefore holds
    // phi = 24 + i, and row 13 below is 37 degrees.
    ASSERT_EQ(rows.size(), 17u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].phi, 24.0 + static_cast<double>(i)) << "row " << i;
    EXPECT_EQ(rows.front(), (CAkBkCurve::DataCoordinate{24, 7.0, 14.0}));
    EXPECT_EQ(rows[13], (CAkBkCurve::DataCoordinate{37, 59.0, 102.0}));
    EXPECT_EQ(rows.back(), (CAkBkCurve::DataCoordinate{40, 105.0, 185.0}));
    EXPECT_TRUE(std::ranges::is_sorted(rows, {}, &CAkBkCurve::DataCoordinate::ak));
}

TEST(AkBkCurveTest, TitlesAndConstruction)
{
    EXPECT_EQ(CAkBkCurve::GetXTitle(), "phi [x] degrees");
    EXPECT_EQ(CAkBkCurve::GetYTitle(), "Ak [y]");
    EXPECT_EQ(CAkBkCurve::GetZTitle(), "Bk [y]");

    const CAkBkCurve fresh;
    EXPECT_TRUE(fresh.IsEditable());
    EXPECT_EQ(fresh.GetName(), "");
    const CAkBkCurve named(false, "phi - Ak Curve");
    EXPECT_FALSE(named.IsEditable());
    EXPECT_EQ(named.GetName(), "phi - Ak Curve");
    EXPECT_EQ(CAkBkCurve::GetVersion(), 2);
}

TEST(AkBkCurveTest, FitsAPolynomialThroughItsPoints)
{
    CAkBkCurve curve(false, "quadratic");
    std::vector<Tarko::Data::CPolynomial::Coord> points;
    // The six points lie exactly on 1 + 2x + 3x², for example 1241 at x = 20, so a second-order
    // fit has more points than coefficients but nothing to smooth out.
    for (double x : {20.0, 24.0, 28.0, 32.0, 36.0, 40.0})
        points.push_back({x, 1.0 + 2.0 * x + 3.0 * x * x});
    curve.SetDataCoords(points);
    curve.SetOrder(2);
    // A return of 1 marks a successful fit. It is asserted, as is the size, because the lines
    // below index the coefficients.
    ASSERT_EQ(curve.CalculateCoeffs(), 1);
    ASSERT_EQ(curve.GetCoeffs().size(), 3u);
    // Coefficients run from the constant term upwards. The tolerances tighten with the power
    // because an error is multiplied by it: at x = 40, 1e-11 in the last one shifts the curve by
    // 1.6e-8.
    EXPECT_NEAR(curve.GetCoeffs()[0], 1.0, 1e-8);
    EXPECT_NEAR(curve.GetCoeffs()[1], 2.0, 1e-9);
    EXPECT_NEAR(curve.GetCoeffs()[2], 3.0, 1e-11);

    // Copies carry the points, the settings, the fit and the flag.
    const CAkBkCurve copy = curve;
    EXPECT_EQ(copy, curve);
    EXPECT_TRUE(copy.IsPolynomialValid());
    EXPECT_FALSE(copy.IsEditable());
}

TEST(AkBkCurveTest, StoresOnlyOrderAndSignificantFigures)
{
    CAkBkCurve sample(false, "stored");
    // The name, the points and the cleared flag are given here so that the comparison with a plain
    // curve below shows that none of them is stored.
    sample.SetDataCoords({{24, 7}, {25, 8}});
    sample.SetOrder(4);
    sample.SetSigFigs(10);
    const auto trip = PileTest::RoundTripRecord(sample);
    EXPECT_TRUE(trip.m_PositionalExact) << trip.m_Bytes;

    // The shell reads into a new editable curve with an empty name: only the settings arrive.
    CAkBkCurve expected;
    expected.SetOrder(4);
    expected.SetSigFigs(10);
    EXPECT_EQ(trip.m_Positional, expected);
    EXPECT_EQ(trip.m_Keyed, expected) << trip.m_Json;
    EXPECT_NE(trip.m_Json.find("\"PolynomialOrder\":4"), std::string::npos) << trip.m_Json;
    EXPECT_NE(trip.m_Json.find("\"SignificantFigures\":10"), std::string::npos) << trip.m_Json;

    // A curve read keeps its name, points and flag.
    CAkBkCurve target(false, "kept");
    target.SetDataCoords({{1, 1}, {2, 4}});
    // The significant figures are left out of the record. The target never changed them, so they
    // must still equal those of a new curve.
    const CDataFile keyed = CDataFile::ParseJson(R"({"PolynomialOrder": 3})");
    target.Read(keyed, -1);
    EXPECT_EQ(target.GetOrder(), 3);
    EXPECT_EQ(target.GetSigFigs(), CAkBkCurve().GetSigFigs());
    EXPECT_EQ(target.GetName(), "kept");
    EXPECT_EQ(target.NumDataCoords(), 2);
    EXPECT_FALSE(target.IsEditable());
}

TEST(AkBkCurveTest, PositionalFieldsAreTheTwoSettings)
{
    CDataFile file = CDataFile::CreatePositional();
    CAkBkCurve curve;
    curve.SetOrder(6);
    curve.SetSigFigs(10);
    curve.Write(file);
    // The expected bytes are built apart from the curve's own code. The values differ, so writing
    // the two settings in the wrong order would fail here, though a round trip could hide it.
    EXPECT_EQ(file.Bytes(), PileTest::PositionalRecord().Int(6).Int(10).Bytes());
}

} // namespace
