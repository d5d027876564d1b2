// The curve editors' plot: font table, the plot rectangle on the device and the cursor's place, the mouse capture, and the recorded scene's titles and curve.
#include "app/tables/core/CurveEditorView.h"

#include "app/tables/core/CalcSheet.h"
#include "app/ui/core/Plot.h"
#include "app/ui/core/RecordingPainter.h"
#include "tests/app/tables/core/TestCurveEditor.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace CurveEditorTest;

// Joins a view to a frame with "Curve 1" selected. The tests prepare the view for a size first,
// then either send it mouse positions or record what it draws.
class CurveEditorViewTest : public ::testing::Test, protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    void SetUp() override
    {
        m_Frame.FillCurveTabs();
        m_Frame.SelectCurrentCurve();
    }

    // Each call draws into a new painter, so a scene holds the primitives of one drawing only.
    // PrepareScreen has to come first, as it sets the sizes the drawing relies on.
    std::vector<CRecordedPrimitive> Record()
    {
        CRecordingPainter painter;
        m_View.Draw(painter);
        return painter.GetPrimitives();
    }

    CTestCurveFrame m_Frame{m_Document, m_Prompt};
    // The view is built on the frame, so the frame must be declared before it.
    CTestCurveView m_View{m_Frame};
};

TEST(CurveEditorFontTest, TheFontFollowsTheClientAreasWidthAndHeight)
{
    // Width changes class above 256 and 512, height above 128 and 256. The last four rows sit on
    // the edges: 256 x 257 gives 80 like 200 x 300, and 513 x 129 gives 80 like 600 x 200, so an
    // edge value belongs to the smaller class.
    const struct
    {
        int m_nWidth;
        int m_nHeight;
        int m_nExpected; // tenths of a point
    } rows[] = {
        {200, 300, 80}, {200, 200, 65}, {200, 100, 50}, {400, 300, 90}, {600, 200, 80},
        {600, 100, 60}, {256, 257, 80}, {257, 256, 75}, {512, 128, 60}, {513, 129, 80},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.m_nWidth) + " x " + std::to_string(row.m_nHeight));
        EXPECT_EQ(CCurveEditorView::FontPointsFor(row.m_nWidth, row.m_nHeight), row.m_nExpected);
    }
}

TEST_F(CurveEditorViewTest, PrintingTakesTenPointsWhateverTheArea)
{
    // This small area alone would give 50, so the 100 below shows that printing replaces the
    // screen's choice.
    m_View.PrepareScreen(200, 100);
    m_View.PreparePrinting({0.0, 0.0, 1800.0, 2400.0});
    EXPECT_EQ(m_View.m_nFontPoints, 100);
    // 1344 logical units over 1800 page units: the painter's font is smaller by that ratio.
    EXPECT_EQ(m_View.PainterFontSize(), static_cast<int>(std::lround(100.0 * 1344.0 / 1800.0)));
}

TEST_F(CurveEditorViewTest, ThePlotRectanglesCornersGiveTheRangesEnds)
{
    m_View.PrepareScreen(600, 300);
    const auto& plot = m_View.m_rectPlot;
    // 256 and 1280 of 1344 on 600 x 300 pixels, y from the bottom, right and bottom widened by one.
    EXPECT_EQ(plot, (CCurveEditorView::CDeviceRect{114, 14, 571 + 1, 243 + 1}));
    const auto [xMin, yMin] = m_View.CursorPlace(plot.m_nLeft, plot.m_nBottom);
    // The axis ranges span the widened rectangle: x = 572 gives exactly 90, although that pixel
    // column already counts as outside for the mouse.
    const auto [xMax, yMax] = m_View.CursorPlace(plot.m_nRight, plot.m_nTop);
    EXPECT_FLOAT_EQ(xMin, 0.0f);
    EXPECT_FLOAT_EQ(yMin, 0.0f);
    EXPECT_FLOAT_EQ(xMax, 90.0f);
    EXPECT_FLOAT_EQ(yMax, 1.0f);
}

