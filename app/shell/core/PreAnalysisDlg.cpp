// CPreAnalysisDlg: the data check of the analysis-checks window and the interactive run on its solver.
#include "app/shell/core/PreAnalysisDlg.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"

#include "engine/capacity/Solver.h"
#include "engine/model/VarnekStrings.h"

#include "support/TextConversion.h"

#include <chrono>

namespace {

// The headings of the run's lists: the engine's "Errors:\r\n" and "Warnings:\r\n".
constexpr unsigned kErrorsHeading = 607;
constexpr unsigned kWarningsHeading = 608;

} // namespace

CPreAnalysisDlg::CPreAnalysisDlg(CPileDoc& document, IPreAnalysisDisplay& display)
    : m_Document(document), m_Display(display)
{
}

// Defined here because the header only declares CSolver, and m_pSolver needs the full type to
// delete it.
CPreAnalysisDlg::~CPreAnalysisDlg() = default;

std::string CPreAnalysisDlg::GetTitle() const { return m_Document.GetTitle() + kTitleSuffix; }

void CPreAnalysisDlg::OnInitialUpdate() { RunDataCheck(); }

bool CPreAnalysisDlg::IsInputChange(long hint)
{
    return (hint >= HINT_ANALYSIS_OPTIONS && hint <= HINT_DISPLACEMENT_RADII) || hint == HINT_THERMAL_CYCLIC;
}

void CPreAnalysisDlg::OnUpdate(const IDocumentObserver* sender, long hint)
{
    // The finished hint of a run is not an input change, so it does not replace the run's messages
    // with a new check.
    if (sender != this && IsInputChange(hint))
        RunDataCheck();
}

void CPreAnalysisDlg::RunDataCheck()
{
    // Replaces the solver that RunAnalysis hands to its analyses, so no input hint may arrive
    // during a run; PollCancel must let only Cancel through.
    m_pSolver = std::make_unique<CSolver>(&m_Document.m_Units, false);
    m_pSolver->GetInputData(&m_Document.m_PileData);
    m_Document.m_CheckResult = m_pSolver->CheckData();
    const CAnalCheckResult& result = m_Document.m_CheckResult;

    // The heading survives only in the error case, since the other two branches assign the text
    // anew.
    std::string text = kCheckHeading;
    if (result.m_nErrors > 0) {
        text += result.m_strErrors;
        if (result.m_nWarnings > 0)
            text += "\r\n" + result.m_strWarnings;
        m_sStatus = kStatusErrors;
    } else if (result.m_nWarnings > 0) {
        text = result.m_strWarnings;
        m_sStatus = kStatusWarnings;
    } else {
        text = kNoMessages;
        m_sStatus = kStatusOk;
    }
    // Warnings do not block the run: 0 errors and 3 warnings still enable Proceed.
    EnableProceed(result.m_nErrors == 0);
    m_Display.ShowStatus(m_sStatus);
    m_sText = text;
    m_Display.ShowText(m_sText);
}

void CPreAnalysisDlg::OnProceed()
{
    if (m_bProceedEnabled && m_pSolver)
        RunAnalysis();
}

void CPreAnalysisDlg::OnQuit() { m_Display.CloseWindow(); }

void CPreAnalysisDlg::OnCancel()
{
    // Only sets a flag; the run stops when it next asks IsStopRequested.
    if (m_bRunning)
        m_bCancelRequested = true;
}

bool CPreAnalysisDlg::IsStopRequested()
{
    if (!m_bCancelRequested)
        m_Display.PollCancel();
    // Read again because PollCancel may have called OnCancel in the meantime. Once the flag is
    // set, the display is not polled any more.
    return m_bCancelRequested;
}

void CPreAnalysisDlg::AppendMessage(const std::string& text) { AppendText("\r\n" + text + "\r\n"); }

void CPreAnalysisDlg::AppendText(const std::string& text)
{
    // The stored text and the display grow together, so GetText matches what the window shows.
    m_sText += text;
    m_Display.AppendText(text);
}

