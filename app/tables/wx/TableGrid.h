// Tarko::CTableGrid: the grid window of a table view: header rows drawn from their mark-up, cell editors, the edit lifecycle, clipboard and context menu.
#pragma once

#include "app/tables/core/TableView.h"

#include <wx/grid.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class wxMenu;

namespace Tarko {

// A grid over a CTableView: it reads what to show from the table and hands every edit, cursor move
// and command to it. The toolkit's own labels are hidden: the table's header rows are the first
// grid rows and column 0 holds the record numbers, both frozen, so that grid rows and columns are
// the table's own. Read-only cells show on a light grey, not-applicable cells empty on a darker grey.
class CTableGrid : public wxGrid
{
public:
    CTableGrid(wxWindow* parent, CTableView& table);
    ~CTableGrid() override;
    CTableGrid(const CTableGrid&) = delete;
    CTableGrid& operator=(const CTableGrid&) = delete;

    CTableView& GetTableView() const { return m_Table; }

    // Shows the table as it is now: rows and columns, spans, widths, hidden columns, the frozen
    // headers and the cursor. The table calls it after each change (its redraw callback).
    void Rebuild();
    // Called after each Rebuild (the tabbed frame follows the table's pages).
    void SetRebuildCallback(std::function<void()> callback) { m_AfterRebuild = std::move(callback); }
    // Where the current field's prompt goes (the status bar); unset: nowhere.
    void SetStatusCallback(std::function<void(const wxString&)> callback) { m_ShowStatus = std::move(callback); }

    // The rectangle a header cell's text is laid out in: its header's span (the toolkit freezes
    // no rows that hold merged cells, so the cells stay single and the header is drawn across them).
    wxRect HeaderRect(int row, int col) const;

    // The width of one character of the grid's font, in pixels: columns are so many characters wide.
    int GetCharacterWidth() const;
    // The text a record cell shows at its column's present width: a number too wide for it in a
    // shorter form of the same number (CTableView::FittedCellText).
    wxString GetShownText(int row, int col) const;

    // ---- Commands (keys and context menu) ----
    // Each ends the edit of the open cell first.
    // The chosen records whole (SelectedText) onto the clipboard. Without a record chosen (the
    // append row) nothing is put there: the clipboard keeps what it held, and the user is told.
    bool Copy();
    // The same text onto the clipboard, then exactly those records deleted: only once the
    // clipboard took the text, so that a Cut it refused (at any step) cuts nothing.
    bool Cut();
    // The clipboard's lines pasted as records (CTableView::OnEditPaste).
    bool Paste();
    bool Insert();
    bool Delete();
    // The context menu of the table at the cursor: Insert, Delete, Cut, Copy, Paste, then the
    // table's own items; a new object. Its commands come back to this grid.
    wxMenu* MakeContextMenu();
    // How a context menu is shown; tests look at it instead of a user.
    using MenuRunner = std::function<void(wxWindow&, wxMenu&)>;
    void SetMenuRunner(MenuRunner runner) { m_RunMenu = std::move(runner); }

    // The records of the selected cells' rows, else the current cell's record, whole and in full
    // figures (CTableView::CopyText): a cell, a row label or a block chooses the records it lies on.
    std::string SelectedText();

    static constexpr const char* kRowsIntoCellText =
        "A cell takes one value, and the clipboard holds rows or several cells. Close the cell's editor "
        "(Esc) and paste them into the table.";

    // The open cell's edit ended (its value taken) and the row being edited saved; false when the
    // row is refused.
    bool SavePendingRow();
    // The focus went to a window of the program outside the grid (next; null: none, nothing
    // done): the open cell's edit ends and the row being edited is saved, so that what another window, a pane or
    // a command reads is what the grid shows. A save refused is not tried again until the grid
    // has the focus back.
    void OnFocusLeft(const wxWindow* next);

private:
    class CData;

    void OnEditorShown(wxGridEvent& event);
    void OnCellChanging(wxGridEvent& event);
    void OnSelectCell(wxGridEvent& event);
    void OnRightClick(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMenu(wxCommandEvent& event);
    // Whether a window is the grid or one of its children (the cell editors).
    bool IsWithin(const wxWindow* window) const;
    // The grid's selection handed to the table as whole rows.
    void PassSelection();
    // The header rows and the record numbers frozen, once the window is large enough.
    void FreezeHeaders();
    void ShowPrompt();
    void AddMenuItems(wxMenu& menu, const std::vector<CTableMenuItem>& items);
    // Runs a context-menu command of the table (its MENU_COMMAND or one of its own).
    void RunCommand(int command);
    void MakeEditors();
    wxGridCellAttr* CellAttr(int row, int col);

    CTableView& m_Table;
    CData* m_pData; // owned by the grid
    wxGridCellRenderer* m_pHeaderRenderer;
    wxGridCellRenderer* m_pCellRenderer;
    std::vector<wxGridCellEditor*> m_Editors;                             // by field, one reference each
    std::vector<std::optional<std::vector<std::string>>> m_EditorChoices; // by field: a list's texts
    std::map<int, int> m_MenuCommands;                                    // menu item id -> table command
    std::function<void()> m_AfterRebuild;
    std::function<void(const wxString&)> m_ShowStatus;
    MenuRunner m_RunMenu;
    bool m_bRebuilding = false;
    bool m_bLeaveRefused = false; // the row's save on leaving was refused; reset with the focus back
};

} // namespace Tarko
