// CPreAnalysisView: the window of the analysis checks (template 25): the check's outcome, the messages, Proceed, Quit, Cancel and the run's progress.
#pragma once

#include "app/shell/core/PreAnalysisDlg.h"

#include <wx/docview.h>

#include <chrono>
#include <memory>

class wxButton;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

// The controls of the window and their presenter. The controls keep the identifiers of the
// original form, so that tests and help find them by number.
class CPreAnalysisView : public wxView, private IPreAnalysisDisplay
{
public:
    enum CONTROL {
        ID_STATUS = 1411,
        ID_STAGE = 1412,
        ID_MESSAGES = 1075,
        ID_PROGRESS = 1077,
    };
    static constexpr const char* kStageCaption = "Analysing for stage:";

    CPreAnalysisView();
    ~CPreAnalysisView() override;

    // Makes the frame and its controls, then checks the data.
    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC* dc) override;
    // The hint of another window's change goes to the presenter; the initial update (no hint)
    // changes nothing, since the window checked the data when it was made.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnChangeFilename() override;
    // Closing this window leaves the document open while another window shows it.
    bool OnClose(bool deleteWindow) override;

    CPreAnalysisDlg& GetPresenter() { return *m_pPresenter; }

    // How often a run lets the toolkit in to see a press of Cancel.
    static constexpr std::chrono::milliseconds kCancelPollInterval{50};
    // True while a run lets the toolkit in (only Cancel of what the user does gets through).
    bool IsLettingCancelThrough() const { return m_bLettingCancelThrough; }

private:
    class CGaugeProgress;
    class CCancelOnlyFilter;

    // ---- IPreAnalysisDisplay ----
    void ShowStatus(const std::string& status) override;
    void ShowText(const std::string& text) override;
    void AppendText(const std::string& text) override;
    void EnableProceed(bool enable) override;
    void EnableCancel(bool enable) override;
    void PollCancel() override;
    IProgress& GetProgress() override;
    void CloseResultWindows() override;
    void OfferReport() override;
    void CloseWindow() override;
    void ShowStage(const std::string& text) override;

    void OnProceed(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    std::unique_ptr<CPreAnalysisDlg> m_pPresenter;
    std::unique_ptr<CGaugeProgress> m_pProgress;
    wxStaticText* m_pStatus = nullptr;
    wxStaticText* m_pStage = nullptr;
    wxTextCtrl* m_pMessages = nullptr;
    wxButton* m_pProceed = nullptr;
    wxButton* m_pCancel = nullptr;
    std::chrono::steady_clock::time_point m_LastCancelPoll;
    bool m_bLettingCancelThrough = false;
    wxGauge* m_pGauge = nullptr;
};

// The view of the template table's analysis-checks row.
wxView* MakePreAnalysisView();
