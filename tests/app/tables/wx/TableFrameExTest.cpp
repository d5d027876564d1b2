// The table windows on a display: header rows and pages, the edit lifecycle, clipboard, context menu, page commands, help and the dialog grid.
#include "app/tables/wx/TableFrameEx.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/tables/wx/TableDlg.h"
#include "app/tables/wx/TableGrid.h"
#include "app/ui/Clipboard.h"
#include "tests/app/shell/wx/PileAppFixture.h"
#include "tests/app/tables/core/TestTable.h"
#include "tests/common/ScreenCapture.h"

#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;
using Tarko::CTableGrid;
using Tarko::CTabTableFrameEx;
using Tarko::CTableView;

// The context menu test sends the id it finds on the menu item, not this constant, and expects
// this value to arrive in OnMenuCommand.
constexpr int kSortCommand = 34500;
// Must differ from 0, which the help test shows first to replace the last context.
constexpr int kTableHelp = 2890;

// The test table with a menu item of its own, a help topic, and a record of what Delete was given.
class CWindowTable : public TableTest::CTestTable
{
public:
    using CTestTable::CTestTable;
    // The records die with the table, so a test that closes the window has them copied out here.
    // The vector pointed to must outlive the table; with a null pointer nothing is copied.
    ~CWindowTable() override
    {
        if (m_pRecordsAtEnd)
            *m_pRecordsAtEnd = m_Records;
    }
    CWindowTable(const CWindowTable&) = delete;
    CWindowTable& operator=(const CWindowTable&) = delete;

    std::vector<TableTest::CTestRecord>* m_pRecordsAtEnd = nullptr; // the records when the window closed
    std::vector<int> m_MenuCommands;
    std::vector<Tarko::CRowRange> m_DeletedRows;

    bool OnMenuCommand(int id) override
    {
        m_MenuCommands.push_back(id);
        return true;
    }
    int GetHelpContext() const override { return kTableHelp; }
    // Any field but the angle gives an empty text, which is how the status bar is seen to clear
    // when the cursor leaves the angle cell.
    std::string GetPromptText(int promptId) const override
    {
        return promptId == kAnglePrompt ? "Enter the friction angle" : "";
    }
    bool DeleteRecords() override
    {
        // Noted before the base class deletes, since deleting changes the rows. The list stays
        // empty if no deletion is asked for, and the refused Cut test relies on that.
        m_DeletedRows = GetSelectedRows();
        return CTestTable::DeleteRecords();
    }

protected:
    void ModifyMenu(std::vector<Tarko::CTableMenuItem>& menu) override
    {
        // The empty item is the separator, read as "-" in the menu test. Both entries go to the
        // end, after the standard commands.
        menu.push_back({});
        menu.push_back({kSortCommand, "Sort rows", true, {}});
    }
};

std::string ClipboardText()
{
    wxTextDataObject data;
    wxClipboardLocker locker;
    // The locker opens the clipboard and closes it again when it goes out of scope; !!locker tells
    // whether opening worked. The check is not a fatal one because fatal assertions cannot be used
    // in a function that returns a value.
    EXPECT_TRUE(!!locker && wxTheClipboard->GetData(data));
    return data.GetText().utf8_string();
}

void SetClipboardText(const std::string& text)
{
    wxClipboardLocker locker;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    ASSERT_TRUE(!!locker && wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text))));
}

// Another window of the document: it only counts the updates it is sent. The document deletes
// it when it closes first.
class CUpdateCounter : public wxView
{
public:
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject*) override { ++m_nUpdates; }
    // The base wxView::OnClose would close the document. Returning true lets this view go without
    // touching it.
    bool OnClose(bool) override { return true; }
    int GetUpdateCount() const { return m_nUpdates; }

private:
    int m_nUpdates = 0;
};

