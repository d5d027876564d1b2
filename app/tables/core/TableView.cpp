// Tarko::CTableView: fields, cells, records and the edit lifecycle of a data table.
#include "app/tables/core/TableView.h"

#include "app/document/PileDoc.h"
#include "app/tables/core/GridHeaderMarkup.h"
#include "framework/NumberText.h"
#include "support/TextConversion.h"
#include "engine/model/RefusalText.h"

#include <algorithm>
#include <array>
#include <boost/algorithm/string/trim.hpp>
#include <cassert>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace Tarko {

namespace {

// Runs the shared machinery of the data tables, which concrete tables fill in through virtual
// methods. Define clears the old definition, calls DefineTable, and LoadAll gives each record its
// defaults before LoadRecord brings in the model's values. An edit goes from StartEditing through
// CommitEdit and ReadInto into a cell and marks the row in m_nState; leaving the row, or picking
// from a list, sends it through SaveRecordAt to the table's SaveRecord. After a save the cells are
// loaded again, so the model has the last word. Only the current record can hold unsaved edits.
constexpr int kMostDecimals = 17; // more tell no doubles apart

// Fixed form with the decimals given, in the C locale (std::to_chars never reads the locale).
std::string FixedText(double value, int decimals)
{
    // The largest double has 309 digits before the point; with a sign, the point and 17 decimals
    // that makes 328 characters, so the conversion cannot run out of room and its error code is
    // not read.
    std::array<char, 400> buffer{}; // the largest double in fixed form with every decimal allowed
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                      std::clamp(decimals, 0, kMostDecimals));
    return std::string(buffer.data(), result.ptr);
}

// The forms a number may take in a cell, most precise first: fixed with the column's decimals and
// then fewer, then exponent form with 17 significant figures down to 1. Each is passed to take,
// until take answers true; gives whether one did.
bool ForEachNumberForm(double value, int decimals, const std::function<bool(std::string)>& take)
{
    // For 1234.5678 with 2 decimals the forms run "1234.57", "1234.6", "1235", then the exponent
    // forms down to "1e+03".
    for (int fixed = std::clamp(decimals, 0, kMostDecimals); fixed >= 0; --fixed) {
        if (take(FixedText(value, fixed)))
            return true;
    }
    std::array<char, 32> buffer{};
    // The count is of digits after the point, so 16 down to 0 gives 17 down to 1 significant
    // figures.
    for (int figures = kMostDecimals - 1; figures >= 0; --figures) {
        const auto result =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, figures);
        if (take(std::string(buffer.data(), result.ptr)))
            return true;
    }
    return false;
}

// Whether a text spans several cells: a cell holds one line without tabs.
bool HoldsSeveralCells(const std::string& text) { return text.find_first_of("\t\r\n") != std::string::npos; }

} // namespace

CTableView::CTableView(CPileDoc& document, IShellPrompt& prompt) : m_Document(document), m_Prompt(prompt)
{
    m_Document.AddObserver(IDocumentObserver::VIEW, this);
}

CTableView::~CTableView() { m_Document.RemoveObserver(this); }

// While a window is set, the table is not itself an observer of the document; with null it
// observes again, as it did after construction.
void CTableView::SetWindow(IDocumentObserver* window)
{
    // Removed in either case, so that a second call with null does not leave the table registered
    // twice.
    m_Document.RemoveObserver(this);
    m_pWindow = window;
    if (m_pWindow == nullptr)
        m_Document.AddObserver(IDocumentObserver::VIEW, this);
}

// ---- Definition and loading ----

void CTableView::InitialUpdate() { Define(false, false); }

void CTableView::RegenerateTableView() { Define(true, true); }

void CTableView::RebuildTableView() { Define(true, false); }

// Builds the whole table anew. keepPlace puts the cursor back on its record and column as far as
// they still exist, and save first tries to store the row being edited. SaveRecordAt calls back in
// here with save false, so a save during a definition does not start another.
void CTableView::Define(bool keepPlace, bool save)
{
    if (save && !ForceSaveRec())
        m_nState = RECORD_LOADED; // refused: its edits are dropped with the old rows
    m_bEditing = false;
    // Taken before the header rows are counted again: a record's row number depends on that count,
    // so the old row could mean another record afterwards. The record number is what is kept.
    const int keptRec = GetCurrentRecord();
    const int keptCol = m_nCurrentCol;

    m_Pages.clear();
    m_Fields.clear();
    m_Headers.clear();
    m_SetUp = CTableViewSetUp();
    DefineTable();
    m_bDefined = true;
    // The number of pages may have dropped. With page index 2 shown and two pages left, the index
    // becomes 1.
    m_nPage = m_Pages.empty() ? 0 : std::clamp(m_nPage, 0, static_cast<int>(m_Pages.size()) - 1);
    // At least one row, otherwise one more than the highest row a header reaches: a unit row at
    // index 3 gives 4 header rows.
    m_nHeaderRows = 1;
    for (const CTableHeader& header : m_Headers)
        m_nHeaderRows = std::max(m_nHeaderRows, std::max(header.m_nRow1, header.m_nRow2) + 1);

    LoadAll();
    m_nState = RECORD_LOADED;
    m_Selection.clear();

    const int lastRec = GetRowCount() - m_nHeaderRows; // records and the append row
    // With no record and no append row the cursor rests on the last header row. That makes the
    // current record 0, which ForceSaveRec and ForceLoadRec pass over.
    if (lastRec < 1) {
        m_nCurrentRow = m_nHeaderRows - 1;
    } else {
        m_nCurrentRow = RecToRow(keepPlace ? std::clamp(keptRec, 1, lastRec) : 1);
    }
    m_nCurrentCol = GetColCount() < 1 ? 0 : std::clamp(keepPlace ? keptCol : 1, 1, GetColCount());
    Redraw();
}

