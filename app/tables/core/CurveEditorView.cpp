// The curve editors' plot: font table, device mapping of the plot square, mouse place and read-outs, and the scene's pieces.
#include "app/tables/core/CurveEditorView.h"

#include "app/document/PileDoc.h"
#include "app/tables/core/CurveEditorFrame.h"
#include "app/ui/core/Plot.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarko {

namespace {

// Page units per pixel of a screen of 96 pixels to the inch: the font's points are screen points.
constexpr double kPageUnitsPerPixel = 254.0 / 96.0;

// Rejects infinities as well as NaN, in either coordinate, so the clipping and label code below
// works on finite values.
bool IsNumber(const CPagePoint& point) { return std::isfinite(point.m_X) && std::isfinite(point.m_Y); }

// The sides of the drawing box a point lies beyond.
enum BEYOND { BEYOND_LEFT = 1, BEYOND_RIGHT = 2, BEYOND_BELOW = 4, BEYOND_ABOVE = 8 };

// The comparisons are strict, so a point lying exactly on an edge counts as inside.
// ClipToDrawingBox depends on this: an end moved to the edge must no longer report that side, or
// its loop would not finish. With a logical extent of 1344 the box runs from -5376 to 6720 on both
// axes.
int SidesBeyond(const CPagePoint& point)
{
    int sides = 0;
    if (point.m_X < CCurveEditorView::kDrawingLow)
        sides |= BEYOND_LEFT;
    else if (point.m_X > CCurveEditorView::kDrawingHigh)
        sides |= BEYOND_RIGHT;
    if (point.m_Y < CCurveEditorView::kDrawingLow)
        sides |= BEYOND_BELOW;
    else if (point.m_Y > CCurveEditorView::kDrawingHigh)
        sides |= BEYOND_ABOVE;
    return sides;
}

// The part of the segment from a to b inside the drawing box, in a and b; false when none is. An
// end beyond the box moves to the edge it crosses, found from the other end: an end at 1e20 holds
// too few digits to reach the edge from itself.
bool ClipToDrawingBox(CPagePoint& a, CPagePoint& b)
{
    // Each pass sets one end's coordinate to exactly an edge value and then tests both ends again,
    // because an end brought back in y may still lie beyond the box in x.
    for (;;) {
        const int sidesA = SidesBeyond(a);
        const int sidesB = SidesBeyond(b);
        if ((sidesA | sidesB) == 0)
            return true;
        // Both ends lie beyond the same edge, so the whole segment does too. Passing this test
        // also means the two ends differ in the coordinate being clipped, which keeps the divisors
        // below from being zero.
        if ((sidesA & sidesB) != 0)
            return false;
        // A reference, so the caller's point is changed; the other end is copied and stays the
        // fixed base of the interpolation. From (768, 768) to (1000, 20000) the upper end moves to
        // y 6720 and x 768 + 232 * 5952 / 19232, about 839.8.
        CPagePoint& beyond = sidesA != 0 ? a : b;
        const CPagePoint other = sidesA != 0 ? b : a;
        const int sides = sidesA != 0 ? sidesA : sidesB;
        const auto acrossX = [&](double edge) {
            return CPagePoint{edge,
                              other.m_Y + (beyond.m_Y - other.m_Y) * (edge - other.m_X) / (beyond.m_X - other.m_X)};
        };
        const auto acrossY = [&](double edge) {
            return CPagePoint{other.m_X + (beyond.m_X - other.m_X) * (edge - other.m_Y) / (beyond.m_Y - other.m_Y),
                              edge};
        };
        if ((sides & BEYOND_ABOVE) != 0)
            beyond = acrossY(CCurveEditorView::kDrawingHigh);
        else if ((sides & BEYOND_BELOW) != 0)
            beyond = acrossY(CCurveEditorView::kDrawingLow);
        else if ((sides & BEYOND_RIGHT) != 0)
            beyond = acrossX(CCurveEditorView::kDrawingHigh);
        else
            beyond = acrossX(CCurveEditorView::kDrawingLow);
    }
}

} // namespace

CCurveEditorView::CCurveEditorView(CCurveEditorFrame& frame) : m_pFrame(&frame) {}

int CCurveEditorView::FontPointsFor(int width, int height)
{
    // Rows: width up to 256, up to 512, above; columns: height above 256, above 128, up to 128.
    static constexpr int kTable[3][3] = {{80, 65, 50}, {90, 75, 60}, {100, 80, 60}};
    // A pane of 600 x 300 pixels takes the last row and the first column: 100, which is 10 points.
    const int row = width <= 256 ? 0 : width <= 512 ? 1 : 2;
    const int column = height > 256 ? 0 : height > 128 ? 1 : 2;
    return kTable[row][column];
}

