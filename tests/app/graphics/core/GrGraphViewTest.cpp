// The graph base: autoscale by the tick rule, the recorded drawing of titles, grids, curves, symbols and legend, and drawing in data coordinates.
#include "app/graphics/core/GrGraphView.h"

#include "app/graphics/core/Spectrum.h"
#include "app/ui/core/RecordingPainter.h"
#include "tests/app/graphics/core/SampleGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using Tarko::CGrGraphView;
using Tarko::Data::CAxisData;
using Tarko::Data::CCurveData;
using Tarko::Data::CGraphData;
using Tarko::Data::CGraphStyle;
using Tarko::Data::CSpectrum;
using Tarko::Data::CStyleData;

// The sample graph, drawn on a recording painter.
class GrGraphViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_View.m_pGraphData = &m_Data;
        m_View.m_pGraphStyle = &m_Style;
        GraphTest::FillSampleGraph(m_Data, m_Style);
    }

    void Draw()
    {
        m_Painter.Clear();
        m_View.OnGraphicsRescale();
        m_View.Paint(m_Painter, kPage);
    }

    std::vector<CRecordedPrimitive> Of(CRecordedPrimitive::KIND kind) const
    {
        std::vector<CRecordedPrimitive> found;
        for (const CRecordedPrimitive& primitive : m_Painter.GetPrimitives())
            if (primitive.m_eKind == kind)
                found.push_back(primitive);
        return found;
    }
    const CRecordedPrimitive* TextOf(const std::string& text) const
    {
        const auto& all = m_Painter.GetPrimitives();
        const auto found = std::find_if(all.begin(), all.end(), [&](const CRecordedPrimitive& p) {
            return p.m_eKind == CRecordedPrimitive::TEXT && p.m_Text == text;
        });
        return found == all.end() ? nullptr : &*found;
    }
    // Lines across the plot area in a pen's colour.
    std::size_t LinesIn(CPaintColour colour) const
    {
        const auto lines = Of(CRecordedPrimitive::LINE);
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const CRecordedPrimitive& p) { return p.m_Pen.m_Colour == colour; }));
    }

    static constexpr CPageRect kPage{0.0, 0.0, 2000.0, 1400.0};
    CGraphData m_Data;
    CGraphStyle m_Style;
    CGrGraphView m_View;
    CRecordingPainter m_Painter;
};

TEST_F(GrGraphViewTest, RescaleCoversThePointsAndEndsOnWholeTicks)
{
    // x from 24 to 40, y from 12 to 294.4.
    m_View.OnGraphicsRescale();
    EXPECT_EQ(m_View.m_dXRange[0], 24.0);
    EXPECT_EQ(m_View.m_dXRange[1], 40.0);
    EXPECT_EQ(m_View.m_dYRange[0], 0.0);
    EXPECT_EQ(m_View.m_dYRange[1], 300.0);

    // A margin of 0.15 widens each span by 15 % on each side first.
    m_Style.SetMargin(0.15);
    m_View.OnGraphicsRescale();
    EXPECT_EQ(m_View.m_dXRange[0], 20.0);
    EXPECT_EQ(m_View.m_dXRange[1], 44.0);
    EXPECT_EQ(m_View.m_dYRange[0], -50.0);
    EXPECT_EQ(m_View.m_dYRange[1], 350.0);

    // Values growing downward: the vertical range is in that signed space.
    m_Style.SetMargin(0.0);
    m_View.m_nOrdinateDirection = -1;
    m_View.OnGraphicsRescale();
    EXPECT_EQ(m_View.m_dYRange[0], -300.0);
    EXPECT_EQ(m_View.m_dYRange[1], 0.0);

    // One point, widened; a non-finite point left out; no curve at all, [0, 1].
    CCurveData one;
    one.SetNumPoint(2);
    one.SetPoint(0, {5.0, 5.0});
    one.SetPoint(1, {std::numeric_limits<double>::quiet_NaN(), 1e9});
    m_Data.DeleteCurve(0, m_Data.NumCurve() - 1);
    m_Data.SetCurve(0, one);
    m_View.m_nOrdinateDirection = 1;
    m_View.OnGraphicsRescale();
    EXPECT_EQ(m_View.m_dXRange[0], 4.5);
    EXPECT_EQ(m_View.m_dXRange[1], 5.5);
    EXPECT_EQ(m_View.m_dYRange[1], 5.5);
    m_Data.DeleteCurve(0, 0);
    m_View.OnGraphicsRescale();
    EXPECT_EQ(m_View.m_dXRange[0], 0.0);
    EXPECT_EQ(m_View.m_dXRange[1], 1.0);
    EXPECT_EQ(m_View.m_dYRange[1], 1.0);
}

