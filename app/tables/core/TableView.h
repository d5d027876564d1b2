// Tarko::CTableView: the display-free table of model records a data grid shows: fields, headers, pages, records and the edit lifecycle.
#pragma once

#include "app/document/DocumentObserver.h"
#include "app/document/ShellPrompt.h"
#include "app/tables/core/FieldUnit.h"
#include "app/tables/core/TableField.h"
#include "app/tables/core/TableRecords.h"
#include "app/tables/core/TableViewSetUp.h"
#include "engine/model/InputRanges.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CPileDoc;

namespace Tarko {

// A colour left to the grid's default.
constexpr long RGB_UNDEF = -1;

// The value a field check returns: nonzero accepts. CreateHint gives the refusal with its text.
using VALIDATE_FIELD_RETVAL = int;

// A header cell over rows r1..r2 and columns c1..c2 (grid coordinates). rich: 0 for plain text,
// otherwise the size in half-points (18 to 22) of the text's rich form (GridHeaderMarkup).
struct CTableHeader
{
    int m_nRow1 = 0;
    int m_nRow2 = 0;
    int m_nCol1 = 0;
    int m_nCol2 = 0;
    std::string m_sText;
    int m_nRich = 0;
};

// A whole-row range of grid rows, first to last inclusive.
struct CRowRange
{
    int m_nFirst = 0;
    int m_nLast = 0;
    bool operator==(const CRowRange&) const = default;
};

// An item of the grid's context menu: a command (id and text), a separator (id 0, no text) or a
// popup (its items).
struct CTableMenuItem
{
    int m_nId = 0;
    std::string m_sText;
    bool m_bEnabled = true;
    std::vector<CTableMenuItem> m_Popup;
};

// Every data table derives from this view and fills in its protocol (DefineTable, LoadRecord,
// SaveRecord, MoveRecords and the checks); the grid window drives the view through plain calls
// and draws what it reads back.
//
// Grid layout: rows 0 .. HeaderRowCount() - 1 are the header rows (the last holds the unit labels);
// then record 1 .. n, then the append row (record n + 1) when the set-up asks for one. Column 0
// holds the record numbers; column f holds field f (fields are numbered from 1 in definition
// order), hidden when the field is not shown on the current page.
//
// Cells hold text: numbers are read in the C locale and shown with their decimals in fixed form;
// list values are 1-based (0 or a value beyond the texts shows empty and is kept); check boxes are
// 0 or 1. A cell keeps the exact value it was loaded with until the user changes it, so saving a
// record never rounds a number that was only shown rounded. Each cell has a display flag
// (CTableDisplayFlags): editable, read-only or not applicable (shown empty, its value kept).
//
// Record states: 1 loaded, 2 changed, 3 new (the append row being typed). A record in state 2 or 3
// is saved when the cursor leaves its row, before any command, page change or regeneration, and on
// closing: ValidateRecord, then for a new record MoveRecords(3, n + 1, n + 1, 1), then SaveRecord.
//
// The view is an observer of its document for as long as it lives, unless a window showing it
// takes the document's refreshes for it (SetWindow); a hint for which DoUpdateTableView answers
// nonzero regenerates it. Messages go to the application's prompt.
class CTableView : public IDocumentObserver, public CTableDisplayFlags
{
public:
    enum MOVE_TYPE { MOVE_ERASE = 1, MOVE_APPEND = 3, MOVE_INSERT = 4 };
    enum PAGE_COMMAND { PAGE_DELETE = 1, PAGE_ADD = 3, PAGE_COPY = 10, PAGE_RENAME = 12 };
    enum RECORD_STATE { RECORD_LOADED = 1, RECORD_CHANGED = 2, RECORD_NEW = 3 };
    enum MENU_COMMAND { MENU_INSERT = 1, MENU_DELETE, MENU_CUT, MENU_COPY, MENU_PASTE };