void CTableView::LoadAll()
{
    m_Records.assign(static_cast<std::size_t>(GetRowCount() - m_nHeaderRows), {});
    for (int rec = 1; rec <= static_cast<int>(m_Records.size()); ++rec) {
        // Defaults go in first, so a cell that LoadRecord does not set, or a LoadRecord that
        // returns early, still leaves something defined. The append row gets nothing but these.
        LoadDefaultValues(rec);
        if (rec <= m_SetUp.m_nRecords)
            LoadRecord(rec);
    }
}

void CTableView::LoadDefaultValues(int rec)
{
    assert(rec >= 1 && rec <= static_cast<int>(m_Records.size()) && "a record of the table");
    std::vector<CCell>& cells = m_Records.at(static_cast<std::size_t>(rec - 1));
    cells.assign(m_Fields.size(), CCell());
    for (std::size_t i = 0; i < m_Fields.size(); ++i) {
        const CTableField& field = m_Fields[i];
        cells[i].m_dValue = field.m_dDefault;
        // A default is given in the unit shown, so a number's stored value has to be worked out
        // from it.
        cells[i].m_dStored = field.IsNumber() ? field.m_Unit.Stored(field.m_dDefault) : field.m_dDefault;
        cells[i].m_sText = field.m_eKind == CTableField::STRING ? field.m_sDefault : ShownText(field, field.m_dDefault);
        cells[i].m_bHeld = false; // until the record's own value is loaded
    }
}

int CTableView::GetRowCount() const { return m_nHeaderRows + m_SetUp.m_nRecords + (HasAppendRow() ? 1 : 0); }

bool CTableView::IsColHidden(int col) const
{
    return col >= 1 && col <= GetColCount() && !m_Fields[static_cast<std::size_t>(col - 1)].m_bShown;
}

const CTableField& CTableView::GetField(int field) const
{
    assert(field >= 1 && field <= GetColCount() && "a field of the table");
    return m_Fields.at(static_cast<std::size_t>(field - 1));
}

std::string CTableView::GetCellValue(int row, int col) const
{
    if (row < m_nHeaderRows) {
        // Headers are searched in the order they were added, and the first that covers the cell
        // supplies its text. Rich text comes back without its markup.
        for (const CTableHeader& header : m_Headers) {
            if (row >= header.m_nRow1 && row <= header.m_nRow2 && col >= header.m_nCol1 && col <= header.m_nCol2)
                return header.m_nRich != 0 ? HeaderPlainText(ParseGridHeaderMarkup(header.m_sText)) : header.m_sText;
        }
        return {};
    }
    const int rec = RowToRec(row);
    // Column 0 numbers the records; the append row has no number yet.
    if (col == 0)
        return rec <= m_SetUp.m_nRecords ? std::to_string(rec) : std::string();
    // A closed cell shows nothing, but its value stays in m_Records and returns when the cell is
    // opened.
    if (!HasCell(rec, col) || DisplayFlag(rec, col) == NOT_APPLICABLE)
        return {};
    return Cell(rec, col).m_sText;
}

// Gives the value in the unit shown and the field's decimals, for FLOAT and DOUBLE cells only. A
// list's number is a position and must not be reformatted as a measurement.
std::optional<std::pair<double, int>> CTableView::HeldNumber(int row, int col) const
{
    const int rec = RowToRec(row);
    if (row < m_nHeaderRows || col < 1 || !HasCell(rec, col))
        return std::nullopt;
    const CTableField& field = GetField(col);
    if (field.m_eKind != CTableField::FLOAT && field.m_eKind != CTableField::DOUBLE)
        return std::nullopt;
    return std::pair{Cell(rec, col).m_dValue, field.m_nDecimals};
}

std::string CTableView::FittedCellText(int row, int col, const std::function<bool(const std::string&)>& fits) const
{
    std::string text = GetCellValue(row, col);
    // Reformatting is tried only for a number whose normal text is too wide. Text that fits, an
    // empty cell or one that holds no number goes back as it is.
    const auto number = text.empty() || fits(text) ? std::nullopt : HeldNumber(row, col);
    if (!number)
        return text;
    std::string fitted;
    // The forms come most precise first, so the first that fits loses the least. If none does, the
    // shortest form is returned and the caller has to cope with its width.
    if (ForEachNumberForm(number->first, number->second, [&](std::string form) {
            if (!fits(form))
                return false;
            fitted = std::move(form);
            return true;
        }))
        return fitted;
    return ShortestCellText(row, col);
}

