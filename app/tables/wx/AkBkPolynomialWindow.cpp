// The Ak/Bk polynomial view's window: its form's controls, the grid of points, the equation with superscript exponents, and "Graph".
#include "app/tables/wx/AkBkPolynomialWindow.h"

#include "app/tables/wx/TableGrid.h"
#include "app/ui/PileDocHolder.h"
#include "app/ui/ViewClosing.h"
#include "app/ui/WindowServices.h"
#include "app/ui/core/WindowKinds.h"

#include <boost/algorithm/string/replace.hpp>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>

namespace {

// Text as the HTML boxes take it: the mark-up's characters escaped, line breaks kept.
std::string HtmlText(std::string text)
{
    // The ampersand goes first: replaced later, it would also change the ampersands that the next
    // two replacements put in. The line break goes last, or the brackets of its own mark-up would
    // be escaped.
    boost::algorithm::replace_all(text, "&", "&amp;");
    boost::algorithm::replace_all(text, "<", "&lt;");
    boost::algorithm::replace_all(text, ">", "&gt;");
    boost::algorithm::replace_all(text, "\n", "<br>");
    return text;
}

// The equation with its exponents raised.
wxString EquationPage(const std::string& equation)
{
    std::string page;
    // Each run is escaped by itself before the superscript mark-up is put round it, so that
    // mark-up survives. For x squared the runs x and 2 give a plain x and a raised 2.
    for (const auto& [text, exponent] : CDefaultView::ExponentRuns(equation))
        page += exponent ? "<sup>" + HtmlText(text) + "</sup>" : HtmlText(text);
    return wxString::FromUTF8("<html><body>" + page + "</body></html>");
}

wxString PlainPage(const std::string& text)
{
    return wxString::FromUTF8("<html><body>" + HtmlText(text) + "</body></html>");
}

// A read-only box of formatted text, one or two lines high.
wxHtmlWindow* MakeTextBox(wxWindow* parent, int id, int lines)
{
    // The height grows by 20 pixels a line: 34 for one line, 54 for two. The parent window owns
    // the box.
    auto* box = new wxHtmlWindow(parent, id, wxDefaultPosition, wxSize(360, 14 + 20 * lines),
                                 wxHW_SCROLLBAR_AUTO | wxBORDER_SIMPLE);
    box->SetBorders(3);
    return box;
}

void FillNumberList(wxChoice& list, const std::vector<CDefaultView::CListItem>& items)
{
    list.Clear();
    // The number is kept in the client data pointer itself, so nothing is allocated and nothing
    // has to be freed when the list is cleared.
    for (const CDefaultView::CListItem& item : items)
        list.Append(wxString::FromUTF8(item.m_sText), wxUIntToPtr(static_cast<unsigned>(item.m_nData)));
}

} // namespace

CAkBkPolynomialWindow::CAkBkPolynomialWindow() = default;

// The grid reads its table to its end, and the table observes the document: both go with the view,
// before the document, though the child window may close later.
CAkBkPolynomialWindow::~CAkBkPolynomialWindow()
{
    m_pPresenter.reset();
    // Deleting the child window takes it out of its parent, so the frame does not delete it a
    // second time. A null pointer is accepted, as when OnCreate stopped early.
    delete m_pGrid.get();
}

bool CAkBkPolynomialWindow::OnCreate(wxDocument* document, long)
{
    wxAuiMDIParentFrame* parent = Davo::ParentFrame();
    IWindowServices* services = Davo::WindowServices();
    CPileDoc* pileDocument = PileDocOf(document);
    // Tested before anything is created, so a failure leaves nothing to undo.
    if (parent == nullptr || services == nullptr || pileDocument == nullptr)
        return false;
    // The presenter comes before the controls, since the grid below takes its table from it.
    m_pPresenter = std::make_unique<CDefaultView>(*pileDocument, services->GetPrompt());
    m_pPresenter->SetGraphOpener([this] {
        // The services and the document are asked for at each call and not kept; when either is
        // missing, nothing opens.
        if (IWindowServices* windows = Davo::WindowServices(); windows && GetDocument())
            windows->OpenWindow(Davo::WINDOW_PHI_AK_BK, *GetDocument());
    });

    auto* frame = new CPileChildFrame(document, this, parent, wxID_ANY, Caption());
    auto* panel = new wxPanel(frame);
    // Wide enough for the curves' names.
    const wxSize listSize(200, -1);
    m_pCurves = new wxChoice(panel, ID_CURVE, wxDefaultPosition, listSize);
    m_pOrders = new wxChoice(panel, ID_ORDER, wxDefaultPosition, listSize);
    m_pSigFigs = new wxChoice(panel, ID_SIG_FIGS, wxDefaultPosition, listSize);
    // The two lists only show the chosen curve's values.
    m_pOrders->Disable();
    m_pSigFigs->Disable();
    m_pGrid = new Tarko::CTableDlg(panel, m_pPresenter->TakeGrid());
    m_pGrid->SetId(ID_GRID);
    m_pGrid->SetMinSize(wxSize(300, 360));
    m_pEquation = MakeTextBox(panel, ID_EQUATION, 2);
    m_pEquation->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_pRSquared = MakeTextBox(panel, ID_R_SQUARED, 1);
    m_pRSquared->Disable();
    m_pGraph = new wxButton(panel, ID_GRAPH, kGraphButton);
    // Stays disabled until the first OnUpdate has filled the curves.
    m_pGraph->Disable();

    auto* lists = new wxFlexGridSizer(2, wxSize(12, 6));
    // The sizer has two columns and fills them in the order of adding, so each call must add the
    // label and then its control.
    const auto addRow = [&](const char* label, wxWindow* control) {
        lists->Add(new wxStaticText(panel, wxID_ANY, label), wxSizerFlags().CenterVertical());
        lists->Add(control, wxSizerFlags().Expand());
    };
    addRow(kCurveLabel, m_pCurves);
    addRow(kOrderLabel, m_pOrders);
    addRow(kSigFigsLabel, m_pSigFigs);
    auto* fit = new wxBoxSizer(wxVERTICAL);
    fit->Add(lists, wxSizerFlags().Border(wxBOTTOM, 12));
    fit->Add(new wxStaticText(panel, wxID_ANY, kEquationLabel));
    fit->Add(m_pEquation, wxSizerFlags().Expand().Border(wxBOTTOM, 6));
    fit->Add(new wxStaticText(panel, wxID_ANY, kRSquaredLabel));
    fit->Add(m_pRSquared, wxSizerFlags().Expand().Border(wxBOTTOM, 12));
    fit->Add(m_pGraph);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Across a horizontal sizer Expand means height: the grid grows with the window's height and
    // keeps its width.
    sizer->Add(m_pGrid, wxSizerFlags().Expand().Border());
    sizer->Add(fit, wxSizerFlags().Border());
    panel->SetSizer(sizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, wxSizerFlags(1).Expand());
    frame->SetSizer(frameSizer);

    m_pCurves->Bind(wxEVT_CHOICE, &CAkBkPolynomialWindow::OnCurveChosen, this);
    m_pGraph->Bind(wxEVT_BUTTON, &CAkBkPolynomialWindow::OnGraph, this);
    frame->Show();
    return true;
}

