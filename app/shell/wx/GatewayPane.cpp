// The explorer pane: its tree control, the idle rebuild, the refresh by update hint, the double click, help and focus.
#include "app/shell/wx/GatewayPane.h"

#include "app/document/PileDoc.h"
#include "app/ui/CurveEditorView.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/ui/TreeControlEx.h"

#include <wx/aui/framemanager.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

// The pile document of a toolkit document, whichever holder it has.
CPileDoc* PileOf(wxDocument* document)
{
    // The cast also yields null for a null document, which then goes on to PileDocOf.
    if (auto* holder = dynamic_cast<IPileDocHolder*>(document))
        return &holder->GetPileDoc();
    return PileDocOf(document);
}

// A tree item travels through the gateway as an integer holding the toolkit's item pointer; ItemOf
// is the way back. The number is valid only while the item exists.
wxTreeItemId IdOf(IGatewayTree::Item item) { return wxTreeItemId(reinterpret_cast<void*>(item)); }

IGatewayTree::Item ItemOf(const wxTreeItemId& id)
{
    // An invalid id, such as the selection of a tree with nothing selected, becomes NONE.
    return id.IsOk() ? reinterpret_cast<IGatewayTree::Item>(id.GetID()) : IGatewayTree::NONE;
}

} // namespace

CGatewayPane::CGatewayPane(CMainFrame& frame) : wxPanel(&frame, wxID_ANY), m_Frame(frame)
{
    // Several root items ("Input", "Output") hang from one hidden root.
    m_pTree = new CTreeControlEx(this, CGateway::kTreeId,
                                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_THEME);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (!font.IsOk())
        font = wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    m_pTree->SetFont(font);
    // The hidden root must exist before the gateway inserts anything: items inserted under ROOT
    // are appended to it.
    m_pTree->AddRoot("");
    // One pixel of frame around the tree, drawn in the button-shadow colour.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The border of 1 leaves a strip of the panel uncovered, where the paint handler draws its
    // rectangle.
    sizer->Add(m_pTree, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    // The docking takes its first width from the pane's size: wide enough for the longest module
    // texts with their counts.
    SetSize(FromDIP(wxSize(290, 400)));

    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(GetClientRect());
    });
    // The panel has no use for the keyboard itself, so focus given to it moves on to the tree.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_pTree->SetFocus(); });
    Bind(wxEVT_HELP, [this](wxHelpEvent&) { m_Frame.GetHelpService().ShowContext(CGateway::kHelpContext); });
    Bind(wxEVT_IDLE, &CGatewayPane::OnIdle, this);
    m_pTree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &CGatewayPane::OnActivated, this);
}

CGatewayPane::~CGatewayPane()
{
    // A document already destroyed must not be touched, so the pane takes itself off the observers
    // only when the check finds the document alive.
    if (IsShownDocumentAlive())
        m_Gateway.GetDocument()->RemoveObserver(this);
}

// ---- The idle update and the refreshes ----

void CGatewayPane::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // A hidden pane skips the work; its content is brought up to date at an idle event after it is
    // shown again.
    if (IsPaneShown())
        OnUpdateCmdUI();
}

// Follows the active document in three steps: drop a document that has gone, let the gateway
// compare and rebuild, then move the observer registration. The first step makes the old pointer
// fit for the RemoveObserver call below.
void CGatewayPane::OnUpdateCmdUI()
{
    CheckShownDocument();
    wxDocument* active = m_Frame.GetActiveDocument();
    CPileDoc* document = PileOf(active);
    // Read before the gateway's call, which may replace the document it holds.
    CPileDoc* before = m_Gateway.GetDocument();
    if (!m_Gateway.OnUpdateCmdUI(document))
        return;
    // A rebuild for the same document leaves the registration alone, so the pane is not added
    // twice.
    if (before != document) {
        if (before)
            before->RemoveObserver(this);
        if (document)
            document->AddObserver(IDocumentObserver::EXPLORER, this);
    }
    // Kept beside the model because the manager's list, against which the pane checks for life,
    // holds toolkit documents.
    m_pShown = document ? active : nullptr;
}

void CGatewayPane::OnUpdate(const IDocumentObserver*, long hint)
{
    // A hidden tree is not refreshed hint by hint; one pending rebuild replaces all the updates
    // missed.
    if (IsPaneShown())
        m_Gateway.UpdateTree(hint);
    else
        m_Gateway.SetRebuildPending();
}

bool CGatewayPane::IsPaneShown() const
{
    wxAuiManager* manager = wxAuiManager::GetManager(const_cast<CGatewayPane*>(this));
    // Without a docking manager, the window's own visibility decides.
    if (!manager)
        return IsShown();
    const wxAuiPaneInfo& pane = manager->GetPane(const_cast<CGatewayPane*>(this));
    return pane.IsOk() && pane.IsShown();
}