TEST_F(CurveEditorViewTest, TheMouseIsCapturedInsideThePlotOnlyWhileTheViewIsActive)
{
    m_View.PrepareScreen(600, 300);
    const auto& plot = m_View.m_rectPlot;
    // The position is inside the plot, but the view is not active yet.
    EXPECT_EQ(m_View.OnMouseMove(300, 100), CCurveEditorView::MOUSE_UNHANDLED);
    m_View.OnActivate(true);
    // The left edge is inside and the bottom edge is not, so the lowest row that counts is one
    // above it.
    EXPECT_EQ(m_View.OnMouseMove(plot.m_nLeft, plot.m_nBottom - 1), CCurveEditorView::MOUSE_CAPTURED);
    EXPECT_TRUE(m_View.m_bCaptured);
    EXPECT_EQ(m_Frame.GetAxisBarControl(CCurveEditorFrame::X_READOUT).m_sText, " 0.0");
    // Already captured, so a further move inside is reported as a move, not as a new capture.
    EXPECT_EQ(m_View.OnMouseMove(300, 100), CCurveEditorView::MOUSE_MOVED);
    EXPECT_FALSE(m_Frame.GetAxisBarControl(CCurveEditorFrame::Y_READOUT).m_sText.empty());
    // The right and bottom edges of the widened rectangle are outside.
    EXPECT_EQ(m_View.OnMouseMove(plot.m_nRight, 100), CCurveEditorView::MOUSE_RELEASED);
    EXPECT_FALSE(m_View.m_bCaptured);
    EXPECT_EQ(m_Frame.GetAxisBarControl(CCurveEditorFrame::X_READOUT).m_sText, "");
    EXPECT_EQ(m_Frame.GetAxisBarControl(CCurveEditorFrame::Y_READOUT).m_sText, "");
    // The capture has ended, so the same position now has nothing to release.
    EXPECT_EQ(m_View.OnMouseMove(plot.m_nRight, 100), CCurveEditorView::MOUSE_UNHANDLED);

    // Deactivated while captured: the capture is to be released.
    m_View.OnMouseMove(300, 100);
    // The result tells the caller that a capture was held and has to be given back.
    EXPECT_TRUE(m_View.OnActivate(false));
    EXPECT_FALSE(m_View.m_bCaptured);
}