// Each test works on a new pile document with two added views: a counter of updates, and the
// tabbed table window that Open builds. Keys, edits and menu events go to the grid, and the
// results are read from the table, the grid and the recorded message boxes. m_pView and m_pTable
// own nothing and must not be used once the window has closed.
class TableFrameExTest : public PileAppFixture
{
protected:
    void SetUp() override
    {
        Start(Parsed({}));
        App().OnFileNew();
        ASSERT_EQ(DocumentCount(), 1u);
        m_pDocument = App().GetDocManager()->GetDocumentsVector()[0];
        m_pOther = new CUpdateCounter;
        // Attaching the view registers it with the document, which may delete it first. That is
        // why the fixture keeps a weak reference.
        m_pOther->SetDocument(m_pDocument);
    }

    void TearDown() override
    {
        // The reference is null if the document has already deleted the counter, and deleting null
        // does nothing.
        delete m_pOther.get();
        PileAppFixture::TearDown();
    }

    // The tabbed window of the test table (records A, B, C; record 1's angle read-only), set up as
    // the test asks.
    void Open(const std::function<void(CWindowTable&)>& configure = {})
    {
        auto* view = new CTabTableFrameEx([this, configure](CPileDoc& document, IShellPrompt& prompt) {
            auto table = std::make_unique<CWindowTable>(document, prompt);
            table->m_Switches.m_bAppendRow = true;
            table->m_Switches.m_bInsertDelete = true;
            // B's angle has more digits than the grid shows: 12.345678 appears as 12.35. The tests
            // use the difference to tell the stored value from the displayed one. The optional
            // configure step runs after these defaults, so a test can replace them before the view
            // receives the table.
            table->m_Records = {{"A", 30.0, 1, 0, 2, 3}, {"B", 12.345678, 2, 1}, {"C", 45.0, 3, 0, 3, 0}};
            if (configure)
                configure(*table);
            // Taken before ownership moves to the view. Moving the unique_ptr does not move the
            // table, so the pointer stays valid until the window closes.
            m_pTable = table.get();
            return std::unique_ptr<CTableView>(std::move(table));
        });
        view->SetViewName("Test Table");
        view->SetDocument(m_pDocument);
        ASSERT_TRUE(view->OnCreate(m_pDocument, 0));
        view->OnUpdate(static_cast<wxView*>(nullptr), nullptr); // the initial update
        m_pView = view;
        // Cell editors and screenshots need a window that is really on the screen, so the tests
        // start after it is shown.
        ASSERT_TRUE(WindowTest::PumpUntil([&] { return view->GetFrame()->IsShownOnScreen(); }));
    }

    CMainFrame& Frame() { return *App().GetMainFrame(); }
    CTableGrid& Grid() { return *m_pView->GetGrid(); }
    // Records count from 1 and come after two header rows. With the three default records Row(2)
    // is B, which is m_Records[1], and Row(4) is the append row.
    int Row(int rec) const { return m_pTable->RecToRow(rec); }

    // Of the modifiers just Control is passed on; a test that needs Shift or Alt must extend this.
    void Key(int code, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        event.SetEventObject(&Grid());
        Grid().ProcessWindowEvent(event);
    }
    // Types a text into a cell through its editor and ends the edit.
    void Type(int row, int col, const wxString& text)
    {
        TypeOnly(row, col, text);
        // Ending the edit is what hands the text to the table. Until then the text is in the
        // editor control alone.
        Grid().DisableCellEditControl();
    }
    // The same, the editor left open.
    void TypeOnly(int row, int col, const wxString& text)
    {
        // Moving the cursor also ends an edit that is still open in another cell, so its value is
        // handled before the new edit begins.
        Grid().SetGridCursor(row, col);
        ASSERT_TRUE(Grid().CanEnableCellControl());
        Grid().EnableCellEditControl();
        ASSERT_TRUE(Grid().IsCellEditControlEnabled());
        // GetCellEditor returns a counted reference that the caller must release, which the smart
        // pointer does. The control is fetched after the edit has been enabled, because it is
        // created when the editor is first shown. Text and combo box editors get the text; any
        // other kind is left as it is.
        const wxGridCellEditorPtr editor(Grid().GetCellEditor(row, col));
        wxWindow* control = editor->GetControl();
        if (auto* textControl = dynamic_cast<wxTextCtrl*>(control))
            textControl->SetValue(text);
        else if (auto* list = dynamic_cast<wxComboBox*>(control))
            list->SetValue(text);
    }

