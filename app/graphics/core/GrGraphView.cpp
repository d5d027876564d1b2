// The graph base: autoscale by the plot's tick rule, the titles, axes, grids, labels, curves with symbols and legend, and drawing in data coordinates.
#include "app/graphics/core/GrGraphView.h"

#include "app/ui/core/Plot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Tarko {

// Fits a graph's axis ranges to its curves and draws the graph on a page whose y grows upward.
// OnGraphicsRescale sets m_dXRange and m_dYRange from the finite points; Paint lends the painter
// to Draw2D, which sets m_PlotArea and then draws titles, axes, curves and legend. ToPage joins
// the two steps: it maps data to the page through those ranges and that area, so both must be set,
// with ranges wider than zero, before anything is drawn in data coordinates. Stored y values are
// multiplied by m_nOrdinateDirection, and tick labels multiply by it again.
const CGrGraphView::CTextStyle CGrGraphView::TEXT_STYLE_DATA{100, 400, 0};

namespace {

// Minor grid lines divide a major step in five.
constexpr int kMinorPerMajor = 5;
// Room around the plot area in text lines: labels and axis label left and below.
constexpr double kLeftLines = 6.0;
// Tick labels hang from 0.3 line and the axis label from 1.5 lines below the area, so three lines
// hold both.
constexpr double kBottomLines = 3.0;
constexpr double kSampleLength = 100.0; // page units: a legend entry's sample line

// A range no wider than this share of its values is one value, which spreads this share each way.
constexpr double kNarrowShare = 1e-9;
constexpr double kSingleValueShare = 0.1;
// A curve of one point has no line to see: it is marked by this symbol, this wide (page units).
constexpr int kSinglePointSymbolSize = 30;

const CPaintPen kAxisPen{{0, 0, 0}, 2.0, CPaintPen::STYLE_SOLID};
const CPaintPen kZeroPen{{0, 0, 0}, 1.0, CPaintPen::STYLE_SOLID};
const CPaintPen kMajorPen{{160, 160, 160}, 1.0, CPaintPen::STYLE_SOLID};
const CPaintPen kMinorPen{{220, 220, 220}, 1.0, CPaintPen::STYLE_SOLID};

// Just two faces are used: a weight of 700 or more gives the bold one, anything lighter the
// regular one.
CPaintFont FontOf(const CGrGraphView::CTextStyle& style)
{
    return {style.m_nWeight >= 700 ? CPaintFont::kArialBold : CPaintFont::kArial, style.m_nSize, style.m_nAngle};
}

// A stipple outside 0 to 3 draws solid, and a width below 1 becomes 1. Stipple 0 gives STYLE_NONE,
// which callers test to skip the line.
CPaintPen PenOf(const Data::CStyleData& style)
{
    // Indexed by the STIPPLE value, so the order must follow that enum.
    static constexpr CPaintPen::STYLE kStyles[] = {CPaintPen::STYLE_NONE, CPaintPen::STYLE_SOLID, CPaintPen::STYLE_DASH,
                                                   CPaintPen::STYLE_DOT};
    const bool known = style.m_nStipple >= 0 && style.m_nStipple < 4;
    return {style.m_Colour, static_cast<double>(std::max(1, style.m_nWidth)),
            known ? kStyles[style.m_nStipple] : CPaintPen::STYLE_SOLID};
}

bool IsFiniteCurvePoint(const Data::CCurvePoint& point) { return std::isfinite(point.m_X) && std::isfinite(point.m_Y); }

// One symbol centred on a page point.
void DrawSymbol(IPainter& painter, const Data::CStyleData& style, CPagePoint at)
{
    // The size is the full width: 30 gives r = 15 and a box reaching 15 units each way from the
    // centre.
    const double r = style.m_nSize / 2.0;
    const CPageRect box{at.m_X - r, at.m_Y - r, at.m_X + r, at.m_Y + r};
    painter.SetPen({style.m_Colour, static_cast<double>(std::max(1, style.m_nWidth)), CPaintPen::STYLE_SOLID});
    // Set anew for each symbol, because SYMBOL_DOT leaves a solid brush in the painter that would
    // otherwise fill the next outline symbol.
    painter.SetBrush({});
    switch (style.m_nSymbol) {
    case Data::CStyleData::SYMBOL_SQUARE: painter.Rectangle(box); break;
    case Data::CStyleData::SYMBOL_CIRCLE: painter.Ellipse(box); break;
    case Data::CStyleData::SYMBOL_TRIANGLE: {
        // The base lies at y - r and the tip at y + r, so the triangle points up the page.
        const CPagePoint triangle[] = {{at.m_X - r, at.m_Y - r}, {at.m_X + r, at.m_Y - r}, {at.m_X, at.m_Y + r}};
        painter.Polygon(triangle);
        break;
    }
    case Data::CStyleData::SYMBOL_DIAMOND: {
        const CPagePoint diamond[] = {
            {at.m_X - r, at.m_Y}, {at.m_X, at.m_Y - r}, {at.m_X + r, at.m_Y}, {at.m_X, at.m_Y + r}};
        painter.Polygon(diamond);
        break;
    }
    case Data::CStyleData::SYMBOL_CROSS:
        painter.Line({box.m_Left, box.m_Bottom}, {box.m_Right, box.m_Top});
        painter.Line({box.m_Left, box.m_Top}, {box.m_Right, box.m_Bottom});
        break;
    case Data::CStyleData::SYMBOL_DOT:
        painter.SetBrush({style.m_Colour, CPaintBrush::STYLE_SOLID, CPaintBrush::HATCH_BDIAGONAL});
        painter.Ellipse(box);
        break;
    // SYMBOL_NONE and unknown values draw nothing.
    default: break;
    }
}

// The symbol a curve is drawn with: its own, or for a curve of one finite point and no symbol a
// diamond in the line's colour, as a line of one point shows nothing.
Data::CStyleData SymbolOf(const Data::CCurveData& curve)
{
    const Data::CStyleData& own = curve.GetSymbolStyle();
    // Only finite points count: (1, 2) with (NaN, 3) is a curve of one point and gets the diamond.
    // With none, or with two or more, SYMBOL_NONE is returned and callers draw no symbol.
    if (own.m_nSymbol != Data::CStyleData::SYMBOL_NONE ||
        std::count_if(curve.GetPoints().begin(), curve.GetPoints().end(), IsFiniteCurvePoint) != 1)
        return own;
    const Data::CStyleData& line = curve.GetLineStyle();
    return {
        Data::CStyleData::KIND_SYMBOL,    std::max(2, line.m_nWidth), line.m_Colour, Data::CStyleData::STIPPLE_SOLID, 0,
        Data::CStyleData::SYMBOL_DIAMOND, kSinglePointSymbolSize};
}

} // namespace