TEST_F(GrGraphViewTest, TheRecordedGraph)
{
    Draw();
    const CPageRect& area = m_View.GetPlotArea();
    // Title and subtitle centred above the plot area.
    for (const char* title : {"phi - Ak Curve", "Polynomial order: 2; Coefficient of determination: 0.998"}) {
        SCOPED_TRACE(title);
        const CRecordedPrimitive* text = TextOf(title);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->m_Points[0].m_X, (area.m_Left + area.m_Right) / 2);
        EXPECT_GT(text->m_Points[0].m_Y, area.m_Top);
    }
    EXPECT_TRUE(TextOf("phi - Ak Curve")->m_Font.IsBold());
    EXPECT_EQ(TextOf("Ak [y]")->m_Font.m_nAngle, 900);
    // Stipple 0: the data curve has symbols only; the fit is one polyline through three points.
    const auto polylines = Of(CRecordedPrimitive::POLYLINE);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0].m_Pen.m_Colour, CSpectrum::CurveColor(1));
    EXPECT_EQ(polylines[0].m_Points.size(), 101u);
    // Symbol 6 of size 20: a filled circle 20 page units wide, on each point and in the legend.
    const auto dots = Of(CRecordedPrimitive::ELLIPSE);
    ASSERT_EQ(dots.size(), 6u);
    const CPagePoint first = m_View.ToPage({24.0, 12.0});
    EXPECT_EQ(dots[0].m_Points,
              (std::vector<CPagePoint>{{first.m_X - 10, first.m_Y - 10}, {first.m_X + 10, first.m_Y + 10}}));
    EXPECT_EQ(dots[0].m_Brush.m_eStyle, CPaintBrush::STYLE_SOLID);
    // The legend at the right, in curve order.
    const CRecordedPrimitive* data = TextOf("Phi - Ak/Bk Data");
    const CRecordedPrimitive* fit = TextOf("Polynomial");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(fit, nullptr);
    EXPECT_GT(data->m_Points[0].m_X, area.m_Right);
    EXPECT_GT(data->m_Points[0].m_Y, fit->m_Points[0].m_Y);
    // Values growing upward: y 290 above y 12.
    EXPECT_GT(m_View.ToPage({32, 290}).m_Y, m_View.ToPage({32, 12}).m_Y);
    // Major grid lines only; no zero line while 0 is an end of the range.
    EXPECT_GT(LinesIn({160, 160, 160}), 0u);
    EXPECT_EQ(LinesIn({220, 220, 220}), 0u);
    const std::size_t zeroLines = LinesIn({0, 0, 0});

    CAxisData abscissa = m_Style.GetAbscissa();
    abscissa.SetMinor(true);
    m_Style.SetAbscissa(abscissa);
    m_Style.SetMargin(0.15);
    Draw();
    EXPECT_GT(LinesIn({220, 220, 220}), 0u) << "minor grid lines once asked for";
    EXPECT_EQ(LinesIn({0, 0, 0}), zeroLines + 1) << "the zero line of the ordinate's range, now -50 to 350";

    // Values growing downward: y 290 below y 12, labelled as they are.
    m_View.m_nOrdinateDirection = -1;
    m_Style.SetMargin(0.0);
    Draw();
    EXPECT_LT(m_View.ToPage({32, -290}).m_Y, m_View.ToPage({32, -12}).m_Y);
    EXPECT_NE(TextOf("300"), nullptr);
    EXPECT_EQ(TextOf("-300"), nullptr);
}

TEST_F(GrGraphViewTest, DrawingInDataCoordinates)
{
    // A derived graph draws after the base's drawing, in data units.
    struct CLabelled : CGrGraphView
    {
        void Draw2D(IPainter& painter, const CPageRect& box) override
        {
            CGrGraphView::Draw2D(painter, box);
            DrawLine({24, 100}, {40, 100});
            MoveTo({30, 150}, true);
            CTextStyle style = TEXT_STYLE_DATA;
            style.m_nSize = m_nFontSize;
            style.m_nWeight = 700;
            style.m_nAngle = 900;
            Text("Label", JUSTIFY_LEFT_OR_BOTTOM, JUSTIFY_LEFT_OR_BOTTOM, true, style);
        }
    } view;
    view.m_pGraphData = &m_Data;
    view.m_pGraphStyle = &m_Style;
    view.OnGraphicsRescale();
    view.Paint(m_Painter, kPage);
    const auto& all = m_Painter.GetPrimitives();
    ASSERT_GE(all.size(), 2u);
    const CRecordedPrimitive& line = all[all.size() - 2];
    EXPECT_EQ(line.m_Points, (std::vector<CPagePoint>{view.ToPage({24, 100}), view.ToPage({40, 100})}));
    const CRecordedPrimitive& label = all.back();
    EXPECT_EQ(label.m_Text, "Label");
    EXPECT_EQ(label.m_Font.m_nAngle, 900);
    EXPECT_TRUE(label.m_Font.IsBold());
    EXPECT_EQ(label.m_Points[0], view.ToPage({30, 150}));
    // A 10-point text is 100 tenths of a point high; in data units by the scale.
    const double millimetres = 100 * CGrGraphView::m_dTenthPointToMM;
    EXPECT_NEAR(millimetres, 3.5278, 1e-4);
    EXPECT_NEAR(millimetres * view.m_dTextScaleY * view.GetPlotArea().Height() / 10.0,
                (view.m_dYRange[1] - view.m_dYRange[0]) * millimetres, 1e-9);
    // Outside a drawing nothing is drawn.
    const std::size_t count = all.size();
    view.DrawLine({24, 100}, {40, 100});
    EXPECT_EQ(m_Painter.GetPrimitives().size(), count);
}

