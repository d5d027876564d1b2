// Tarko::CTableView: the clipboard's commands: the records chosen, Copy, Cut, and Paste of records and of cells.
#include "app/tables/core/TableView.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tarko {

std::vector<std::pair<int, int>> CTableView::SelectedRecords() const
{
    std::vector<std::pair<int, int>> ranges;
    for (const CRowRange& range : m_Selection) {
        const int first = std::max(1, RowToRec(range.m_nFirst));
        const int last = std::min(m_SetUp.m_nRecords, RowToRec(range.m_nLast));
        if (first <= last)
            ranges.emplace_back(first, last);
    }
    if (m_Selection.empty() && GetCurrentRecord() >= 1 && GetCurrentRecord() <= m_SetUp.m_nRecords)
        ranges.emplace_back(GetCurrentRecord(), GetCurrentRecord());
    // Overlapping or touching ranges become one, so that no record is taken twice.
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

std::string CTableView::CopyText() const
{
    const std::vector<std::pair<int, int>> chosen = SelectedRecords();
    if (chosen.empty())
        return {};
    std::vector<std::vector<CRecordCell>> records;
    for (const auto& [first, last] : chosen) {
        for (int rec = first; rec <= last; ++rec) {
            const std::vector<CCell>& cells = m_Records.at(static_cast<std::size_t>(rec - 1));
            records.emplace_back(cells.begin(), cells.end());
        }
    }
    return CTableRecords::Write(m_SetUp.m_sTitle, m_Fields, records);
}

bool CTableView::OnEditCut(const std::function<bool(const std::string&)>& deliver)
{
    if (!m_SetUp.m_bEditable || !m_SetUp.m_bInsertDelete || !ForceSaveRec())
        return false;
    const std::vector<std::pair<int, int>> records = SelectedRecords();
    if (records.empty())
        return false;
    // What the clipboard is given is what goes: a Cut the table would not carry out is refused
    // before the clipboard holds anything.
    if (m_SetUp.m_bFixedRows) {
        Refuse(kFixedRowsCutText);
        Invalidate();
        return false;
    }
    if (RefuseCut(records)) {
        Invalidate();
        return false;
    }
    if (ChangesModel() && !AskDeleteResults())
        return false;
    // The chosen records, whichever cell or label chose them, and no row beyond them.
    m_Selection.clear();
    for (const auto& [first, last] : records)
        m_Selection.push_back({RecToRow(first), RecToRow(last)});
    // The rows go only once their text is where it can be pasted from: a Cut that could not hand
    // it over cuts nothing.
    return deliver(CopyText()) && DeleteRecords();
}

bool CTableView::OnEditPaste(const std::string& text)
{
    if (!m_SetUp.m_bEditable || !ForceSaveRec())
        return false;
    return CTableRecords::IsRecords(text) ? PasteRecordLines(text) : PasteCellLines(CTableRecords::Lines(text));
}

bool CTableView::PasteRecordLines(const std::string& text)
{
    const CTableRecords::CFitted fitted =
        CTableRecords::Fit(text, m_SetUp.m_sTitle, m_Fields, [this](int field) { return FieldLabel(field); });
    if (!fitted.m_sRefusal.empty()) {
        Refuse(fitted.m_sRefusal);
        return false;
    }
    const int firstRec = GetCurrentRecord();
    const int count = m_SetUp.m_nRecords;
    const int lines = static_cast<int>(fitted.m_Records.size());
    if (lines == 0 || firstRec < 1 || firstRec > static_cast<int>(m_Records.size()))
        return false;
    // Records pasted on a record of a table that inserts go in before it, so that none is written
    // over; on the append row they are appended. A table that cannot make rows takes records over
    // its own, and only when they all fit.
    const bool inserts = m_SetUp.m_bInsertDelete && !m_SetUp.m_bFixedRows && firstRec <= count;
    if (!inserts && !HasAppendRow() && firstRec + lines - 1 > count) {
        Refuse(Kelm::Format("Paste put nothing in: the clipboard holds %d rows and the table has %d from row %d.",
                            lines, count - firstRec + 1, firstRec));
        return false;
    }
    if (PasteRecords() != 0)
        return false;

    m_bPasting = true;
    std::optional<CChanging> changing(std::in_place, m_bChanging);
    const auto finish = [this, &changing](const std::string& refusal) {
        m_bPasting = false;
        changing.reset();
        m_nState = RECORD_LOADED;
        Define(true, false);
        if (!refusal.empty())
            Refuse(refusal);
    };
    if (inserts) {
        m_Selection = {{RecToRow(firstRec), RecToRow(firstRec + lines - 1)}};
        const bool inserted = InsertRecords() && m_SetUp.m_nRecords == count + lines;
        m_Selection.clear();
        if (!inserted) {
            finish({});
            return false;
        }
    }
    std::string firstRefusal;
    for (int line = 0; line < lines; ++line) {
        const int rec = firstRec + line;
        if (rec > static_cast<int>(m_Records.size()))
            break; // past the last record without an append row
        const std::vector<std::string>& cells = fitted.m_Records[static_cast<std::size_t>(line)];
        bool changed = inserts; // an inserted record is saved as pasted, even as it came
        for (int field = 1; field <= GetColCount(); ++field) {
            if (TakesPastedValue(rec, field, inserts))
                PasteCell(rec, field, cells[static_cast<std::size_t>(field - 1)],
                          fitted.m_Factors[static_cast<std::size_t>(field - 1)], changed, firstRefusal);
        }
        if (!StorePastedRecord(rec, changed))
            break;
    }
    finish(firstRefusal);
    return true;
}

bool CTableView::PasteCellLines(std::vector<std::vector<std::string>> lines)
{
    const int firstRec = GetCurrentRecord();
    if (lines.empty() || firstRec < 1 || firstRec > static_cast<int>(m_Records.size()) || GetColCount() < 1)
        return false;
    std::vector<int> shownFields;
    for (int field = std::max(1, ColToField(m_nCurrentCol)); field <= GetColCount(); ++field) {
        if (!IsColHidden(field))
            shownFields.push_back(field);
    }
    if (PasteRecords() != 0)
        return false;

    m_bPasting = true;
    std::optional<CChanging> changing(std::in_place, m_bChanging);
    std::string firstRefusal;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const int rec = firstRec + static_cast<int>(line);
        if (rec > static_cast<int>(m_Records.size()))
            break; // past the last record without an append row
        const std::vector<std::string>& cells = lines[line];
        bool changed = false;
        for (std::size_t c = 0; c < cells.size() && c < shownFields.size(); ++c) {
            if (DisplayFlag(rec, shownFields[c]) == EDITABLE)
                PasteCell(rec, shownFields[c], cells[c], std::nullopt, changed, firstRefusal);
        }
        if (!StorePastedRecord(rec, changed))
            break;
    }
    m_bPasting = false;
    changing.reset();
    m_nState = RECORD_LOADED;
    Define(true, false);
    if (!firstRefusal.empty())
        Refuse(firstRefusal);
    return true;
}

