// CPreAnalysisView: the analysis-checks window's controls, its gauge as the run's progress, and its commands.
#include "app/shell/wx/PreAnalysisView.h"

#include "app/ui/core/CommandIds.h"

#include "app/ui/WindowServices.h"
#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocTemplates.h"

#include "engine/model/EngineInterfaces.h"

#include <boost/algorithm/string/replace.hpp>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <optional>

namespace {

// The main frame's Tabular Output command.
constexpr int kTabularOutputCommand = Davo::Commands::ID_TABULAR_OUTPUT;

// The text control keeps single line ends: "\r\n" would show as two.
wxString ControlText(const std::string& text)
{
    return wxString::FromUTF8(boost::algorithm::replace_all_copy(text, "\r\n", "\n"));
}

CMainFrame* MainFrameOf(wxWindow* window)
{
    return window ? dynamic_cast<CMainFrame*>(wxGetTopLevelParent(window)) : nullptr;
}

} // namespace

// The gauge as the run's progress: its range is an int, so any number of stages fits. It is
// repainted at each change, since no event loop runs during the run.
class CPreAnalysisView::CGaugeProgress : public IProgress
{
public:
    explicit CGaugeProgress(wxGauge& gauge) : m_Gauge(gauge) {}

    void SetRange(int lower, int upper) override
    {
        m_iLower = lower;
        m_Gauge.SetRange(std::max(1, upper - lower));
        SetPos(lower);
    }
    int GetPos() const override { return m_iLower + m_Gauge.GetValue(); }
    void SetPos(int position) override
    {
        m_Gauge.SetValue(std::clamp(position - m_iLower, 0, m_Gauge.GetRange()));
        m_Gauge.Update();
    }
    void SetStep(int step) override { m_iStep = step; }
    void StepIt() override { SetPos(GetPos() + m_iStep); }

private:
    wxGauge& m_Gauge;
    int m_iLower = 0;
    int m_iStep = 10;
};

// Held while a run lets the toolkit in. The run owns the document and the windows, so of what the
// user does only a press of Cancel gets through; painting and resizing go on as usual.
class CPreAnalysisView::CCancelOnlyFilter : public wxEventFilter
{
public:
    explicit CCancelOnlyFilter(const wxWindow& cancel) : m_Cancel(cancel) { wxEvtHandler::AddFilter(this); }
    ~CCancelOnlyFilter() override { wxEvtHandler::RemoveFilter(this); }
    CCancelOnlyFilter(const CCancelOnlyFilter&) = delete;
    CCancelOnlyFilter& operator=(const CCancelOnlyFilter&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        // Idle time runs the windows' update handlers, which read the model the run is changing.
        if (type == wxEVT_CLOSE_WINDOW || type == wxEVT_IDLE || type == wxEVT_UPDATE_UI)
            return Event_Processed;
        if (event.GetEventCategory() != wxEVT_CATEGORY_USER_INPUT || event.GetEventObject() == &m_Cancel)
            return Event_Skip;
        return Event_Processed;
    }

private:
    const wxWindow& m_Cancel;
};

CPreAnalysisView::CPreAnalysisView() = default;

CPreAnalysisView::~CPreAnalysisView() = default;

bool CPreAnalysisView::OnCreate(wxDocument* document, long)
{
    CPileDoc* pileDocument = PileDocOf(document);
    wxAuiMDIParentFrame* parent = Davo::ParentFrame();
    if (pileDocument == nullptr || parent == nullptr)
        return false;
    IPreAnalysisDisplay& display = *this;
    m_pPresenter = std::make_unique<CPreAnalysisDlg>(*pileDocument, display);
    auto* frame = new CPileChildFrame(document, this, parent, wxID_ANY, wxString::FromUTF8(m_pPresenter->GetTitle()));

    auto* panel = new wxPanel(frame);
    m_pStatus = new wxStaticText(panel, ID_STATUS, "", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    m_pStage = new wxStaticText(panel, ID_STAGE, kStageCaption, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    m_pMessages = new wxTextCtrl(panel, ID_MESSAGES, "", wxDefaultPosition, wxSize(560, 300),
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    m_pProceed = new wxButton(panel, wxID_OK, "Proceed");
    m_pProceed->SetDefault();
    auto* quit = new wxButton(panel, wxID_CANCEL, "Quit");
    m_pCancel = new wxButton(panel, wxID_STOP, "Cancel");
    m_pCancel->Disable();
    // Tall enough to read at a glance; the toolkit's own height is a thin line.
    m_pGauge = new wxGauge(panel, ID_PROGRESS, 100, wxDefaultPosition, wxSize(-1, 18), wxGA_HORIZONTAL | wxGA_SMOOTH);
    m_pProgress = std::make_unique<CGaugeProgress>(*m_pGauge);

    auto* labels = new wxBoxSizer(wxHORIZONTAL);
    labels->Add(m_pStatus, wxSizerFlags(1));
    labels->Add(m_pStage, wxSizerFlags(1));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_pProceed, wxSizerFlags().Border(wxRIGHT));
    buttons->Add(quit, wxSizerFlags().Border(wxRIGHT));
    buttons->Add(m_pCancel);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(labels, wxSizerFlags().Expand().Border());
    sizer->Add(m_pMessages, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT));
    sizer->Add(buttons, wxSizerFlags().Center().Border());
    sizer->Add(m_pGauge, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM));
    panel->SetSizer(sizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, wxSizerFlags(1).Expand());
    frame->SetSizer(frameSizer);

    m_pProceed->Bind(wxEVT_BUTTON, &CPreAnalysisView::OnProceed, this);
    quit->Bind(wxEVT_BUTTON, &CPreAnalysisView::OnQuit, this);
    m_pCancel->Bind(wxEVT_BUTTON, &CPreAnalysisView::OnCancel, this);
    frame->Show();
    m_pPresenter->OnInitialUpdate();
    return true;
}

