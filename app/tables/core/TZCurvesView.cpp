// The user t-z curve editor's plot: title, x range widened to the points, the axis step rule, axes, curve and the mouse's edits.
#include "app/tables/core/TZCurvesView.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/TZCurvesFrame.h"
#include "engine/model/InputRanges.h"
#include "engine/model/PileData.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The step count is taken a hair below the exact quotient: a float range such as 0.6 is not
// 6 steps of 0.1 plus a sliver.
constexpr double kStepTolerance = 1e-6;

// Rounds up so that the steps cover the whole range: 0.65 in steps of 0.1 gives 7.
int StepsOf(double range, double step) { return static_cast<int>(std::ceil(range / step - kStepTolerance)); }

} // namespace

CTZCurvesView::CTZCurvesView(CTZCurvesFrame& frame) : CCurveEditorView(frame), m_Frame(frame) {}

void CTZCurvesView::SetTitle()
{
    m_Frame.m_strFrameTitle = m_Frame.m_pDoc->GetTitle() + " : " + m_Frame.Kind().m_ViewName;
}

void CTZCurvesView::OnInitialUpdate()
{
    SetTitle();
    CCurveEditorView::OnInitialUpdate();
}

// The title contains the document's title, so it is rebuilt on the general hint; other hints
// change nothing here.
void CTZCurvesView::OnUpdate(long hint)
{
    if (hint == HINT_GENERAL)
        SetTitle();
}

// An id of 0 counts as a curve; DeleteCurve sets -1 while none is current.
bool CTZCurvesView::HasCurrentCurve() const { return m_Frame.Ids().m_iCurrent >= 0; }

void CTZCurvesView::ComputeScales()
{
    CCurveEditorView::ComputeScales();
    for (const auto& point : m_Frame.m_WorkingCurve.m_Curve.GetPoints()) {
        const double x = m_Frame.DisplayedX(point.x);
        // One infinite x would stretch the range without limit and reduce the scale to zero, so
        // such points do not take part.
        if (!std::isfinite(x))
            continue;
        m_fXMin = std::min(m_fXMin, static_cast<float>(x));
        m_fXMax = std::max(m_fXMax, static_cast<float>(x));
    }
    m_fXScale = static_cast<float>(kPlotSize) / (m_fXMax - m_fXMin);
    m_fYScale = static_cast<float>(kPlotSize) / (m_fYMax - m_fYMin);
}

// Starts from the largest power of ten not above the range and refines it until there are at least
// kFewestSteps steps; the count is returned through steps. The range must be above zero for the
// logarithm. A range of 120 starts with step 100 and 2 steps, then may go to 50 with 3, 20 with 6
// and 10 with 12.
double CTZCurvesView::AxisStep(double range, int& steps)
{
    double step = std::pow(10.0, std::floor(std::log10(range)));
    steps = StepsOf(range, step);
    // The factors multiply up, taking the step to 0.5, 0.2 and 0.1 of the power of ten, which
    // keeps the labels on round values.
    for (const double factor : {0.5, 0.4, 0.5}) {
        if (steps >= kFewestSteps)
            break;
        step *= factor;
        steps = StepsOf(range, step);
    }
    return step;
}

void CTZCurvesView::DrawAxes(IPainter& painter)
{
    BeginScene(painter);
    int steps = 0;
    const double step = AxisStep(static_cast<double>(m_fXMax) - m_fXMin, steps);
    // The axis is extended to end on a whole step: with a step of 10, a range from 0 to 95 takes
    // 10 steps and ends at 100. The scale is changed to match, so the curve has to be drawn after
    // this.
    m_fXMax = static_cast<float>(m_fXMin + steps * step);
    m_fXScale = static_cast<float>(kPlotSize / (steps * step));
    const bool absolute = m_Frame.m_WorkingCurve.m_bAbsolute;
    for (int i = 0; i <= steps; ++i) {
        const int x = kPlotLow + static_cast<int>(std::trunc(i * step * m_fXScale));
        DrawVerticalLine(painter, x);
        if (i == 0)
            continue;
        DrawXLabel(painter, x,
                   absolute ? Kelm::Format("%4d", static_cast<int>(std::trunc(i * step)))
                            : Kelm::Format("%4.2f", i * step));
    }
    const std::string unit = m_Frame.m_pDoc->m_Units.Label(Tarko::DIMENSION_DISPLACEMENT, true, false);
    const UserCurveEditorKind& kind = m_Frame.Kind();
    DrawXTitle(painter, absolute ? kind.m_XTitleAbsolute + unit : std::string(kind.m_XTitleNormalised));
    // Unlike x, the y axis is cut into ten equal parts whatever its range, so a range of 1 is
    // labelled every 0.1.
    for (int i = 0; i <= 10; ++i) {
        const int y = kPlotLow + static_cast<int>(std::trunc(i * kPlotSize / 10.0));
        DrawHorizontalLine(painter, y);
        DrawYLabel(painter, y, i * (static_cast<double>(m_fYMax) - m_fYMin) / 10.0);
    }
    DrawYTitle(painter, kind.m_YTitle);
}

void CTZCurvesView::DrawCurve(IPainter& painter) const
{
    std::vector<CPagePoint> points;
    for (const auto& point : m_Frame.m_WorkingCurve.m_Curve.GetPoints())
        points.push_back({m_Frame.DisplayedX(point.x), point.y});
    // A single point makes no line but still gets its label.
    if (points.size() >= 2)
        DrawPolyline(painter, points);
    DrawPointLabels(painter, points);
}

void CTZCurvesView::Draw(IPainter& painter)
{
    // The axes come first because they settle the final x range and scale.
    DrawAxes(painter);
    DrawCurve(painter);
}

std::string CTZCurvesView::XReadout() const
{
    return Kelm::Format(m_Frame.m_WorkingCurve.m_bAbsolute ? "%4.1f" : "%4.3f", m_fCursorX);
}

bool CTZCurvesView::OnLeftButtonDown(bool shift)
{
    // The axes may reach beyond the curve's range: a click there adds no point, as the grid takes none.
    const bool inRange = Varnek::InputRanges::CurveDisplacementRange(m_Frame.m_WorkingCurve.m_bAbsolute)
                             .Holds(m_Frame.StoredX(static_cast<double>(m_fCursorX))) &&
                         Varnek::InputRanges::kCurveRatio.Holds(static_cast<double>(m_fCursorY));
    // The cursor is in displayed units and the limits in stored ones, hence the conversion in the
    // test. A click with shift goes on even outside the limits.
    if (!shift && !inRange)
        return false;
    return EditPointAtCursor(shift);
}

double CTZCurvesView::DisplayedX(double x) const { return m_Frame.DisplayedX(x); }

void CTZCurvesView::AddCursorPoint(std::vector<Tarko::Data::GeoCurve::Point>& points) const
{
    // The origin is put in first, as the grid does for an empty curve, since the grid treats the
    // first point as the read-only origin.
    if (points.empty())
        points.push_back({0.0, 0.0, 0.0, 0.0});
    // The point goes to the end whatever its x; StoreWorkingCurve puts it in order when asked to
    // sort.
    points.push_back({m_Frame.StoredX(static_cast<double>(m_fCursorX)), static_cast<double>(m_fCursorY), 0.0, 0.0});
}