    static constexpr const char* kBlankEntryQuestion = "A blank entry is not acceptable";
    static constexpr const char* kInvalidInputText = "Invalid input entered";
    static constexpr const char* kSeveralCellsText =
        "A cell takes one value: the text holds several cells (tabs or line breaks)";
    static constexpr const char* kListChangedText =
        "The list this table shows was changed in another window. The table shows it again; the row being "
        "edited was not stored.";
    // The largest magnitude a number cell of a range given in its shown unit takes (AddFloatField
    // with low and high), whatever that range: the largest unit factor (1e9, a stress per length)
    // keeps it finite as the model stores it, in a double and in a float. A column whose range the
    // model states (Varnek::InputRanges) holds that range alone, in whatever unit it shows.
    static constexpr double kLargestEntry = 1e20;
    // The range, either sign, of a column that takes any number: every finite float.
    static constexpr double kAnyFloat = std::numeric_limits<float>::max();

    CTableView(CPileDoc& document, IShellPrompt& prompt);
    ~CTableView() override;
    CTableView(const CTableView&) = delete;
    CTableView& operator=(const CTableView&) = delete;

    CPileDoc& GetDocument() const { return m_Document; }
    IShellPrompt& GetPrompt() const { return m_Prompt; }
    // The window showing the table: it receives the document's refreshes and passes them on
    // (OnUpdate), and it is the sender of the table's changes, so that the other windows of the
    // document are told and it is not. Null: the table observes the document itself.
    void SetWindow(IDocumentObserver* window);
    // What SaveRecord and the commands name as the sender of a change: the window, else the table.
    const IDocumentObserver* GetSender() const { return m_pWindow ? m_pWindow : this; }

    // ---- The lifecycle the grid window drives ----

    // First display: DefineTable (its initial page taken), every record loaded, the cursor on the
    // first record row.
    void InitialUpdate();
    // Called after every change of what the grid shows; the window redraws.
    void SetRedrawCallback(std::function<void()> redraw) { m_Redraw = std::move(redraw); }
    // Asks the window to redraw without any change (a command refused after a question).
    void Invalidate() { Redraw(); }
    // Asks whether the model's results may go before an edit; a refusal redraws the grid, so that
    // what the user typed goes back to the stored value.
    bool AskDeleteResults();

    // Moves the cursor. Leaving a record saves it first; false (the cursor stays) when the record
    // is refused or the cell is outside the grid. Within a row nothing is saved.
    bool SetCurrentCell(int row, int col);
    int GetCurrentRow() const { return m_nCurrentRow; }
    int GetCurrentCol() const { return m_nCurrentCol; }
    int GetCurrentRecord() const { return RowToRec(m_nCurrentRow); }

    // Starts editing a cell (moving the cursor there first): only a record or append-row cell of an
    // editable table whose display flag is 3, and only when OnStartEditing agrees.
    bool StartEditing(int row, int col);
    bool IsEditing() const { return m_bEditing; }
    // Ends editing with the editor's text: the text it opened with (EditText) changes nothing;
    // other text is checked (an unreadable, non-finite or
    // out-of-range number is refused with CreateHint's text, worded by FieldRefusalText with the
    // field's name and unit and saying what the cell takes; a blank asks the blank-entry question
    // when AsksBlankEntry agrees, Retry refusing, Cancel taking the field's default), then
    // ValidateField, then OnEndEditing. A refusal is shown and leaves the cell as it was and
    // editing on; false.
    bool CommitEdit(const std::string& text);
    // Ends editing without a change.
    void CancelEdit() { m_bEditing = false; }

    // The page shown: the record being edited is saved first; false when it is refused or the page
    // does not exist. The table is then defined again for the page.
    bool SelectPage(int page);
    // A page command of a table that offers them: the current record saved first, then MovePage;
    // a nonzero answer regenerates the table. False when refused.
    bool PageCommand(PAGE_COMMAND type, int page, const std::string& name);
    // The window is closing: the current record is saved; false when it is refused.
    bool CloseTable() { return ForceSaveRec(); }

