// The document manager: new models' titles, and File New and Open handed to the application.
#include "app/shell/wx/PileDocManager.h"

#include "app/shell/wx/PileApp.h"

CPileDocManager::CPileDocManager() : wxDocManager(0, true)
{
    // Bound handlers come before the manager's own table, which would open every model here.
    Bind(wxEVT_MENU, [](wxCommandEvent& event) {
        if (auto* app = dynamic_cast<CPileApp*>(wxTheApp))
            app->OnFileNew();
        else
            event.Skip();
    }, wxID_NEW);
    Bind(wxEVT_MENU, [](wxCommandEvent& event) {
        if (auto* app = dynamic_cast<CPileApp*>(wxTheApp))
            app->OnFileOpen();
        else
            event.Skip();
    }, wxID_OPEN);
}

wxString CPileDocManager::MakeNewDocumentName()
{
    return wxString::Format("Pile%d", ++m_nNewDocuments);
}