void CGrGraphView::OnGraphicsRescale()
{
    // Starting from reversed infinities, the first finite value replaces both ends; an axis that
    // met no value still has lo > hi, which is tested below.
    double lo[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    double hi[2] = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    if (m_pGraphData)
        for (const Data::CCurveData& curve : m_pGraphData->GetCurves())
            for (const Data::CCurvePoint& point : curve.GetPoints()) {
                // A point with either coordinate NaN or infinite is left out of both axes, as it
                // is not drawn either; one infinity would make the range infinite.
                if (!IsFiniteCurvePoint(point))
                    continue;
                // The y range is kept in multiplied values: with a direction of -1, y = 5 counts
                // as -5. DrawCurves applies the same factor before ToPage.
                const double values[2] = {point.m_X, m_nOrdinateDirection * point.m_Y};
                for (int axis = 0; axis < 2; ++axis) {
                    lo[axis] = std::min(lo[axis], values[axis]);
                    hi[axis] = std::max(hi[axis], values[axis]);
                }
            }
    const double margin = m_pGraphStyle ? m_pGraphStyle->GetMargin() : 0.0;
    double* ranges[2] = {m_dXRange, m_dYRange};
    for (int axis = 0; axis < 2; ++axis) {
        // No finite point at all: the axis shows 0 to 1, so that ToPage still has a width to
        // divide by.
        if (lo[axis] > hi[axis]) {
            ranges[axis][0] = 0.0;
            ranges[axis][1] = 1.0;
            continue;
        }
        // One value (a chart of one length) widens by a share of itself, so that the ticks around
        // it are distinct at any magnitude.
        if (hi[axis] - lo[axis] <= kNarrowShare * std::max(std::abs(lo[axis]), std::abs(hi[axis]))) {
            // A single value of 50 gives half = 5 and the range 45 to 55. Zero has no share to
            // take, so it becomes -1 to 1.
            const double half = lo[axis] != 0.0 ? kSingleValueShare * std::abs(lo[axis]) : 1.0;
            lo[axis] -= half;
            hi[axis] += half;
        }
        // The margin is a share of the range added at each end, after any widening: 0.05 on 45 to
        // 55 adds 0.5 and gives 44.5 to 55.5.
        const double widen = margin * (hi[axis] - lo[axis]);
        ranges[axis][0] = lo[axis] - widen;
        ranges[axis][1] = hi[axis] + widen;
        // The rule's steps are the same for every power of ten of the factor.
        CPlot::TickSpacing(ranges[axis][0], ranges[axis][1], 1.0);
    }
}

std::vector<CGrGraphView::CMenuEntry> CGrGraphView::ContextMenu() const
{
    if (!m_bContextMenu)
        return {};
    return {{ID_SWAP_AXES, "Swap Axes"}};
}

bool CGrGraphView::OnCommand(int) { return false; }

void CGrGraphView::OnUpdate(long) {}

void CGrGraphView::Paint(IPainter& painter, const CPageRect& pageBox)
{
    // Held only while Draw2D runs, so that DrawLine and Text can draw from inside it; called after
    // Paint they find null and do nothing.
    m_pPainter = &painter;
    Draw2D(painter, pageBox);
    m_pPainter = nullptr;
}

// Linear on each axis: with a range of 0 to 10 and an area from 100 to 600, x = 5 lands at 350.
// Values outside the range land outside the area, as nothing is clamped. The y passed in must
// already be multiplied by m_nOrdinateDirection.
CPagePoint CGrGraphView::ToPage(CPagePoint data) const
{
    const double x = (data.m_X - m_dXRange[0]) / (m_dXRange[1] - m_dXRange[0]);
    const double y = (data.m_Y - m_dYRange[0]) / (m_dYRange[1] - m_dYRange[0]);
    return {m_PlotArea.m_Left + x * m_PlotArea.Width(), m_PlotArea.m_Bottom + y * m_PlotArea.Height()};
}

void CGrGraphView::Draw2D(IPainter& painter, const CPageRect& pageBox)
{
    const CPaintFont font = FontOf({m_nFontSize, 400, 0});
    // One text line, 1.2 times the em height, is the unit of the layout: an em of 30 gives 36, so
    // the area starts 216 from the left edge and 108 from the bottom.
    const double line = std::round(font.EmHeight() * 1.2);
    const double titles = m_pGraphStyle ? m_pGraphStyle->GetTitlesHeight() * kPageUnitsPerMillimetre : 0.0;
    const double legend =
        m_pGraphStyle && m_pGraphStyle->GetLegend() ? m_pGraphStyle->GetLegendWidth() * kPageUnitsPerMillimetre : 0.0;
    // The order is left, bottom, right, top. The two max calls keep the area at least one unit
    // wide and high on a small page, since the text scales below divide by its size.
    m_PlotArea = {pageBox.m_Left + kLeftLines * line, pageBox.m_Bottom + kBottomLines * line,
                  std::max(pageBox.m_Left + kLeftLines * line + 1.0, pageBox.m_Right - legend - line),
                  std::max(pageBox.m_Bottom + kBottomLines * line + 1.0, pageBox.m_Top - std::max(titles, 2.5 * line))};
    // Data units per millimetre on each axis: a range of 10 across an area 100 mm wide gives 0.1.
    m_dTextScaleX = (m_dXRange[1] - m_dXRange[0]) / m_PlotArea.Width() * kPageUnitsPerMillimetre;
    m_dTextScaleY = (m_dYRange[1] - m_dYRange[0]) / m_PlotArea.Height() * kPageUnitsPerMillimetre;

    // The titles, centred above the plot area.
    painter.SetTextColour({0, 0, 0});
    painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::TOP});
    const double middle = (m_PlotArea.m_Left + m_PlotArea.m_Right) / 2.0;
    if (m_pGraphData) {
        // Multiplied before it is divided, because 12 / 10 alone is 1 in whole numbers.
        painter.SetFont(FontOf({m_nFontSize * 12 / 10, 700, 0}));
        painter.Text({middle, pageBox.m_Top - 0.2 * line}, m_pGraphData->GetTitle());
        painter.SetFont(font);
        painter.Text({middle, pageBox.m_Top - 1.3 * line}, m_pGraphData->GetSubTitle());
    }
    // Needed even without data: DrawAxes and DrawLegend take their line height from the painter's
    // current font.
    painter.SetFont(font);
    DrawAxes(painter);
    // Only the curves are clipped; the tick labels, axis labels and legend lie outside the plot
    // area and would be cut off.
    painter.SetClip(m_PlotArea);
    DrawCurves(painter);
    painter.ResetClip();
    if (legend > 0.0)
        DrawLegend(painter, pageBox);
}

