// The Ak/Bk graph: its titles, axes and two curves from the document's graph curve, and the one hint that rebuilds it.
#include "app/graphics/core/ViewPhiAkBkGraph.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/graphics/core/Spectrum.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Coord = Tarko::Data::CPolynomial::Coord;
using Tarko::Data::CAxisData;
using Tarko::Data::CCurveData;
using Tarko::Data::CSpectrum;
using Tarko::Data::CStyleData;

// y = 2x + x^3 / 1000 sampled at phi = 24, 28, ..., 40: a cubic fits it exactly (r squared 1).
std::vector<Coord> CubicPoints()
{
    // Multiples of 4 are exact in a double, so the <= 40 test meets 40 itself and the loop gives
    // five points: 24, 28, 32, 36 and 40.
    std::vector<Coord> points;
    for (double x = 24; x <= 40; x += 4)
        points.push_back({x, 2 * x + x * x * x / 1000});
    return points;
}

// Builds the curve a test puts in its document. The points and the order go in before the fit is
// asked for; with fit false the coefficients are left uncalculated.
CAkBkCurve Curve(const std::string& name, const std::vector<Coord>& points, int order, bool fit)
{
    CAkBkCurve curve(false, name);
    curve.SetDataCoords(points);
    curve.SetOrder(order);
    if (fit)
        curve.CalculateCoeffs();
    return curve;
}

class ViewPhiAkBkGraphTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    // Puts the curve in the document before the view is attached, then runs the initial update
    // that builds the graph from it. A test may call it again on the same view to show another
    // curve.
    void Open(const CAkBkCurve& curve)
    {
        m_Document.m_AkBkGraphCurve = curve;
        m_View.SetDocument(&m_Document);
        m_View.OnInitialUpdate();
    }
    // Follows the view's pointer at each call and makes no null test, so it is for use once an
    // initial update has run.
    const Tarko::Data::CGraphData& Data() const { return *m_View.m_pGraphData; }
    const Tarko::Data::CGraphStyle& Style() const { return *m_View.m_pGraphStyle; }

    // m_Document belongs to a base class, so it is built before this view and destroyed after it.
    CViewPhiAkBkGraph m_View;
};

TEST_F(ViewPhiAkBkGraphTest, AValidFitShowsItsPointsAndItsPolynomialAcrossTheData)
{
    const CAkBkCurve curve = Curve("phi - Ak Curve", CubicPoints(), 3, true);
    ASSERT_TRUE(curve.IsPolynomialValid());
    Open(curve);

    EXPECT_EQ(Data().GetTitle(), "phi - Ak Curve");
    // The coefficient is taken from the curve's own text, so the test fixes the sentence around it
    // and not the number's format.
    EXPECT_EQ(Data().GetSubTitle(), "Polynomial order: 3; Coefficient of determination: " + curve.StringifyRSquared());
    ASSERT_EQ(Data().NumCurve(), 2);

    const CCurveData& data = Data().GetCurve(0);
    EXPECT_EQ(data.GetName(), "Phi - Ak/Bk Data");
    ASSERT_EQ(data.GetNumPoint(), 5);
    // At phi 28: 2 * 28 = 56 and 28^3 / 1000 = 21952 / 1000 = 21.952. The cube is exact and the
    // division rounds to the same double as the literal, so the points can be compared for
    // equality.
    EXPECT_EQ(data.GetPoints()[1], (Tarko::Data::CCurvePoint{28, 56 + 21.952}));
    const CStyleData dataLine{CStyleData::KIND_LINE, 1, CSpectrum::CurveColor(0), CStyleData::STIPPLE_NONE, 3};
    const CStyleData dataSymbol{CStyleData::KIND_SYMBOL, 1, CSpectrum::CurveColor(0), CStyleData::STIPPLE_SOLID, 3,
                                CStyleData::SYMBOL_DOT,  20};
    EXPECT_EQ(data.GetLineStyle(), dataLine);
    EXPECT_EQ(data.GetSymbolStyle(), dataSymbol);

    // 1001 points from 24 to 40 in steps of 16 / 1000 on the cubic.
    const CCurveData& fit = Data().GetCurve(1);
    EXPECT_EQ(fit.GetName(), "Polynomial");
    ASSERT_EQ(fit.GetNumPoint(), 1001);
    EXPECT_DOUBLE_EQ(fit.GetPoints().front().m_X, 24.0);
    EXPECT_DOUBLE_EQ(fit.GetPoints().back().m_X, 40.0);
    // Index 375 is 24 + 375 * 0.016 = 30, where the cubic gives 2 * 30 + 27000 / 1000 = 87. The
    // height needs a tolerance because it comes from fitted coefficients.
    EXPECT_DOUBLE_EQ(fit.GetPoints()[375].m_X, 30.0);
    EXPECT_NEAR(fit.GetPoints()[375].m_Y, 60 + 27, 1e-6);
    const CStyleData fitLine{CStyleData::KIND_LINE, 2, CSpectrum::CurveColor(1), CStyleData::STIPPLE_SOLID, 3};
    EXPECT_EQ(fit.GetLineStyle(), fitLine);
    // The fit is a bare line and the data bare symbols: the data's line has STIPPLE_NONE, the
    // fit's symbol SYMBOL_NONE.
    EXPECT_EQ(fit.GetSymbolStyle().m_nSymbol, CStyleData::SYMBOL_NONE);

    // The axes: grids and zero lines on, the style's border off, a legend 50 wide; the ranges
    // take in the data.
    for (const CAxisData& axis : {Style().GetAbscissa(), Style().GetOrdinate()}) {
        EXPECT_TRUE(axis.GetZero());
        EXPECT_TRUE(axis.GetMajor());
        EXPECT_TRUE(axis.GetMinor());
    }
    EXPECT_FALSE(Style().GetBorder());
    EXPECT_TRUE(Style().GetLegend());
    EXPECT_EQ(Style().GetLegendWidth(), 50.0);
    EXPECT_EQ(Style().GetTitlesHeight(), 10.0);
    // Only bounds are checked, which leaves the scaling free to round the ranges outwards.
    EXPECT_LE(m_View.m_dXRange[0], 24.0);
    EXPECT_GE(m_View.m_dXRange[1], 40.0);
    EXPECT_GE(m_View.m_dYRange[1], 144.0); // 80 + 64 at phi 40
}