std::string CTableView::ShortestCellText(int row, int col) const
{
    std::string text = GetCellValue(row, col);
    const auto number = text.empty() ? std::nullopt : HeldNumber(row, col);
    if (!number)
        return text;
    // Answering false each time makes the walk visit every form. The strict comparison keeps the
    // earlier, more precise form when two have the same length.
    ForEachNumberForm(number->first, number->second, [&text](std::string form) {
        if (form.size() < text.size())
            text = std::move(form);
        return false;
    });
    return text;
}

int CTableView::GetRecordState(int rec) const { return rec == GetCurrentRecord() ? m_nState : RECORD_LOADED; }

// ---- Services the tables call ----

int CTableView::AddPage(const std::string& name)
{
    m_Pages.push_back(name);
    return static_cast<int>(m_Pages.size()) - 1;
}

void CTableView::SetInitialPage(int page)
{
    // Takes effect only during the first definition. Tables call it from DefineTable, which every
    // rebuild runs again, and the page the user has moved to must survive that.
    if (!m_bDefined)
        m_nPage = page;
}

void CTableView::Header(int r1, int r2, int c1, int c2, const std::string& text, int rich)
{
    m_Headers.push_back({r1, r2, c1, c2, text, rich});
}

int CTableView::AddStringField(int length, int flag, int promptId, bool shown)
{
    CTableField field;
    field.m_eKind = CTableField::STRING;
    field.m_nLength = length;
    field.m_nFlag = flag;
    field.m_nPromptId = promptId;
    field.m_bShown = shown;
    m_Fields.push_back(field);
    return GetColCount();
}

int CTableView::AddFloatField(int length, int decimals, int flag, double low, double high, char format, int promptId,
                              bool shown)
{
    // The Add functions build on each other: each call appends exactly one field through
    // AddStringField and then changes the kind and details of the last one. Nothing may be
    // appended in between.
    const int number = AddDoubleField(length, decimals, flag, low, high, format, promptId, shown);
    m_Fields.back().m_eKind = CTableField::FLOAT;
    return number;
}

int CTableView::AddDoubleField(int length, int decimals, int flag, double low, double high, char format, int promptId,
                               bool shown)
{
    const int number = AddStringField(length, flag, promptId, shown);
    CTableField& field = m_Fields.back();
    field.m_eKind = CTableField::DOUBLE;
    field.m_nDecimals = decimals;
    // No cell of a range given in its shown unit takes more than the largest entry: that keeps every
    // value finite once a unit factor turns it into the stored one.
    field.m_Range = {std::clamp(low, -kLargestEntry, kLargestEntry), std::clamp(high, -kLargestEntry, kLargestEntry)};
    field.m_cFormat = format;
    return number;
}

int CTableView::AddFloatField(int length, int decimals, int flag, const Varnek::InputRanges::CValueRange& range,
                              char format, int promptId, bool shown)
{
    const int number = AddFloatField(length, decimals, flag, 0.0, 0.0, format, promptId, shown);
    // Replaces the whole 0 to 0 range passed above, so a range given this way is not cut to
    // kLargestEntry as separate limits are.
    m_Fields.back().m_Range = range;
    return number;
}

int CTableView::AddDoubleField(int length, int decimals, int flag, const Varnek::InputRanges::CValueRange& range,
                               char format, int promptId, bool shown)
{
    const int number = AddDoubleField(length, decimals, flag, 0.0, 0.0, format, promptId, shown);
    m_Fields.back().m_Range = range;
    return number;
}

Varnek::InputRanges::CValueRange CTableView::ShownRange(const Varnek::InputRanges::CValueRange& stored) const
{
    return Varnek::InputRanges::ShownRange(stored, m_Document.m_Units);
}

int CTableView::AddComboField(int length, int flag, const std::vector<std::string>& options, int promptId, int,
                              bool shown)
{
    const int number = AddStringField(length, flag, promptId, shown);
    m_Fields.back().m_eKind = CTableField::COMBO;
    m_Fields.back().m_Options = options;
    return number;
}

int CTableView::AddBOOLField(int length, int flag, const std::vector<std::string>& options, int promptId, bool shown)
{
    // The options are the text for 0 and then the text for 1; ReadInto accepts them only when
    // there are exactly two.
    const int number = AddComboField(length, flag, options, promptId, 0, shown);
    m_Fields.back().m_eKind = CTableField::BOOL;
    return number;
}

// Gives the field's column width to read or set, so (*this)[field] = 8 in a table's definition
// sets a width and not a cell value.
int& CTableView::operator[](int field)
{
    assert(field >= 1 && field <= GetColCount() && "a field of the table");
    return m_Fields.at(static_cast<std::size_t>(field - 1)).m_nWidth;
}

void CTableView::SetFieldDefault(int field, double value)
{
    assert(field >= 1 && field <= GetColCount() && "a field of the table");
    m_Fields.at(static_cast<std::size_t>(field - 1)).m_dDefault = value;
}

