// The plot base: the tick rule, the world-to-page mapping, the axes, labels and grid of a recorded plot, the font size and the palette.
#include "app/ui/core/Plot.h"

#include "app/ui/core/RecordingPainter.h"
#include "tests/app/ui/core/SamplePlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using PlotTest::CSamplePlot;
using PlotTest::SamplePage;
using Tarko::CPlot;

// Checks the plot base at three levels: the static tick and label rules by tables of numbers, the
// page mapping by laying out a CSamplePlot, and the finished drawing by reading back what a
// CRecordingPainter kept. Layout and Draw fill the plot's ranges, factors, ticks and m_rectPlot,
// so a test reads these only after one of the two has run. TextsOf, TextsAt and Find turn the
// recorded primitives into texts that can be looked up by position or wording. A painter collects
// primitives across draws, so tests that draw twice on one painter clear it in between.
TEST(PlotTickTest, TheRuleRoundsTheRangeOutwardToRoundSteps)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* note;
        // The raw range and the factor, in page units per world unit. The low end may be above the
        // high one, equal to it or not finite.
        double lo, hi, a;
        // The range after rounding, always a whole number of steps wide: 0 to 37 becomes 0 to 40
        // in 8 steps of 5, and -11.3465625 to 0.7875 becomes -12 to 2 in 7 steps of 2.
        double newLo, newHi, worldStep;
        int divisions;
    } rows[] = {
        {"a decade refined once", 0.0, 37.0, 1.0, 0.0, 40.0, 5.0, 8},
        {"a depth range at 100 page units per metre", -11.3465625, 0.7875, 100.0, -12.0, 2.0, 2.0, 7},
        {"ends already on a step stay", -12.0, 2.0, 100.0, -12.0, 2.0, 2.0, 7},
        {"ends on a step that doubles miss", 0.1, 0.7, 1.0, 0.1, 0.7, 0.1, 6},
        {"no width: widened to [2, 4] first", 3.0, 3.0, 1.0, 2.0, 4.0, 0.2, 10},
        {"not finite: [-1, 1]", nan, 5.0, 1.0, -1.0, 1.0, 0.2, 10},
        {"low end last", 5.0, -5.0, 1.0, -5.0, 5.0, 1.0, 10},
        {"a factor of 0 counts as 1", 0.0, 37.0, 0.0, 0.0, 40.0, 5.0, 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        // TickSpacing rewrites its first two arguments with the rounded range, so it gets copies
        // and the row keeps its input.
        double lo = row.lo, hi = row.hi;
        const CPlot::CAxisTicks ticks = CPlot::TickSpacing(lo, hi, row.a);
        // Compared with a tolerance because steps such as 0.1 and 0.2 have no exact double, so a
        // rounded end can miss the decimal value by a few last bits.
        EXPECT_NEAR(lo, row.newLo, 1e-12);
        EXPECT_NEAR(hi, row.newHi, 1e-12);
        EXPECT_NEAR(ticks.m_dWorldStep, row.worldStep, 1e-12);
        EXPECT_EQ(ticks.m_nDivisions, row.divisions);
        EXPECT_NEAR(ticks.m_dCentre, (row.newLo + row.newHi) / 2, 1e-12);
        // The page step is the world step times the factor: 2 * 100 = 200 for the depth range. A
        // factor of 0 counts as 1, so the last row's page step equals its world step, 5.
        EXPECT_NEAR(ticks.m_dPageStep, row.worldStep * (row.a > 0 ? row.a : 1.0), 1e-9);
    }
}