    wxDocument* m_pDocument = nullptr;
    wxWeakRef<CUpdateCounter> m_pOther;
    CTabTableFrameEx* m_pView = nullptr;
    CWindowTable* m_pTable = nullptr;
};

TEST_F(TableFrameExTest, TheGridShowsTheHeaderRowsSpansUnitsAndPages)
{
    Open();
    CTableGrid& grid = Grid();
    // Two header rows, three records and the append row make 6.
    EXPECT_EQ(grid.GetNumberRows(), 2 + 3 + 1);
    EXPECT_EQ(grid.GetNumberCols(), 5);
    EXPECT_EQ(grid.GetNumberFrozenRows(), 2);
    EXPECT_EQ(grid.GetNumberFrozenCols(), 1);
    EXPECT_EQ(grid.GetRowLabelSize(), 0);
    EXPECT_EQ(grid.GetColLabelSize(), 0);
    // "Name", "Kind" and "Wet" span both header rows; the angle's unit is under its symbol.
    const wxRect name = grid.CellToRect(0, 1).Union(grid.CellToRect(1, 1));
    // Asking for either row of a spanning header must give the union of both cells.
    EXPECT_EQ(grid.HeaderRect(0, 1), name);
    EXPECT_EQ(grid.HeaderRect(1, 1), name);
    EXPECT_EQ(grid.HeaderRect(0, 2), grid.CellToRect(0, 2));
    EXPECT_EQ(grid.GetCellValue(1, 2), "(deg)");
    EXPECT_EQ(grid.GetCellValue(0, 2), wxString::FromUTF8("\u03C6cv'"));
    EXPECT_TRUE(grid.IsReadOnly(0, 2));
    EXPECT_EQ(grid.GetCellValue(Row(2), 0), "2");
    EXPECT_EQ(grid.GetCellValue(Row(4), 0), "") << "the append row has no number";
    EXPECT_EQ(grid.GetCellValue(Row(2), 2), "12.35");
    EXPECT_EQ(grid.GetCellBackgroundColour(Row(1), 2), wxColour(232, 232, 232)) << "read-only";
    EXPECT_EQ(grid.GetCellValue(Row(1), 1), "A");
    EXPECT_EQ(grid.GetCellValue(Row(3), 3), "") << "not applicable";
    EXPECT_EQ(grid.GetCellBackgroundColour(Row(3), 3), wxColour(196, 196, 196));
    // The caption ends in the table's own title, "Test table", while the view name is the one
    // given in Open, "Test Table".
    EXPECT_EQ(m_pView->GetFrame()->GetLabel(), m_pDocument->GetUserReadableName() + " - Test table");
    EXPECT_EQ(m_pView->GetViewName(), "Test Table");

    // Widths in characters of the grid's font: 24 set for the name, the angle's length 8.
    const int character = grid.GetCharacterWidth();
    // The difference of two columns cancels any padding they share, leaving 24 - 8 = 16 character
    // widths.
    EXPECT_EQ(grid.GetColSize(1) - grid.GetColSize(2), (24 - 8) * character);
    const int narrow = grid.GetColSize(2);
    WindowTest::SaveScreenshot(*m_pView->GetFrame(), "table-window");
    grid.SetDefaultCellFont(grid.GetDefaultCellFont().Scaled(1.5f));
    // Column widths are counted in characters of the grid's font, so they are measured again after
    // the font has changed.
    grid.Rebuild();
    EXPECT_GT(grid.GetCharacterWidth(), character);
    EXPECT_GT(grid.GetColSize(2), narrow);

    // Page 2 hides the check box, shown on page 1 only.
    wxNotebook& tabs = *m_pView->GetTabs();
    ASSERT_EQ(tabs.GetPageCount(), 2u);
    EXPECT_EQ(tabs.GetPageText(1), "Extra");
    EXPECT_TRUE(grid.IsColShown(4));
    // SetSelection sends the page change events, where ChangeSelection would not, so the table
    // follows. Pages count from 0: index 1 is the second tab.
    tabs.SetSelection(1);
    EXPECT_EQ(m_pTable->GetPage(), 1);
    EXPECT_FALSE(grid.IsColShown(4));
    EXPECT_TRUE(grid.IsColShown(3));
}