void CGrGraphView::DrawAxes(IPainter& painter) const
{
    const Data::CAxisData none;
    const Data::CAxisData& abscissa = m_pGraphStyle ? m_pGraphStyle->GetAbscissa() : none;
    const Data::CAxisData& ordinate = m_pGraphStyle ? m_pGraphStyle->GetOrdinate() : none;
    const double line = std::round(painter.GetFont().EmHeight() * 1.2);
    const CPageRect& area = m_PlotArea;
    struct CAxis
    {
        const Data::CAxisData& m_Data;
        double m_Lo, m_Hi;
        bool m_bX;
    };
    for (const CAxis& axis :
         {CAxis{abscissa, m_dXRange[0], m_dXRange[1], true}, CAxis{ordinate, m_dYRange[0], m_dYRange[1], false}}) {
        // TickSpacing gets copies, and ticks are counted from lo as it stands after the call,
        // while inRange tests against the axis's own limits.
        double lo = axis.m_Lo, hi = axis.m_Hi;
        const CPlot::CAxisTicks ticks = CPlot::TickSpacing(lo, hi, 1.0);
        // The other coordinate is a placeholder; callers use only the result's coordinate along
        // this axis.
        const auto at = [&](double value) { return ToPage(axis.m_bX ? CPagePoint{value, 0} : CPagePoint{0, value}); };
        const auto across = [&](double value, const CPaintPen& pen) {
            const CPagePoint p = at(value);
            if (axis.m_bX)
                CPlot::DrawLine(painter, {p.m_X, area.m_Bottom}, {p.m_X, area.m_Top}, pen);
            else
                CPlot::DrawLine(painter, {area.m_Left, p.m_Y}, {area.m_Right, p.m_Y}, pen);
        };
        // The tolerance keeps an end tick that rounding pushes past the limit: 3 * 0.1 is slightly
        // more than 0.3.
        const auto inRange = [&](double value) {
            return value >= axis.m_Lo - 1e-9 * ticks.m_dWorldStep && value <= axis.m_Hi + 1e-9 * ticks.m_dWorldStep;
        };
        for (int i = 0; i <= ticks.m_nDivisions; ++i) {
            const double value = lo + i * ticks.m_dWorldStep;
            // Done before the tick's own range test, since a tick below the range can have minor
            // lines inside it: for a range from 3 with a step of 5, the tick at 0 still gives
            // lines at 3 and 4. No minor lines follow the last tick.
            if (axis.m_Data.GetMinor())
                for (int j = 1; j < kMinorPerMajor && i < ticks.m_nDivisions; ++j)
                    if (inRange(value + j * ticks.m_dWorldStep / kMinorPerMajor))
                        across(value + j * ticks.m_dWorldStep / kMinorPerMajor, kMinorPen);
            if (!inRange(value))
                continue;
            if (axis.m_Data.GetMajor())
                across(value, kMajorPen);
            // Rounding can leave a tiny remainder where zero is meant: -0.3 + 3 * 0.1 is about
            // 5.6e-17, which would be labelled as such.
            const double shown = std::abs(value) < 1e-9 * ticks.m_dWorldStep ? 0.0 : value;
            const CPagePoint p = at(value);
            if (axis.m_bX) {
                painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::TOP});
                painter.Text({p.m_X, area.m_Bottom - 0.3 * line}, CPlot::TickLabel(shown));
            } else {
                painter.SetTextAlign({CTextAlign::RIGHT, CTextAlign::BASELINE});
                // Multiplying again undoes a direction of -1: y = 5 is placed at -5 and labelled
                // 5.
                painter.Text({area.m_Left - 0.3 * line, p.m_Y - 0.3 * line},
                             CPlot::TickLabel(m_nOrdinateDirection * shown));
            }
        }
        // Drawn after the grid so that it covers the grey line at zero, and only when zero lies
        // strictly inside the range.
        if (axis.m_Data.GetZero() && axis.m_Lo < 0.0 && axis.m_Hi > 0.0)
            across(0.0, kZeroPen);
    }
    // The frame comes after the grid, so its black lines cover the ends of the grey ones. Without
    // a style all four sides are drawn.
    painter.SetBrush({});
    painter.SetPen(kAxisPen);
    painter.Line({area.m_Left, area.m_Bottom}, {area.m_Right, area.m_Bottom});
    painter.Line({area.m_Left, area.m_Bottom}, {area.m_Left, area.m_Top});
    if (!m_pGraphStyle || m_pGraphStyle->GetBorder()) {
        painter.Line({area.m_Right, area.m_Bottom}, {area.m_Right, area.m_Top});
        painter.Line({area.m_Left, area.m_Top}, {area.m_Right, area.m_Top});
    }
    // The axis labels: below the abscissa's tick labels, left of the ordinate's, reading upward.
    painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::TOP});
    painter.Text({(area.m_Left + area.m_Right) / 2.0, area.m_Bottom - 1.5 * line}, abscissa.GetLabel());
    CPaintFont upward = painter.GetFont();
    const CPaintFont upright = upward;
    upward.m_nAngle = 900;
    painter.SetFont(upward);
    painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::BOTTOM});
    painter.Text({area.m_Left - (kLeftLines - 1.0) * line, (area.m_Bottom + area.m_Top) / 2.0}, ordinate.GetLabel());
    // Put back because DrawLegend writes with the font it finds in the painter.
    painter.SetFont(upright);
}

