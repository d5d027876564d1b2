// CPileDocManager: the program's document manager.
#pragma once

#include <wx/docview.h>

// File New and File Open reaching the manager run the application's commands, which decide
// whether a model opens in this process or in a new one.
class CPileDocManager : public wxDocManager
{
public:
    CPileDocManager();

    // "Pile1", "Pile2", ...: the titles of new models.
    wxString MakeNewDocumentName() override;

private:
    int m_nNewDocuments = 0;
};