void CPreAnalysisDlg::ShowStatus(const std::string& status)
{
    m_sStatus = status;
    m_Display.ShowStatus(m_sStatus);
}

void CPreAnalysisDlg::EnableProceed(bool enable)
{
    m_bProceedEnabled = enable;
    m_Display.EnableProceed(enable);
}

void CPreAnalysisDlg::RunAnalysis()
{
    const std::unique_ptr<IRunAnalyses> analyses = m_Document.MakeRunAnalyses(*m_pSolver);
    CPileRunSequence sequence(m_Document, *analyses, CPileRunSequence::VARIANT_INTERACTIVE);
    // Must be read before RemoveOldResults, after which there would be nothing left to tell
    // whether result windows need closing.
    const bool hadResults = m_Document.m_PileData.HasResults();
    sequence.RemoveOldResults();
    // The windows would show results that are gone; they are not refreshed until the run ends.
    if (hadResults)
        m_Display.CloseResultWindows();
    // Stays disabled after the run, whatever its outcome; only RunDataCheck can enable it again.
    EnableProceed(false);
    // The run goes on without its backup; the messages say why there is none.
    if (const CPileRunSequence::CBackupOutcome backup = CPileRunSequence::WriteBackup(m_Document); backup.Failed())
        AppendMessage(CPileRunSequence::BackupFailureMessage(backup));

    sequence.SetProgress(&m_Display.GetProgress());
    sequence.SetStageDisplay(&m_Display);
    sequence.SetRunStop(this);
    // Cleared before the run starts, so a cancel left over from an earlier run cannot stop this
    // one.
    m_bCancelRequested = false;
    m_bRunning = true;
    m_Display.EnableCancel(true);
    // A steady clock is not moved by changes to the system time. The span covers RunStages alone,
    // without either backup.
    const auto started = std::chrono::steady_clock::now();
    const CPileRunSequence::COutcome outcome = sequence.RunStages();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    m_bRunning = false;
    m_Display.EnableCancel(false);
    // Stored before the views are told, so that they find the new result when they refresh.
    m_Document.m_RunResult = outcome.m_Result;

    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_ANALYSIS_FINISHED);
    m_Document.SetModifiedFlag(true);

    if (outcome.m_bCancelled) {
        AppendMessage(std::string(CPileRunSequence::kRunCancelled) + ".");
        ShowStatus(CPileRunSequence::kRunCancelled);
        return;
    }

    const CAnalCheckResult& result = outcome.m_Result;
    // Any message ends the run here, without a second backup or a report offer.
    if (result.m_nErrors > 0 || result.m_nWarnings > 0) {
        std::string block = kRunMessagesHeading;
        if (result.m_nErrors > 0)
            block += Varnek::LoadEngineString(kErrorsHeading) + result.m_strErrors + "\r\n";
        if (result.m_nWarnings > 0)
            block += Varnek::LoadEngineString(kWarningsHeading) + result.m_strWarnings;
        AppendText(block);
        // Errors outrank warnings: 1 error and 3 warnings show as failed, while 3 warnings alone
        // after 12.34 s show "Analysis complete with warnings in 12.3 s".
        ShowStatus(result.m_nErrors > 0 ? std::string(kRunFailed) : Kelm::Format(kRunCompleteWarnings, seconds));
        return;
    }
    AppendMessage(Kelm::Format(kBackupWriting, m_Document.m_sBackupPath.c_str()));
    // The first backup was taken before the stages ran; this one follows the finished run.
    const CPileRunSequence::CBackupOutcome backup = CPileRunSequence::WriteBackup(m_Document);
    // Three outcomes are told apart: saved, failed with its reason, and neither of these, which
    // reads as not saved.
    AppendMessage(backup            ? std::string(kBackupSaved)
                  : backup.Failed() ? CPileRunSequence::BackupFailureMessage(backup)
                                    : std::string(kBackupNotSaved));
    const std::string complete = Kelm::Format(kRunComplete, seconds);
    AppendMessage(complete + ".");
    ShowStatus(complete);
    // Comes last, when the messages and status are already final.
    m_Display.OfferReport();
}
