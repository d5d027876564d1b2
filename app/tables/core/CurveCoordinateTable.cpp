// The curve editors' grid: the working curve's points saved, and its point rows erased, appended and inserted.
#include "app/tables/core/CurveCoordinateTable.h"

#include "app/document/PileDoc.h"
#include "app/tables/core/CurveEditorFrame.h"

#include <algorithm>
#include <limits>

namespace Tarko {

CCurveCoordinateTable::CCurveCoordinateTable(CPileDoc& document, IShellPrompt& prompt, CCurveEditorFrame& frame)
    : CTableView(document, prompt), m_pCurveFrame(&frame)
{
}

CCurveCoordinateTable::Point* CCurveCoordinateTable::RecordPoint(int rec) const
{
    auto& points = m_pCurveFrame->m_WorkingCurve.m_Curve.GetPoints();
    if (rec < 1 || rec > static_cast<int>(points.size()))
        return nullptr;
    return &points[static_cast<std::size_t>(rec - 1)];
}

void CCurveCoordinateTable::ReadPoint(int rec, Point& point) const
{
    // As the cells hold them, in full: a point is two doubles.
    point.x = GetStoredFieldValue(rec, 1);
    point.y = GetStoredFieldValue(rec, 2);
}

void CCurveCoordinateTable::SaveRecord(int rec)
{
    Point* point = RecordPoint(rec);
    if (point == nullptr)
        return;
    // A paste puts each row's point in place and stores the curve once at its end: storing sorts
    // it, which would move the rows still to be pasted under other numbers.
    if (IsPasting()) {
        ReadPoint(rec, *point);
        return;
    }
    if (!DeleteResults(&GetDocument(), true)) {
        LoadRecord(rec);
        return;
    }
    ReadPoint(rec, *point);
    m_pCurveFrame->StoreWorkingCurve(true);
    m_pCurveFrame->RedrawPlot();
    // The stored order is the grid's: row n stays point n - 1.
    RebuildTableView();
    CommitModelChange(&GetDocument(), GetSender(), m_pCurveFrame->GetHint());
}

bool CCurveCoordinateTable::OnEditPaste(const std::string& text)
{
    if (!AskDeleteResults() || !CTableView::OnEditPaste(text))
        return false;
    m_pCurveFrame->StoreWorkingCurve(true);
    m_pCurveFrame->RedrawPlot();
    RebuildTableView();
    CommitModelChange(&GetDocument(), GetSender(), m_pCurveFrame->GetHint());
    return true;
}

int CCurveCoordinateTable::MoveRecords(int type, int first, int last, int count)
{
    auto& points = m_pCurveFrame->m_WorkingCurve.m_Curve.GetPoints();
    // x and y wait to be typed in; the two values no analysis reads are 0, as in every point made.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Point untyped{nan, nan, 0.0, 0.0};
    const int size = static_cast<int>(points.size());
    if (type == MOVE_ERASE && (first < 1 || first > last || first > size))
        return 1; // an empty range: nothing to remove
    // The analysis read the points as they were.
    if (!DeleteResults(&GetDocument(), true))
        return 0;
    if (type == MOVE_ERASE) {
        points.erase(points.begin() + (first - 1), points.begin() + std::min(last, size));
    } else if (type == MOVE_APPEND) {
        points.insert(points.end(), static_cast<std::size_t>(count), untyped);
    } else if (type == MOVE_INSERT) {
        const int at = std::clamp(first - 1, 0, size);
        points.insert(points.begin() + at, static_cast<std::size_t>(count), untyped);
    }
    m_pCurveFrame->StoreWorkingCurve(false);
    m_pCurveFrame->RedrawPlot();
    CommitModelChange(&GetDocument(), GetSender(), m_pCurveFrame->GetHint());
    return 1;
}

int CCurveCoordinateTable::IsRecordBlank(int rec) { return RecordPoint(rec) == nullptr; }

} // namespace Tarko