void CGrGraphView::DrawCurves(IPainter& painter) const
{
    if (!m_pGraphData)
        return;
    for (const Data::CCurveData& curve : m_pGraphData->GetCurves()) {
        std::vector<CPagePoint> points;
        // A point that is not finite keeps its place as a NaN pair; dropping it would join its
        // neighbours with a line. Both coordinates become NaN, so the symbol loop need test only
        // x.
        for (const Data::CCurvePoint& point : curve.GetPoints())
            points.push_back(IsFiniteCurvePoint(point) ? ToPage({point.m_X, m_nOrdinateDirection * point.m_Y})
                                                       : CPagePoint{std::nan(""), std::nan("")});
        const CPaintPen pen = PenOf(curve.GetLineStyle());
        if (pen.m_eStyle != CPaintPen::STYLE_NONE) {
            painter.SetPen(pen);
            painter.Polyline(points);
        }
        // Symbols follow the line so that they lie on top of it, and they are drawn even when the
        // line's style is none.
        const Data::CStyleData symbol = SymbolOf(curve);
        if (symbol.m_nSymbol != Data::CStyleData::SYMBOL_NONE)
            for (const CPagePoint& point : points)
                if (std::isfinite(point.m_X))
                    DrawSymbol(painter, symbol, point);
    }
}

