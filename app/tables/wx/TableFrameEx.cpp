// The windows of a model's data tables: the child window, its grid and page tabs, refreshes, title, help and page commands.
#include "app/tables/wx/TableFrameEx.h"

#include "app/ui/ViewClosing.h"

#include "app/tables/wx/TableGrid.h"
#include "app/ui/PileDocHolder.h"
#include "app/ui/WindowServices.h"

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>

#include <utility>

namespace Tarko {

// Connects a table to the document/view framework: OnCreate makes the table through the factory
// and builds a child window around its grid, and later updates pass from the document through
// OnUpdate to the table. Edits still open in the grid are ended before a command, a page change or
// a close goes on, and a refusal by the table stops that step. The tabbed variant adds a notebook
// that mirrors the table's pages: the grid's rebuilds bring the tabs into line, and tab clicks go
// back to the table, which may refuse them.
CTableFrameEx::CTableFrameEx(TableFactory factory) : m_Factory(std::move(factory)) {}

// The grid reads the table to its end: it goes now, though its child window may close later.
CTableFrameEx::~CTableFrameEx() { delete m_pGrid.get(); }

bool CTableFrameEx::OnCreate(wxDocument* document, long)
{
    wxAuiMDIParentFrame* parent = Davo::ParentFrame();
    IWindowServices* services = Davo::WindowServices();
    CPileDoc* pileDocument = PileDocOf(document);
    // Everything the window needs is checked before any of it is built, so a failure returns with
    // no child window left behind.
    if (parent == nullptr || services == nullptr || pileDocument == nullptr || !m_Factory)
        return false;
    // The table comes before the frame, because GetWindowTitle reads its title and AddBody gives
    // it to the grid.
    m_pTable = m_Factory(*pileDocument, services->GetPrompt());
    if (!m_pTable)
        return false;
    m_pTable->SetWindow(this);

    auto* frame = new CPileChildFrame(document, this, parent, wxID_ANY, GetWindowTitle());
    auto* panel = new wxPanel(frame);
    AddBody(*panel);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, wxSizerFlags(1).Expand());
    frame->SetSizer(frameSizer);
    m_pGrid->SetStatusCallback([parent](const wxString& text) {
        if (parent->GetStatusBar())
            parent->SetStatusText(text);
    });

    Davo::BindHelp(*panel, [this] { ShowHelp(); });
    frame->Show();
    return true;
}

bool CTableFrameEx::TryBefore(wxEvent& event)
{
    // Returning true ends the event's processing, so the command never runs. The grid is a weak
    // reference and is tested first, as the child window may already have destroyed it. Only menu
    // events save the row.
    if (event.GetEventType() == wxEVT_MENU && m_pGrid && !m_pGrid->SavePendingRow())
        return true;
    return wxView::TryBefore(event);
}

void CTableFrameEx::AddBody(wxPanel& panel)
{
    m_pGrid = new CTableGrid(&panel, *m_pTable);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pGrid, wxSizerFlags(1).Expand());
    panel.SetSizer(sizer);
}

void CTableFrameEx::OnDraw(wxDC*) {}

void CTableFrameEx::OnUpdate(wxView* sender, wxObject* hint)
{
    if (!m_pTable)
        return;
    if (hint == nullptr) {
        m_pTable->InitialUpdate();
        OnChangeFilename();
        return;
    }
    // A hint of another type is ignored. The sender reaches the table as an observer, or as null
    // when there is no sender or it is not one.
    if (const auto* update = dynamic_cast<const CPileUpdateHint*>(hint)) {
        OnUpdate(dynamic_cast<const IDocumentObserver*>(sender), update->GetHint());
        if (update->GetHint() == 0)
            OnChangeFilename();
    }
}

void CTableFrameEx::OnUpdate(const IDocumentObserver* sender, long hint)
{
    if (m_pTable)
        m_pTable->OnUpdate(sender, hint);
}

wxString CTableFrameEx::GetWindowTitle() const
{
    // A table without a title falls back to the view's name: document "Frame" and table "Loads"
    // give "Frame - Loads", and without a document the title stands alone.
    const std::string table = m_pTable ? m_pTable->GetSetUp().m_sTitle : std::string();
    const wxString title = table.empty() ? GetViewName() : wxString::FromUTF8(table);
    const wxDocument* document = GetDocument();
    return document ? document->GetUserReadableName() + " - " + title : title;
}

void CTableFrameEx::OnChangeFilename()
{
    if (wxWindow* frame = GetFrame())
        frame->SetLabel(GetWindowTitle());
}

bool CTableFrameEx::OnClose(bool deleteWindow)
{
    // The open cell's value has to reach the record before CloseTable saves that record; the other
    // way round, the last typing would miss the save.
    if (m_pGrid)
        m_pGrid->DisableCellEditControl();
    if (m_pTable && !m_pTable->CloseTable())
        return false;
    return Davo::CloseViewOfDocument(*this, deleteWindow);
}

void CTableFrameEx::ShowHelp()
{
    IWindowServices* services = Davo::WindowServices();
    // A help context of 0 means the table has no help, and nothing is shown.
    if (services && m_pTable)
        if (const int context = m_pTable->GetHelpContext())
            services->ShowHelp(context);
}

int CTableFrameEx::RunModalDialog(wxDialog& dialog)
{
    IWindowServices* services = Davo::WindowServices();
    return services ? services->RunModalDialog(dialog) : dialog.ShowModal();
}

// ---- The tabbed frame ----

