// CPreAnalysisDlg: the analysis-checks window without its controls: the data check, Proceed and Quit, and the interactive analysis run.
#pragma once

#include "app/document/DocumentObserver.h"
#include "app/document/PileRunSequence.h"

#include "engine/model/EngineInterfaces.h"

#include <memory>
#include <string>

class CPileDoc;
class CSolver;

// What the window shows and does for its presenter. Everything it is asked to show during a run
// (the gauge, the stage label) must be repainted at once: no event loop runs until the run ends,
// except inside PollCancel.
class IPreAnalysisDisplay : public IRunStageDisplay
{
public:
    // The outcome of the check, above the text.
    virtual void ShowStatus(const std::string& status) = 0;
    // The whole text of the messages ("\r\n" line ends), replacing what was there.
    virtual void ShowText(const std::string& text) = 0;
    // Text added after the messages in black, scrolled so that its end shows.
    virtual void AppendText(const std::string& text) = 0;
    virtual void EnableProceed(bool enable) = 0;
    // The Cancel button: enabled while a run goes on.
    virtual void EnableCancel(bool enable) = 0;
    // Asked by the run as it goes: lets a press of Cancel (and nothing else the user does) reach
    // OnCancel. It may do nothing when it was asked a moment ago.
    virtual void PollCancel() = 0;
    // The run's progress bar.
    virtual IProgress& GetProgress() = 0;
    // Closes the document's text report, graphics and capacity-chart windows where they are open.
    virtual void CloseResultWindows() = 0;
    // The main frame's Tabular Output command, after a clean run.
    virtual void OfferReport() = 0;
    // Closes the window itself.
    virtual void CloseWindow() = 0;
};

// The window between the Analyse command and a run: it checks its document's data when it opens
// and whenever another window reports an input change, shows the outcome, and on Proceed runs
// every stage of the model with its own (not silent) solver, showing the progress and, at the
// end, the run's messages. The check result belongs to the document; the presenter keeps the
// texts it has shown so that tests and the window read the same thing.
class CPreAnalysisDlg : public IDocumentObserver, private IRunStop
{
public:
    static constexpr const char* kTitleSuffix = " : Analysis checks";
    static constexpr const char* kCheckHeading = "Checks prior to analysis:\r\n\r\n";
    static constexpr const char* kNoMessages = "No errors or warnings.";
    static constexpr const char* kStatusOk = "Checking Data: OK";
    static constexpr const char* kStatusWarnings = "Checking Data: Warnings";
    static constexpr const char* kStatusErrors = "Checking Data: Errors";
    static constexpr const char* kRunMessagesHeading = "\r\nErrors and warnings during analysis:\r\n\r\n";
    static constexpr const char* kBackupWriting =
        "A backup file is being written to:\r\n\r\n%s\r\n\r\nPlease wait...\r\n";
    static constexpr const char* kBackupSaved = "Backup file saved successfully.";
    static constexpr const char* kBackupNotSaved = "Backup file not saved.";
    // The status when the run has ended, with the seconds it took.
    static constexpr const char* kRunComplete = "Analysis complete in %.1f s";
    static constexpr const char* kRunCompleteWarnings = "Analysis complete with warnings in %.1f s";
    static constexpr const char* kRunFailed = "Analysis failed: see the errors below";

    // Neither is owned; both outlive the presenter. Nothing is checked until OnInitialUpdate.
    CPreAnalysisDlg(CPileDoc& document, IPreAnalysisDisplay& display);
    ~CPreAnalysisDlg() override;
    CPreAnalysisDlg(const CPreAnalysisDlg&) = delete;
    CPreAnalysisDlg& operator=(const CPreAnalysisDlg&) = delete;

    // The window's caption: the document's title and " : Analysis checks".
    std::string GetTitle() const;

    // The window has its controls: the first check.
    void OnInitialUpdate();
    // An input change reported by another window (hints 1 to 12 and 19) checks again; every other
    // hint, and any hint this window sent itself, leaves the window as it is, so that the
    // messages of a run stay and Proceed stays disabled after hint 100.
    void OnUpdate(const IDocumentObserver* sender, long hint) override;
    static bool IsInputChange(long hint);

    // A new solver (not silent) bound to the model checks it; the result becomes the document's
    // check result. Errors: the heading, the errors, and "\r\n" and the warnings when there are
    // any, Proceed disabled. Warnings only: the warning text alone. Neither: "No errors or
    // warnings.". Proceed is enabled without errors; the status names the outcome.
    void RunDataCheck();
    // The interactive run, when Proceed is enabled (a disabled button sends nothing, and a run must
    // never start on data the check refused).
    void OnProceed();
    void OnQuit();
    // Cancel during a run: the run stops at its next pile length, depth interval or load increment
    // and keeps none of its results. Nothing outside a run.
    void OnCancel();
    // Adds "\r\n", the text and "\r\n" after the messages.
    void AppendMessage(const std::string& text);

    // The run of every stage and soil profile, the window showing its progress:
    //  1. results of an earlier run removed (the capacity print flag set) and, when there were
    //     some, the text report and graphics windows closed; no question, no hint;
    //  2. Proceed disabled until the next check;
    //  3. the backup written (its outcome ignored);
    //  4.-10. the shared stage sequence with this window's progress bar and stage label (the
    //     range 0 to 100 per stage), both groups of usage keys, the stages as entered restored,
    //     the outcome kept as the document's run result;
    //  11. hint 100 to the views, the explorer and the panes, then the document marked modified;
    //  12. errors or warnings of the run (its last capacity result, failed settlement analyses,
    //     or the error that stopped it) listed after the messages, and nothing more; otherwise the
    //     backup written again with its lines around it, the line "Analysis complete in <s> s.",
    //     then the Tabular Output command.
    // The status names the outcome when the run ends (complete with the time taken, with
    // warnings, or failed when the run has an error, a settlement that failed among them, as
    // every other run judges it), so that nothing still reads as if the run were going on. Cancel is
    // enabled while the run goes on; a cancelled run ends after step 11 with the line and the
    // status "Analysis cancelled", no result of the run kept, and no report offered.
    void RunAnalysis();

    // ---- What the window shows ----
    const std::string& GetStatus() const { return m_sStatus; }
    const std::string& GetText() const { return m_sText; }
    bool IsProceedEnabled() const { return m_bProceedEnabled; }
    bool IsRunning() const { return m_bRunning; }

private:
    void ShowStatus(const std::string& status);
    void EnableProceed(bool enable);
    void AppendText(const std::string& text);
    bool IsStopRequested() override;

    CPileDoc& m_Document;
    IPreAnalysisDisplay& m_Display;
    // Made by each check and used by the run that follows it.
    std::unique_ptr<CSolver> m_pSolver;
    std::string m_sStatus;
    std::string m_sText;
    bool m_bProceedEnabled = false;
    bool m_bRunning = false;
    bool m_bCancelRequested = false;
};
