// The API tip-load curve viewer: the first curve's tabs, flag and limits, its plot over the frame's exact range, and its read-only grid.
#include "app/tables/core/TipLoadEmpiricalAPI1993.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/TZCurvesFrame.h"
#include "engine/model/PileData.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Ten intervals, so the loops from 0 to kGridLines inclusive draw eleven lines, both edges of the
// plot among them.
constexpr int kGridLines = 10;
constexpr double kAbsoluteGridStep = 10.0; // display units between the Absolute plot's grid lines

} // namespace

// Sets up the Absolute range, 0 to 90, and its caption whatever flag the working curve has here.
// With an empty list this is what stays, because SelectCurrentCurve then returns before ShowFlag.
CTipLoadEmpiricalAPI1993Frame::CTipLoadEmpiricalAPI1993Frame(CPileDoc& document, IShellPrompt& prompt)
    : CCurveEditorFrame(document, prompt, HINT_TIP_LOAD_CURVES), m_PileData(document.m_PileData)
{
    CheckRadio(m_WorkingCurve.m_bAbsolute ? RADIO_FIRST : RADIO_SECOND);
    m_fXMin = 0.0f;
    EnableAxisBarControl(RADIO_FIRST, false);
    m_fXMax = kAbsoluteXMax;
    m_fYMin = 0.0f;
    m_fYMax = kYMax;
    ShowAxisLimits(true, true);
    SetAxisBarText(Y_LABEL, "Q/Qb");
    SetAxisBarText(X_LABEL, CTZCurvesFrame::kAbsoluteLabel);
    SetRadioCaptions(CTZCurvesFrame::kDisplacementCaption, CTZCurvesFrame::kAbsoluteCaption,
                     CTZCurvesFrame::kNormalisedCaption);
}

std::list<GeoPileCurve>& CTipLoadEmpiricalAPI1993Frame::Curves() const { return m_PileData.m_APITipLoadCurves; }

// Tab i belongs to m_CurveIds[i], so ids and tabs are rebuilt together. List order does not
// matter: ids 7, 3, 5 give tabs for 3, 5, 7.
void CTipLoadEmpiricalAPI1993Frame::FillCurveTabs()
{
    DeleteAllTabs();
    m_CurveIds.clear();
    for (const GeoPileCurve& curve : Curves())
        m_CurveIds.push_back(curve.m_Curve.GetRef());
    std::ranges::sort(m_CurveIds);
    for (const int id : m_CurveIds) {
        // The ids were gathered from this same list just above, so the search finds a curve and
        // the result is used without a test against end().
        const auto curve =
            std::ranges::find_if(Curves(), [id](const GeoPileCurve& c) { return c.m_Curve.GetRef() == id; });
        InsertTab(curve->m_Curve.GetName());
    }
}

// Reads the flag from the working curve, so callers set or load that curve first. Absolute gives x
// from 0 to 90, Normalised 0 to 0.25; the y range is left as it is.
void CTipLoadEmpiricalAPI1993Frame::ShowFlag()
{
    const bool absolute = m_WorkingCurve.m_bAbsolute;
    CheckRadio(absolute ? RADIO_FIRST : RADIO_SECOND);
    m_fXMin = 0.0f;
    m_fXMax = absolute ? kAbsoluteXMax : kNormalisedXMax;
    SetAxisBarText(X_LABEL, absolute ? CTZCurvesFrame::kAbsoluteLabel : CTZCurvesFrame::kNormalisedLabel);
    EnableAxisBarControl(X_LIMIT, true);
    EnableAxisBarControl(X_SPIN, true);
    ShowAxisLimits(true, true);
}

// Needs the ids from FillCurveTabs. With none, the working curve and the model's current id stay
// untouched.
void CTipLoadEmpiricalAPI1993Frame::SelectCurrentCurve()
{
    if (m_CurveIds.empty())
        return;
    const int id = m_CurveIds.front();
    // A copy, not a reference: later changes to the working curve reach the model through
    // StoreWorkingCurve.
    m_WorkingCurve =
        *std::ranges::find_if(Curves(), [id](const GeoPileCurve& curve) { return curve.m_Curve.GetRef() == id; });
    ShowFlag();
    // StoreWorkingCurve looks the curve up by this id, so it must name the curve just copied.
    m_PileData.m_iCurrentAPITipLoadCurve = id;
    SelectTab(0);
}