TEST_F(TableFrameExTest, EditsGoThroughTheTableAndANewRecordTellsTheOtherWindowOnce)
{
    Open();
    CTableGrid& grid = Grid();
    // A read-only cell opens no editor, not even on a key.
    grid.SetGridCursor(Row(1), 2);
    EXPECT_FALSE(grid.CanEnableCellControl());
    wxKeyEvent typed(wxEVT_CHAR);
    // The key is given both as a key code and as a Unicode character, so that it counts as a typed
    // "5" whichever of the two is read.
    typed.m_keyCode = '5';
    typed.m_uniChar = '5';
    grid.ProcessWindowEvent(typed);
    EXPECT_FALSE(grid.IsCellEditControlEnabled());

    grid.SetGridCursor(Row(2), 2);
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(), "Enter the friction angle") << "the field's prompt";
    grid.SetGridCursor(Row(2), 1);
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(), "");
    // 71 is above the limit of 70, so the edit is refused with a message. The record must keep
    // 12.345678; writing back the displayed 12.35 would lose digits.
    Type(Row(2), 2, "71");
    ASSERT_FALSE(m_Prompt.Boxes().empty());
    EXPECT_EQ(m_Prompt.Boxes().back().m_sText, "\u03C6cv' (deg): Enter a value from 0 to 70.");
    EXPECT_EQ(grid.GetCellValue(Row(2), 2), "12.35");
    EXPECT_EQ(m_pTable->m_Records[1].m_dAngle, 12.345678);

    // Two cells are typed and then the row is left, yet the other window must hear of it once. The
    // new record stays pending as RECORD_NEW during the typing and is stored when the cursor moves
    // down.
    const int before = m_pOther->GetUpdateCount();
    Type(Row(4), 1, "D");
    Type(Row(4), 3, "Rock");
    EXPECT_EQ(m_pTable->GetRecordState(4), CTableView::RECORD_NEW);
    Key(WXK_DOWN);
    ASSERT_EQ(m_pTable->m_Records.size(), 4u);
    EXPECT_EQ(m_pTable->m_Records[3].m_sName, "D");
    EXPECT_EQ(m_pTable->m_Records[3].m_nKind, 3);
    // The stored record takes over the old append row and a new append row follows, so the grid
    // has 7 rows and the cursor stands on Row(5).
    EXPECT_EQ(grid.GetNumberRows(), 2 + 4 + 1);
    EXPECT_EQ(grid.GetGridCursorRow(), Row(5)) << "on the new append row";
    EXPECT_EQ(grid.GetCellValue(Row(4), 0), "4");
    EXPECT_EQ(m_pOther->GetUpdateCount(), before + 1);

    // Keys and moves end an open edit first: Enter on the append row, a click on another row.
    TypeOnly(Row(5), 1, "E");
    // The editor is still open when the key arrives, so its text must be taken into the record
    // before the record is stored.
    Key(WXK_RETURN);
    ASSERT_EQ(m_pTable->m_Records.size(), 5u);
    EXPECT_EQ(m_pTable->m_Records[4].m_sName, "E");
    TypeOnly(Row(2), 1, "B2");
    grid.SetGridCursor(Row(3), 1);
    EXPECT_EQ(m_pTable->m_Records[1].m_sName, "B2");
    EXPECT_EQ(m_pTable->GetCurrentRecord(), 3);
}

