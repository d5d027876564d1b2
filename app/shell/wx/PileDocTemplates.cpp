// The template table, pile documents made by their templates, and a model's windows opened once.
#include "app/shell/wx/PileDocTemplates.h"

#include "app/shell/wx/PileDocAdapter.h"

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

wxView* MakeStandInView()
{
    return new CStandInView;
}

wxString WindowTitle(const wxView& view)
{
    const wxDocument* document = view.GetDocument();
    return document ? document->GetUserReadableName() + " - " + view.GetViewName() : view.GetViewName();
}

} // namespace

const std::vector<CPileTemplateRow>& PileTemplateTable()
{
    static const std::vector<CPileTemplateRow> table = {
        {306, "Graphical Output", true, &MakeStandInView},
    };
    return table;
}

CPileDocTemplate::CPileDocTemplate(wxDocManager* manager, const CPileTemplateRow& row, DocumentFactory factory)
    // Every file matches: the program decides by itself which files it can read, and the manager
    // must find this template for any path it is asked to open.
    : wxDocTemplate(manager, "Davo model", "*", "", "pls", "Davo", row.m_szViewTitle, nullptr, nullptr,
                    row.m_bVisible ? wxTEMPLATE_VISIBLE : wxTEMPLATE_INVISIBLE),
      m_Row(row), m_Factory(std::move(factory))
{
}

wxDocument* CPileDocTemplate::DoCreateDocument()
{
    return new CPileDocAdapter(m_Factory());
}

wxView* CPileDocTemplate::DoCreateView()
{
    wxView* view = m_Row.m_MakeView();
    view->SetViewName(m_Row.m_szViewTitle);
    return view;
}

wxView* OpenPileView(wxDocument& document, CPileDocTemplate& pileTemplate)
{
    const wxString title = pileTemplate.GetRow().m_szViewTitle;
    for (wxView* view : document.GetViewsVector())
    {
        if (view->GetViewName() != title)
            continue;
        if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame()))
            child->Activate();
        return view;
    }
    return pileTemplate.CreateView(&document, wxDOC_NEW);
}

bool CStandInView::OnCreate(wxDocument* document, long)
{
    auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow());
    if (parent == nullptr)
        return false;
    auto* frame = new CPileChildFrame(document, this, parent, wxID_ANY, WindowTitle(*this));
    auto* panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddStretchSpacer();
    sizer->Add(new wxStaticText(panel, wxID_ANY, GetViewName()), wxSizerFlags().Center());
    sizer->AddStretchSpacer();
    panel->SetSizer(sizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, wxSizerFlags(1).Expand());
    frame->SetSizer(frameSizer);
    frame->Show();
    return true;
}

void CStandInView::OnDraw(wxDC*)
{
}

void CStandInView::OnUpdate(wxView*, wxObject*)
{
    ++m_nUpdates;
    if (wxWindow* frame = GetFrame())
        frame->Refresh();
}

void CStandInView::OnChangeFilename()
{
    if (wxWindow* frame = GetFrame())
        frame->SetLabel(WindowTitle(*this));
}

bool CStandInView::OnClose(bool deleteWindow)
{
    wxDocument* document = GetDocument();
    if (document && document->GetViewsVector().size() > 1)
    {
        Activate(false);
        return true;
    }
    return wxView::OnClose(deleteWindow);
}