// The sort argument is ignored. When no curve has the current id, nothing is written.
void CTipLoadEmpiricalAPI1993Frame::StoreWorkingCurve(bool)
{
    const int id = m_PileData.m_iCurrentAPITipLoadCurve;
    const auto curve = std::ranges::find_if(Curves(), [id](const GeoPileCurve& c) { return c.m_Curve.GetRef() == id; });
    if (curve != Curves().end())
        *curve = m_WorkingCurve;
}

void CTipLoadEmpiricalAPI1993Frame::OnRadio(int id)
{
    const bool absolute = id == RADIO_FIRST;
    // A click on the flag already shown sets the radio pair again and stops, without a store or a
    // new grid.
    if (absolute == m_WorkingCurve.m_bAbsolute) {
        CheckRadio(absolute ? RADIO_FIRST : RADIO_SECOND);
        return;
    }
    // The flag changes first, since ShowFlag, the store and the grid's DefineTable all read it
    // from the working curve. The point values are not converted: the same x is shown under the
    // other caption.
    m_WorkingCurve.m_bAbsolute = absolute;
    ShowFlag();
    StoreWorkingCurve(false);
    RegenerateGrid();
}

void CTipLoadEmpiricalAPI1993Frame::OnClose() { UpdateAllViewsAndPanes(m_pDoc, nullptr, GetHint()); }

CTipLoadEmpiricalAPI1993View::CTipLoadEmpiricalAPI1993View(CTipLoadEmpiricalAPI1993Frame& frame)
    : CCurveEditorView(frame), m_Frame(frame)
{
}

void CTipLoadEmpiricalAPI1993View::SetTitle()
{
    m_Frame.m_strFrameTitle = m_Frame.m_pDoc->GetTitle() + " : " + CTipLoadEmpiricalAPI1993Frame::kViewName;
}

void CTipLoadEmpiricalAPI1993View::OnInitialUpdate()
{
    SetTitle();
    CCurveEditorView::OnInitialUpdate();
}

// Just the title follows the document here; other hints do not copy the curve from the model
// again.
void CTipLoadEmpiricalAPI1993View::OnUpdate(long hint)
{
    if (hint == HINT_GENERAL)
        SetTitle();
}

bool CTipLoadEmpiricalAPI1993View::HasCurrentCurve() const { return m_Frame.GetCurveCount() > 0; }

std::string CTipLoadEmpiricalAPI1993View::XReadout() const
{
    // The Normalised range ends at 0.25 and needs the finer step: 0.1234 reads 0.123, while 12.34
    // in Absolute reads 12.3.
    return Kelm::Format(m_Frame.m_WorkingCurve.m_bAbsolute ? "%4.1f" : "%4.3f", m_fCursorX);
}

void CTipLoadEmpiricalAPI1993View::DrawAxes(IPainter& painter)
{
    BeginScene(painter);
    const double xRange = static_cast<double>(m_fXMax) - m_fXMin;
    if (m_Frame.m_WorkingCurve.m_bAbsolute) {
        // Here the step is fixed and the number of lines follows the range: 0 to 90 gives first 0
        // and last 9, so ten lines, labelled 10 to 90. The first line gets no label.
        const int first = static_cast<int>(std::trunc(m_fXMin / kAbsoluteGridStep));
        const int last = static_cast<int>(std::trunc(m_fXMax / kAbsoluteGridStep));
        for (int i = first; i <= last; ++i) {
            // The offset is measured from x = 0, which agrees with the minimum that ShowFlag sets.
            const int x = kPlotLow + static_cast<int>(std::trunc(i * kAbsoluteGridStep * m_fXScale));
            DrawVerticalLine(painter, x);
            if (i != first)
                DrawXLabel(painter, x, Kelm::Format("%4d", static_cast<int>(i * kAbsoluteGridStep)));
        }
        const std::string unit = m_Frame.m_pDoc->m_Units.Label(Tarko::DIMENSION_DISPLACEMENT, true, false);
        DrawXTitle(painter, kAbsoluteTitle + unit);
    } else {
        for (int i = 0; i <= kGridLines; ++i) {
            const int x = kPlotLow + static_cast<int>(std::trunc(i * kPlotSize / static_cast<double>(kGridLines)));
            DrawVerticalLine(painter, x);
            if (i > 0)
                DrawXLabel(painter, x, Kelm::Format("%4.2f", xRange * i / kGridLines));
        }
        DrawXTitle(painter, kNormalisedTitle);
    }
    for (int i = 0; i <= kGridLines; ++i) {
        const int y = kPlotLow + static_cast<int>(std::trunc(i * kPlotSize / static_cast<double>(kGridLines)));
        DrawHorizontalLine(painter, y);
        DrawYLabel(painter, y, i * (static_cast<double>(m_fYMax) - m_fYMin) / kGridLines);
    }
    DrawYTitle(painter, kYTitle);
}