void CCurveEditorView::PrepareScreen(int width, int height)
{
    m_nFontPoints = FontPointsFor(width, height);
    // The lower bound of 1 keeps a pane without area from dividing by zero in the font scale.
    const int smaller = std::max(1, std::min(width, height));
    // The scene is stretched over the pane, so the font follows the smaller side. For 800 x 672
    // pixels that side is 672 * 254 / 96 = 1778 page units, the scale is 1344 / 1778, about 0.756,
    // and a font of 100 is passed to the painter as 76.
    m_dFontScale = kLogicalExtent / (smaller * kPageUnitsPerPixel);
    // Logical units onto pixels: x to the right, y upward from the bottom edge.
    const auto toX = [&](int x) {
        return static_cast<int>(std::lround(static_cast<double>(x) * width / kLogicalExtent));
    };
    const auto toY = [&](int y) {
        return height - static_cast<int>(std::lround(static_cast<double>(y) * height / kLogicalExtent));
    };
    // The extra pixel on the right and bottom makes the half-open test in IsInPlot accept the edge
    // lines themselves. A pane of 1344 x 1344 gives left 256, top 64, right 1281 and bottom 1089.
    m_rectPlot = {toX(kPlotLow), toY(kPlotHigh), toX(kPlotHigh) + 1, toY(kPlotLow) + 1};
    ComputeScales();
}

void CCurveEditorView::PreparePrinting(const CPageRect& area)
{
    m_nFontPoints = kPrintedFontPoints;
    // The absolute values allow an area whose height or width runs in the negative direction, and
    // the bound of 1 covers an empty one. The plot rectangle in pixels is left alone, so the mouse
    // mapping stays that of the last PrepareScreen.
    m_dFontScale = kLogicalExtent / std::max(1.0, std::min(std::abs(area.Width()), std::abs(area.Height())));
    ComputeScales();
}

void CCurveEditorView::ComputeScales()
{
    // The range is copied, not referenced: new limits in the frame reach MapPoint and CursorPlace
    // only after this has run again. An x range of 0 to 10 gives 1024 / 10 = 102.4 logical units
    // per displayed unit.
    m_fXMin = m_pFrame->m_fXMin;
    m_fXMax = m_pFrame->m_fXMax;
    m_fYMin = m_pFrame->m_fYMin;
    m_fYMax = m_pFrame->m_fYMax;
    m_fXScale = static_cast<float>(kPlotSize) / (m_fXMax - m_fXMin);
    m_fYScale = static_cast<float>(kPlotSize) / (m_fYMax - m_fYMin);
}

void CCurveEditorView::OnInitialUpdate()
{
    // The tabs come first because they set up the curve ids by which the selection finds its
    // curve, and because a model without curves gets its first one there.
    m_pFrame->FillCurveTabs();
    m_pFrame->SelectCurrentCurve();
}

std::string CCurveEditorView::GetFrameTitle() const { return m_pFrame->m_strFrameTitle; }

int CCurveEditorView::PainterFontSize() const
{
    // Rounded, and kept at 1 or more so that a large pane or sheet cannot bring the size down to
    // zero.
    return std::max(1, static_cast<int>(std::lround(m_nFontPoints * m_dFontScale)));
}

void CCurveEditorView::BeginScene(IPainter& painter) const
{
    painter.SetPen({CPlot::LineColor(-1), 1.0, CPaintPen::STYLE_SOLID});
    painter.SetBrush({});
    painter.SetTextColour(CPlot::LineColor(-1));
    painter.SetFont({CPaintFont::kArial, PainterFontSize(), 0});
    // The width is gathered anew for each scene by DrawYLabel and read by DrawYTitle. Without this
    // reset a wide label of an earlier scene would keep pushing the title to the left.
    m_dYLabelsWidth = 0.0;
}

void CCurveEditorView::DrawVerticalLine(IPainter& painter, int x)
{
    painter.Line({static_cast<double>(x), kPlotLow}, {static_cast<double>(x), kPlotHigh});
}

void CCurveEditorView::DrawHorizontalLine(IPainter& painter, int y)
{
    painter.Line({kPlotLow, static_cast<double>(y)}, {kPlotHigh, static_cast<double>(y)});
}

void CCurveEditorView::DrawXLabel(IPainter& painter, int x, const std::string& text)
{
    painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::TOP});
    painter.Text({static_cast<double>(x), kPlotLow}, text);
}

