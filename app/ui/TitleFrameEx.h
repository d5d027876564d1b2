// Tarko::CTitleFrameEx: the child frame of plots, charts and curve editors, with a bar above and one below its view and a window text only its view names.
#pragma once

#include "app/ui/PileDocHolder.h"

namespace Tarko {

// A view that names the window text of its frame.
class ITitledView
{
public:
    virtual ~ITitledView() = default;
    virtual wxString GetFrameTitle() const = 0;
};

// A model's child frame laid out from the top: an optional bar, the view's window (which takes the
// room left), an optional bar. Its window text is what its view names (ITitledView), set in
// OnUpdateFrameTitle; the document's name never replaces it. Frames with bars of their own make
// them after the base's construction and hand them over with SetTopBar and SetBottomBar.
class CTitleFrameEx : public CPileChildFrame
{
public:
    CTitleFrameEx(wxDocument* document, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title);

    // The window of the view; it and the bars are children of this frame. Null leaves a place empty.
    void SetViewWindow(wxWindow* window);
    void SetTopBar(wxWindow* bar);
    void SetBottomBar(wxWindow* bar);
    wxWindow* GetViewWindow() const { return m_pViewWindow; }
    wxWindow* GetTopBar() const { return m_pTopBar; }
    wxWindow* GetBottomBar() const { return m_pBottomBar; }

    // Sets the window text to the view's; a view that names nothing leaves it as it is.
    virtual void OnUpdateFrameTitle();

private:
    void LayOut();

    wxWindow* m_pTopBar = nullptr;
    wxWindow* m_pViewWindow = nullptr;
    wxWindow* m_pBottomBar = nullptr;
};

} // namespace Tarko