void CTipLoadEmpiricalAPI1993View::DrawCurve(IPainter& painter) const
{
    // Sorting works on this copy, because the grid's records follow the point order of the working
    // curve.
    std::vector<CPagePoint> points;
    for (const auto& point : m_Frame.m_WorkingCurve.m_Curve.GetPoints())
        points.push_back({point.x, point.y});
    // Drawn in x order, the first of equal x first.
    std::ranges::stable_sort(points, {}, &CPagePoint::m_X);
    // A line needs two points; a single point still goes to the labels.
    if (points.size() >= 2)
        DrawPolyline(painter, points);
    DrawPointLabels(painter, points);
}

void CTipLoadEmpiricalAPI1993View::Draw(IPainter& painter)
{
    // The axes come first because DrawAxes calls BeginScene; the curve is then drawn over the grid
    // lines.
    DrawAxes(painter);
    DrawCurve(painter);
}

CTipLoadEmpiricalAPI1993CoordinateTable::CTipLoadEmpiricalAPI1993CoordinateTable(CPileDoc& document,
                                                                                 IShellPrompt& prompt,
                                                                                 CTipLoadEmpiricalAPI1993Frame& frame)
    : CCurveCoordinateTable(document, prompt, frame), m_pFrame(&frame), m_pDoc(&document)
{
}

// Built from the working curve's flag and points, so it has to run again when the flag changes;
// OnRadio asks for that through RegenerateGrid.
void CTipLoadEmpiricalAPI1993CoordinateTable::DefineTable()
{
    const bool absolute = m_pFrame->m_WorkingCurve.m_bAbsolute;
    Header(0, 1, 1, 1,
           absolute ? "Axial tip deflection (z)\n" + m_pDoc->m_Units.Label(Tarko::DIMENSION_DISPLACEMENT, true, false)
                    : std::string("Normalised axial tip deflection (z/D)"));
    Header(0, 1, 2, 2, "Normalised tip stress (Q/Qb)\n");
    // Field 1 is x and field 2 is y, the order LoadRecord fills them in.
    AddFloatField(17, 4, EDITABLE, -1e30, 1e30, 'f', 0, true);
    AddFloatField(22, 4, EDITABLE, -1e30, 1e30, 'f', 0, true);
    auto& points = m_pFrame->m_WorkingCurve.m_Curve.GetPoints();
    // An empty curve gets one zero point, so the grid has one record. The point goes into the
    // working curve itself, as points is a reference, and DrawCurve then sees it too.
    if (points.empty())
        points.push_back({0.0, 0.0, 0.0, 0.0});
    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(CTipLoadEmpiricalAPI1993Frame::kViewName);
    setUp.m_nRecords = static_cast<int>(points.size());
    // Overrides the EDITABLE of the two fields above; LoadRecord also marks each cell read-only.
    setUp.m_bEditable = false;
    SetUp(setUp);
}

void CTipLoadEmpiricalAPI1993CoordinateTable::LoadRecord(int rec)
{
    const Point* point = RecordPoint(rec);
    // A record without a point keeps its cells unfilled.
    if (point == nullptr)
        return;
    SetFieldValue(rec, 1, point->x);
    SetFieldValue(rec, 2, point->y);
    SetDisplayFlag(rec, 1, READ_ONLY);
    SetDisplayFlag(rec, 2, READ_ONLY);
}

int CTipLoadEmpiricalAPI1993CoordinateTable::MoveRecords(int, int, int, int)
{
    // No row is ever moved; the unchanged curve is put back and the views refreshed.
    m_pFrame->StoreWorkingCurve(false);
    UpdateAllViewsAndPanes(m_pDoc, GetSender(), m_pFrame->GetHint());
    // Zero reports that no record was moved, as WaterTable::MoveRecords does when it refuses.
    return 0;
}