TEST_F(TableFrameExTest, TheWindowPassesRefreshesToTheTableAndClosesAloneAfterSaving)
{
    Open();
    CPileDoc& pile = *PileDocOf(m_pDocument);
    // The count of definitions built so far shows whether a hint made the table rebuild: the
    // groundwater hint leaves it alone and the units hint adds 1.
    const int definitions = m_pTable->m_nDefinitions;
    UpdateAllViewsAndPanes(&pile, nullptr, HINT_GROUNDWATER);
    EXPECT_EQ(m_pTable->m_nDefinitions, definitions) << "a hint the table does not follow";
    UpdateAllViewsAndPanes(&pile, nullptr, HINT_UNITS);
    EXPECT_EQ(m_pTable->m_nDefinitions, definitions + 1);

    m_pDocument->SetTitle("Renamed");
    UpdateAllViewsAndPanes(&pile, nullptr, 0);
    EXPECT_EQ(m_pView->GetFrame()->GetLabel(), "Renamed - Test table");

    // A changed record is saved on closing; the document stays with its other windows.
    Type(Row(2), 1, "B2");
    std::vector<TableTest::CTestRecord> records;
    // Closing destroys the table, so the records are received through this pointer. m_pTable and
    // m_pView must not be used after the call below.
    m_pTable->m_pRecordsAtEnd = &records;
    Tarko::CloseTarkoView(*m_pView);
    WindowTest::Pump();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].m_sName, "B2");
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(m_pDocument->GetViewsVector().size(), 3u) << "the graphics window and the counter";
}

// Copy and Cut that cannot reach the clipboard (another Copy or Paste holds it open) say so and why;
// Cut then cuts nothing, since its rows would go nowhere.
TEST_F(TableFrameExTest, CopyAndCutThatCannotReachTheClipboardSaySoAndCutNothing)
{
    Open();
    CTableGrid& grid = Grid();
    const std::size_t records = m_pTable->m_Records.size();
    grid.SelectBlock(Row(1), 0, Row(2), 4);
    // The test itself holds the clipboard open, so both commands find it in use. It is closed
    // before the assertions, which could otherwise leave the test with the clipboard still held.
    ASSERT_TRUE(wxTheClipboard->Open());
    Key('C', wxMOD_CONTROL);
    Key('X', wxMOD_CONTROL);
    wxTheClipboard->Close();
    ASSERT_EQ(m_Prompt.Boxes().size(), 2u);
    EXPECT_EQ(m_Prompt.Boxes()[0].m_sText,
              "Copy put nothing on the clipboard: the clipboard is in use by another Copy or Paste.");
    EXPECT_EQ(m_Prompt.Boxes()[1].m_sText,
              "Cut put nothing on the clipboard: the clipboard is in use by another Copy or Paste.");
    EXPECT_EQ(m_pTable->m_Records.size(), records);
}

// Copy on the new-row line, which holds no record, puts nothing on the clipboard, which keeps the
// text it held, and says so: an empty text would be offered and could not be pasted.
TEST_F(TableFrameExTest, CopyOfAnEmptyCellKeepsWhatTheClipboardHeldAndSaysSo)
{
    Open();
    CTableGrid& grid = Grid();
    // A known text, so that a Copy that wrongly wrote an empty one would be noticed.
    SetClipboardText("held before");
    grid.SetGridCursor(Row(4), 1);
    ASSERT_EQ(m_pTable->GetCellValue(Row(4), 1), "");
    Key('C', wxMOD_CONTROL);
    EXPECT_EQ(ClipboardText(), "held before");
    ASSERT_EQ(m_Prompt.Boxes().size(), 1u);
    EXPECT_EQ(m_Prompt.Boxes()[0].m_sText, "Copy put nothing on the clipboard: no record was chosen.");

    grid.SetGridCursor(Row(2), 1);
    Key('C', wxMOD_CONTROL);
    // One cell is chosen but the whole of record B is copied. Its angle goes out as 12.3456780 and
    // not as the 12.35 on display.
    EXPECT_EQ(ClipboardText(), "#records\tTest table\t4\n\t\t\t\nB\t12.3456780\tSand\tYes\n")
        << "a cell's record is copied";
    EXPECT_EQ(m_Prompt.Boxes().size(), 1u);
}