void CTabTableFrameEx::AddBody(wxPanel& panel)
{
    // The base body comes first: it makes the sizer and the grid used below. Inserting at index 0
    // then puts the tabs above the grid.
    CTableFrameEx::AddBody(panel);
    m_pTabs = new wxNotebook(&panel, wxID_ANY);
    panel.GetSizer()->Insert(0, m_pTabs, wxSizerFlags().Expand());
    m_pTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CTabTableFrameEx::OnPageChanging, this);
    m_pTabs->Bind(wxEVT_RIGHT_UP, &CTabTableFrameEx::OnTabRightClick, this);
    m_pGrid->SetRebuildCallback([this] { SyncTabs(); });
}

// Runs after each rebuild of the grid, so it replaces the tabs only when their number or a name
// differs: tabs A, C against pages A, B differ at the second, and all are made anew.
void CTabTableFrameEx::SyncTabs()
{
    CTableView* table = GetTableView();
    if (m_pTabs == nullptr || table == nullptr || m_bSyncing)
        return;
    // While this is set, OnPageChanging lets page changes through without asking the table, so
    // replacing tabs cannot switch the table's page.
    m_bSyncing = true;
    const std::vector<std::string>& pages = table->GetPages();
    bool same = m_pTabs->GetPageCount() == pages.size();
    for (std::size_t page = 0; same && page < pages.size(); ++page)
        same = m_pTabs->GetPageText(page) == wxString::FromUTF8(pages[page]);
    if (!same) {
        m_pTabs->DeleteAllPages();
        // The tabs are the control; their pages are empty strips above the grid.
        for (const std::string& name : pages) {
            auto* strip = new wxPanel(m_pTabs, wxID_ANY, wxDefaultPosition, wxSize(-1, 1));
            m_pTabs->AddPage(strip, wxString::FromUTF8(name));
        }
        m_pTabs->GetParent()->Layout();
    }
    // ChangeSelection, unlike SetSelection, sends no page events. The range test skips a page that
    // has no tab: with 3 tabs, page 2 is the last that can be selected.
    if (table->GetPage() < static_cast<int>(m_pTabs->GetPageCount()) && m_pTabs->GetSelection() != table->GetPage())
        m_pTabs->ChangeSelection(static_cast<std::size_t>(table->GetPage()));
    m_pTabs->Show(!pages.empty());
    m_bSyncing = false;
}

void CTabTableFrameEx::OnPageChanging(wxBookCtrlEvent& event)
{
    if (m_bSyncing)
        return;
    CTableView* table = GetTableView();
    // The edit ends while the old page is still current, so its value goes to the record it was
    // typed in.
    if (m_pGrid)
        m_pGrid->DisableCellEditControl();
    // The veto keeps the old tab selected, in step with the page the table still shows.
    if (table == nullptr || !table->SelectPage(event.GetSelection()))
        event.Veto();
}

// The caller owns the menu. The page number is unused because the items are the same for every
// tab; a table must be editable as well as offer page commands.
wxMenu* CTabTableFrameEx::MakePageMenu(int)
{
    CTableView* table = GetTableView();
    if (table == nullptr || !table->GetSetUp().m_bEditable || !table->GetSetUp().m_bPageCommands)
        return nullptr;
    auto* menu = new wxMenu;
    menu->Append(ID_ADD_PAGE, "Add page");
    menu->Append(ID_COPY_PAGE, "Copy page...");
    menu->Append(ID_RENAME_PAGE, "Rename page...");
    menu->Append(ID_DELETE_PAGE, "Delete page");
    return menu;
}

void CTabTableFrameEx::OnTabRightClick(wxMouseEvent& event)
{
    // A click beside the tabs finds no page and opens no menu.
    const int page = m_pTabs->HitTest(event.GetPosition());
    std::unique_ptr<wxMenu> menu(page == wxNOT_FOUND ? nullptr : MakePageMenu(page));
    if (!menu)
        return;
    const int id = m_pTabs->GetPopupMenuSelectionFromUser(*menu, event.GetPosition());
    if (id != wxID_NONE)
        RunPageCommand(id, page);
}

void CTabTableFrameEx::RunPageCommand(int id, int page)
{
    CTableView* table = GetTableView();
    // The page number is checked against the present pages, as it indexes them below.
    if (table == nullptr || page < 0 || page >= static_cast<int>(table->GetPages().size()))
        return;
    // The command acts on the page shown.
    if (page != table->GetPage() && !table->SelectPage(page))
        return;
    // Stays empty for adding and deleting, which ask for no name.
    std::string name;
    if (id == ID_COPY_PAGE || id == ID_RENAME_PAGE) {
        // Opens on the page's present name; any answer but OK drops the command, though the page
        // selected above stays selected.
        wxTextEntryDialog dialog(GetFrame(), kNamePrompt, GetWindowTitle(),
                                 wxString::FromUTF8(table->GetPages()[static_cast<std::size_t>(page)]));
        if (RunModalDialog(dialog) != wxID_OK)
            return;
        name = dialog.GetValue().utf8_string();
    }
    switch (id) {
    case ID_ADD_PAGE: table->PageCommand(CTableView::PAGE_ADD, page, name); break;
    case ID_COPY_PAGE: table->PageCommand(CTableView::PAGE_COPY, page, name); break;
    case ID_RENAME_PAGE: table->PageCommand(CTableView::PAGE_RENAME, page, name); break;
    case ID_DELETE_PAGE: table->PageCommand(CTableView::PAGE_DELETE, page, name); break;
    default: break;
    }
}

} // namespace Tarko