// Four significant figures turn 12345.6 into 12,350 and 1234567 into 1,235,000. The thousands
// comma starts at 10,000, so 9999 has none. Small values may still have an exponent, as 2.5e-05
// does, and negative zero must lose its sign.
TEST(PlotTickTest, LabelsHaveFourFiguresInTheCLocaleAndLargeOnesNoExponent)
{
    const struct
    {
        double value;
        const char* text;
    } rows[] = {{0.0, "0"},        {-0.0, "0"},           {-50.0, "-50"},       {2.5, "2.5"},
                {1234.56, "1235"}, {12345.6, "12,350"},   {0.3 + 1e-12, "0.3"}, {2.5e-5, "2.5e-05"},
                {1e4, "10,000"},   {-15000.0, "-15,000"}, {9999.0, "9999"},     {1234567.0, "1,235,000"}};
    for (const auto& row : rows)
        EXPECT_EQ(CPlot::TickLabel(row.value), row.text) << row.value;
}

TEST(PlotLayoutTest, TheRangesFillThePlotRectangleWithTheOriginAtTheOrigin)
{
    CSamplePlot plot;
    // The box has the size of the page, but its coordinates count from the world origin and not
    // from a page corner, so its left and bottom edges are negative.
    const CPageRect box = plot.Layout(SamplePage());
    // The world ranges are whole ticks already; the factors fit them into the page less margins.
    EXPECT_EQ(plot.m_dXMin, -10.0);
    EXPECT_EQ(plot.m_dXMax, 10.0);
    EXPECT_EQ(plot.m_dYMin, -12.0);
    EXPECT_EQ(plot.m_dYMax, 2.0);
    EXPECT_EQ(box.Width(), SamplePage().m_Width);
    EXPECT_EQ(box.Height(), SamplePage().m_Height);
    const CPageRect& rect = plot.m_rectPlot;
    // Each edge is a world limit times its factor, truncated toward zero to a whole page unit.
    // World 0 therefore falls on page 0 on both axes.
    EXPECT_EQ(rect, (CPageRect{std::trunc(-10 * plot.m_dXFactor), std::trunc(-12 * plot.m_dYFactor),
                               std::trunc(10 * plot.m_dXFactor), std::trunc(2 * plot.m_dYFactor)}));
    // The plot rectangle sits inside the box with the labels' room around it.
    const double line = plot.LineHeight();
    // No painter has been seen yet, so the height is estimated: 10 points are 35.28 page units,
    // and 1.2 times that is 42.33, kept as 42.
    EXPECT_EQ(line, 42.0) << "10 points: 1.2 em until a painter measures the font";
    EXPECT_GT(rect.m_Left - box.m_Left, 6 * line);
    EXPECT_GT(rect.m_Bottom - box.m_Bottom, 9 * line) << "three axes and the views' titles";
    EXPECT_GE(box.m_Top - rect.m_Top, 2 * line) << "axis 3's title";
    EXPECT_GT(box.m_Right - rect.m_Right, 0.0);
    // Filled: x and y each take the whole room, scaled apart.
    EXPECT_NEAR(20 * plot.m_dXFactor + (rect.m_Left - box.m_Left) + (box.m_Right - rect.m_Right), box.Width(), 1.0);
    EXPECT_NEAR(14 * plot.m_dYFactor + (rect.m_Bottom - box.m_Bottom) + (box.m_Top - rect.m_Top), box.Height(), 1.0);
    EXPECT_NE(plot.m_dXFactor, plot.m_dYFactor);
    // Ticks every 2 world units both ways, whatever the factors: the rule takes their decades.
    EXPECT_EQ(plot.m_XTicks.m_dWorldStep, 2.0);
    EXPECT_EQ(plot.m_XTicks.m_nDivisions, 10);
    EXPECT_EQ(plot.m_YTicks.m_dWorldStep, 2.0);
    EXPECT_EQ(plot.m_YTicks.m_nDivisions, 7);
    // Tick i lies i steps above the low end: -10 + 5 * 2 = 0 here, and -12 + 6 * 2 = 0 for tick 6
    // of the y axis.
    EXPECT_EQ(plot.TickX(5), 0.0);
    EXPECT_EQ(plot.TickPageX(5), 0.0);
    EXPECT_EQ(plot.TickY(6), 0.0);
    EXPECT_EQ(plot.TickPageY(6), 0.0);

    // A range that needs rounding is rounded before the factors are taken from it.
    plot.m_World = {0.0, 37.0, -11.3465625, 0.7875};
    plot.Layout(SamplePage());
    EXPECT_EQ(plot.m_dXMax, 40.0);
    EXPECT_EQ(plot.m_dYMin, -12.0);
    EXPECT_EQ(plot.m_dYMax, 2.0);
    // Had the factor been taken from the raw 37 units, the rounded range of 40 would be wider than
    // the room it was fitted to.
    EXPECT_NEAR(plot.m_rectPlot.Width(), 40 * plot.m_dXFactor, 1.0);
}

