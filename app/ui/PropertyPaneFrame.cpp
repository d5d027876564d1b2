// The property-pane host: the layout manager, the docked panes made by the factory, their refresh.
#include "app/ui/PropertyPaneFrame.h"

// Keeps the factory's panes in a vector indexed by type, and their places in an AUI manager that
// applies changes at Update. InitialisePanes comes first, since it gives the manager its window;
// EnableDockingPanes then fills the vector and PositionPanes lays the panes out. Showing,
// refreshing and hiding all work from that vector.
CPropertyPane::CPropertyPane(wxWindow* parent, long hint) : wxPanel(parent, wxID_ANY), m_nHint(hint) {}

// Detaches the manager from the frame while both still exist.
CPropertyPaneFrame::~CPropertyPaneFrame() { m_Aui.UnInit(); }

void CPropertyPaneFrame::InitialisePanes()
{
    m_Aui.SetManagedWindow(this);
    m_Aui.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("documents").CenterPane());
}

wxWindow* CPropertyPaneFrame::CreateAndDockPane(wxWindow* pane, const wxString& title, int id, int side, bool shown)
{
    wxAuiPaneInfo info;
    info.Name(wxString::Format("%d", id)).Caption(title).CloseButton(true).MinSize(wxSize(180, 120)).Show(shown);
    switch (side) {
    case wxLEFT: info.Left(); break;
    case wxTOP: info.Top(); break;
    case wxBOTTOM: info.Bottom(); break;
    default: info.Right(); break;
    }
    // Registers the pane only; its place takes effect at the next Update.
    m_Aui.AddPane(pane, info);
    return pane;
}

void CPropertyPaneFrame::EnableDockingPanes()
{
    for (int type = 0; type < GetNumPanes(); ++type) {
        CPropertyPane* pane = CreatePaneProperties(type);
        // Pushed in type order, so a pane's index is its type.
        m_Panes.push_back(pane);
        CreateAndDockPane(pane, GetPaneTitle(type), GetPaneID(type), wxRIGHT, ShowAllDockingPanes());
    }
}

void CPropertyPaneFrame::PositionPanes() { m_Aui.Update(); }

void CPropertyPaneFrame::OnDataPropertyPaneItem(int type)
{
    // With 5 panes, types -1 and 5 both become 0. The empty test follows because index 0 needs a
    // pane too.
    if (type < 0 || type >= static_cast<int>(m_Panes.size()))
        type = 0;
    if (m_Panes.empty())
        return;
    m_Aui.GetPane(m_Panes[type]).Show();
    m_Aui.Update();
    m_Panes[type]->SetFocus();
}

void CPropertyPaneFrame::UpdateDockingPanes(wxView* view, long hint, wxObject* hintObject)
{
    for (CPropertyPane* pane : m_Panes)
        pane->UpdatePane(view, hint, hintObject);
}

void CPropertyPaneFrame::ClosePropertyPanes()
{
    for (CPropertyPane* pane : m_Panes)
        m_Aui.GetPane(pane).Hide();
    m_Aui.Update();
}

int CPropertyPaneFrame::NumDocInstances() const
{
    return m_docManager ? static_cast<int>(m_docManager->GetDocumentsVector().size()) : 0;
}

void CPropertyPaneFrame::RepositionFrame(wxAuiMDIChildFrame* child, int position)
{
    if (child && position != 0)
        child->Activate();
}

CPropertyPane* CPropertyPaneFrame::GetPane(int type) const
{
    // Unlike OnDataPropertyPaneItem, an unknown type gives null here, not pane 0.
    return type >= 0 && type < static_cast<int>(m_Panes.size()) ? m_Panes[type] : nullptr;
}