// Empty because the controls paint themselves, but wxView requires the method.
void CAkBkPolynomialWindow::OnDraw(wxDC*) {}

// The first call fills the form whatever its hint. Later ones act on hint 0 alone, which renews
// the caption; a null hint or one of another type fails the cast and is ignored.
void CAkBkPolynomialWindow::OnUpdate(wxView*, wxObject* hint)
{
    if (m_bInitialised || !m_pPresenter) {
        if (const auto* update = dynamic_cast<const CPileUpdateHint*>(hint); update && update->GetHint() == 0)
            OnChangeFilename();
        return;
    }
    // Set before the filling, so that an update arriving meanwhile takes the short path above and
    // does not fill the lists twice.
    m_bInitialised = true;
    m_pPresenter->PopulateCurves();
    FillLists();
    m_pGraph->Enable();
}

// The names are added in the presenter's order, so a position in the list is the index that
// SelectCurve gets. The selection comes last because it needs filled lists.
void CAkBkPolynomialWindow::FillLists()
{
    m_pCurves->Clear();
    for (const std::string& name : m_pPresenter->GetCurveNames())
        m_pCurves->Append(wxString::FromUTF8(name));
    FillNumberList(*m_pOrders, m_pPresenter->GetOrderList());
    FillNumberList(*m_pSigFigs, m_pPresenter->GetSigFigList());
    ShowSelection();
}

// Copies the presenter's state into the controls. SetSelection sends no choice event, so this does
// not lead back into OnCurveChosen.
void CAkBkPolynomialWindow::ShowSelection()
{
    m_pCurves->SetSelection(m_pPresenter->GetSelectedCurve());
    m_pOrders->SetSelection(m_pPresenter->GetOrderPosition());
    m_pSigFigs->SetSelection(m_pPresenter->GetSigFigPosition());
    m_pEquation->SetPage(EquationPage(m_pPresenter->GetEquationText()));
    m_pRSquared->SetPage(PlainPage(m_pPresenter->GetRSquaredText()));
}

void CAkBkPolynomialWindow::OnCurveChosen(wxCommandEvent&)
{
    // The presenter must change first: ShowSelection reads the order, the figures and both texts
    // back from it.
    m_pPresenter->SelectCurve(m_pCurves->GetSelection());
    ShowSelection();
    m_pGraph->Enable();
}

void CAkBkPolynomialWindow::OnGraph(wxCommandEvent&) { m_pPresenter->OnGraph(); }

// Without a document the caption is the view's name alone, with no separator.
wxString CAkBkPolynomialWindow::Caption() const
{
    const wxDocument* document = GetDocument();
    return (document ? document->GetUserReadableName() + " : " : wxString()) + CDefaultView::kViewName;
}

void CAkBkPolynomialWindow::OnChangeFilename()
{
    // The frame may already be gone or not yet exist, and then there is no caption to renew.
    if (wxWindow* frame = GetFrame())
        frame->SetLabel(Caption());
}

bool CAkBkPolynomialWindow::OnClose(bool deleteWindow)
{
    // Ends an open cell edit while the grid and its table still exist, so that the typed value is
    // handled before the view closes.
    if (m_pGrid)
        m_pGrid->GetGrid().DisableCellEditControl();
    return Davo::CloseViewOfDocument(*this, deleteWindow);
}

// The caller receives the new view. It has no window or presenter until OnCreate succeeds.
wxView* MakeAkBkPolynomialView() { return new CAkBkPolynomialWindow; }