TEST_F(CurveEditorViewTest, TheSceneHasTheAxisPenTheVerticalTitleAndTheLabelledCurve)
{
    m_View.PrepareScreen(600, 600);
    const std::vector<CRecordedPrimitive> scene = Record();
    ASSERT_FALSE(scene.empty());
    // The first primitive shows the pen and brush that drawing starts with: a solid axis line and
    // no fill.
    EXPECT_EQ(scene.front().m_Pen, (CPaintPen{Tarko::CPlot::LineColor(-1), 1.0, CPaintPen::STYLE_SOLID}));
    EXPECT_EQ(scene.front().m_Brush.m_eStyle, CPaintBrush::STYLE_NONE);

    const auto title = std::ranges::find(scene, std::string("Stress y"), &CRecordedPrimitive::m_Text);
    ASSERT_NE(title, scene.end());
    // 768 is the middle of the plot's height, which runs from 256 to 1280.
    EXPECT_EQ(title->m_Points.front(), (CPagePoint{118.0, 768.0}));
    EXPECT_EQ(title->m_Font.m_nAngle, -900);
    EXPECT_EQ(title->m_Font.m_Face, CPaintFont::kArial);
    EXPECT_EQ(title->m_Align, (CTextAlign{CTextAlign::CENTRE, CTextAlign::BOTTOM}));

    // The label is padded on the left, so the search text needs its two spaces.
    const auto xLabel = std::ranges::find(scene, std::string("  90"), &CRecordedPrimitive::m_Text);
    ASSERT_NE(xLabel, scene.end());
    // Logical y grows upwards, so a label aligned by its top at 256 hangs below the axis.
    EXPECT_EQ(xLabel->m_Points.front(), (CPagePoint{1280.0, 256.0}));
    EXPECT_EQ(xLabel->m_Align, (CTextAlign{CTextAlign::CENTRE, CTextAlign::TOP}));
    const auto yLabel = std::ranges::find(scene, std::string("1.00"), &CRecordedPrimitive::m_Text);
    ASSERT_NE(yLabel, scene.end());
    // 248 is 8 units left of the plot's edge; aligned right, the labels end there whatever their
    // width.
    EXPECT_EQ(yLabel->m_Points.front(), (CPagePoint{248.0, 1280.0}));
    EXPECT_EQ(yLabel->m_Align, (CTextAlign{CTextAlign::RIGHT, CTextAlign::TOP}));
    // Texts after the vertical title are upright again.
    const auto xTitle = std::ranges::find(scene, std::string("Displacement x"), &CRecordedPrimitive::m_Text);
    ASSERT_NE(xTitle, scene.end());
    EXPECT_EQ(xTitle->m_Points.front(), (CPagePoint{768.0, 128.0}));

    // Curve 1: (0, 0), (20, 0.5), (60, 0.9) on 0..90 and 0..1: x scale 1024/90, y scale 1024.
    const auto curve = std::ranges::find(scene, CRecordedPrimitive::POLYLINE, &CRecordedPrimitive::m_eKind);
    ASSERT_NE(curve, scene.end());
    // Points are cut to whole units, not rounded: 20 x 1024 / 90 = 227.6 gives 227, 60 x 1024 / 90
    // = 682.7 gives 682, and 0.9 x 1024 = 921.6 gives 921.
    EXPECT_EQ(curve->m_Points, (std::vector<CPagePoint>{
                                   {256.0, 256.0}, {256.0 + 227.0, 256.0 + 512.0}, {256.0 + 682.0, 256.0 + 921.0}}));
    const auto label = std::ranges::find(scene, std::string("(20.00,0.50)"), &CRecordedPrimitive::m_Text);
    ASSERT_NE(label, scene.end());
    EXPECT_EQ(label->m_Points.front(), (CPagePoint{256.0 + 227.0, 256.0 + 512.0}));
    EXPECT_EQ(label->m_Align, (CTextAlign{CTextAlign::LEFT, CTextAlign::TOP}));
}

TEST_F(CurveEditorViewTest, TheYTitleKeepsClearOfTheYLabelsAndTheOriginsLabelOfTheXLabels)
{
    // A narrow pane: the font is large against the logical window.
    m_View.PrepareScreen(200, 600);
    const std::vector<CRecordedPrimitive> scene = Record();
    // This painter only measures texts; nothing is drawn on it.
    CRecordingPainter measure;
    double widest = 0.0;
    // The y labels are picked out by their right alignment, and the widest one sets how far left
    // the title must go.
    for (const CRecordedPrimitive& primitive : scene)
        if (primitive.m_eKind == CRecordedPrimitive::TEXT && primitive.m_Align.m_eHorizontal == CTextAlign::RIGHT) {
            measure.SetFont(primitive.m_Font);
            widest = std::max(widest, measure.TextExtent(primitive.m_Text).m_Width);
        }
    // Without a measured label the limit checked below would mean nothing.
    ASSERT_GT(widest, 0.0);
    const auto title = std::ranges::find(scene, std::string("Stress y"), &CRecordedPrimitive::m_Text);
    ASSERT_NE(title, scene.end());
    // Measured with angle 0, so the extent is that of upright text. Turned on its side, the title
    // takes up its text height across the page.
    measure.SetFont({title->m_Font.m_Face, title->m_Font.m_nSize, 0});
    const double right = title->m_Points.front().m_X + measure.TextExtent("Stress y").m_Height;
    EXPECT_LT(title->m_Points.front().m_X, 118.0) << "moved left of its usual place";
    // The small allowance covers rounding in the sums of doubles.
    EXPECT_LE(right, CCurveEditorView::kYLabelRight - widest - CCurveEditorView::kYTitleGap + 1e-9);

    // The origin's label would hang into the x labels: it stands above its point.
    const auto origin = std::ranges::find(scene, std::string("(0.00,0.00)"), &CRecordedPrimitive::m_Text);
    ASSERT_NE(origin, scene.end());
    EXPECT_EQ(origin->m_Points.front(), (CPagePoint{256.0, 256.0}));
    // Other labels hang below their point, as (20.00,0.50) does; at the foot of the plot that
    // would run into the x labels, so this one is aligned by its bottom.
    EXPECT_EQ(origin->m_Align, (CTextAlign{CTextAlign::LEFT, CTextAlign::BOTTOM}));
}