void CTableView::SetFieldDefault(int field, const std::string& text)
{
    assert(field >= 1 && field <= GetColCount() && "a field of the table");
    m_Fields.at(static_cast<std::size_t>(field - 1)).m_sDefault = text;
}

// The unit has to be in place before the records are loaded, since the stored and shown values of
// a cell are derived from each other through it at that moment.
void CTableView::SetFieldUnit(int field, const CFieldUnit& unit)
{
    assert(field >= 1 && field <= GetColCount() && "a field of the table");
    m_Fields.at(static_cast<std::size_t>(field - 1)).m_Unit = unit;
}

bool CTableView::HasCell(int rec, int field) const
{
    return rec >= 1 && rec <= static_cast<int>(m_Records.size()) && field >= 1 && field <= GetColCount();
}

CTableView::CCell& CTableView::Cell(int rec, int field)
{
    // The assert stops a debug build; in a release build the at() calls below throw for a number
    // outside the table.
    assert(HasCell(rec, field) && "a cell of a record of the table");
    return m_Records.at(static_cast<std::size_t>(rec - 1)).at(static_cast<std::size_t>(field - 1));
}

const CTableView::CCell& CTableView::Cell(int rec, int field) const
{
    assert(HasCell(rec, field) && "a cell of a record of the table");
    return m_Records.at(static_cast<std::size_t>(rec - 1)).at(static_cast<std::size_t>(field - 1));
}

std::string CTableView::ShownText(const CTableField& field, double value) const
{
    switch (field.m_eKind) {
    case CTableField::FLOAT:
    case CTableField::DOUBLE: return FixedText(value, field.m_nDecimals);
    case CTableField::COMBO:
    case CTableField::BOOL: return field.ChoiceText(value);
    case CTableField::STRING: break;
    }
    return FixedText(value, field.m_nDecimals);
}

void CTableView::SetStoredFieldValue(int rec, int field, double stored)
{
    CCell& cell = Cell(rec, field);
    const CTableField& definition = GetField(field);
    // The model's figure is kept exactly and the shown one derived from it; SetFieldValue goes the
    // other way. With 12345.6 Pa shown in kPa, the cell holds 12345.6 and 12.3456, and with 2
    // decimals its text is "12.35". Saving from the text would lose figures.
    cell.m_dStored = stored;
    cell.m_dValue = definition.IsNumber() ? definition.m_Unit.Shown(stored) : stored;
    cell.m_sText = ShownText(definition, cell.m_dValue);
    cell.m_bHeld = true;
}

double CTableView::GetStoredFieldValue(int rec, int field) const { return Cell(rec, field).m_dStored; }

void CTableView::SetFieldValue(int rec, int field, double value)
{
    CCell& cell = Cell(rec, field);
    const CTableField& definition = GetField(field);
    cell.m_dValue = value;
    cell.m_dStored = definition.IsNumber() ? definition.m_Unit.Stored(value) : value;
    cell.m_sText = ShownText(definition, value);
    cell.m_bHeld = true;
}

void CTableView::SetFieldValue(int rec, int field, int value) { SetFieldValue(rec, field, static_cast<double>(value)); }

void CTableView::SetFieldValue(int rec, int field, const std::string& text)
{
    CCell& cell = Cell(rec, field);
    const CTableField& definition = GetField(field);
    cell.m_sText = text;
    // Text that is no number gives the value 0, while the cell still shows the text as given.
    cell.m_dValue = FileIO::ParseDouble(boost::algorithm::trim_copy(text)).value_or(0.0);
    cell.m_dStored = definition.IsNumber() ? definition.m_Unit.Stored(cell.m_dValue) : cell.m_dValue;
    cell.m_bHeld = true;
}

std::string CTableView::GetStringFieldValue(int rec, int field) const { return Cell(rec, field).m_sText; }

float CTableView::GetFloatFieldValue(int rec, int field) const
{
    return FileIO::NarrowToFloat(Cell(rec, field).m_dValue);
}

double CTableView::GetDoubleFieldValue(int rec, int field) const { return Cell(rec, field).m_dValue; }

int CTableView::GetComboFieldValue(int rec, int field) const
{
    // A value that fits no int gives 0, which is no choice of a list, as choices count from 1.
    return FileIO::NarrowToInt(Cell(rec, field).m_dValue).value_or(0);
}

int CTableView::GetBOOLFieldValue(int rec, int field) const { return Cell(rec, field).m_dValue != 0.0 ? 1 : 0; }

std::string CTableView::GetFieldText(int rec, int field) const { return Cell(rec, field).m_sText; }

void CTableView::SetDisplayFlag(int rec, int field, int flag, long, long, int) { Cell(rec, field).m_nFlag = flag; }

int CTableView::DisplayFlag(int rec, int field) const
{
    if (!HasCell(rec, field))
        return NOT_APPLICABLE;
    const int flag = Cell(rec, field).m_nFlag;
    // A flag of 0 or more set for this cell overrides the field's own; a negative one means that
    // the field decides.
    return flag >= 0 ? flag : GetField(field).m_nFlag;
}

