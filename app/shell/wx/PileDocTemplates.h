// The document templates of the program: the template table, the template of a pile document, and opening a window of one.
#pragma once

#include "app/shell/core/PileDoc.h"

#include <wx/docview.h>
// The MDI frames need the toolkit's settings, which the document classes' header brings.
#include <wx/aui/tabmdi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The child window of one view of a model inside the main frame.
using CPileChildFrame = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;

// One kind of window of a model. A visible row's template belongs to the document manager (File
// New and Open make a document with its window); the others belong to the application and open
// their windows for a document that exists.
struct CPileTemplateRow
{
    int m_nResourceId;            // the child window's menu and icon
    int m_nViewId;                // the view identifier's string id; 0 when the title is the identifier
    const char* m_szViewTitle;    // the view identifier's text, the window's title
    bool m_bVisible;
    wxView* (*m_MakeView)();      // a new view of the row's class
};

// The rows in the order the application creates the templates, numbered from 1; row 1, the
// graphics window, is the only visible one.
const std::vector<CPileTemplateRow>& PileTemplateTable();

// The template of one row. Its documents are pile documents made by the application's factory,
// which hands them the application's state, prompt and usage log.
class CPileDocTemplate : public wxDocTemplate
{
public:
    using DocumentFactory = std::function<std::unique_ptr<CPileDoc>()>;

    // manager: the application's document manager; only a visible row's template stays in its list
    // (and is deleted by it), the others are the caller's.
    CPileDocTemplate(wxDocManager* manager, const CPileTemplateRow& row, DocumentFactory factory);

    const CPileTemplateRow& GetRow() const { return m_Row; }

protected:
    wxDocument* DoCreateDocument() override;
    wxView* DoCreateView() override;

private:
    CPileTemplateRow m_Row;
    DocumentFactory m_Factory;
};

// Opens the template's window for the document, or activates the one already open (a window is
// never opened twice); the view, or null when it could not be made.
wxView* OpenPileView(wxDocument& document, CPileDocTemplate& pileTemplate);

namespace Tarko {

// The opening calls every command uses, by template number (1 to 34, the table's order): the
// application's template of that row opens its window for the document or activates the open one;
// null when the application has no such template or the view could not be made.
wxView* OpenTarkoView(int templateNumber, wxDocument& document);
// The document's open window of a template, or null.
wxView* GetTarkoView(const wxDocument& document, int templateNumber);
bool IsTarkoViewOpen(const wxDocument& document, int templateNumber);

// A window showing a text built from the model: its owner asks it to build the text afresh.
class CRichTextView : public wxView
{
public:
    virtual void RecreateOutputView() = 0;
};

} // namespace Tarko

// The windows of a document shown for it in the main frame: MDI children that name their view.
// Until the graphics window is drawn, its row shows this view: an empty window with its title.
class CStandInView : public wxView
{
public:
    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // The window's title: the document's title and the view's.
    void OnChangeFilename() override;
    // Closing one of several windows of a document leaves the document open.
    bool OnClose(bool deleteWindow) override;

    // The refreshes this view was given, for tests: null hints count as initial updates.
    int GetUpdateCount() const { return m_nUpdates; }

private:
    int m_nUpdates = 0;
};
