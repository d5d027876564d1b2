// The template table, pile documents made by their templates, and a model's windows opened once.
#include "app/shell/wx/PileDocTemplates.h"

#include "app/report/wx/GridOutputView.h"
#include "app/report/wx/ReportView.h"
#include "app/shell/wx/PileApp.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PreAnalysisView.h"
#include "app/shell/wx/StageTreeView.h"

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// Every row starts with the placeholder; a row whose view is built names its own factory instead.
wxView* MakeStandInView() { return new CPlaceholderView; }

wxString WindowTitle(const wxView& view)
{
    const wxDocument* document = view.GetDocument();
    return document ? document->GetUserReadableName() + " - " + view.GetViewName() : view.GetViewName();
}

} // namespace

const std::vector<CPileTemplateRow>& PileTemplateTable()
{
    static const std::vector<CPileTemplateRow> table = {
        {306, 201, "Graphical Output", true, &MakeStandInView},                       // 1
        {241, 1310, "Undrained Materials", false, &MakeStandInView},                  // 2
        {241, 1327, "Drained Materials", false, &MakeStandInView},                    // 3
        {241, 0, "Soil Profiles", false, &MakeStandInView},                           // 4
        {241, 0, "Soil profiles - groundwater map", false, &MakeStandInView},         // 5
        {241, 0, "UDL Surcharges", false, &MakeStandInView},                          // 6
        {241, 0, "Stress Increment", false, &MakeStandInView},                        // 7
        {241, 456, "Groundwater", false, &MakeStandInView},                           // 8
        {241, 466, "Effective Stress Profiles", false, &MakeStandInView},             // 9
        {305, 517, "Tabular Output", false, &MakeReportView},                         // 10
        {108, 0, "Grid Output", false, &MakeGridOutputView},                          // 11
        {241, 34119, "Nq-Phi Curves", false, &MakeStandInView},                       // 12
        {241, 0, "Elastic-Plastic t-z Curves", false, &MakeStandInView},              // 13
        {241, 0, "Chin-Poulos t-z Curves", false, &MakeStandInView},                  // 14
        {241, 0, "Logarithmic t-z Curves", false, &MakeStandInView},                  // 15
        {241, 401, "User Spec t-z Curves", false, &MakeStandInView},                  // 16
        {241, 0, "API t-z Curves", false, &MakeStandInView},                          // 17
        {241, 0, "Vijayvergiya t-z Curves", false, &MakeStandInView},                 // 18
        {241, 0, "Elastic-Plastic Tip-Load Curves", false, &MakeStandInView},         // 19
        {241, 0, "Chin-Poulos tip load curves", false, &MakeStandInView},             // 20
        {241, 0, "Logarithmic tip load curves", false, &MakeStandInView},             // 21
        {241, 246, "User Spec Tip Load Curves", false, &MakeStandInView},             // 22
        {241, 0, "API Tip load Curves", false, &MakeStandInView},                     // 23
        {241, 0, "Vijayvergiya Tip Load Curves", false, &MakeStandInView},            // 24
        {129, 263, "Analysis checks", false, &MakePreAnalysisView},                   // 25
        {129, 328, "Standard", false, &MakeStandInView},                              // 26
        {345, 345, "Phi Ak Bk Curve", false, &MakeStandInView},                       // 27
        {241, 1103, "Static Loads & Displacements", false, &MakeStandInView},         // 28
        {241, 1201, "Displacement Radii", false, &MakeStandInView},                   // 29
        {129, 0, "Stage Operations", false, &MakeStageTreeView},                      // 30
        {129, 1554, "Davo Capacity Chart - Cross Sections", false, &MakeStandInView}, // 31
        {129, 1555, "Davo Capacity Chart - Combinations", false, &MakeStandInView},   // 32
        {129, 1556, "Davo Capacity Chart - Soil Profiles", false, &MakeStandInView},  // 33
        {241, 370, "Chart Labels", false, &MakeStandInView},                          // 34
    };
    return table;
}

CPileDocTemplate::CPileDocTemplate(wxDocManager* manager, const CPileTemplateRow& row, DocumentFactory factory)
    // Every file matches: the program decides by itself which files it can read, and the manager
    // must find this template for any path it is asked to open.
    : wxDocTemplate(manager, "Davo model", "*", "", "pls", "Davo", row.m_szViewTitle, nullptr, nullptr,
                    row.m_bVisible ? wxTEMPLATE_VISIBLE : wxTEMPLATE_INVISIBLE),
      m_Row(row),
      m_Factory(std::move(factory))
{
    if (manager && !row.m_bVisible)
        manager->DisassociateTemplate(this);
}