// ---- The lifecycle ----

bool CTableView::SetCurrentCell(int row, int col)
{
    // Header rows and column 0 are accepted as cursor positions; StartEditing is what keeps them
    // from being edited.
    if (row < 0 || row >= GetRowCount() || col < 0 || col > GetColCount())
        return false;
    m_bEditing = false;
    // Leaving a record saves it. If the save is refused the cursor stays, so the user remains on
    // the row that needs attention.
    if (RowToRec(row) != GetCurrentRecord() && !ForceSaveRec())
        return false;
    if (row >= GetRowCount()) // a saved record can change what the table holds
        return false;
    m_nCurrentRow = row;
    m_nCurrentCol = col;
    OnInitCurrentCell(row, col);
    return true;
}

bool CTableView::StartEditing(int row, int col)
{
    // The move comes first because it may save the row being left and load the table again; the
    // tests on the target cell then look at what the table holds now.
    if (!SetCurrentCell(row, col))
        return false;
    const int rec = RowToRec(row);
    const int field = ColToField(col);
    if (!m_SetUp.m_bEditable || !HasCell(rec, field) || IsColHidden(col) || DisplayFlag(rec, field) != EDITABLE)
        return false;
    // The table's own refusal comes after the general ones, so a question it asks, such as the one
    // about results, appears only for a cell that could be edited.
    if (OnStartEditing(rec, field) == 0)
        return false;
    m_bEditing = true;
    // Kept so that CommitEdit can tell an untouched editor from a typed value.
    m_sEditStart = EditText(row, col);
    return true;
}

bool CTableView::CommitEdit(const std::string& text)
{
    if (!m_bEditing)
        return false;
    const int rec = GetCurrentRecord();
    const int field = ColToField(m_nCurrentCol);
    const CTableField& definition = GetField(field);
    // Left as it opened: the cell keeps its value, which the text may give only in part.
    if (text == m_sEditStart) {
        m_bEditing = false;
        return true;
    }
    // An empty check box text goes on to ReadInto, which reads it as 0. For the other kinds a
    // blank means the field's default. When either path refuses, m_bEditing stays true and the
    // editor remains open on the text.
    if (definition.m_eKind != CTableField::BOOL && CTableRecords::IsBlank(text)) {
        if (!TakeBlank(rec, field))
            return false;
    } else if (!ReadInto(rec, field, text)) {
        Refuse(m_sHint);
        return false;
    }
    m_bEditing = false;
    MarkChanged(rec);
    OnEndEditing(rec, field);
    // A choice from a list shows as made at once, so it is in the model at once: an analysis, a
    // save or a report run from elsewhere before the row is left uses what the grid shows.
    const bool picked = definition.m_eKind == CTableField::COMBO || definition.m_eKind == CTableField::BOOL;
    // Only a changed record is saved at once. A new one waits until the row is left, so that
    // choosing a list value first does not append a half-filled record. The record is compared
    // again because OnEndEditing may have moved the cursor.
    if (picked && m_nState == RECORD_CHANGED && rec == GetCurrentRecord())
        SaveRecordAt(rec, RECORD_CHANGED);
    Redraw();
    return true;
}