void CPreAnalysisView::OnDraw(wxDC*) {}

void CPreAnalysisView::OnUpdate(wxView* sender, wxObject* hint)
{
    const auto* pileHint = dynamic_cast<const CPileUpdateHint*>(hint);
    if (pileHint == nullptr || !m_pPresenter)
        return;
    const IDocumentObserver* from = sender == this ? m_pPresenter.get() : nullptr;
    m_pPresenter->OnUpdate(from, pileHint->GetHint());
}

void CPreAnalysisView::OnChangeFilename()
{
    if (wxWindow* frame = GetFrame(); frame && m_pPresenter)
        frame->SetLabel(wxString::FromUTF8(m_pPresenter->GetTitle()));
}

bool CPreAnalysisView::OnClose(bool deleteWindow)
{
    wxDocument* document = GetDocument();
    if (document && document->GetViewsVector().size() > 1) {
        Activate(false);
        return true;
    }
    return wxView::OnClose(deleteWindow);
}

void CPreAnalysisView::ShowStatus(const std::string& status) { m_pStatus->SetLabelText(wxString::FromUTF8(status)); }

void CPreAnalysisView::ShowText(const std::string& text) { m_pMessages->ChangeValue(ControlText(text)); }

void CPreAnalysisView::AppendText(const std::string& text)
{
    m_pMessages->SetDefaultStyle(wxTextAttr(*wxBLACK));
    m_pMessages->AppendText(ControlText(text));
    m_pMessages->ShowPosition(m_pMessages->GetLastPosition());
}

void CPreAnalysisView::EnableProceed(bool enable) { m_pProceed->Enable(enable); }

void CPreAnalysisView::EnableCancel(bool enable)
{
    m_pCancel->Enable(enable);
    m_pCancel->Update();
    // The run is over. The toolkit drops repaints asked for while the run holds the event loop, so
    // the gauge would go on showing the value of the last paint the run let through: it is drawn
    // again at the value the run left.
    if (!enable)
        m_pGauge->Refresh();
    m_LastCancelPoll = std::chrono::steady_clock::now();
}

void CPreAnalysisView::PollCancel()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_LastCancelPoll < kCancelPollInterval)
        return;
    m_LastCancelPoll = now;
    const CCancelOnlyFilter filter(*m_pCancel);
    m_bLettingCancelThrough = true;
    // Input and painting only: timers, posted events and idle time wait for the run's end.
    constexpr long kCategories = wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(kCategories);
    } else {
        wxGUIEventLoop temporary;
        temporary.YieldFor(kCategories);
    }
    m_bLettingCancelThrough = false;
}

IProgress& CPreAnalysisView::GetProgress() { return *m_pProgress; }

void CPreAnalysisView::ShowStage(const std::string& text)
{
    // The stage's name as the model spells it: an "&" in it is no mnemonic.
    m_pStage->SetLabelText(wxString::FromUTF8(text));
    m_pStage->Update();
}

void CPreAnalysisView::CloseResultWindows()
{
    for (const int number :
         {Davo::WINDOW_TABULAR_OUTPUT, Davo::WINDOW_GRAPHICAL_OUTPUT, Davo::WINDOW_CHART_CROSS_SECTIONS,
          Davo::WINDOW_CHART_COMBINATIONS, Davo::WINDOW_CHART_SOIL_PROFILES}) {
        wxView* view = Tarko::GetTarkoView(*GetDocument(), number);
        if (wxWindow* frame = view ? view->GetFrame() : nullptr)
            frame->Close(true);
    }
}

void CPreAnalysisView::OfferReport()
{
    // Posted: the report window opens once the run's handler has returned.
    if (CMainFrame* mainFrame = MainFrameOf(GetFrame()))
        wxQueueEvent(mainFrame, new wxCommandEvent(wxEVT_MENU, kTabularOutputCommand));
}

void CPreAnalysisView::CloseWindow()
{
    if (wxWindow* frame = GetFrame())
        frame->Close();
}

void CPreAnalysisView::OnProceed(wxCommandEvent&)
{
    // No autosave tick may write the model while its results are being replaced.
    std::optional<CMainFrame::CAutosaveHold> hold;
    if (CMainFrame* mainFrame = MainFrameOf(GetFrame()))
        hold.emplace(*mainFrame);
    m_pPresenter->OnProceed();
}

void CPreAnalysisView::OnQuit(wxCommandEvent&) { m_pPresenter->OnQuit(); }

void CPreAnalysisView::OnCancel(wxCommandEvent&) { m_pPresenter->OnCancel(); }

wxView* MakePreAnalysisView() { return new CPreAnalysisView; }