TEST_F(GrGraphViewTest, TheContextMenuIsSwapAxesWhileTheFlagIsSet)
{
    EXPECT_TRUE(m_View.ContextMenu().empty());
    m_View.m_bContextMenu = true;
    EXPECT_EQ(m_View.ContextMenu(), (std::vector<CGrGraphView::CMenuEntry>{{49824, "Swap Axes"}}));
    EXPECT_FALSE(m_View.OnCommand(49824)) << "the base takes no command of its own";
}

} // namespace

namespace {

// A chart of one pile length: each curve is one point, drawn in a solid line style and no symbol.
class GrGraphViewOnePointTest : public GrGraphViewTest
{
protected:
    void OnePoint(double x, double y)
    {
        m_Data.DeleteCurve(0, m_Data.NumCurve() - 1);
        CCurveData curve;
        curve.SetName("Section 1");
        curve.SetNumPoint(1);
        curve.SetPoint(0, {x, y});
        curve.SetLineStyle({CStyleData::KIND_LINE, 1, {238, 0, 0}, CStyleData::STIPPLE_SOLID, 3});
        curve.SetSymbolStyle({CStyleData::KIND_SYMBOL, 1, {238, 0, 0}, CStyleData::STIPPLE_SOLID, 3});
        m_Data.SetCurve(0, curve);
        m_Style.SetMargin(0.15);
    }
    // The abscissa's tick labels, left to right.
    std::vector<std::string> XTickLabels() const
    {
        std::vector<std::string> labels;
        const CPageRect& area = m_View.GetPlotArea();
        for (const CRecordedPrimitive& p : Of(CRecordedPrimitive::TEXT))
            if (p.m_Align.m_eHorizontal == CTextAlign::CENTRE && p.m_Align.m_eVertical == CTextAlign::TOP &&
                p.m_Points[0].m_Y < area.m_Bottom && p.m_Points[0].m_Y > area.m_Bottom - 20.0 * 1.2 * 10)
                if (p.m_Text.find_first_not_of("-0123456789.,") == std::string::npos)
                    labels.push_back(p.m_Text);
        return labels;
    }
};

} // namespace

// A single value spans a range in proportion to itself, so that its ticks differ whatever its
// magnitude, and the point is marked where it lies.
TEST_F(GrGraphViewOnePointTest, OnePointIsMarkedAndItsRangeWidensInProportion)
{
    struct Row
    {
        double x, y;
    };
    for (const Row& row : {Row{3076.0, 20.0}, Row{0.004, 12.5}, Row{-850.0, 0.0}, Row{1.25e6, 3.0}}) {
        SCOPED_TRACE(row.x);
        OnePoint(row.x, row.y);
        Draw();
        // Both ranges hold the point with room either side of at least 5 % of its size.
        EXPECT_LE(m_View.m_dXRange[0], row.x - 0.05 * std::abs(row.x));
        EXPECT_GE(m_View.m_dXRange[1], row.x + 0.05 * std::abs(row.x));
        EXPECT_LT(m_View.m_dYRange[0], row.y);
        EXPECT_GT(m_View.m_dYRange[1], row.y);
        const std::vector<std::string> labels = XTickLabels();
        ASSERT_GE(labels.size(), 3u);
        EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), labels.size())
            << ::testing::PrintToString(labels);
        // A diamond on the point, in the curve's colour, within one page unit of it.
        const CPagePoint at = m_View.ToPage({row.x, row.y});
        const auto polygons = Of(CRecordedPrimitive::POLYGON);
        const auto marker = std::find_if(polygons.begin(), polygons.end(), [&](const CRecordedPrimitive& p) {
            if (p.m_Points.size() != 4 || p.m_Pen.m_Colour != CPaintColour{238, 0, 0})
                return false;
            const double cx = (p.m_Points[0].m_X + p.m_Points[2].m_X) / 2.0;
            const double cy = (p.m_Points[1].m_Y + p.m_Points[3].m_Y) / 2.0;
            return std::abs(cx - at.m_X) <= 1.0 && std::abs(cy - at.m_Y) <= 1.0;
        });
        EXPECT_NE(marker, polygons.end()) << "no marker on the point";
    }
}