    // Selection of whole rows; GetSelectedRows gives the ranges in the order selected.
    void SelectRows(int firstRow, int lastRow);
    std::vector<CRowRange> GetSelectedRows() const { return m_Selection; }
    void OnEditSelectNone() { m_Selection.clear(); }
    // The chosen records whole, in the records form (CTableRecords): the selected rows, else the
    // record of the current cell (its label or any of its cells); none on the append row. Every
    // field goes, the hidden and not-applicable ones too, with the unit each shows its numbers in.
    // Pasted back, here or into the same table of a model in other units, it gives the records the
    // table held. Empty when no record is chosen.
    std::string CopyText() const;
    // The text an editor of the cell opens with: a number in full, the shortest text that reads
    // back as the value the cell holds (as the model keeps it, where the table hands the cell the
    // stored value), so that an editor left as it opened changes nothing; any other cell as the
    // grid shows it.
    std::string EditText(int row, int col) const;
    // The context menu: Insert, Delete, Cut, Copy, Paste as the set-up allows, then ModifyMenu.
    std::vector<CTableMenuItem> ContextMenu();

    // ---- What the window reads ----

    int GetHeaderRowCount() const { return m_nHeaderRows; }
    int GetRowCount() const;
    int GetColCount() const { return static_cast<int>(m_Fields.size()); } // the last column's index
    int GetRecordCount() const { return m_SetUp.m_nRecords; }
    bool HasAppendRow() const { return m_SetUp.m_bAppendRow && m_SetUp.m_bEditable; }
    bool IsColHidden(int col) const;
    const CTableViewSetUp& GetSetUp() const { return m_SetUp; }
    const std::vector<CTableHeader>& GetHeaders() const { return m_Headers; }
    const std::vector<std::string>& GetPages() const { return m_Pages; }
    const CTableField& GetField(int field) const;
    // A record's row's cell as the grid shows it: header text over header rows, the record number
    // in column 0 (empty on the append row), and a field's text unless its flag is 0.
    std::string GetCellValue(int row, int col) const;
    // The cell's text as it fits the room the window gives it (fits tells whether a text does): its
    // own text when that fits or the cell holds no number; else the number it holds in the most
    // precise form that fits, with fewer decimals, then in exponent form with fewer figures, so
    // that a cell never shows a number other than the one it holds. When no form fits, the
    // shortest (ShortestCellText), for which the window widens the column.
    std::string FittedCellText(int row, int col, const std::function<bool(const std::string&)>& fits) const;
    std::string ShortestCellText(int row, int col) const;
    // The grid row of a record and the record of a grid row (≤ 0 on header rows).
    int RecToRow(int rec) const { return rec + m_nHeaderRows - 1; }
    int RowToRec(int row) const { return row - m_nHeaderRows + 1; }
    int ColToField(int col) const { return col; }
    int GetRecordState(int rec) const;
    bool IsPasting() const { return m_bPasting; }

    // ---- Services the tables call ----

    int AddPage(const std::string& name);
    // The page shown at the first display; later definitions keep the page chosen.
    void SetInitialPage(int page);
    int GetPage() const { return m_nPage; }
    // The page the next definition shows (clamped to its pages): a page command's choice of the page
    // shown after it.
    void SetNextPage(int page) { m_nPage = page; }
    void Header(int r1, int r2, int c1, int c2, const std::string& text, int rich = 0);
    // Each gives the new field's number. A number field given low and high in its shown unit takes
    // them clamped to +-kLargestEntry; one given a range takes that range as it is, in its shown unit
    // (ShownRange of the model's statement, or the statement itself for a value without a unit).
    int AddStringField(int length, int flag, int promptId, bool shown);
    int AddFloatField(int length, int decimals, int flag, double low, double high, char format, int promptId,
                      bool shown);
    int AddDoubleField(int length, int decimals, int flag, double low, double high, char format, int promptId,
                       bool shown);
    int AddFloatField(int length, int decimals, int flag, const Varnek::InputRanges::CValueRange& range, char format,
                      int promptId, bool shown);
    int AddDoubleField(int length, int decimals, int flag, const Varnek::InputRanges::CValueRange& range, char format,
                       int promptId, bool shown);
    // A range the model states (in its stored unit) read in the unit the document's tables show its
    // dimension in (Varnek::InputRanges::ShownRange).
    Varnek::InputRanges::CValueRange ShownRange(const Varnek::InputRanges::CValueRange& stored) const;
    int AddComboField(int length, int flag, const std::vector<std::string>& options, int promptId, int style,
                      bool shown);
    int AddBOOLField(int length, int flag, const std::vector<std::string>& options, int promptId, bool shown);
    // The column width of a field, in characters of the grid's font (0: the field's length).
    int& operator[](int field);
    void SetFieldDefault(int field, double value);
    void SetFieldDefault(int field, const std::string& text);
    // The unit a number field shows the stored value in (none: as stored). A table that converts
    // its values through a unit declares it, with its definition, so that its cells take and give
    // stored values (SetStoredFieldValue, GetStoredFieldValue) and its records on the clipboard say
    // what unit their figures are in.
    void SetFieldUnit(int field, const CFieldUnit& unit);
    void SetUp(const CTableViewSetUp& setUp) { m_SetUp = setUp; }