TEST_F(CurveEditorViewTest, APointThatIsNotANumberIsNeitherDrawnNorLabelled)
{
    m_View.PrepareScreen(600, 600);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Placed between the first and second points, where it could split the curve in two.
    m_Frame.m_WorkingCurve.m_Curve.GetPoints().insert(m_Frame.m_WorkingCurve.m_Curve.GetPoints().begin() + 1,
                                                      {nan, nan, nan, 0.0});
    const std::vector<CRecordedPrimitive> scene = Record();
    const auto curve = std::ranges::find(scene, CRecordedPrimitive::POLYLINE, &CRecordedPrimitive::m_eKind);
    ASSERT_NE(curve, scene.end());
    // The three real points remain in one polyline, joined across the gap.
    EXPECT_EQ(curve->m_Points.size(), 3u);
    EXPECT_EQ(std::ranges::count(scene, CRecordedPrimitive::POLYLINE, &CRecordedPrimitive::m_eKind), 1);
    const auto labels = std::ranges::count_if(
        scene, [](const CRecordedPrimitive& primitive) { return primitive.m_Text.starts_with("("); });
    // Point labels are the texts that begin with a bracket, one for each real point.
    EXPECT_EQ(labels, 3);
    EXPECT_EQ(std::ranges::find(scene, std::string("(nan,nan)"), &CRecordedPrimitive::m_Text), scene.end());
}

TEST_F(CurveEditorViewTest, APointLeftOfThePlotIsDrawnOnItsLeftEdge)
{
    m_View.PrepareScreen(600, 600);
    // On the x scale of 1024 / 90, -9 would fall 102.4 units left of the edge, at 153.6; it is
    // held at 256.
    m_Frame.m_WorkingCurve.m_Curve.GetPoints()[0].x = -9.0;
    const std::vector<CRecordedPrimitive> scene = Record();
    const auto curve = std::ranges::find(scene, CRecordedPrimitive::POLYLINE, &CRecordedPrimitive::m_eKind);
    ASSERT_NE(curve, scene.end());
    EXPECT_EQ(curve->m_Points.front().m_X, 256.0);
}

TEST(CalcSheetTest, TheDrawingAreaLiesInsideTheFrameAboveTheTitleBlock)
{
    const CPageRect printable{0.0, 0.0, 1800.0, 2670.0};
    const CPageRect area = Tarko::GetCalcSheetRect(printable);
    EXPECT_GT(area.m_Left, printable.m_Left);
    EXPECT_LT(area.m_Right, printable.m_Right);
    EXPECT_LT(area.m_Top, printable.m_Top);
    // The area leaves room for at least two title rows beneath it.
    EXPECT_GE(area.m_Bottom, 2.0 * Tarko::kCalcSheetTitleRow);

    CRecordingPainter painter;
    Tarko::PrintCalcSheet(painter, printable, {"Davo", "model.pls", "Test curves", "15/12/2026"});
    // The date is drawn before the title, although it is passed after it.
    EXPECT_EQ(painter.GetTexts(),
              (std::vector<std::string>{"Davo", "model.pls", "15/12/2026", "Test curves", "Page 1 of 1"}));
    const auto& frame = painter.GetPrimitives().front();
    EXPECT_EQ(frame.m_eKind, CRecordedPrimitive::RECTANGLE);
    EXPECT_EQ(frame.m_Points, (std::vector<CPagePoint>{{0.0, 0.0}, {1800.0, 2670.0}}));
    // Nothing of the sheet is drawn inside the drawing area.
    for (const auto& primitive : painter.GetPrimitives()) {
        if (primitive.m_eKind == CRecordedPrimitive::TEXT) {
            // A text's anchor must lie below the area's bottom edge, that is, in the title block.
            EXPECT_LT(primitive.m_Points.front().m_Y, area.m_Bottom);
        }
    }
}

} // namespace
