// CPileDoc: the analysis runs without a window (automation and batch) and the re-analysis that keeps stored results.
#include "app/document/PileDoc.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/LoggingUserPrompt.h"
#include "app/document/PileRunSequence.h"

#include "engine/capacity/Solver.h"

#include <memory>

namespace {

// Sets a prompt on the model for one run and gives the model its earlier prompt back afterwards,
// also when the run throws.
class CRunPrompt
{
public:
    CRunPrompt(CPileData& model, IUserPrompt& prompt) : m_Model(model), m_Earlier(model.GetUserPrompt())
    {
        m_Model.SetUserPrompt(&prompt);
    }
    ~CRunPrompt() { m_Model.SetUserPrompt(&m_Earlier); }
    CRunPrompt(const CRunPrompt&) = delete;
    CRunPrompt& operator=(const CRunPrompt&) = delete;

private:
    CPileData& m_Model;
    IUserPrompt& m_Earlier;
};

} // namespace

std::unique_ptr<IRunAnalyses> CPileDoc::MakeRunAnalyses(CSolver& solver) const
{
    if (m_RunAnalysesFactory)
        return m_RunAnalysesFactory(solver);
    return std::make_unique<CEngineRunAnalyses>(solver);
}

bool CPileDoc::AnalyseForAutomation(IRunStop* stop)
{
    m_RunResult = CAnalCheckResult();
    auto solver = std::make_unique<CSolver>(&m_Units, true);
    solver->GetInputData(&m_PileData);
    m_CheckResult = solver->CheckData();
    if (m_CheckResult.m_nErrors > 0) {
        // The run would have replaced the results: an earlier run's must not answer for this model,
        // neither to the client's result methods nor in the windows.
        DeleteResults(this, false);
        return false;
    }

    const std::unique_ptr<IRunAnalyses> analyses = MakeRunAnalyses(*solver);
    CPileRunSequence sequence(*this, *analyses, CPileRunSequence::VARIANT_AUTOMATION);
    sequence.SetRunStop(stop);
    sequence.RemoveOldResults();
    const CPileRunSequence::CBackupOutcome backup = CPileRunSequence::WriteBackup(*this);
    CPileRunSequence::COutcome outcome;
    {
        // Nobody may have to answer the settlement analysis of an automation client: its messages
        // are logged and its question on more increments gets its default, No.
        CLoggingUserPrompt prompt;
        const CRunPrompt runPrompt(m_PileData, prompt);
        outcome = sequence.RunStages();
    }
    m_RunResult = outcome.m_Result;
    // The run went on without its backup; its warnings say so.
    if (backup.Failed())
        Varnek::AddWarning(m_RunResult, CPileRunSequence::BackupFailureMessage(backup));
    UpdateAllViewsAndPanes(this, nullptr, HINT_ANALYSIS_FINISHED);
    SetModifiedFlag(true);
    // A settlement that failed is among the errors: the one rule by which every door judges a run.
    return outcome.m_bCompleted && m_RunResult.m_nErrors < 1;
}

bool CPileDoc::AnalyseSilently()
{
    m_RunResult = CAnalCheckResult();
    CSolver solver(&m_Units, true);
    solver.GetInputData(&m_PileData);
    m_CheckResult = solver.CheckData();
    const std::unique_ptr<IRunAnalyses> analyses = MakeRunAnalyses(solver);
    CPileRunSequence sequence(*this, *analyses, CPileRunSequence::VARIANT_BATCH);
    // Also when the data check stops the run: the results it would have replaced must not pass for
    // its own (the regression comparison would find the stored results equal to themselves).
    sequence.RemoveOldResults();
    if (m_CheckResult.m_nErrors != 0)
        return false;
    const CPileRunSequence::COutcome outcome = sequence.RunStages();
    m_RunResult = outcome.m_Result;
    return outcome.m_bCompleted;
}

void CPileDoc::KeepResultsAndReanalyse()
{
    m_PileData.m_ComparisonStageResults = m_PileData.m_StageResults;
    // The comparison reads both lists whatever the run gave; its outcome stays in GetRunResult.
    AnalyseSilently();
}