    // Cell values of a record (record n + 1 is the append row). A number's value is as shown; the
    // stored pair takes and gives it as the model keeps it, through the field's unit: a value loaded
    // and not changed gives back exactly what was loaded, and a value typed or pasted is the figure
    // entered converted once to the stored unit (and, in a FLOAT field, narrowed once there).
    void SetStoredFieldValue(int rec, int field, double stored);
    double GetStoredFieldValue(int rec, int field) const;
    void SetFieldValue(int rec, int field, double value);
    void SetFieldValue(int rec, int field, int value);
    void SetFieldValue(int rec, int field, const std::string& text);
    void SetFieldValue(int rec, int field, const char* text) { SetFieldValue(rec, field, std::string(text)); }
    std::string GetStringFieldValue(int rec, int field) const;
    float GetFloatFieldValue(int rec, int field) const;
    double GetDoubleFieldValue(int rec, int field) const;
    int GetComboFieldValue(int rec, int field) const;
    int GetBOOLFieldValue(int rec, int field) const;
    // A field's name and unit as its header cells give them, top down ("Pressure [kPa]"); empty
    // when no header names it (HeaderLabel of every header row). A table whose unit is not in its
    // headers, or not as a refusal names it, gives its own.
    virtual std::string FieldLabel(int field) const;
    // The texts of a field's first `rows` header rows, top down, on one line, a header over several
    // rows named once.
    std::string HeaderLabel(int field, int rows) const;
    // A refusal of a value of the field: the text with the field's label before it
    // (FieldRefusalText), unless the text names the field already.
    std::string NamedRefusal(int field, const std::string& text) const;
    // The text a cell holds (also for a not-applicable cell, which shows empty).
    std::string GetFieldText(int rec, int field) const;
    void SetDisplayFlag(int rec, int field, int flag, long textColour = RGB_UNDEF, long backColour = RGB_UNDEF,
                        int reserved = -1);
    int DisplayFlag(int rec, int field) const;
    // Every field of a record set to its default.
    void LoadDefaultValues(int rec);
    // The current record loaded again from the model, its edits dropped.
    void ForceLoadRec();
    // The current record saved when it is in state 2 or 3; false when it is refused.
    bool ForceSaveRec();
    // The table defined and loaded again, page and current record kept; the record being edited is
    // saved first (dropped when it is refused).
    void RegenerateTableView();
    // The same without saving: what the model holds is shown again (after a refused change).
    void RebuildTableView();

    // ---- Commands (the wrappers the tables extend) ----

