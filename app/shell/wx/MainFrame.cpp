// The main window: the MDI notebook as the centre pane; files dropped on it are opened.
#include "app/shell/wx/MainFrame.h"

CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title)
{
    Create(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1024, 768));
    m_Aui.SetManagedWindow(this);
    m_Aui.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("documents").CenterPane());
    m_Aui.Update();
    DragAcceptFiles(true);
    Bind(wxEVT_DROP_FILES, &CMainFrame::OnDropFiles, this);
}

CMainFrame::~CMainFrame()
{
    m_Aui.UnInit();
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event)
{
    for (int i = 0; i < event.GetNumberOfFiles(); ++i)
        m_docManager->CreateDocument(event.GetFiles()[i], wxDOC_SILENT);
}
