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

// The child window of one view of a model inside the main frame: a frame to the document manager,
// a tab of the main frame's notebook to the toolkit.
class CPileChildFrame : public wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>
{
public:
    // Made here rather than by the base's constructor, so that the window's creation, which
    // realises it, already finds this class's realisation below.
    CPileChildFrame(wxDocument* document, wxView* view, wxAuiMDIParentFrame* parent, wxWindowID id,
                    const wxString& title, const wxPoint& position = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE,
                    const wxString& name = wxASCII_STR(wxFrameNameStr))
    {
        Create(document, view, parent, id, title, position, size, style, name);
    }

#ifdef __WXGTK__
    // Realised as the child window it is: the top-level window's handler would take its widget
    // for a GTK window and ask it for a window's resize grip, which GTK refuses with a critical
    // warning on every tab that opens.
    void GTKHandleRealized() override { wxWindow::GTKHandleRealized(); }
#endif
};

namespace Tarko {

// A window showing a text built from the model: its owner asks it to build the text afresh.
class CRichTextView : public wxView
{
public:
    virtual void RecreateOutputView() = 0;
};

} // namespace Tarko