void CCurveEditorView::DrawYLabel(IPainter& painter, int y, double value) const
{
    // The extent is measured in the painter's current font, so BeginScene must have set it before
    // the labels are drawn.
    std::string text = Kelm::Format(kYLabelFormat, value);
    if (painter.TextExtent(text).m_Width > kYLabelRight)
        text = Kelm::Format(kShortYLabelFormat, value);
    painter.SetTextAlign({CTextAlign::RIGHT, CTextAlign::TOP});
    painter.Text({kYLabelRight, static_cast<double>(y)}, text);
    // Measured again because the text may have been replaced by the short form. The y title has to
    // be drawn after all y labels, or it would not know the widest.
    m_dYLabelsWidth = std::max(m_dYLabelsWidth, painter.TextExtent(text).m_Width);
}

void CCurveEditorView::DrawXTitle(IPainter& painter, const std::string& text)
{
    painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::TOP});
    painter.Text({kPlotMiddle, kXTitleY}, text);
}

void CCurveEditorView::DrawYTitle(IPainter& painter, const std::string& text) const
{
    CPaintFont font = painter.GetFont();
    // Turned to read downwards, the text's bottom faces left: it covers its height to the right of
    // its place.
    const double height = painter.TextExtent(text).m_Height;
    // With a text height of 40, labels 60 wide leave 248 - 60 - 8 - 40 = 140, so the title stays
    // at 118; labels 100 wide leave 100 and the title moves there.
    const double x = std::min(static_cast<double>(kYTitleX), kYLabelRight - m_dYLabelsWidth - kYTitleGap - height);
    painter.SetFont({CPaintFont::kArial, PainterFontSize(), kYTitleAngle});
    painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::BOTTOM});
    painter.Text({x, kPlotMiddle}, text);
    // The font in use before the title is put back with its angle cleared, so later labels are
    // upright.
    font.m_nAngle = 0;
    painter.SetFont(font);
}

CPagePoint CCurveEditorView::MapPoint(double x, double y) const
{
    // A displayed 0 falls on the lower left corner of the plot square. At 102.4 units per
    // displayed unit, x = 2.55 gives 261.12, cut to 261, and so logical 517.
    return {kPlotLow + std::trunc(x * m_fXScale), kPlotLow + std::trunc(y * m_fYScale)};
}

void CCurveEditorView::DrawPolyline(IPainter& painter, const std::vector<CPagePoint>& points) const
{
    std::vector<CPagePoint> mapped;
    mapped.reserve(points.size());
    for (const CPagePoint& point : points) {
        // The neighbours of a point left out here are joined directly, since the stretches are
        // built from the mapped points that remain.
        if (!IsNumber(point))
            continue;
        CPagePoint place = MapPoint(point.m_X, point.m_Y);
        place.m_X = std::max<double>(place.m_X, kPlotLow);
        mapped.push_back(place);
    }
    // The stretches inside the drawing box; a stretch cut at its start begins a new run.
    std::vector<CPagePoint> run;
    const auto drawRun = [&] {
        // This also runs with an empty run, for instance before the first stretch, so Polyline has
        // to accept an empty list.
        painter.Polyline(run);
        run.clear();
    };
    for (std::size_t i = 1; i < mapped.size(); ++i) {
        // Copies, because the clipping moves its arguments and the next stretch must start from
        // the unclipped point.
        CPagePoint from = mapped[i - 1];
        CPagePoint to = mapped[i];
        if (!ClipToDrawingBox(from, to)) {
            drawRun();
            continue;
        }
        // Exact equality is enough: an end that was not cut is the same mapped point as the start
        // of the next stretch. After a cut the two differ, and the curve continues as a separate
        // polyline instead of running along the box's edge.
        if (run.empty() || !(run.back() == from)) {
            drawRun();
            run.push_back(from);
        }
        run.push_back(to);
    }
    drawRun();
}

void CCurveEditorView::DrawPointLabels(IPainter& painter, const std::vector<CPagePoint>& points) const
{
    for (const CPagePoint& point : points)
        if (IsNumber(point))
            DrawPointLabel(painter, MapPoint(point.m_X, point.m_Y),
                           Kelm::Format(kPointLabelFormat, point.m_X, point.m_Y));
}

void CCurveEditorView::DrawPointLabel(IPainter& painter, CPagePoint place, const std::string& text)
{
    if (SidesBeyond(place) != 0)
        return;
    // With a label height of 40, a point at logical y 280 would reach down to 240, below 256, so
    // its label goes above the point.
    const bool below = place.m_Y - painter.TextExtent(text).m_Height < kPlotLow;
    painter.SetTextAlign({CTextAlign::LEFT, below ? CTextAlign::BOTTOM : CTextAlign::TOP});
    painter.Text(place, text);
}

