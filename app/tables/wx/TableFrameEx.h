// Tarko::CTableFrameEx and Tarko::CTabTableFrameEx: the windows of a model's data tables, one grid, with or without a row of page tabs.
#pragma once

#include "app/document/DocumentObserver.h"
#include "app/tables/core/TableView.h"
#include "app/tables/wx/TableGrid.h"

#include <wx/docview.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

class CPileDoc;
class IShellPrompt;
class wxNotebook;
class wxBookCtrlEvent;
class wxMenu;
class wxPanel;

namespace Tarko {

// The window of one table of a model: a child window holding the table's grid. The table is made
// when the window is, and shown at the initial update. The window takes the document's refreshes
// for its table and is the sender of the table's changes, so that the document's other windows
// hear of them and this one does not. Its title is the document's title and the table's.
class CTableFrameEx : public wxView, public IDocumentObserver
{
public:
    // Makes the table a window shows, over the document and the program's prompt.
    using TableFactory = std::function<std::unique_ptr<CTableView>(CPileDoc& document, IShellPrompt& prompt)>;

    explicit CTableFrameEx(TableFactory factory);
    ~CTableFrameEx() override;

    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC* dc) override;
    // No hint object (the initial update): the table is built. A CPileUpdateHint goes to the table,
    // which regenerates when it answers nonzero; hint 0 renames the window too.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnChangeFilename() override;
    // The record being edited is saved first (a refusal keeps the window); closing one of several
    // windows of a document leaves the document open.
    bool OnClose(bool deleteWindow) override;

    // IDocumentObserver: a refresh for the table.
    void OnUpdate(const IDocumentObserver* sender, long hint) override;

    CTableView* GetTableView() const { return m_pTable.get(); }
    CTableGrid* GetGrid() const { return m_pGrid.get(); }
    // "<document title> - <table title>".
    wxString GetWindowTitle() const;
    // Help on the table (F1, or the help event of its window).
    void ShowHelp();

protected:
    // A command of the program's menus, tool bar or ribbon reaches the active view first: the row
    // being edited goes into the model before the command (an analysis, a save, the report, a
    // wizard) reads it; a save refused stops the command, its message shown.
    bool TryBefore(wxEvent& event) override;
    // The window's body inside its panel; the tabbed frame puts its tabs above the grid.
    virtual void AddBody(wxPanel& panel);
    // A modal dialog through the program's runner (tests answer it).
    static int RunModalDialog(wxDialog& dialog);

    // The grid lives in the child window, which may go before or after this view.
    wxWeakRef<CTableGrid> m_pGrid;

private:
    TableFactory m_Factory;
    std::unique_ptr<CTableView> m_pTable;
};

// The same with a row of page tabs above the grid, one per page of the table. When the table
// offers page commands, a right click on a tab offers to add, copy, rename or delete pages; the
// names are asked in a text-entry dialog.
class CTabTableFrameEx : public CTableFrameEx
{
public:
    explicit CTabTableFrameEx(TableFactory factory) : CTableFrameEx(std::move(factory)) {}

    wxNotebook* GetTabs() const { return m_pTabs; }
    // The menu of a tab, a new object; null when the table offers no page commands.
    wxMenu* MakePageMenu(int page);
    // Runs one of the page menu's commands on a page.
    void RunPageCommand(int id, int page);

    // The items of the page menu, in their order.
    enum PAGE_MENU_ID { ID_ADD_PAGE = wxID_HIGHEST + 100, ID_COPY_PAGE, ID_RENAME_PAGE, ID_DELETE_PAGE };
    static constexpr const char* kNamePrompt = "Page name:";

protected:
    void AddBody(wxPanel& panel) override;

private:
    // The tabs follow the table's pages.
    void SyncTabs();
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnTabRightClick(wxMouseEvent& event);

    wxNotebook* m_pTabs = nullptr;
    bool m_bSyncing = false;
};

} // namespace Tarko