void CGrGraphView::DrawLegend(IPainter& painter, const CPageRect& pageBox) const
{
    if (!m_pGraphData)
        return;
    const double line = std::round(painter.GetFont().EmHeight() * 1.5);
    const double left = m_PlotArea.m_Right + line;
    double y = m_PlotArea.m_Top - line;
    painter.SetTextAlign({CTextAlign::LEFT, CTextAlign::BASELINE});
    painter.SetTextColour({0, 0, 0});
    for (const Data::CCurveData& curve : m_pGraphData->GetCurves()) {
        // Entries run downward from the top of the plot area; those whose baseline would fall
        // below the page are left out.
        if (y < pageBox.m_Bottom)
            break;
        // Raised above the baseline so that the sample runs beside the middle of the name's
        // letters.
        const double sampleY = y + 0.3 * line;
        const CPaintPen pen = PenOf(curve.GetLineStyle());
        if (pen.m_eStyle != CPaintPen::STYLE_NONE)
            CPlot::DrawLine(painter, {left, sampleY}, {left + kSampleLength, sampleY}, pen);
        // Chosen as in DrawCurves, so a curve of one point shows the same diamond here.
        const Data::CStyleData symbol = SymbolOf(curve);
        if (symbol.m_nSymbol != Data::CStyleData::SYMBOL_NONE)
            DrawSymbol(painter, symbol, {left + kSampleLength / 2.0, sampleY});
        painter.Text({left + kSampleLength + 0.5 * line, y}, curve.GetName());
        y -= line;
    }
}