bool CCurveEditorView::IsInPlot(int x, int y) const
{
    return x >= m_rectPlot.m_nLeft && x < m_rectPlot.m_nRight && y >= m_rectPlot.m_nTop && y < m_rectPlot.m_nBottom;
}

std::pair<float, float> CCurveEditorView::CursorPlace(int x, int y) const
{
    const float width = static_cast<float>(m_rectPlot.m_nRight - m_rectPlot.m_nLeft);
    // Negative, because device y grows downward: this turns the axis over, so the bottom gives the
    // minimum and the top the maximum.
    const float height = static_cast<float>(m_rectPlot.m_nTop - m_rectPlot.m_nBottom);
    return {m_fXMin + static_cast<float>(x - m_rectPlot.m_nLeft) * (m_fXMax - m_fXMin) / width,
            m_fYMin + static_cast<float>(y - m_rectPlot.m_nBottom) * (m_fYMax - m_fYMin) / height};
}

CCurveEditorView::MOUSE CCurveEditorView::OnMouseMove(int x, int y)
{
    if (!m_bActive || !HasCurrentCurve())
        return MOUSE_UNHANDLED;
    if (IsInPlot(x, y)) {
        // The result tells the caller when to take the capture, so it must be worked out before
        // the flag is set.
        const MOUSE result = m_bCaptured ? MOUSE_MOVED : MOUSE_CAPTURED;
        m_bCaptured = true;
        const auto [cursorX, cursorY] = CursorPlace(x, y);
        m_fCursorX = cursorX;
        m_fCursorY = cursorY;
        // The read-outs are formatted from the cursor members, which therefore have to be set
        // first.
        m_pFrame->ShowReadouts(XReadout(), YReadout());
        return result;
    }
    if (!m_bCaptured)
        return MOUSE_UNHANDLED;
    m_bCaptured = false;
    m_pFrame->ShowReadouts("", "");
    return MOUSE_RELEASED;
}

bool CCurveEditorView::OnActivate(bool active)
{
    m_bActive = active;
    if (active || !m_bCaptured)
        return false;
    m_bCaptured = false;
    return true;
}

bool CCurveEditorView::EditPointAtCursor(bool shift)
{
    // The capture is tested first, so the results question is not put for a click outside the
    // plot. A true capture flag also means the cursor members hold a place inside it.
    if (!m_bCaptured || !DeleteResults(m_pFrame->m_pDoc, true))
        return false;
    auto& points = m_pFrame->m_WorkingCurve.m_Curve.GetPoints();
    if (shift) {
        // A point further than this from the cursor is never the one removed.
        constexpr double kNearestLimit = 999.0;
        // A point not yet typed in is never the nearest.
        const auto distance = [&](const auto& point) {
            // NaN has no order and would upset the search for the minimum; as infinity it sorts
            // last and also fails the limit test.
            const double d = std::abs(DisplayedX(point.x) - m_fCursorX);
            return std::isnan(d) ? std::numeric_limits<double>::infinity() : d;
        };
        // An empty curve yields the end iterator, which is tested before it is dereferenced. With
        // the cursor at 30 and points at 28 and 32, both are 2 away and the first in the list
        // goes.
        if (const auto nearest = std::ranges::min_element(points, {}, distance);
            nearest != points.end() && distance(*nearest) < kNearestLimit)
            points.erase(nearest);
    } else {
        AddCursorPoint(points);
    }
    // The model curve is written before the plot, the grid and the document's observers are
    // renewed, so they find the edited points. The null sender names no view to be skipped.
    m_pFrame->StoreWorkingCurve(true);
    m_pFrame->RedrawPlot();
    m_pFrame->RegenerateGrid();
    m_pFrame->CommitChange(nullptr);
    return true;
}

void CCurveEditorView::AddCursorPoint(std::vector<Tarko::Data::GeoCurve::Point>& points) const
{
    // The cursor's place is in displayed units. An editor that overrides DisplayedX has to convert
    // back here, or the new point would appear away from the cursor.
    points.push_back({m_fCursorX, m_fCursorY, 0.0, 0.0});
}

// Rounds the text only: a cursor at 4.26 reads 4.3, while a point added there keeps the unrounded
// value.
std::string CCurveEditorView::XReadout() const { return Kelm::Format("%4.1f", m_fCursorX); }

std::string CCurveEditorView::YReadout() const { return Kelm::Format("%4.3f", m_fCursorY); }

} // namespace Tarko