// A Cut whose text the clipboard refuses, at its opening or at taking the data, cuts nothing and
// says why; once the clipboard takes it, the rows go.
TEST_F(TableFrameExTest, ACutTheClipboardRefusesAtEitherStepKeepsItsRows)
{
    struct CRefusal
    {
        // The refusal lasts as long as this object. The destructor lifts it even when an assertion
        // leaves the test early, so later tests do not meet a clipboard that still refuses.
        explicit CRefusal(Davo::EClipboardStep step) { Davo::RefuseClipboardStepForTests(step); }
        ~CRefusal() { Davo::RefuseClipboardStepForTests(Davo::EClipboardStep::NONE); }
        CRefusal(const CRefusal&) = delete;
        CRefusal& operator=(const CRefusal&) = delete;
    };
    Open();
    CTableGrid& grid = Grid();
    const std::pair<Davo::EClipboardStep, const char*> steps[] = {
        {Davo::EClipboardStep::OPEN, "the clipboard cannot be opened"},
        {Davo::EClipboardStep::SET_DATA, "the clipboard did not take it"},
    };
    for (const auto& [step, reason] : steps) {
        SCOPED_TRACE(reason);
        const std::size_t boxes = m_Prompt.Boxes().size();
        // Each turn makes the same selection of records A and B, so the two steps are tested from
        // the same state.
        grid.SelectBlock(Row(1), 0, Row(2), 4);
        {
            // The inner block ends the refusal straight after the key, before the results are
            // checked.
            const CRefusal refusal(step);
            Key('X', wxMOD_CONTROL);
        }
        ASSERT_EQ(m_Prompt.Boxes().size(), boxes + 1);
        EXPECT_EQ(m_Prompt.Boxes().back().m_sText, "Cut put nothing on the clipboard: " + std::string(reason) + ".");
        ASSERT_EQ(m_pTable->m_Records.size(), 3u);
        EXPECT_EQ(m_pTable->m_Records[0].m_sName, "A");
        EXPECT_EQ(m_pTable->m_Records[1].m_sName, "B");
        EXPECT_TRUE(m_pTable->m_DeletedRows.empty()) << "nothing was deleted";
    }
    // As the user sees it: the rows a refused Cut kept, still chosen.
    WindowTest::SaveScreenshot(*wxGetTopLevelParent(&grid), "table-cut-refused");
    // The same selection and key with no refusal must now remove A and B, which shows that the
    // refusal alone held the rows back.
    grid.SelectBlock(Row(1), 0, Row(2), 4);
    Key('X', wxMOD_CONTROL);
    ASSERT_EQ(m_pTable->m_Records.size(), 1u);
    EXPECT_EQ(m_pTable->m_Records[0].m_sName, "C");
    EXPECT_EQ(ClipboardText(), "#records\tTest table\t4\n\t\t\t\nA\t30\tClay\tNo\nB\t12.3456780\tSand\tYes\n");
}