bool CGatewayPane::IsShownDocumentAlive() const
{
    // A closed document has left the manager's list; one made since at the same address does not
    // hold this pane among its observers.
    const wxDocManager* manager = wxDocManager::GetDocumentManager();
    CPileDoc* document = m_Gateway.GetDocument();
    if (!m_pShown || !document || !manager)
        return false;
    const wxDocVector documents = manager->GetDocumentsVector();
    // The list is searched by address alone, and only a pointer found there is handed to PileOf.
    // Swapping the two tests would dereference a document that may be gone.
    if (std::find(documents.begin(), documents.end(), m_pShown) == documents.end() || PileOf(m_pShown) != document)
        return false;
    const std::vector<IDocumentObserver*> explorers = document->GetObservers(IDocumentObserver::EXPLORER);
    const IDocumentObserver* self = this;
    return std::find(explorers.begin(), explorers.end(), self) != explorers.end();
}

void CGatewayPane::CheckShownDocument()
{
    if (m_Gateway.GetDocument() && !IsShownDocumentAlive()) {
        // The gateway just drops its pointer; RemoveObserver would be a call on a document that no
        // longer exists.
        m_Gateway.ForgetDocument();
        m_pShown = nullptr;
    }
}

// ---- The double click ----

void CGatewayPane::OnActivated(wxTreeEvent& event)
{
    // The control's own handling (a double click opens or closes the item) goes on.
    event.Skip();
    OnDoubleClick();
}

void CGatewayPane::OnDoubleClick()
{
    // A document may have closed since the last idle event, so the check is repeated before the
    // gateway uses it.
    CheckShownDocument();
    const CGatewayAction action = m_Gateway.OnDoubleClick();
    switch (action.m_eKind) {
    // Queued, so the command runs after the tree has finished with the double click; the queue
    // takes ownership of the event.
    case CGatewayAction::POST_COMMAND: wxQueueEvent(&m_Frame, new wxCommandEvent(wxEVT_MENU, action.m_nCommand)); break;
    case CGatewayAction::OPEN_EDITOR:
        if (wxView* view = m_pShown ? Tarko::OpenTarkoView(action.m_nTemplate, *m_pShown) : nullptr) {
            // Views other than curve editors open without a curve being selected.
            if (auto* editor = dynamic_cast<ICurveEditorView*>(view))
                editor->SelectCurve(action.m_nCurveRef);
            m_Gateway.GetDocument()->SetModifiedFlag(true);
        }
        break;
    case CGatewayAction::NONE: break;
    }
}

// ---- The tree, for the gateway ----

IGatewayTree::Item CGatewayPane::InsertItem(Item parent, const std::string& text, std::int32_t data)
{
    const wxTreeItemId under = parent == ROOT ? m_pTree->GetRootItem() : IdOf(parent);
    const wxTreeItemId item = m_pTree->AppendItem(under, wxString::FromUTF8(text));
    m_pTree->SetItemInt(item, data);
    return ItemOf(item);
}

void CGatewayPane::DeleteItem(Item item) { m_pTree->Delete(IdOf(item)); }

// Deletes the children only: the hidden root stays as the parent for the next rebuild.
void CGatewayPane::DeleteAllItems() { m_pTree->DeleteChildren(m_pTree->GetRootItem()); }

void CGatewayPane::SetItemText(Item item, const std::string& text)
{
    m_pTree->SetItemText(IdOf(item), wxString::FromUTF8(text));
}

void CGatewayPane::SetItemData(Item item, std::int32_t data) { m_pTree->SetItemInt(IdOf(item), data); }

std::int32_t CGatewayPane::GetItemData(Item item) const { return m_pTree->GetItemInt(IdOf(item)); }

IGatewayTree::Item CGatewayPane::GetParent(Item item) const
{
    const wxTreeItemId parent = m_pTree->GetItemParent(IdOf(item));
    // The hidden root is reported as ROOT, the same value InsertItem accepts, so the gateway never
    // sees its real id.
    return parent == m_pTree->GetRootItem() ? ROOT : ItemOf(parent);
}

IGatewayTree::Item CGatewayPane::GetSelection() const { return ItemOf(m_pTree->GetSelectedItem()); }

void CGatewayPane::SelectItem(Item item)
{
    // NONE clears the selection, as there is no item to hand to the control.
    if (item == NONE)
        m_pTree->UnselectAll();
    else
        m_pTree->SelectItem(IdOf(item));
}

void CGatewayPane::EnsureVisible(Item item) { m_pTree->EnsureVisible(IdOf(item)); }

void CGatewayPane::SetCaption(const std::string& caption)
{
    wxAuiManager* manager = wxAuiManager::GetManager(this);
    if (!manager)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(this);
    const wxString text = wxString::FromUTF8(caption);
    // Update lays out the whole frame again, so it runs only when the text differs. A window the
    // manager does not know gives a pane that is not OK and is left alone.
    if (pane.IsOk() && pane.caption != text) {
        pane.Caption(text);
        manager->Update();
    }
}