    virtual bool OnEditInsert();
    virtual bool OnEditDelete();
    // The chosen records' text (CopyText) handed to deliver, then, when deliver took it (true),
    // exactly those records deleted (the selection becomes them); nothing is deleted when it did
    // not. A Cut the table would not carry out is refused before anything reaches deliver: rows
    // the table cannot remove (kFixedRowsCutText), records others name (RefuseCut), or a change of
    // the model whose results the user keeps. False without a record to cut.
    virtual bool OnEditCut(const std::function<bool(const std::string&)>& deliver);
    static constexpr const char* kFixedRowsCutText =
        "Cut keeps the rows: this table's rows are the model's own list, which another table adds to and "
        "deletes from. Copy them instead.";
    // Lines of tab-separated cells. Records (CTableRecords) are fitted to the table first, and
    // refused with nothing changed when they are another table's, have other fields, or hold a
    // number in no unit of its field's quantity; a number written in another unit of it is read in
    // the table's. Each record fills its record whole, hidden and closed cells too, but never a
    // field the table does not let the user type (a field declared read-only, or a read-only cell
    // of a record the paste writes over) nor from an empty cell (one its record held no value in);
    // each value passes the checks a typed one does. On a record of a table that inserts they go
    // in before it (InsertRecords, while IsPasting), so that a paste writes over no record; on the
    // append row they are appended; a table without inserts, or whose rows are fixed, takes them
    // over its records from the current one, and refuses, changing nothing, records it has no rows
    // for. Any other text is cells: from the current cell over the shown fields, editable cells
    // only, rows past the last record appended (with an append row). A value refused keeps the
    // cell's; the first refusal of a cell the paste may write is shown at the end. A blank keeps
    // the cell's value unless the table asks about it (AsksBlankEntry).
    virtual bool OnEditPaste(const std::string& text);
    // Not offered; callable so that tables can wrap them.
    virtual bool OnEditReplace() { return false; }
    virtual bool OnEditModify() { return false; }
    // Records inserted before the first selected record (or the current one), as many as the first
    // range selects (or one); on the append row they are appended.
    virtual bool InsertRecords();
    // The selected records (or the current one) erased; the append row is never erased.
    virtual bool DeleteRecords();
    // Nonzero lets the cell start editing.
    virtual int OnStartEditing(int rec, int field);
    virtual void OnEndEditing(int rec, int field);
    // The cursor reached a cell.
    virtual void OnInitCurrentCell(int row, int col);
    // A command of an item ModifyMenu added; false when the table has none of that id.
    virtual bool OnMenuCommand(int id);
    // The help topic of the table (F1 or a help request in its window); 0 for none.
    virtual int GetHelpContext() const;
    // The text of a field's prompt id, shown in the status bar while the cursor is in its column;
    // empty for none (the default: the program has no table of prompt texts, each table gives its own).
    virtual std::string GetPromptText(int promptId) const;

    // IDocumentObserver
    void OnUpdate(const IDocumentObserver* sender, long hint) override;

protected:
    // ---- The protocol each table fills in ----

    virtual void DefineTable() = 0;
    virtual void LoadRecord(int rec) = 0;
    virtual void SaveRecord(int rec) = 0;
    // 1 erase first..last, 3 append count records, 4 insert count records before first. Zero when
    // refused (nothing moved); the default moves nothing and agrees, for tables that extend their
    // lists in SaveRecord.
    virtual int MoveRecords(int type, int first, int last, int count);
    virtual int ValidateField(int rec, int field);
    virtual int ValidateRecord(int rec);
    virtual int DoUpdateTableView(const IDocumentObserver* view, long hint, const void* object);
    virtual int IsRecordBlank(int rec);
    // Keeps the refusal text (empty: "Invalid input entered") and refuses.
    virtual VALIDATE_FIELD_RETVAL CreateHint(const std::string& text);
    // Whether a blank typed (or, while IsPasting, pasted) into a cell asks the blank-entry question:
    // the default asks for typed blanks only. A typed blank not asked about takes the field's
    // default, as Cancel does; a pasted one leaves the cell as it was.
    virtual bool AsksBlankEntry(int rec, int field);
    // Nonzero refuses the paste.
    virtual int PasteRecords();
    // 1 delete, 3 add, 10 copy, 12 rename; 0 refuses.
    virtual int MovePage(int type, int page, const std::string& name);
    virtual void ModifyMenu(std::vector<CTableMenuItem>& menu);
    // Whether the rows still number the model's list as when they were loaded: a table over a list
    // that another window may lengthen says when its count no longer matches, and no row of it is
    // saved then (a row's number would name another item).
    virtual bool RecordsMatchModel() const { return true; }
    // The selected record ranges clipped to the records, else the current record; in grid order,
    // touching ranges merged: the records Copy and Cut take.
    std::vector<std::pair<int, int>> SelectedRecords() const;
    // A Cut of the records (ranges, first to last) that the table refuses before anything reaches
    // the clipboard, having said why: records other records name. The default refuses none.
    virtual bool RefuseCut(const std::vector<std::pair<int, int>>& records);
    // Whether the table's changes are changes of the model, which the results were computed from:
    // a Cut asks the results question before it hands anything over. A table over a copy that its
    // window writes back later answers false.
    virtual bool ChangesModel() const { return true; }

private:
    struct CCell : CRecordCell
    {
        int m_nFlag = -1; // -1: the field's
    };
    // Marks the table as changing the model for as long as it lives.
    class CChanging
    {
    public:
        explicit CChanging(bool& flag) : m_Flag(flag), m_bBefore(std::exchange(flag, true)) {}
        ~CChanging() { m_Flag = m_bBefore; }
        CChanging(const CChanging&) = delete;
        CChanging& operator=(const CChanging&) = delete;

