// CMainFrame: the program's main window, an MDI frame whose panes a layout manager arranges.
#pragma once

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docmdi.h>

class CMainFrame : public wxDocParentFrameAny<wxAuiMDIParentFrame>
{
public:
    CMainFrame(wxDocManager* manager, const wxString& title);
    ~CMainFrame() override;

    wxAuiManager& GetAuiManager() { return m_Aui; }

private:
    void OnDropFiles(wxDropFilesEvent& event);

    wxAuiManager m_Aui;
};