bool CTableView::TakesPastedValue(int rec, int field, bool inserted) const
{
    if (GetField(field).m_nFlag == READ_ONLY)
        return false;
    return inserted || DisplayFlag(rec, field) != READ_ONLY;
}

void CTableView::PasteCell(int rec, int field, const std::string& text, std::optional<double> written, bool& changed,
                           std::string& firstRefusal)
{
    if (CTableRecords::IsBlank(text)) {
        // Kept as it is, unless the table asks about blanks pasted and Cancel takes it.
        if (DisplayFlag(rec, field) == EDITABLE && GetField(field).m_eKind != CTableField::BOOL &&
            AsksBlankEntry(rec, field))
            changed = TakeBlank(rec, field) || changed;
        return;
    }
    if (ReadInto(rec, field, text, written))
        changed = true;
    else if (firstRefusal.empty())
        firstRefusal = m_sHint;
}

bool CTableView::StorePastedRecord(int rec, bool changed)
{
    if (!changed || ValidateRecord(rec) == 0)
        return true; // shown again from the model at the end
    const int held = m_SetUp.m_nRecords;
    if (rec <= held) {
        SaveRecord(rec);
        return true;
    }
    if (MoveRecords(MOVE_APPEND, held + 1, held + 1, 1) == 0)
        return false;
    // Counted before the save, which may show the table again from the model.
    ++m_SetUp.m_nRecords;
    m_Records.emplace_back();
    LoadDefaultValues(static_cast<int>(m_Records.size()));
    SaveRecord(rec);
    return true;
}

bool CTableView::RefuseCut(const std::vector<std::pair<int, int>>&) { return false; }

} // namespace Tarko