// Two different faults in the range lead to the same result. The x range has no width, so 0 is
// widened by 1 each way, while the infinite y end makes the whole y range fall back to [-1, 1] and
// the finite 2.0 is given up as well.
TEST(PlotLayoutTest, ABadRangeStillGivesAPlot)
{
    const double inf = std::numeric_limits<double>::infinity();
    CSamplePlot plot;
    plot.m_World = {0.0, 0.0, -inf, 2.0};
    const CPageRect box = plot.Layout(SamplePage());
    EXPECT_EQ(plot.m_dXMin, -1.0) << "a pile of no length at the ground";
    EXPECT_EQ(plot.m_dXMax, 1.0);
    EXPECT_EQ(plot.m_dYMin, -1.0);
    EXPECT_EQ(plot.m_dYMax, 1.0);
    EXPECT_TRUE(std::isfinite(plot.m_dXFactor) && plot.m_dXFactor > 0);
    EXPECT_TRUE(std::isfinite(box.m_Left) && std::isfinite(box.m_Top));
    // A page smaller than the margins: a plot of a page unit or so, no division by zero.
    plot.Layout({100.0, 100.0});
    EXPECT_GT(plot.m_dYFactor, 0.0);
    EXPECT_LE(plot.m_rectPlot.Width(), 2.0);
}

// The texts drawn, each with where it was drawn.
struct CDrawnText
{
    std::string m_Text;
    // The anchor, not a corner of the text: which part of the text lies here depends on m_Align.
    CPagePoint m_At;
    CTextAlign m_Align;
    CPaintFont m_Font;
};

// Keeps the order of drawing, which the tests rely on when they pick labels by index or compare
// whole lists. front() is enough since a text is recorded with its anchor as its one point.
std::vector<CDrawnText> TextsOf(const CRecordingPainter& painter)
{
    std::vector<CDrawnText> texts;
    for (const CRecordedPrimitive& primitive : painter.GetPrimitives())
        if (primitive.m_eKind == CRecordedPrimitive::TEXT)
            texts.push_back({primitive.m_Text, primitive.m_Points.front(), primitive.m_Align, primitive.m_Font});
    return texts;
}

// The texts drawn with their anchor at page y, left to right.
std::vector<std::string> TextsAt(const CRecordingPainter& painter, double y)
{
    // The y is matched exactly. This works because the plot's edges and the line height are whole
    // page units, so the sums callers form from them carry no rounding error.
    std::vector<CDrawnText> found;
    for (const CDrawnText& text : TextsOf(painter))
        if (text.m_At.m_Y == y)
            found.push_back(text);
    // Sorting by x makes the result independent of the order of drawing, and texts with the same x
    // keep the order they were drawn in.
    std::stable_sort(found.begin(), found.end(),
                     [](const CDrawnText& a, const CDrawnText& b) { return a.m_At.m_X < b.m_At.m_X; });
    std::vector<std::string> texts;
    for (const CDrawnText& text : found)
        texts.push_back(text.m_Text);
    return texts;
}

// Returns the first match in drawing order, or nullptr if the text was not drawn. The pointer goes
// into the caller's vector, so a result from a temporary vector may only be used within the same
// expression, as in the comparisons with nullptr below.
const CDrawnText* Find(const std::vector<CDrawnText>& texts, const std::string& text)
{
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const CDrawnText& t) { return t.m_Text == text; });
    return found == texts.end() ? nullptr : &*found;
}

