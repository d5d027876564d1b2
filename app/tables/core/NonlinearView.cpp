// The Nq-phi curve editor's plot: its linear and logarithmic phi' axis, the Nq axis, the curve and the mouse's edits.
#include "app/tables/core/NonlinearView.h"

#include "app/document/PileDoc.h"
#include "app/tables/core/NonlinearFrame.h"
#include "engine/model/PileData.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Draws the working curve over its axes and turns mouse positions back into phi' and Nq. On the
// logarithmic scale phi' is plotted as decades from the left limit: ComputeScales sets the page
// length of a decade, AxisX converts a phi' to decades, and CursorPlace goes the other way. These
// three must agree, or clicks land beside the points drawn. The limits and the scale switch come
// from the frame.
constexpr int kDegreesPerLine = 10;
constexpr int kYLines = 10;
// The logarithmic axis's first line is at 10^-2.
constexpr int kFirstDecade = -2;

} // namespace

CNonlinearView::CNonlinearView(CNonlinearFrame& frame) : CCurveEditorView(frame), m_Frame(frame) {}

bool CNonlinearView::IsLinear() const { return m_Frame.m_bLinearScale; }

void CNonlinearView::OnInitialUpdate()
{
    m_Frame.m_strFrameTitle = CNonlinearFrame::kViewName;
    CCurveEditorView::OnInitialUpdate();
}

// DeleteCurve sets the id to -1 until another curve is selected.
bool CNonlinearView::HasCurrentCurve() const { return m_Frame.Ids().m_iCurrent >= 0; }

void CNonlinearView::ComputeScales()
{
    CCurveEditorView::ComputeScales();
    // Replaces the base's linear scale, so it must come after the base call. From 0.01 to 90 the
    // plot spans about 3.95 decades.
    if (!IsLinear())
        m_fXScale = static_cast<float>(kPlotSize / (std::log10(m_fXMax) - std::log10(m_fXMin)));
}

// With a left limit of 0.01, phi' 1 gives 2 decades, and 0 is held at the left edge.
double CNonlinearView::AxisX(double phi) const
{
    if (IsLinear())
        return phi;
    // Left of the range first, so that no phi' <= 0 reaches the logarithm.
    return std::log10(std::max(phi, static_cast<double>(m_fXMin))) - std::log10(m_fXMin);
}

CPagePoint CNonlinearView::MapPhi(double phi, double nq) const { return MapPoint(AxisX(phi), nq); }

std::pair<float, float> CNonlinearView::CursorPlace(int x, int y) const
{
    auto place = CCurveEditorView::CursorPlace(x, y);
    if (!IsLinear()) {
        // The base's x is read as a linear position between the limits, and the same fraction is
        // then taken of the decades: halfway between 0.01 and 90 is about 0.95, not 45.
        const double fraction = (place.first - m_fXMin) / (m_fXMax - m_fXMin);
        place.first = static_cast<float>(
            std::pow(10.0, std::log10(m_fXMin) + fraction * (std::log10(m_fXMax) - std::log10(m_fXMin))));
    }
    return place;
}

void CNonlinearView::DrawAxes(IPainter& painter) const
{
    BeginScene(painter);
    if (IsLinear()) {
        // Limits 0 and 50 give lines at 0, 10 and so on to 50; the first has no label.
        const int first = static_cast<int>(std::trunc(m_fXMin / kDegreesPerLine));
        const int last = static_cast<int>(std::trunc(m_fXMax / kDegreesPerLine));
        for (int i = first; i <= last; ++i) {
            const int x = static_cast<int>(MapPhi(i * kDegreesPerLine, 0.0).m_X);
            DrawVerticalLine(painter, x);
            if (i != first)
                DrawXLabel(painter, x, Kelm::Format("%4d", i * kDegreesPerLine));
        }
    } else {
        // The 3.95 decades are cut to 3, giving lines at 0.01, 0.1, 1 and 10. The exponent starts
        // at kFirstDecade, so that constant and the frame's kLogXMin must change together.
        const int decades = static_cast<int>(std::trunc(std::log10(m_fXMax) - std::log10(m_fXMin)));
        for (int i = 0; i <= decades; ++i) {
            const double phi = std::pow(10.0, i + kFirstDecade);
            const int x = static_cast<int>(MapPhi(phi, 0.0).m_X);
            DrawVerticalLine(painter, x);
            if (i != 0)
                DrawXLabel(painter, x, Kelm::Format("%4.2f", phi));
        }
    }
    const double step = (static_cast<double>(m_fYMax) - m_fYMin) / kYLines;
    for (int i = 0; i <= kYLines; ++i) {
        const int y = kPlotLow + static_cast<int>(std::trunc(i * kPlotSize / static_cast<double>(kYLines)));
        DrawHorizontalLine(painter, y);
        // The label counts from 0, which fits because the frame sets the lower Nq limit to 0.
        DrawYLabel(painter, y, i * step);
    }
    DrawXTitle(painter, kXTitle);
    DrawYTitle(painter, kYTitle);
}

void CNonlinearView::DrawCurve(IPainter& painter) const
{
    const auto& points = m_Frame.m_WorkingCurve.m_Curve.GetPoints();
    std::vector<CPagePoint> places;
    // The polyline gets axis units, decades on the logarithmic scale, whereas the labels below go
    // through MapPhi.
    for (const auto& point : points)
        places.push_back({AxisX(point.x), point.y});
    if (places.size() >= 2)
        DrawPolyline(painter, places);
    for (const auto& point : points) {
        // A point left of the logarithmic range would be labelled at the edge, where AxisX holds
        // it, so its label is left out; the line still runs through that edge place.
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || (!IsLinear() && point.x < m_fXMin))
            continue;
        DrawPointLabel(painter, MapPhi(point.x, point.y), Kelm::Format(kPointLabelFormat, point.x, point.y));
    }
}

void CNonlinearView::Draw(IPainter& painter)
{
    DrawAxes(painter);
    DrawCurve(painter);
}

// The logarithmic scale needs two decimals, as its phi' goes down to 0.01.
std::string CNonlinearView::XReadout() const { return Kelm::Format(IsLinear() ? "%4.1f" : "%5.2f", m_fCursorX); }

std::string CNonlinearView::YReadout() const { return Kelm::Format("%4.2f", m_fCursorY); }

void CNonlinearView::OnPrintCommand()
{
    IUsageLog& log = m_Frame.m_pDoc->GetUsageLog();
    log.LogFeatureUsage(kPrintUsage);
    log.LogFeatureUsage(kPrintSheetUsage);
}

bool CNonlinearView::OnLeftButtonDown(bool shift) { return EditPointAtCursor(shift); }
