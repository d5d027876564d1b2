// The titled child frame: its bars and view laid out top to bottom, its window text from its view.
#include "app/ui/TitleFrameEx.h"

#include <wx/sizer.h>

namespace Tarko {

// Each setter stores one window and rebuilds the whole column, so the order from top to bottom is
// the same whichever setter is called first. The constructor installs the sizer because LayOut
// fills the one it finds on the frame.
CTitleFrameEx::CTitleFrameEx(wxDocument* document, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title)
    : CPileChildFrame(document, view, parent, wxID_ANY, title)
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CTitleFrameEx::SetViewWindow(wxWindow* window)
{
    m_pViewWindow = window;
    LayOut();
}

void CTitleFrameEx::SetTopBar(wxWindow* bar)
{
    m_pTopBar = bar;
    LayOut();
}

void CTitleFrameEx::SetBottomBar(wxWindow* bar)
{
    m_pBottomBar = bar;
    LayOut();
}

void CTitleFrameEx::LayOut()
{
    wxSizer* sizer = GetSizer();
    // False detaches the windows without destroying them; true would delete windows that the
    // members still point to and that are added again below.
    sizer->Clear(false);
    if (m_pTopBar)
        sizer->Add(m_pTopBar, wxSizerFlags().Expand());
    if (m_pViewWindow)
        sizer->Add(m_pViewWindow, wxSizerFlags(1).Expand());
    if (m_pBottomBar)
        sizer->Add(m_pBottomBar, wxSizerFlags().Expand());
    Layout();
}

void CTitleFrameEx::OnUpdateFrameTitle()
{
    if (const auto* view = dynamic_cast<const ITitledView*>(GetView())) {
        const wxString title = view->GetFrameTitle();
        if (GetTitle() != title)
            SetTitle(title);
    }
}

} // namespace Tarko