TEST(PlotDrawTest, XAxesLineUpBelowThePlotAndTheSoilAxisAboveIt)
{
    CSamplePlot plot;
    CRecordingPainter painter;
    plot.Draw(painter, SamplePage());
    EXPECT_EQ(plot.m_nDrawn, 1);
    // A reference to the plot's own member, so it follows each later layout.
    const CPageRect& rect = plot.m_rectPlot;
    // Read after Draw, when the painter has measured the font: about 35 page units for 10 points,
    // no longer the estimate of 42. Read earlier, it would miss every line of text below.
    const double line = plot.LineHeight();

    // Axis 0, 5 per world unit, its labels centred under the ticks on the first line; the y axis's
    // lowest label stands on the same line, left of the plot.
    EXPECT_EQ(TextsAt(painter, rect.m_Bottom),
              (std::vector<std::string>{"12", "-50", "-40", "-30", "-20", "-10", "0", "10", "20", "30", "40", "50"}));
    const std::vector<CDrawnText> texts = TextsOf(painter);
    // The labels of axis 0 are the first 11 texts drawn, in tick order, so the index of the text
    // is also the index of the tick.
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const CDrawnText& label = texts[static_cast<std::size_t>(i)];
        EXPECT_EQ(label.m_At.m_X, plot.TickPageX(i));
        EXPECT_EQ(label.m_Align, (CTextAlign{CTextAlign::CENTRE, CTextAlign::TOP}));
    }
    EXPECT_EQ(TextsAt(painter, rect.m_Bottom - line), std::vector<std::string>{"Capacity [kN]"});
    EXPECT_EQ(Find(texts, "Capacity [kN]")->m_At.m_X, (rect.m_Left + rect.m_Right) / 2);
    // Axis 1, -5 per world unit: stresses grow to the left of the pile axis.
    EXPECT_EQ(TextsAt(painter, rect.m_Bottom - 2 * line),
              (std::vector<std::string>{"50", "40", "30", "20", "10", "0", "-10", "-20", "-30", "-40", "-50"}));
    EXPECT_EQ(TextsAt(painter, rect.m_Bottom - 3 * line), std::vector<std::string>{"Stress [kPa]"});
    // Axis 2 has -2.5 per world unit, so its leftmost label, at world x -10, reads 25.
    EXPECT_EQ(TextsAt(painter, rect.m_Bottom - 4 * line).front(), "25");
    EXPECT_EQ(TextsAt(painter, rect.m_Bottom - 5 * line), std::vector<std::string>{"Force per unit length [kN/m]"});
    // Axis 3: its title alone, above the plot.
    const CDrawnText* soil = Find(texts, "Soil Profile 1: Borehole 1");
    ASSERT_NE(soil, nullptr);
    EXPECT_GT(soil->m_At.m_Y, rect.m_Top);
    EXPECT_EQ(soil->m_Align, (CTextAlign{CTextAlign::CENTRE, CTextAlign::BOTTOM}));
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const CDrawnText& t) { return t.m_At.m_Y > rect.m_Top; }),
              1);

    // A hidden axis takes no line: axis 2 moves up two lines, and a hidden axis 3 has no title.
    plot.m_bXAxisShown[1] = 0;
    plot.m_bXAxisShown[3] = 0;
    // Without this the first drawing's texts would still be found, and the searches for the hidden
    // titles would succeed.
    painter.Clear();
    plot.Draw(painter, SamplePage());
    EXPECT_EQ(TextsAt(painter, plot.m_rectPlot.m_Bottom - 2 * line).front(), "25");
    EXPECT_EQ(TextsAt(painter, plot.m_rectPlot.m_Bottom - 3 * line),
              std::vector<std::string>{"Force per unit length [kN/m]"});
    EXPECT_EQ(Find(TextsOf(painter), "Stress [kPa]"), nullptr);
    EXPECT_EQ(Find(TextsOf(painter), "Soil Profile 1: Borehole 1"), nullptr);
}

