// CTableCurveList: the shared saves, record moves and blank rule of the curve tables.
#include "app/tables/core/TableCurveList.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "engine/model/MaterialReferences.h"
#include "engine/model/PileData.h"
#include "engine/model/RefusalText.h"

#include <boost/algorithm/string/trim.hpp>

// Carries row edits of a curve table into one curve list of the model, which the derived class
// reaches through CurveCount, StoreCurve, DeleteCurves and InsertCurves. SaveRecord asks the
// results question itself. MoveRecords does not, so InsertRecords and DeleteRecords ask it before
// they hand on to the base class. Saves, inserts and deletes end in CommitModelChange with the
// table's own hint.
CTableCurveList::CTableCurveList(CPileDoc& document, IShellPrompt& prompt, long hint, BLANK_RULE blankRule,
                                 bool tipLoad, CPileData::CurveBlock block)
    : CTableView(document, prompt), m_nHint(hint), m_eBlankRule(blankRule), m_bTipLoad(tipLoad), m_eBlock(block)
{
}

CPileData& CTableCurveList::Model() const { return GetDocument().m_PileData; }

void CTableCurveList::SetUpCurves(const std::string& title)
{
    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(title);
    setUp.m_nRecords = CurveCount();
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    SetUp(setUp);
}

void CTableCurveList::SaveRecord(int rec)
{
    if (rec < 1)
        return;
    if (!DeleteResults(&GetDocument(), true)) {
        // The append row has no curve to show again after a refusal: with 3 curves, record 2 is
        // reloaded and record 4 is left as it is.
        if (rec <= CurveCount())
            LoadRecord(rec);
        return;
    }
    StoreCurve(rec);
    CommitModelChange(&GetDocument(), GetSender(), m_nHint);
}

int CTableCurveList::MoveRecords(int type, int first, int last, int count)
{
    switch (type) {
    case MOVE_ERASE: DeleteCurves(first, last); break;
    case MOVE_INSERT: InsertCurves(first, count); break;
    case MOVE_APPEND:
        // The curve is added by the save that follows.
        UpdateAllViewsAndPanes(&GetDocument(), GetSender(), m_nHint);
        return 1;
    default: return 0;
    }
    // Marked modified: a curve inserted or deleted is a change of the file like any other.
    CommitModelChange(&GetDocument(), GetSender(), m_nHint);
    return 1;
}

int CTableCurveList::DoUpdateTableView(const IDocumentObserver*, long hint, const void*)
{
    return hint == HINT_UNITS ? 1 : 0;
}

// Blank means that no curve stands behind the row, whatever its cells hold: with 3 curves, records
// 1 to 3 are filled, 0 and 4 blank.
int CTableCurveList::IsRecordBlank(int rec) { return rec <= 0 || rec > CurveCount() ? 1 : 0; }

std::string CTableCurveList::FieldLabel(int field) const
{
    const int unitRow = GetHeaderRowCount() - 1;
    const std::string unit = boost::algorithm::trim_copy(GetCellValue(unitRow, field));
    // A column with an empty unit cell has nothing to put in brackets, so the base class's label
    // serves.
    if (unit.empty())
        return CTableView::FieldLabel(field);
    return Varnek::InputRanges::FieldName(HeaderLabel(field, unitRow), "[" + unit + "]");
}

bool CTableCurveList::AsksBlankEntry(int rec, int)
{
    switch (m_eBlankRule) {
    case BLANK_ALL_RECORDS: return true;
    case BLANK_SAVED_RECORDS_TYPED_ONLY:
        if (IsPasting())
            return false;
        break;
    case BLANK_SAVED_RECORDS: break;
    }
    // Both saved-record rules end here: with 3 curves, an empty cell in record 4 asks nothing.
    return GetRecordState(rec) != RECORD_NEW && IsRecordBlank(rec) == 0;
}

bool CTableCurveList::InsertRecords() { return AskDeleteResults() && CTableView::InsertRecords(); }

bool CTableCurveList::DeleteRecords() { return AskDeleteResults() && CTableView::DeleteRecords(); }

bool CTableCurveList::RefuseCut(const std::vector<std::pair<int, int>>& records)
{
    std::string named;
    for (const auto& [first, last] : records) {
        // Records are turned into the global indexes by which materials name curves, because this
        // list is only one block of them. The names found for several ranges are joined with "; "
        // into one message.
        const std::string naming =
            Varnek::MaterialsNamingCurves(Model(), m_bTipLoad, Model().GlobalCurveIndex(m_bTipLoad, m_eBlock, first),
                                          Model().GlobalCurveIndex(m_bTipLoad, m_eBlock, last));
        if (!naming.empty())
            named.append(named.empty() ? "" : "; ").append(naming);
    }
    if (named.empty())
        return false;
    GetPrompt().Ask(std::string(kNamedCurveCutText) + " (" + named + ").", IShellPrompt::ICON_WARNING,
                    IShellPrompt::BUTTONS_OK);
    return true;
}