TEST_F(TableFrameExTest, PastedRowsAppendRecordsThatCopyAndCutGiveBack)
{
    Open();
    CTableGrid& grid = Grid();
    grid.SetGridCursor(Row(4), 1);
    // Plain text is laid out from the cursor cell, here the name column of the append row: "a"
    // becomes the name and 1 the angle. Two lines turn 3 records into 5.
    SetClipboardText("a\t1\nb\t2\n");
    Key('V', wxMOD_CONTROL);
    ASSERT_EQ(m_pTable->m_Records.size(), 5u);
    EXPECT_EQ(m_pTable->m_Records[3].m_sName, "a");
    EXPECT_EQ(m_pTable->m_Records[4].m_dAngle, 2.0);

    // The block covers the name and angle columns, yet all four fields are copied. Kind and Wet
    // were not pasted, so they show the values of a new record, "Clay" and "No".
    grid.SelectBlock(Row(4), 1, Row(5), 2);
    Key('C', wxMOD_CONTROL);
    EXPECT_EQ(ClipboardText(), "#records\tTest table\t4\n\t\t\t\na\t1\tClay\tNo\nb\t2\tClay\tNo\n")
        << "the records of the cells, whole";

    // Cut must give the same text as Copy did and take out the two pasted records, which brings
    // the grid back to 6 rows.
    grid.SelectBlock(Row(4), 0, Row(5), 4);
    Key('X', wxMOD_CONTROL);
    EXPECT_EQ(m_pTable->m_Records.size(), 3u);
    EXPECT_EQ(ClipboardText(), "#records\tTest table\t4\n\t\t\t\na\t1\tClay\tNo\nb\t2\tClay\tNo\n");
    EXPECT_EQ(grid.GetNumberRows(), 2 + 3 + 1);
}

TEST_F(TableFrameExTest, TheContextMenuOffersTheCommandsAndTheTablesOwn)
{
    Open();
    CTableGrid& grid = Grid();
    std::vector<wxString> labels;
    int sortItem = wxID_NONE;
    // The runner stands in for showing the popup, which would wait for a user. It gathers the
    // labels and the id that the grid gave to the table's own command.
    grid.SetMenuRunner([&](wxWindow&, wxMenu& menu) {
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            labels.push_back(item->IsSeparator() ? "-" : item->GetItemLabelText());
            if (item->GetItemLabelText() == "Sort rows")
                sortItem = item->GetId();
        }
    });
    // The right click also has to move the cursor to the clicked row, so that the commands act on
    // the record under the mouse.
    wxGridEvent click(grid.GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, &grid, Row(2), 1);
    grid.ProcessWindowEvent(click);
    EXPECT_EQ(labels, (std::vector<wxString>{"Insert", "Delete", "Cut", "Copy", "Paste", "-", "Sort rows"}));
    EXPECT_EQ(grid.GetGridCursorRow(), Row(2));
    wxCommandEvent sort(wxEVT_MENU, sortItem);
    grid.ProcessWindowEvent(sort);
    EXPECT_EQ(m_pTable->m_MenuCommands, std::vector<int>{kSortCommand});

    // A selection down to the append row reaches the table as it is; the records up to the last go.
    m_pTable->m_Calls.clear();
    // The selection covers records 2 and 3 and the append row. The table is given the range
    // unshortened and deletes the two real records, leaving A and a grid of 2 + 1 + 1 = 4 rows.
    grid.SelectBlock(Row(2), 1, Row(4), 4);
    Key(WXK_DELETE);
    EXPECT_EQ(m_pTable->m_DeletedRows, (std::vector<Tarko::CRowRange>{{Row(2), Row(4)}}));
    EXPECT_EQ(m_pTable->m_Calls, std::vector<std::string>{"move 1 2 3 0"});
    EXPECT_EQ(m_pTable->m_Records.size(), 1u);
    EXPECT_EQ(grid.GetNumberRows(), 2 + 1 + 1);
}