TEST(PlotDrawTest, YLabelsShowDepthsDownwardWhenTheAxisIsInverted)
{
    CSamplePlot plot;
    CRecordingPainter painter;
    // The y labels: right-aligned left of the plot, one per tick from the bottom up.
    const auto yLabels = [&] {
        // Captured by reference, the painter and plot are read as they are at each call, so the
        // same lambda serves both drawings. The axis title is also left of the plot but does not
        // pass the test for right alignment.
        std::vector<std::string> labels;
        for (const CDrawnText& text : TextsOf(painter))
            if (text.m_Align.m_eHorizontal == CTextAlign::RIGHT && text.m_At.m_X < plot.m_rectPlot.m_Left)
                labels.push_back(text.m_Text);
        return labels;
    };
    plot.Draw(painter, SamplePage());
    // The sample passes m_bDepths to InvertAxis in its OnPrepareDC, so the flag takes effect
    // during Draw and not when it is set.
    EXPECT_TRUE(plot.IsAxisInverted());
    EXPECT_EQ(yLabels(), (std::vector<std::string>{"12", "10", "8", "6", "4", "2", "0", "-2"}));
    // Page y still grows upward: the label of depth 12 is the lowest. It stands on the bottom tick,
    // wholly above the x labels that hang below the corner; the others are centred on their ticks.
    const std::vector<CDrawnText> texts = TextsOf(painter);
    EXPECT_LT(Find(texts, "12")->m_At.m_Y, Find(texts, "-2")->m_At.m_Y);
    EXPECT_EQ(Find(texts, "12")->m_At.m_Y, plot.m_rectPlot.m_Bottom);
    EXPECT_EQ(Find(texts, "12")->m_Align, (CTextAlign{CTextAlign::RIGHT, CTextAlign::BOTTOM}));
    for (const CDrawnText& text : texts) {
        if (text.m_Align.m_eHorizontal == CTextAlign::RIGHT && text.m_At.m_X < plot.m_rectPlot.m_Left &&
            text.m_Text != "12") {
            EXPECT_EQ(text.m_Align.m_eVertical, CTextAlign::BASELINE) << text.m_Text;
        }
    }
    // The title reads upward, left of the labels, at the plot's middle.
    const CDrawnText* title = Find(texts, "Depth below ground level  [m]");
    ASSERT_NE(title, nullptr);
    // Angles are in tenths of a degree, so 900 is a quarter turn and the text reads upward.
    EXPECT_EQ(title->m_Font.m_nAngle, 900);
    // The label is right-aligned, so its left edge is its anchor less its width: two characters of
    // 0.6 em, about 42 page units at 10 points. The title's anchor must lie beyond that.
    EXPECT_LT(title->m_At.m_X, Find(texts, "12")->m_At.m_X - painter.TextExtent("12").m_Width);
    EXPECT_EQ(title->m_At.m_Y, (plot.m_rectPlot.m_Bottom + plot.m_rectPlot.m_Top) / 2);

    // Only the sign of the labels changes: the bottom tick is world y -12 in both drawings and
    // reads 12 or -12.
    plot.m_bDepths = false;
    painter.Clear();
    plot.Draw(painter, SamplePage());
    EXPECT_EQ(yLabels(), (std::vector<std::string>{"-12", "-10", "-8", "-6", "-4", "-2", "0", "2"}));
}