// Reads a text into a cell according to the field's kind, or leaves the cell as it was and the
// reason in m_sHint. A given written factor marks a number from a pasted record and names the unit
// it was written in; without one the text is taken in the field's own unit.
bool CTableView::ReadInto(int rec, int field, const std::string& text, std::optional<double> written)
{
    m_sHint.clear();
    const CTableField& definition = GetField(field);
    // Keeps the whole cell, value, stored value, text and flags, for putting back if ValidateField
    // refuses.
    const CCell before = Cell(rec, field);
    const std::string trimmed = boost::algorithm::trim_copy(text);
    CCell entered = before;
    entered.m_bHeld = true;
    switch (definition.m_eKind) {
    case CTableField::STRING:
        // A cell holds one line: text of several cells (rows copied) is no one field's value.
        if (HoldsSeveralCells(text)) {
            CreateHint(NamedRefusal(field, kSeveralCellsText));
            return false;
        }
        entered.m_sText = text;
        break;
    case CTableField::FLOAT:
    case CTableField::DOUBLE: {
        // Gives three figures: the one entered, the one to show and the one to store. The range is
        // tested on both the entered and the stored one, since narrowing can change the value.
        const std::optional<CTableRecords::CNumber> number = CTableRecords::ReadNumber(
            definition, trimmed, written.value_or(definition.m_Unit.Factor()), written.has_value());
        const std::string range = Varnek::InputRanges::RangeRefusalText(definition.m_Range);
        if (!number) {
            // What to type, after what was wrong.
            CreateHint(NamedRefusal(field, std::string(kInvalidInputText).append(". ").append(range)));
            return false;
        }
        // The number entered, and the number as the model keeps it: a float would keep a tiny size
        // as 0, which a range above 0 refuses.
        if (!definition.m_Range.Holds(number->m_dEntered) ||
            !definition.m_Range.HoldsStored(definition.m_Unit.Shown(number->m_dStored))) {
            CreateHint(NamedRefusal(field, range));
            return false;
        }
        entered.m_dValue = number->m_dShown;
        entered.m_dStored = number->m_dStored;
        break;
    }
    case CTableField::COMBO: {
        // The editor gives the text chosen; its 1-based number is taken too.
        const auto option = std::find(definition.m_Options.begin(), definition.m_Options.end(), trimmed);
        // The option text is tried before the number. In a list whose first option reads "2",
        // entering 2 picks the first choice and not the second.
        const std::optional<int> number = FileIO::ParseInt(trimmed);
        if (option != definition.m_Options.end())
            entered.m_dValue = static_cast<double>(option - definition.m_Options.begin() + 1);
        else if (number && *number >= 1 && *number <= static_cast<int>(definition.m_Options.size()))
            entered.m_dValue = *number;
        else {
            CreateHint(NamedRefusal(field, kInvalidInputText));
            return false;
        }
        entered.m_dStored = entered.m_dValue;
        break;
    }
    case CTableField::BOOL: {
        const bool hasTexts = definition.m_Options.size() == 2;
        if (trimmed == "1" || (hasTexts && trimmed == definition.m_Options[1]))
            entered.m_dValue = 1.0;
        else if (trimmed.empty() || trimmed == "0" || (hasTexts && trimmed == definition.m_Options[0]))
            entered.m_dValue = 0.0;
        else {
            CreateHint(NamedRefusal(field, kInvalidInputText));
            return false;
        }
        entered.m_dStored = entered.m_dValue;
        break;
    }
    }
    // Rebuilt from the value, so the cell shows the field's format whatever was typed: 12.3456 in
    // a field of 2 decimals reads "12.35" while the value keeps its figures.
    if (definition.m_eKind != CTableField::STRING)
        entered.m_sText = ShownText(definition, entered.m_dValue);
    // The cell is filled before ValidateField runs, because the table's check reads the new value
    // from there. A refusal restores this cell only.
    Cell(rec, field) = entered;
    if (ValidateField(rec, field) == 0) {
        if (m_sHint.empty())
            m_sHint = kInvalidInputText;
        m_sHint = NamedRefusal(field, m_sHint);
        Cell(rec, field) = before;
        return false;
    }
    return true;
}

std::string CTableView::FieldLabel(int field) const { return HeaderLabel(field, m_nHeaderRows); }

std::string CTableView::HeaderLabel(int field, int rows) const
{
    std::string label;
    std::string previous; // a header over several rows is named once
    for (int row = 0; row < std::min(rows, m_nHeaderRows); ++row) {
        // A header's line breaks are for its cell: the label runs on one line.
        std::string text = GetCellValue(row, field);
        std::replace(text.begin(), text.end(), '\n', ' ');
        boost::algorithm::trim(text);
        // Headers spanning several rows return the same text for each, so it is added once. For
        // the vertical stress at the top, rows 0 to 2 give "Vertical effective stress Top of
        // layer", and the unit row follows.
        if (text.empty() || text == previous)
            continue;
        previous = text;
        if (!label.empty())
            label += ' ';
        label += text;
    }
    return label;
}

std::string CTableView::NamedRefusal(int field, const std::string& text) const
{
    const std::string label = FieldLabel(field);
    // A hint can pass through here twice, once when it is made and once when ReadInto reports the
    // table's refusal. A text that already holds the label is therefore left alone.
    if (label.empty() || text.find(label) != std::string::npos)
        return text;
    return Varnek::InputRanges::FieldRefusalText(label, text);
}

// Gives a cleared cell its field's default. ANSWER_YES sends the user back to the editor and gives
// false; any other answer accepts the default. Where AsksBlankEntry says no, as it does by default
// during a paste, the prompt is never shown.
bool CTableView::TakeBlank(int rec, int field)
{
    if (AsksBlankEntry(rec, field) && m_Prompt.Ask(kBlankEntryQuestion, IShellPrompt::ICON_WARNING,
                                                   IShellPrompt::BUTTONS_RETRY_CANCEL) == IShellPrompt::ANSWER_YES)
        return false;
    const CTableField& definition = GetField(field);
    CCell& cell = Cell(rec, field);
    cell.m_dValue = definition.m_dDefault;
    cell.m_dStored = definition.IsNumber() ? definition.m_Unit.Stored(definition.m_dDefault) : definition.m_dDefault;
    cell.m_sText = definition.m_eKind == CTableField::STRING ? definition.m_sDefault
                                                             : ShownText(definition, definition.m_dDefault);
    // Counts as held although it is the default, because it was chosen here: a copied record
    // writes it out instead of leaving the cell empty.
    cell.m_bHeld = true;
    return true;
}

void CTableView::Refuse(const std::string& text)
{
    m_Prompt.Ask(text.empty() ? std::string(kInvalidInputText) : text, IShellPrompt::ICON_WARNING,
                 IShellPrompt::BUTTONS_OK);
}

