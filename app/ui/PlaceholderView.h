// CPlaceholderView: the window of a template row whose view is not built yet.
#pragma once

#include <wx/docview.h>

// The window of a row whose view is not built yet: a child window titled by the row's view
// identifier, whose body names the window and says that it is not built yet. A row's real view
// replaces it by its own factory in the row.
class CPlaceholderView : public wxView
{
public:
    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // The window's title: the document's title and the view's.
    void OnChangeFilename() override;
    // Closing one of several windows of a document leaves the document open.
    bool OnClose(bool deleteWindow) override;

    // The body's text for a window title.
    static wxString BodyText(const wxString& title);
    // The refreshes this view was given, for tests: null hints count as initial updates.
    int GetUpdateCount() const { return m_nUpdates; }

private:
    int m_nUpdates = 0;
};