TEST(PlotDrawTest, GridLinesAtEveryTickWhileTheSwitchIsOnBeneathThePlot)
{
    CSamplePlot plot;
    CRecordingPainter painter;
    // Grid lines are told from other lines by this exact pen: grey, tint 2, width 1. A change to
    // the grid's pen in the plot has to be made here too.
    const CPaintPen grid = CPlot::SelectPen(-1, 2, 1);
    const auto gridLines = [&] {
        std::vector<CRecordedPrimitive> lines;
        for (const CRecordedPrimitive& primitive : painter.GetPrimitives())
            if (primitive.m_eKind == CRecordedPrimitive::LINE && primitive.m_Pen == grid)
                lines.push_back(primitive);
        return lines;
    };
    EXPECT_TRUE(plot.m_bGridLines) << "a new plot shows them";
    plot.Draw(painter, SamplePage());
    const std::vector<CRecordedPrimitive> lines = gridLines();
    // One line per tick, and there is one tick more than there are divisions: 10 + 1 across and 7
    // + 1 up. The outermost lines fall on the edges of the plot.
    ASSERT_EQ(lines.size(), 11u + 8u);
    const CPageRect& rect = plot.m_rectPlot;
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].m_Points,
                  (std::vector<CPagePoint>{{plot.TickPageX(i), rect.m_Bottom}, {plot.TickPageX(i), rect.m_Top}}));
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(11 + i)].m_Points,
                  (std::vector<CPagePoint>{{rect.m_Left, plot.TickPageY(i)}, {rect.m_Right, plot.TickPageY(i)}}));
    // Beneath the content, which comes before the frame, ticks and labels; the clip of the
    // content is gone by then.
    const auto& primitives = painter.GetPrimitives();
    // Gives the index of the first primitive of a kind, or the size of the whole list if there is
    // none.
    const auto kindAt = [&](CRecordedPrimitive::KIND kind) {
        return std::find_if(primitives.begin(), primitives.end(),
                            [&](const CRecordedPrimitive& p) { return p.m_eKind == kind; }) -
               primitives.begin();
    };
    EXPECT_EQ(kindAt(CRecordedPrimitive::LINE), 0);
    // The 19 grid lines take indexes 0 to 18, so the clip that opens the sample's content must
    // come directly after them.
    EXPECT_EQ(kindAt(CRecordedPrimitive::CLIP), 19);
    EXPECT_LT(kindAt(CRecordedPrimitive::POLYLINE), kindAt(CRecordedPrimitive::TEXT));
    // The sample's pile is a rectangle as well, so the frame is recognised by its first point, the
    // lower left corner of the plot.
    const auto frame = std::find_if(primitives.begin(), primitives.end(), [&](const CRecordedPrimitive& p) {
        return p.m_eKind == CRecordedPrimitive::RECTANGLE &&
               p.m_Points.front() == CPagePoint{rect.m_Left, rect.m_Bottom};
    });
    ASSERT_NE(frame, primitives.end());
    EXPECT_GT(frame - primitives.begin(), kindAt(CRecordedPrimitive::CLIP_RESET));

    plot.ToggleGridLines();
    painter.Clear();
    plot.Draw(painter, SamplePage());
    EXPECT_TRUE(gridLines().empty());
    plot.ToggleGridLines();
    EXPECT_TRUE(plot.m_bGridLines);
}

TEST(PlotDrawTest, TheFontSizeStepsWithinItsLimitsAndTheLabelsFollowIt)
{
    CSamplePlot plot;
    EXPECT_EQ(plot.m_nFontSize, 100);
    // The rows build on each other and their order matters. Each step is 10 tenths of a point and
    // stops at 60 or 200: 100 goes to 110, then 20 steps up stop at 200, 30 down stop at 60, and 2
    // up give 80.
    const struct
    {
        const char* note;
        int steps; // + larger, - smaller
        int size;
    } rows[] = {
        {"one step up", 1, 110}, {"up to the limit", 20, 200}, {"down to the limit", -30, 60}, {"up again", 2, 80}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        for (int i = 0; i < std::abs(row.steps); ++i)
            row.steps > 0 ? plot.EnlargeFont() : plot.ReduceFont();
        EXPECT_EQ(plot.m_nFontSize, row.size);
        EXPECT_EQ(plot.CanEnlargeFont(), row.size < 200);
        EXPECT_EQ(plot.CanReduceFont(), row.size > 60);
        CRecordingPainter painter;
        plot.Draw(painter, SamplePage());
        for (const CDrawnText& text : TextsOf(painter))
            EXPECT_EQ(text.m_Font.m_nSize, row.size) << text.m_Text;
        // The size is in tenths of a point, so 110 is 11 points or 38.8 page units, rounded to a
        // line of 39.
        EXPECT_EQ(plot.LineHeight(), std::round(row.size / 10.0 * kPageUnitsPerPoint));
        EXPECT_EQ(TextsAt(painter, plot.m_rectPlot.m_Bottom - plot.LineHeight()),
                  std::vector<std::string>{"Capacity [kN]"});
    }
}

