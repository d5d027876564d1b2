// What every window of a model stands on: the toolkit's document that holds a pile document, the hint its views receive, and the child frame they live in.
#pragma once

#include "app/document/PileDoc.h"

#include <wx/docview.h>
// The MDI frames need the toolkit's settings, which the document classes' header brings.
#include <wx/aui/tabmdi.h>

// A wx document that holds a pile document; the frame finds the model of the active window through it.
class IPileDocHolder
{
public:
    virtual ~IPileDocHolder() = default;
    virtual CPileDoc& GetPileDoc() = 0;
};

// The pile document of a toolkit document; null when it is none.
CPileDoc* PileDocOf(wxDocument* document);

// A model window's close (its view's OnClose): one of several windows of a document closes alone
// and leaves the document open; the last one closes the document as the toolkit does.
bool CloseModelWindow(wxView& view, bool deleteWindow);

// The hint a view's OnUpdate receives after an edit: one value of DocumentUpdateHint. The initial
// update after New and Open comes with no hint object at all, which means "everything".
class CPileUpdateHint : public wxObject
{
public:
    explicit CPileUpdateHint(long hint) : m_nHint(hint) {}
    long GetHint() const { return m_nHint; }

private:
    long m_nHint;
};

// The child window of one view of a model inside the main frame.
using CPileChildFrame = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;

namespace Tarko {

// A window showing a text built from the model: its owner asks it to build the text afresh.
class CRichTextView : public wxView
{
public:
    virtual void RecreateOutputView() = 0;
};

} // namespace Tarko
