// The document templates of the program: the template table, the template of a pile document, and opening a window of one.
#pragma once

#include "app/document/PileDoc.h"
#include "app/ui/PileDocHolder.h"
#include "app/ui/core/WindowKinds.h"

#include <wx/docview.h>
// The MDI frames need the toolkit's settings, which the document classes' header brings.
#include <wx/aui/tabmdi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One kind of window of a model. A visible row's template belongs to the document manager (File
// New and Open make a document with its window); the others belong to the application and open
// their windows for a document that exists.
struct CPileTemplateRow
{
    Davo::WINDOW_KIND m_eKind; // the row's place in the table, from 1
    int m_nResourceId;         // the child window's menu and icon
    int m_nViewId;             // the view identifier's string id; 0 when the title is the identifier
    const char* m_szViewTitle; // the view identifier's text, the window's title
    bool m_bVisible;
    wxView* (*m_MakeView)(); // a new view of the row's class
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
// A new window of the template for the document, given its initial update; null when the view
// could not be made.
wxView* CreateInitialisedView(wxDocument& document, CPileDocTemplate& pileTemplate);

namespace Tarko {

// The opening calls every command uses, by template number (1 to 34, the table's order): the
// application's template of that row opens its window for the document or activates the open one;
// null when the application has no such template or the view could not be made.
wxView* OpenTarkoView(int templateNumber, wxDocument& document);
// The same for the main frame's current document (its active child window's); null without one.
wxView* OpenTarkoView(int templateNumber);
// The document's open window of a template, or null.
wxView* GetTarkoView(const wxDocument& document, int templateNumber);
bool IsTarkoViewOpen(const wxDocument& document, int templateNumber);
// The template number of a view identifier's string id (201 gives 1, 517 gives 10); 0 for an id
// no row has.
int TemplateOfViewId(int viewId);
// Closes a view's window. The document stays open while it has another window; closing its last
// window closes it as the window's close button does.
void CloseTarkoView(wxView& view);
// A fresh window of the template in place of the open one (or the first one), active. The fresh
// window is made before the old one closes, so that a document whose only window this is stays open.
wxView* ReopenTarkoView(int templateNumber, wxDocument& document);

} // namespace Tarko