// Takes data coordinates and uses whatever pen the painter has at the time; the cursor set by
// MoveTo is neither used nor moved.
void CGrGraphView::DrawLine(CPagePoint from, CPagePoint to)
{
    if (m_pPainter)
        m_pPainter->Line(ToPage(from), ToPage(to));
}

// Kept in data units and mapped only when Text draws, so the ranges in force at that moment decide
// the place.
void CGrGraphView::MoveTo(CPagePoint point, bool) { m_Cursor = point; }

void CGrGraphView::Text(const std::string& text, JUSTIFY horizontal, JUSTIFY vertical, bool, const CTextStyle& style)
{
    if (!m_pPainter)
        return;
    // Both tables are indexed by the JUSTIFY value without a check, so it must be 0, 1 or 2: left,
    // centre, right along the text, and bottom, baseline, top across it.
    static constexpr CTextAlign::HORIZONTAL kAlong[] = {CTextAlign::LEFT, CTextAlign::CENTRE, CTextAlign::RIGHT};
    static constexpr CTextAlign::VERTICAL kAcross[] = {CTextAlign::BOTTOM, CTextAlign::BASELINE, CTextAlign::TOP};
    // The font and alignment stay set in the painter afterwards.
    m_pPainter->SetFont(FontOf(style));
    m_pPainter->SetTextAlign({kAlong[horizontal], kAcross[vertical]});
    m_pPainter->Text(ToPage(m_Cursor), text);
}

} // namespace Tarko