// Tracks the current record only, as there is a single m_nState. The append row becomes RECORD_NEW
// at its first edit and stays so; an existing row goes from loaded to changed.
void CTableView::MarkChanged(int rec)
{
    if (rec != GetCurrentRecord())
        return;
    if (rec > m_SetUp.m_nRecords)
        m_nState = RECORD_NEW;
    else if (m_nState == RECORD_LOADED)
        m_nState = RECORD_CHANGED;
}

// Drops the edits of the current record and shows the model's values again, or plain defaults on
// the append row.
void CTableView::ForceLoadRec()
{
    m_bEditing = false;
    const int rec = GetCurrentRecord();
    if (rec >= 1 && rec <= static_cast<int>(m_Records.size())) {
        LoadDefaultValues(rec);
        if (rec <= m_SetUp.m_nRecords)
            LoadRecord(rec);
    }
    m_nState = RECORD_LOADED;
    Redraw();
}

bool CTableView::ForceSaveRec()
{
    m_bEditing = false;
    const int rec = GetCurrentRecord();
    // Nothing to save counts as success, so callers may go on; false means that the row could not
    // be stored and they must stop.
    if (m_nState == RECORD_LOADED || rec < 1)
        return true;
    return SaveRecordAt(rec, m_nState);
}

bool CTableView::SaveRecordAt(int rec, int state)
{
    // Records are addressed by number, so if the list has changed meanwhile the number may mean
    // another record. The edits are dropped and the table rebuilt before the message appears, so
    // the user reads it over the current rows.
    if (!RecordsMatchModel()) {
        m_nState = RECORD_LOADED;
        Define(true, false);
        m_Prompt.Ask(kListChangedText, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
        return false;
    }
    // Lives to the end of the function, so that change hints raised by the save below do not make
    // OnUpdate rebuild the table halfway through.
    const CChanging changing(m_bChanging);
    // The row keeps its edits and its state, so the user can correct it and the next save tries
    // again.
    if (ValidateRecord(rec) == 0)
        return false;
    if (state == RECORD_NEW) {
        // The record has to exist in the model before SaveRecord can fill it. With 3 records the
        // append is for record 4 and SaveRecord(4) follows.
        const int count = m_SetUp.m_nRecords;
        // A refused append drops the record typed; the table is shown as the model holds it.
        if (MoveRecords(MOVE_APPEND, count + 1, count + 1, 1) != 0)
            SaveRecord(rec);
        m_nState = RECORD_LOADED;
        Define(true, false); // the new count comes from the table
        return true;
    }
    SaveRecord(rec);
    // Shown again from the model: a table that refused or adjusted the values shows what it kept.
    ForceLoadRec();
    return true;
}

// ---- Selection and commands ----

void CTableView::SelectRows(int firstRow, int lastRow)
{
    // Stored with the smaller row first, so that a selection dragged upwards counts the same.
    m_Selection.push_back({std::min(firstRow, lastRow), std::max(firstRow, lastRow)});
}

std::string CTableView::EditText(int row, int col) const
{
    const int rec = RowToRec(row);
    // Only an open number cell gets the longer text: one shown as "500.12" may open as
    // "500.1234567", so that the user edits the real value and not its rounding.
    if (!HeldNumber(row, col) || DisplayFlag(rec, col) == NOT_APPLICABLE)
        return GetCellValue(row, col);
    // A default opens on its figures too.
    CRecordCell cell = Cell(rec, col);
    cell.m_bHeld = true;
    return CTableRecords::CellText(GetField(col), cell);
}

std::vector<CTableMenuItem> CTableView::ContextMenu()
{
    // In a table that takes no edits Copy stays usable and Paste is listed but disabled, while the
    // row commands are left out. ModifyMenu comes last so that a table can change the finished
    // list.
    const bool editable = m_SetUp.m_bEditable;
    const bool insertDelete = editable && m_SetUp.m_bInsertDelete;
    std::vector<CTableMenuItem> menu;
    if (insertDelete) {
        menu.push_back({MENU_INSERT, "Insert", true, {}});
        menu.push_back({MENU_DELETE, "Delete", true, {}});
        menu.push_back({MENU_CUT, "Cut", true, {}});
    }
    menu.push_back({MENU_COPY, "Copy", true, {}});
    menu.push_back({MENU_PASTE, "Paste", editable, {}});
    ModifyMenu(menu);
    return menu;
}

bool CTableView::OnEditInsert() { return InsertRecords(); }

bool CTableView::OnEditDelete() { return DeleteRecords(); }

bool CTableView::AskDeleteResults()
{
    if (DeleteResults(&m_Document, true))
        return true;
    Invalidate();
    return false;
}

bool CTableView::InsertRecords()
{
    // The save stands last so that a command the table does not offer has no side effect. Saving a
    // new row rebuilds the table and clears the selection, which is why count and selection are
    // read only afterwards.
    if (!m_SetUp.m_bEditable || !m_SetUp.m_bInsertDelete || !ForceSaveRec())
        return false;
    const int count = m_SetUp.m_nRecords;
    int before = GetCurrentRecord();
    int number = 1;
    if (!m_Selection.empty()) {
        // The first selected block sets both place and number: with 4 header rows, rows 5 to 7
        // insert three records before record 2. Without a selection one record goes before the
        // current one.
        before = RowToRec(m_Selection.front().m_nFirst);
        number = m_Selection.front().m_nLast - m_Selection.front().m_nFirst + 1;
    }
    if (before < 1 || before > count + (HasAppendRow() ? 1 : 0))
        return false;
    const CChanging changing(m_bChanging);
    // From the append row the new records go to the end: with 3 records and 2 to add, the call is
    // for 4 to 5. Otherwise they take the numbers from the chosen record on, and that record moves
    // down.
    const int done = before > count ? MoveRecords(MOVE_APPEND, count + 1, count + number, number)
                                    : MoveRecords(MOVE_INSERT, before, before + number - 1, number);
    Define(true, false);
    return done != 0;
}

bool CTableView::DeleteRecords()
{
    if (!m_SetUp.m_bEditable || !m_SetUp.m_bInsertDelete || !ForceSaveRec())
        return false;
    const std::vector<std::pair<int, int>> ranges = SelectedRecords();
    if (ranges.empty())
        return false;
    // True once one range has been deleted. In the loop the MoveRecords call stands before the
    // "or", so a success does not keep the remaining ranges from being tried.
    bool done = false;
    const CChanging changing(m_bChanging);
    // From the last range back, so that the numbers of the ranges before stay valid.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range)
        done = MoveRecords(MOVE_ERASE, range->first, range->second, 0) != 0 || done;
    Define(true, false);
    return done;
}

bool CTableView::SelectPage(int page)
{
    // The row is saved while m_nPage still names its page. Tables find their objects through the
    // page, so saving after the switch would write the values into the other page's data.
    if (page < 0 || page >= static_cast<int>(m_Pages.size()) || !ForceSaveRec())
        return false;
    m_nPage = page;
    Define(true, false);
    return true;
}

bool CTableView::PageCommand(PAGE_COMMAND type, int page, const std::string& name)
{
    if (!m_SetUp.m_bEditable || !m_SetUp.m_bPageCommands)
        return false;
    // The page of the record being edited may go: its edits are dropped rather than saved.
    if (type == PAGE_DELETE)
        ForceLoadRec();
    else if (!ForceSaveRec())
        return false;
    // The guard lasts only for this if statement, long enough to cover the hints MovePage causes,
    // and is gone before the table is defined again.
    if (CChanging changing(m_bChanging); MovePage(type, page, name) == 0)
        return false;
    Define(true, false);
    return true;
}

// Rebuilds the table when DoUpdateTableView says the hint concerns it. Before the first definition
// nothing happens, since there are no rows to bring up to date.
void CTableView::OnUpdate(const IDocumentObserver* sender, long hint)
{
    // Its own change (sent by it, its window, or while it is changing the model): it shows it already.
    if (sender == this || sender == GetSender() || m_bChanging)
        return;
    // Another window's change: the rows are shown again from the model without saving the row being
    // edited, whose cells were loaded before that change (a list index the change renumbered, a
    // value in the units it replaced). The window saves that row when it loses the focus.
    if (m_bDefined && DoUpdateTableView(sender, hint, nullptr) != 0)
        RebuildTableView();
}

void CTableView::Redraw()
{
    if (m_Redraw)
        m_Redraw();
}

// ---- Protocol defaults ----

int CTableView::MoveRecords(int, int, int, int) { return 1; }

int CTableView::ValidateField(int, int) { return 1; }

int CTableView::ValidateRecord(int) { return 1; }

// By default a table ignores changes made elsewhere; one that shows data other windows can alter
// has to name the relevant hints in its override.
int CTableView::DoUpdateTableView(const IDocumentObserver*, long, const void*) { return 0; }

// The append row counts as blank until its record has been saved.
int CTableView::IsRecordBlank(int rec) { return rec <= 0 || rec > m_SetUp.m_nRecords ? 1 : 0; }

// Always gives 0, the refusing value of ValidateField, so that a check can set its reason and
// refuse in a single return statement.
VALIDATE_FIELD_RETVAL CTableView::CreateHint(const std::string& text)
{
    m_sHint = text.empty() ? std::string(kInvalidInputText) : text;
    return 0;
}

// A paste may fill many cells, and a question for each blank one would interrupt it every time.
bool CTableView::AsksBlankEntry(int, int) { return !IsPasting(); }

int CTableView::PasteRecords() { return 0; }

// Refuses, unlike MoveRecords: without an override PageCommand gives false and leaves the pages as
// they are.
int CTableView::MovePage(int, int, const std::string&) { return 0; }

void CTableView::ModifyMenu(std::vector<CTableMenuItem>&) {}

int CTableView::OnStartEditing(int, int) { return 1; }

void CTableView::OnEndEditing(int, int) {}

void CTableView::OnInitCurrentCell(int, int) {}

bool CTableView::OnMenuCommand(int) { return false; }

int CTableView::GetHelpContext() const { return 0; }

std::string CTableView::GetPromptText(int) const { return {}; }

} // namespace Tarko