    private:
        bool& m_Flag;
        bool m_bBefore;
    };

    void Define(bool keepPlace, bool save);
    void LoadAll();
    CCell& Cell(int rec, int field);
    const CCell& Cell(int rec, int field) const;
    bool HasCell(int rec, int field) const;
    // The number a record cell of a number column holds, with the column's decimals; nothing for a
    // header row, a cell of no record or a column of another kind.
    std::optional<std::pair<double, int>> HeldNumber(int row, int col) const;
    std::string ShownText(const CTableField& field, double value) const;
    // A value typed or pasted into a cell, checked; false with the refusal text kept. A number is
    // read in the field's unit, or, from a record, in the unit of factor `written` it was written in.
    bool ReadInto(int rec, int field, const std::string& text, std::optional<double> written = std::nullopt);
    // A blank for a cell: the blank-entry question when AsksBlankEntry agrees (Retry refuses:
    // false), else or on Cancel the field's default.
    bool TakeBlank(int rec, int field);
    void Refuse(const std::string& text);
    void MarkChanged(int rec);
    bool SaveRecordAt(int rec, int state);
    void Redraw();

    // ---- Paste ----
    // Records fitted to the table, written in from the current record.
    bool PasteRecordLines(const std::string& text);
    // Cells of a spreadsheet, from the current cell over the shown fields.
    bool PasteCellLines(std::vector<std::vector<std::string>> lines);
    // Whether a record paste writes a field of a record: not a field the table declares read-only,
    // nor a read-only cell of a record it writes over (one it did not insert).
    bool TakesPastedValue(int rec, int field, bool inserted) const;
    // One pasted cell into a record's field: a blank kept (or asked about), a value read in the unit
    // written (none: the field's own); changed tells whether the cell took a value, the first
    // refusal of a cell the paste writes is kept.
    void PasteCell(int rec, int field, const std::string& text, std::optional<double> written, bool& changed,
                   std::string& firstRefusal);
    // A pasted record checked and saved (appended first beyond the records); false when the table
    // refuses to append it, which ends the paste.
    bool StorePastedRecord(int rec, bool changed);

    CPileDoc& m_Document;
    IShellPrompt& m_Prompt;
    IDocumentObserver* m_pWindow = nullptr;
    std::function<void()> m_Redraw;

    std::vector<std::string> m_Pages;
    std::vector<CTableField> m_Fields;
    std::vector<CTableHeader> m_Headers;
    CTableViewSetUp m_SetUp;
    std::vector<std::vector<CCell>> m_Records; // record n at n - 1, then the append row
    int m_nHeaderRows = 1;
    int m_nPage = 0;
    bool m_bDefined = false;

    int m_nCurrentRow = 0;
    int m_nCurrentCol = 0;
    int m_nState = RECORD_LOADED; // of the current record
    bool m_bEditing = false;
    bool m_bPasting = false;
    bool m_bChanging = false; // saving, moving records or pages: the refreshes this causes are its own
    std::string m_sHint;
    std::string m_sEditStart; // the text the open editor started with
    std::vector<CRowRange> m_Selection;
};

} // namespace Tarko
