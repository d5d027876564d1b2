// The user t-z curve editor's grid: headers, fields and prompts, points loaded and saved in displayed units, row operations.
#include "app/tables/core/TZCurvesCoordinateTable.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/tables/core/TZCurvesFrame.h"
#include "engine/model/GeoPileCurve.h"
#include "engine/model/InputRanges.h"

#include <algorithm>

CTZCurvesCoordinateTable::CTZCurvesCoordinateTable(CPileDoc& document, IShellPrompt& prompt, CTZCurvesFrame& frame)
    : CCurveCoordinateTable(document, prompt, frame), m_pFrame(&frame), m_pDoc(&document)
{
}

std::string CTZCurvesCoordinateTable::GetPromptText(int promptId) const
{
    if (promptId == m_pFrame->Kind().m_nYPrompt)
        return m_pFrame->Kind().m_YPromptText;
    switch (promptId) {
    case PROMPT_Z: return "Enter z";
    case PROMPT_Z_OVER_D: return "Enter z/D";
    default: return {};
    }
}

void CTZCurvesCoordinateTable::DefineTable()
{
    const bool absolute = m_pFrame->m_WorkingCurve.m_bAbsolute;
    const UserCurveEditorKind& kind = m_pFrame->Kind();
    Header(0, 1, 1, 1, absolute ? kind.m_XHeaderAbsolute : kind.m_XHeaderNormalised);
    Header(0, 1, 2, 2, kind.m_YHeader);
    if (absolute)
        Header(2, 2, 1, 1, m_pDoc->m_Units.Label(Tarko::DIMENSION_DISPLACEMENT, true, false));
    // z in the displacement unit, or z/D as it is: two quantities, which a record copied in one view
    // does not carry into the other. The points are doubles: a figure typed or pasted is kept as it is.
    AddDoubleField(kind.m_nXWidth, 4, EDITABLE, ShownRange(Varnek::InputRanges::CurveDisplacementRange(absolute)), 'f',
                   absolute ? PROMPT_Z : PROMPT_Z_OVER_D, true);
    AddDoubleField(kind.m_nYWidth, 4, EDITABLE, Varnek::InputRanges::kCurveRatio, 'f', kind.m_nYPrompt, true);
    SetFieldUnit(1, m_pFrame->XUnit());
    auto& points = m_pFrame->m_WorkingCurve.m_Curve.GetPoints();
    if (points.empty())
        points.push_back({0.0, 0.0, 0.0, 0.0});
    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(kind.m_ViewName);
    setUp.m_nRecords = static_cast<int>(points.size());
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    SetUp(setUp);
}

void CTZCurvesCoordinateTable::LoadRecord(int rec)
{
    const Point* point = RecordPoint(rec);
    if (point == nullptr)
        return;
    SetStoredFieldValue(rec, 1, point->x);
    SetFieldValue(rec, 2, point->y);
    if (rec == 1) {
        SetDisplayFlag(rec, 1, READ_ONLY);
        SetDisplayFlag(rec, 2, READ_ONLY);
    }
}

int CTZCurvesCoordinateTable::OnStartEditing(int rec, int field)
{
    (void)field;
    return rec < 1 || AskDeleteResults() ? 1 : 0;
}

int CTZCurvesCoordinateTable::DoUpdateTableView(const IDocumentObserver*, long hint, const void*)
{
    return hint == HINT_UNITS;
}
