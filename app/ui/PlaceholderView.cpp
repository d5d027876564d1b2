// The window of a template row whose view is not built yet.
#include "app/ui/PlaceholderView.h"

#include "app/ui/PileDocHolder.h"
#include "app/ui/WindowServices.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// A model window's title: the document's title and the view's.
wxString WindowTitle(const wxView& view)
{
    const wxDocument* document = view.GetDocument();
    return document ? document->GetUserReadableName() + " - " + view.GetViewName() : view.GetViewName();
}

} // namespace

wxString CPlaceholderView::BodyText(const wxString& title) { return title + "\n\nThis window is not built yet."; }

bool CPlaceholderView::OnCreate(wxDocument* document, long)
{
    wxAuiMDIParentFrame* parent = Davo::ParentFrame();
    if (parent == nullptr)
        return false;
    auto* frame = new CPileChildFrame(document, this, parent, wxID_ANY, WindowTitle(*this));
    auto* panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* body =
        new wxStaticText(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    // The view's name as it is written ("Static Loads & Displacements"), no "&" taken for a mnemonic.
    body->SetLabelText(BodyText(GetViewName()));
    body->SetFont(body->GetFont().Scale(1.25));
    sizer->AddStretchSpacer();
    sizer->Add(body, wxSizerFlags().Center().Border(wxALL, 20));
    sizer->AddStretchSpacer();
    panel->SetSizer(sizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, wxSizerFlags(1).Expand());
    frame->SetSizer(frameSizer);
    frame->Show();
    return true;
}

void CPlaceholderView::OnDraw(wxDC*) {}

void CPlaceholderView::OnUpdate(wxView*, wxObject*)
{
    ++m_nUpdates;
    if (wxWindow* frame = GetFrame())
        frame->Refresh();
}

void CPlaceholderView::OnChangeFilename()
{
    if (wxWindow* frame = GetFrame())
        frame->SetLabel(WindowTitle(*this));
}

bool CPlaceholderView::OnClose(bool deleteWindow) { return CloseModelWindow(*this, deleteWindow); }