TEST_F(TableFrameExTest, PageCommandsAskTheNameThroughTheFramesDialogRunner)
{
    Open([](CWindowTable& table) {
        table.m_Switches.m_bPageCommands = true;
        table.m_nPageAnswer = 1;
    });
    // The caller owns the menu returned, so a unique_ptr deletes it.
    std::unique_ptr<wxMenu> menu(m_pView->MakePageMenu(1));
    ASSERT_NE(menu, nullptr);
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu->GetMenuItems())
        labels.push_back(item->GetItemLabelText());
    EXPECT_EQ(labels, (std::vector<wxString>{"Add page", "Copy page...", "Rename page...", "Delete page"}));

    wxString asked;
    // The runner replaces the modal dialog: it notes the name offered, enters another and returns
    // the button's id as if the user had pressed OK.
    Frame().SetDialogRunner([&](wxDialog& dialog) {
        auto& entry = dynamic_cast<wxTextEntryDialog&>(dialog);
        asked = entry.GetValue();
        entry.SetValue("P2");
        return static_cast<int>(wxID_OK);
    });
    m_pTable->m_Calls.clear();
    m_pView->RunPageCommand(CTabTableFrameEx::ID_RENAME_PAGE, 1);
    EXPECT_EQ(asked, "Extra") << "the page's name to start from";
    EXPECT_EQ(m_pTable->m_Calls, std::vector<std::string>{"page 12 1 P2"});
    EXPECT_EQ(m_pTable->GetPage(), 1);

    // After Cancel no page call may reach the table, so the list of calls must stay empty.
    Frame().SetDialogRunner([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
    m_pTable->m_Calls.clear();
    m_pView->RunPageCommand(CTabTableFrameEx::ID_COPY_PAGE, 1);
    EXPECT_TRUE(m_pTable->m_Calls.empty());
}

TEST_F(TableFrameExTest, ATableWithoutPageCommandsHasNoTabMenu)
{
    Open();
    EXPECT_EQ(std::unique_ptr<wxMenu>(m_pView->MakePageMenu(0)), nullptr);
}

TEST_F(TableFrameExTest, F1ShowsTheTablesHelp)
{
    Open();
    Frame().GetHelpService().ShowContext(0);
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F1;
    key.SetEventObject(&Grid());
    // The key goes to the grid's parent with the grid as its source, the way it would arrive after
    // passing up from the grid.
    Grid().GetParent()->ProcessWindowEvent(key);
    EXPECT_EQ(Frame().GetHelpService().GetLastContext(), kTableHelp);
    // Replaces the context again, so that the help request is judged by itself and not by what F1
    // left behind.
    Frame().GetHelpService().ShowContext(0);
    wxHelpEvent request(wxEVT_HELP, Grid().GetId());
    request.SetEventObject(&Grid());
    Grid().ProcessWindowEvent(request);
    EXPECT_EQ(Frame().GetHelpService().GetLastContext(), kTableHelp) << "a help request";
}

TEST_F(TableFrameExTest, TheDialogGridEditsTheSameTable)
{
    CPileDoc* pile = PileDocOf(m_pDocument);
    ASSERT_NE(pile, nullptr);
    auto owned = std::make_unique<CWindowTable>(*pile, m_Prompt);
    CWindowTable& table = *owned;
    table.m_Records = {{"A", 30.0, 1, 0}, {"B", 12.0, 2, 1}};
    wxDialog dialog(&Frame(), wxID_ANY, "Coordinates", wxDefaultPosition, wxSize(600, 300));
    // The panel takes over the table, while the reference taken above stays usable as long as the
    // dialog lives.
    auto* panel = new Tarko::CTableDlg(&dialog, std::move(owned));
    dialog.Show();
    ASSERT_TRUE(WindowTest::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
    CTableGrid& grid = panel->GetGrid();
    // The append row is a switch that Open turns on and this test does not, so the grid has two
    // header rows and two records: 4 rows.
    EXPECT_EQ(grid.GetNumberRows(), 2 + 2);
    grid.SetGridCursor(table.RecToRow(2), 2);
    grid.EnableCellEditControl();
    ASSERT_TRUE(grid.IsCellEditControlEnabled());
    const wxGridCellEditorPtr editor(grid.GetCellEditor(table.RecToRow(2), 2));
    dynamic_cast<wxTextCtrl&>(*editor->GetControl()).SetValue("20.5");
    // The edit is ended before saving, so that the typed 20.5 is in the table when SaveTable runs.
    grid.DisableCellEditControl();
    EXPECT_TRUE(panel->SaveTable());
    EXPECT_EQ(table.m_Records[1].m_dAngle, 20.5);
    EXPECT_EQ(grid.GetCellValue(table.RecToRow(2), 2), "20.50");
    dialog.Hide();
}

} // namespace