wxDocument* CPileDocTemplate::DoCreateDocument() { return new CPileDocAdapter(m_Factory()); }

wxView* CPileDocTemplate::DoCreateView()
{
    wxView* view = m_Row.m_MakeView();
    view->SetViewName(m_Row.m_szViewTitle);
    return view;
}

wxView* OpenPileView(wxDocument& document, CPileDocTemplate& pileTemplate)
{
    const wxString title = pileTemplate.GetRow().m_szViewTitle;
    for (wxView* view : document.GetViewsVector()) {
        if (view->GetViewName() != title)
            continue;
        if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame()))
            child->Activate();
        view->Activate(true);
        return view;
    }
    return CreateInitialisedView(document, pileTemplate);
}

wxView* CreateInitialisedView(wxDocument& document, CPileDocTemplate& pileTemplate)
{
    // A window opened for a model that exists gets its initial update at once, as the windows made
    // with a new or opened model do.
    wxView* view = pileTemplate.CreateView(&document, wxDOC_NEW);
    if (view) {
        view->OnUpdate(nullptr, nullptr);
        // The document manager offers commands to its current view: the window just opened.
        view->Activate(true);
    }
    return view;
}

namespace Tarko {

namespace {

CPileDocTemplate* TemplateOf(int templateNumber)
{
    auto* app = dynamic_cast<CPileApp*>(wxTheApp);
    return app && templateNumber >= 1 ? app->GetTemplate(static_cast<std::size_t>(templateNumber - 1)) : nullptr;
}

} // namespace

wxView* OpenTarkoView(int templateNumber, wxDocument& document)
{
    CPileDocTemplate* pileTemplate = TemplateOf(templateNumber);
    return pileTemplate ? OpenPileView(document, *pileTemplate) : nullptr;
}

wxView* OpenTarkoView(int templateNumber)
{
    auto* app = dynamic_cast<CPileApp*>(wxTheApp);
    wxDocument* document = app ? app->GetActiveDocument() : nullptr;
    return document ? OpenTarkoView(templateNumber, *document) : nullptr;
}

int TemplateOfViewId(int viewId)
{
    const std::vector<CPileTemplateRow>& table = PileTemplateTable();
    const auto found = std::find_if(table.begin(), table.end(), [viewId](const CPileTemplateRow& row) {
        return viewId != 0 && row.m_nViewId == viewId;
    });
    return found == table.end() ? 0 : static_cast<int>(found - table.begin()) + 1;
}

void CloseTarkoView(wxView& view)
{
    // The window's close runs the view's own close (which keeps a document with other windows)
    // and deletes the view; a view without a window closes as the window would.
    if (wxWindow* frame = view.GetFrame())
        frame->Close(true);
    else if (view.Close(true))
        delete &view;
}

wxView* ReopenTarkoView(int templateNumber, wxDocument& document)
{
    CPileDocTemplate* pileTemplate = TemplateOf(templateNumber);
    if (!pileTemplate)
        return nullptr;
    wxView* old = GetTarkoView(document, templateNumber);
    wxView* fresh = CreateInitialisedView(document, *pileTemplate);
    if (old)
        CloseTarkoView(*old);
    if (fresh) {
        if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(fresh->GetFrame()))
            child->Activate();
        fresh->Activate(true);
    }
    return fresh;
}

wxView* GetTarkoView(const wxDocument& document, int templateNumber)
{
    if (templateNumber < 1 || static_cast<std::size_t>(templateNumber) > PileTemplateTable().size())
        return nullptr;
    const wxString title = PileTemplateTable()[static_cast<std::size_t>(templateNumber - 1)].m_szViewTitle;
    for (wxView* view : document.GetViewsVector())
        if (view->GetViewName() == title)
            return view;
    return nullptr;
}

bool IsTarkoViewOpen(const wxDocument& document, int templateNumber)
{
    return GetTarkoView(document, templateNumber) != nullptr;
}

} // namespace Tarko

wxString CPlaceholderView::BodyText(const wxString& title) { return title + "\n\nThis window is not built yet."; }

bool CPlaceholderView::OnCreate(wxDocument* document, long)
{
    auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow());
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

bool CPlaceholderView::OnClose(bool deleteWindow)
{
    wxDocument* document = GetDocument();
    if (document && document->GetViewsVector().size() > 1) {
        Activate(false);
        return true;
    }
    return wxView::OnClose(deleteWindow);
}