TEST_F(ViewPhiAkBkGraphTest, AFailedFitShowsThePointsAlone)
{
    // A cubic has four coefficients and three points cannot determine them, so the fit that is
    // asked for here fails.
    Open(Curve("phi - Ak Curve", {{24, 1}, {25, 2}, {26, 3}}, 3, true));
    EXPECT_EQ(Data().GetSubTitle(), "No polynomial curve fit");
    ASSERT_EQ(Data().NumCurve(), 1);
    EXPECT_EQ(Data().GetCurve(0).GetNumPoint(), 3);
}

TEST_F(ViewPhiAkBkGraphTest, TheOrdinateIsLabelledByTheCurvesName)
{
    // The last name contains neither Ak nor Bk and must give an empty label.
    const struct
    {
        const char* name;
        const char* ordinate;
    } cases[] = {
        {"phi - Ak Curve", "Ak [y]"},
        {"phi - Bk Curve", "Bk [y]"},
        {"phi - Nq Curve", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row opens on the same view, so each label has to replace the one before it, the
        // empty one included.
        Open(Curve(c.name, CubicPoints(), 3, true));
        EXPECT_EQ(Style().GetOrdinate().GetLabel(), c.ordinate);
        EXPECT_EQ(Style().GetAbscissa().GetLabel(), "phi [x] degrees");
        EXPECT_EQ(m_View.GetCaption(), m_Document.GetTitle() + " : Phi - Ak/Bk Curves");
    }
}

TEST_F(ViewPhiAkBkGraphTest, OnlyTheGraphsHintRebuildsIt)
{
    Open(Curve("phi - Ak Curve", CubicPoints(), 3, true));

    // Another curve in the document: an edit's hint leaves the graph as it was built.
    m_Document.m_AkBkGraphCurve = Curve("phi - Bk Curve", {{24, 1}, {25, 2}, {26, 3}}, 3, true);
    // The document already holds the Bk curve here, so a rebuild on this hint would show up in
    // both the title and the number of curves.
    m_View.OnUpdate(HINT_PILE_PROPERTIES);
    EXPECT_EQ(Data().GetTitle(), "phi - Ak Curve");
    EXPECT_EQ(Data().NumCurve(), 2);

    // Hint 70 shows it afresh: the ordinate's settings are new, its label the curve's; a failed
    // fit leaves no polynomial of the earlier curve behind.
    m_View.OnUpdate(HINT_AKBK_GRAPH);
    EXPECT_EQ(Data().GetTitle(), "phi - Bk Curve");
    EXPECT_EQ(Data().GetSubTitle(), "No polynomial curve fit");
    ASSERT_EQ(Data().NumCurve(), 1);
    EXPECT_EQ(Data().GetCurve(0).GetNumPoint(), 3);
    const CAxisData& ordinate = Style().GetOrdinate();
    EXPECT_FALSE(ordinate.GetZero() || ordinate.GetMajor() || ordinate.GetMinor());
    EXPECT_EQ(ordinate.GetLabel(), "Bk [y]");
    // Only the ordinate starts afresh; the abscissa keeps the grid it got at the initial update.
    EXPECT_TRUE(Style().GetAbscissa().GetMajor());
    // The new points end at phi 26, while the range of the first curve had to reach 40, so a range
    // left over from it would fail here.
    EXPECT_LE(m_View.m_dXRange[1], 30.0); // rescaled to the new points
}

TEST_F(ViewPhiAkBkGraphTest, WithoutADocumentTheGraphIsEmptyAndHelpIsTakenForNothing)
{
    // No SetDocument comes first: the update has to manage without a document and still build a
    // graph, with a default axis label and one curve of no points.
    m_View.OnInitialUpdate();
    EXPECT_EQ(m_View.GetCurve(), nullptr);
    EXPECT_EQ(Data().GetTitle(), "");
    EXPECT_EQ(Data().GetSubTitle(), "No polynomial curve fit");
    EXPECT_EQ(Style().GetAbscissa().GetLabel(), "x");
    ASSERT_EQ(Data().NumCurve(), 1);
    EXPECT_EQ(Data().GetCurve(0).GetNumPoint(), 0);

    EXPECT_TRUE(m_View.OnCommand(57670));
    // This view leaves the swap command unhandled and returns false, whereas the capacity charts
    // take the same command and return true.
    EXPECT_FALSE(m_View.OnCommand(Tarko::CGrGraphView::ID_SWAP_AXES));
    // The title alone; with a document the caption puts the document's title and " : " in front of
    // it.
    EXPECT_EQ(m_View.GetTitle(), "Phi - Ak/Bk Curves");
}

} // namespace
