// The Nq-phi curve editor's grid: headers, fields and prompts, points loaded and saved unconverted, row operations.
#include "app/tables/core/NonlinearCoordinateTable.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/NonlinearFrame.h"

#include <algorithm>
#include <limits>

namespace {

// Any number is taken: the fields' range is every finite float.
constexpr double kLowest = -std::numeric_limits<float>::max();
constexpr double kHighest = std::numeric_limits<float>::max();

} // namespace

CNonlinearCoordinateTable::CNonlinearCoordinateTable(CPileDoc& document, IShellPrompt& prompt, CNonlinearFrame& frame)
    : CTableView(document, prompt), m_pFrame(&frame), m_pDoc(&document)
{
}

std::string CNonlinearCoordinateTable::GetPromptText(int promptId) const
{
    switch (promptId) {
    case PROMPT_PHI: return "Enter Phi'";
    case PROMPT_NQ: return "Enter Nq";
    default: return {};
    }
}

void CNonlinearCoordinateTable::DefineTable()
{
    Header(1, 1, 1, 1, "Phi'");
    Header(1, 1, 2, 2, "Nq");
    Header(2, 2, 1, 1, "[deg]");
    AddFloatField(8, 4, 3, kLowest, kHighest, 'f', PROMPT_PHI, true);
    AddFloatField(8, 4, 3, kLowest, kHighest, 'f', PROMPT_NQ, true);
    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(CNonlinearFrame::kViewName);
    setUp.m_nRecords = m_pFrame->m_WorkingCurve.m_Curve.NumPoints();
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    // The analysis read the points as they are: they are editable only without results.
    setUp.m_bEditable = DeleteResults(m_pDoc, true);
    SetUp(setUp);
}

void CNonlinearCoordinateTable::LoadRecord(int rec)
{
    const auto& points = m_pFrame->m_WorkingCurve.m_Curve.GetPoints();
    if (rec < 1 || rec > static_cast<int>(points.size()))
        return;
    const auto& point = points[static_cast<std::size_t>(rec - 1)];
    SetFieldValue(rec, 1, point.x);
    SetFieldValue(rec, 2, point.y);
}

void CNonlinearCoordinateTable::SaveRecord(int rec)
{
    auto& points = m_pFrame->m_WorkingCurve.m_Curve.GetPoints();
    if (rec < 1 || rec > static_cast<int>(points.size()))
        return;
    if (!DeleteResults(m_pDoc, true)) {
        LoadRecord(rec);
        return;
    }
    auto& point = points[static_cast<std::size_t>(rec - 1)];
    point.x = GetFloatFieldValue(rec, 1);
    point.y = GetFloatFieldValue(rec, 2);
    m_pFrame->StoreWorkingCurve(true);
    m_pFrame->RedrawPlot();
    // The stored order is the grid's: row n stays point n - 1.
    RebuildTableView();
    CommitModelChange(m_pDoc, GetSender(), HINT_NQ_PHI_CURVES);
}

int CNonlinearCoordinateTable::MoveRecords(int type, int first, int last, int count)
{
    auto& points = m_pFrame->m_WorkingCurve.m_Curve.GetPoints();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Tarko::Data::GeoCurve::Point untyped{nan, nan, nan, 0.0};
    const int size = static_cast<int>(points.size());
    if (type == MOVE_ERASE && (first < 1 || first > last || first > size))
        return 1; // an empty range: nothing to remove
    if (!DeleteResults(m_pDoc, true))
        return 0;
    if (type == MOVE_ERASE) {
        points.erase(points.begin() + (first - 1), points.begin() + std::min(last, size));
    } else if (type == MOVE_APPEND) {
        points.insert(points.end(), static_cast<std::size_t>(count), untyped);
    } else if (type == MOVE_INSERT) {
        const int at = std::clamp(first - 1, 0, size);
        points.insert(points.begin() + at, static_cast<std::size_t>(count), untyped);
    }
    m_pFrame->StoreWorkingCurve(false);
    m_pFrame->RedrawPlot();
    CommitModelChange(m_pDoc, GetSender(), HINT_NQ_PHI_CURVES);
    return 1;
}

int CNonlinearCoordinateTable::IsRecordBlank(int rec)
{
    return rec <= 0 || rec > m_pFrame->m_WorkingCurve.m_Curve.NumPoints();
}