TEST(PlotDrawTest, DrawLineRestoresThePen)
{
    CRecordingPainter painter;
    // Differs from the pen passed to DrawLine, or the last check could not tell a restored pen
    // from one left behind.
    const CPaintPen before = CPlot::SelectPen(2, 1, 5);
    painter.SetPen(before);
    CPlot::DrawLine(painter, {0, 0}, {10, 20}, CPlot::SelectPen(3, 2, 1));
    ASSERT_EQ(painter.GetPrimitives().size(), 1u);
    EXPECT_EQ(painter.GetPrimitives()[0].m_Pen, CPlot::SelectPen(3, 2, 1));
    EXPECT_EQ(painter.GetPrimitives()[0].m_Points, (std::vector<CPagePoint>{{0, 0}, {10, 20}}));
    EXPECT_EQ(painter.GetPen(), before);
}

// The palette has 16 entries, and an index outside them wraps: 255 = 15 * 16 + 15 gives entry 15.
// Negative ones wrap upward, -17 = -2 * 16 + 15, where C++'s % alone would give -1. Only -1 itself
// is exempt and means grey.
TEST(PlotPaletteTest, IndexesWrapAndGreyIsItsOwn)
{
    EXPECT_EQ(CPlot::LineColor(-1), (CPaintColour{128, 128, 128}));
    EXPECT_EQ(CPlot::LineColor(0), (CPaintColour{0, 0, 0}));
    EXPECT_NE(CPlot::LineColor(5), CPlot::LineColor(0));
    EXPECT_EQ(CPlot::LineColor(16), CPlot::LineColor(0));
    EXPECT_EQ(CPlot::LineColor(255), CPlot::LineColor(15));
    EXPECT_EQ(CPlot::LineColor(-17), CPlot::LineColor(15));
    // Every hue differs from every other, so series stay apart.
    for (int i = 0; i < 16; ++i)
        for (int j = i + 1; j < 16; ++j)
            EXPECT_NE(CPlot::LineColor(i), CPlot::LineColor(j)) << i << " " << j;
}

TEST(PlotPaletteTest, PensAndBrushesTakeTintWidthAndHatch)
{
    const CPaintPen full = CPlot::SelectPen(4, 1, 10);
    EXPECT_EQ(full.m_Colour, CPlot::LineColor(4));
    EXPECT_EQ(full.m_Width, 10);
    EXPECT_EQ(full.m_eStyle, CPaintPen::STYLE_SOLID);
    // Tints 0 and 1 both leave the colour at full strength; lightening starts at 2.
    EXPECT_EQ(CPlot::SelectPen(4, 0, 1).m_Colour, CPlot::LineColor(4));
    // Colour 4 is (255, 0, 255): half-way and three quarters to white.
    EXPECT_EQ(CPlot::SelectPen(4, 2, 1).m_Colour, (CPaintColour{255, 127, 255}));
    // The green part starts at 0 and goes three quarters of the way to 255: 191.25, truncated to
    // 191. For tint 2 it is 127.5, truncated to 127.
    EXPECT_EQ(CPlot::SelectPen(4, 3, 1).m_Colour, (CPaintColour{255, 191, 255}));

    const CPaintBrush hatched = CPlot::SelectBrush(-1, 1, true);
    EXPECT_EQ(hatched.m_eStyle, CPaintBrush::STYLE_HATCHED);
    EXPECT_EQ(hatched.m_eHatch, CPaintBrush::HATCH_CROSS);
    EXPECT_EQ(hatched.m_Colour, CPlot::LineColor(-1));
    EXPECT_EQ(CPlot::SelectBrush(2, 3, false).m_eStyle, CPaintBrush::STYLE_SOLID);
}

} // namespace
