// The Nq-phi curve editor's grid: headers, fields and prompts, points loaded and saved unconverted, row operations.
#include "app/tables/core/NonlinearCoordinateTable.h"

#include "app/document/PileDoc.h"
#include "app/tables/core/NonlinearFrame.h"
#include "engine/model/InputRanges.h"

CNonlinearCoordinateTable::CNonlinearCoordinateTable(CPileDoc& document, IShellPrompt& prompt, CNonlinearFrame& frame)
    : CCurveCoordinateTable(document, prompt, frame), m_pFrame(&frame)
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
    // The points are doubles: a figure typed or pasted is kept as it is.
    AddDoubleField(8, 4, EDITABLE, Varnek::InputRanges::kNqPhiCurveAngle, 'f', PROMPT_PHI, true);
    AddDoubleField(8, 4, EDITABLE, Varnek::InputRanges::kNqPhiCurveNq, 'f', PROMPT_NQ, true);
    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(CNonlinearFrame::kViewName);
    setUp.m_nRecords = m_pFrame->m_WorkingCurve.m_Curve.NumPoints();
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    // The analysis read the points as they are: they are editable only without results.
    setUp.m_bEditable = DeleteResults(&GetDocument(), true);
    SetUp(setUp);
}

void CNonlinearCoordinateTable::LoadRecord(int rec)
{
    if (const Point* point = RecordPoint(rec)) {
        SetFieldValue(rec, 1, point->x);
        SetFieldValue(rec, 2, point->y);
    }
}
