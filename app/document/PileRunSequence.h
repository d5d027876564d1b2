// The analysis run's shared sequence: the steps that the interactive, automation and batch runs of a document combine.
#pragma once

#include "engine/model/AnalCheckResult.h"

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CPileData;
class CPileDoc;
class CSolver;
class IProgress;
class IRunStop;

// The two analyses as a run reaches them, per stage and soil profile. The capacity members are
// those of the run's solver, which the caller has bound to the model and checked; the settlement
// member makes, runs and destroys one analysis of a stage and soil profile. CEngineRunAnalyses is
// the engine's; tests stand in for either analysis.
class IRunAnalyses
{
public:
    virtual ~IRunAnalyses() = default;

    // ---- Capacity ----
    virtual void SetStage(int stage) = 0;
    // Selects a soil profile (0-based) of the stage set; also when capacity is off, since the
    // model-pile results read the profile selected.
    virtual void SetSoilProfile(int profile) = 0;
    // The solver's share of a stage's band of the progress bar: 45 when settlement also runs, else 95.
    virtual void SetProgressBarSize(bool bothAnalyses) = 0;
    virtual void SetSilent(bool silent) = 0;
    // The stop source both analyses ask at their lengths, intervals and increments; null for none.
    virtual void SetRunStop(IRunStop* stop) = 0;
    virtual void SetDepthArray() = 0;
    virtual void SetMatArray(IProgress* progress) = 0;
    // Every warning of the solver since it was made, and its errors.
    virtual CAnalCheckResult Solve(IProgress* progress) = 0;
    // Once per stage, also when capacity is off.
    virtual void CalculateModelPileResults() = 0;

    // ---- Settlement ----
    // The settlement analysis of one stage and soil profile of the model; false when it did not complete.
    virtual bool AnalyseSettlement(CPileData& model, int stage, int profile, bool silent, bool bothAnalyses,
                                   IProgress* progress) = 0;
};

// The engine's analyses: the run's solver (not owned) and a CDravikAnalysis per stage and profile.
class CEngineRunAnalyses : public IRunAnalyses
{
public:
    explicit CEngineRunAnalyses(CSolver& solver) : m_Solver(solver) {}

    void SetStage(int stage) override;
    void SetSoilProfile(int profile) override;
    void SetProgressBarSize(bool bothAnalyses) override;
    void SetSilent(bool silent) override;
    void SetRunStop(IRunStop* stop) override;
    void SetDepthArray() override;
    void SetMatArray(IProgress* progress) override;
    CAnalCheckResult Solve(IProgress* progress) override;
    void CalculateModelPileResults() override;
    bool AnalyseSettlement(CPileData& model, int stage, int profile, bool silent, bool bothAnalyses,
                           IProgress* progress) override;

protected:
    CSolver& m_Solver;
    IRunStop* m_pRunStop = nullptr;
};

// Where the interactive run shows the stage it is analysing ("Analysing for Stage 0" for the first).
class IRunStageDisplay
{
public:
    virtual ~IRunStageDisplay() = default;
    virtual void ShowStage(const std::string& text) = 0;
};

// The steps of one run of a document's model. The three runs differ only in what the variant
// selects here; what they do before (the data check) and after (refresh, messages, report) is
// their own.
//
//                        interactive       automation        batch
//   old results          when present,     when present,     always removed,
//                        print flag set    print flag set    flags untouched
//   backup before        written           written           none
//   feature keys         all               all but two       none
//   capacity silent      no                yes               yes
//   capacity bar share   set               not set           set
//   settlement silent    no                no (the run's     yes
//                                          prompt logs)
//   progress and stage   when given        none              none
class CPileRunSequence
{
public:
    enum VARIANT {
        VARIANT_INTERACTIVE,
        VARIANT_AUTOMATION,
        VARIANT_BATCH,
    };

    // What the stage loop leaves.
    struct COutcome
    {
        // The last capacity Solve result (it holds every warning of the run's solver), then one
        // error per settlement failure, or an error naming what stopped the run. A run with an
        // error failed, through every door alike.
        CAnalCheckResult m_Result;
        // False when the run stopped at an exception or was cancelled: the entered stages are
        // back, every result of the run is gone and each stage has an empty cyclic-stage record.
        bool m_bCompleted = false;
        // True when the run's stop source asked it to stop; the error is then kRunCancelled.
        bool m_bCancelled = false;
        // One failure per settlement analysis that did not complete, one per entered stage and
        // soil profile whose stored settlement increments did not all converge (at the first of its
        // sub-stages where that was so), and one per settlement that kept friction its relative
        // displacements do not bear out, naming the stage and soil profile as the user sees them.
        std::vector<std::string> m_SettlementFailures;
        // One error per list of results that held a value that is not finite, naming the value, the
        // stage and where in the list; the list was cut before that record (NonFiniteResults.h).
        std::vector<std::string> m_NonFiniteResults;
    };

    // The error added for each failed settlement analysis: the stage by its number from 0 in the
    // entered stage list, as the windows and the data check number it (with, for a cyclic stage,
    // its sub-stage from 1, the transient one first) and the soil profile from 1; the messages the
    // analysis gave the stage follow it, a line each.
    static constexpr const char* kSettlementFailedError =
        "Settlement analysis failed for stage %d, soil profile %d.\r\n";
    static constexpr const char* kSubStageSettlementFailedError =
        "Settlement analysis failed for stage %d, sub-stage %d, soil profile %d.\r\n";
    // The error added for a stage and soil profile whose settlement analysis completed with
    // increments that did not converge (or exceeded the displacement limit), numbered as above.
    static constexpr const char* kSettlementNotConvergedError =
        "Settlement increments did not converge for stage %d, soil profile %d.\r\n";
    static constexpr const char* kSubStageSettlementNotConvergedError =
        "Settlement increments did not converge for stage %d, sub-stage %d, soil profile %d.\r\n";
    // The error for a result value that is not finite: the value's name, the list, the stage (as
    // the errors above number it) and the place in the list.
    static constexpr const char* kNonFiniteResultError =
        "%s is not finite in the %s of %s: the results from there on are left out.\r\n";
    // The error added for a stage and soil profile whose elastic-continuum settlement kept
    // increments whose skin friction does not agree with the relative displacement (the retry with
    // more increments declined or beyond the limits), numbered as above.
    static constexpr const char* kSettlementIncompatibleError =
        "The relative displacement between pile and soil is not compatible with the skin friction at some nodes "
        "for stage %d, soil profile %d. Please check the results.\r\n";
    static constexpr const char* kSubStageSettlementIncompatibleError =
        "The relative displacement between pile and soil is not compatible with the skin friction at some nodes "
        "for stage %d, sub-stage %d, soil profile %d. Please check the results.\r\n";
    static constexpr const char* kStageLabel = "Analysing for Stage %d";
    // The first words of the error that a run stopped by an exception reports before its text.
    static constexpr const char* kRunStoppedError = "Analysis stopped: ";
    // The error of a run its user or its automation client stopped.
    static constexpr const char* kRunCancelled = "Analysis cancelled";
    // Followed by the reason, then the backup's path in brackets.
    static constexpr const char* kBackupNotWritten = "The backup file could not be written:";
    // Each stage owns a band of the progress bar this wide.
    static constexpr int kProgressPerStage = 100;

    CPileRunSequence(CPileDoc& document, IRunAnalyses& analyses, VARIANT variant)
        : m_Document(document), m_Analyses(analyses), m_eVariant(variant)
    {
    }

    // Only the interactive run shows progress and the stage; null shows nothing.
    void SetProgress(IProgress* progress) { m_pProgress = progress; }
    void SetStageDisplay(IRunStageDisplay* display) { m_pStageDisplay = display; }
    // Asked before each stage's soil profile and, through the analyses, at each pile length, depth
    // interval and load increment; null (the default) never stops the run.
    void SetRunStop(IRunStop* stop) { m_pRunStop = stop; }

    // Step 1: removes the results of an earlier run (the batch run empties the lists whatever they
    // hold) and leaves one empty cyclic-stage record per stage. No question, no refresh, and the
    // settlement series stay as they were.
    void RemoveOldResults();
    // What became of a backup: written, or why not (the reason, empty when the document has no
    // backup path, and the path).
    struct CBackupOutcome
    {
        bool m_bWritten = false;
        std::string m_sReason;
        std::string m_sPath;
        explicit operator bool() const { return m_bWritten; }
        // Not written, and there is a reason to tell.
        bool Failed() const { return !m_bWritten && !m_sReason.empty(); }
    };
    // Step 3: writes the document to its backup path with the save-updates-titles flag held false,
    // so that the document stays marked as modified; the flag is restored afterwards. The backup is
    // replaced as every save replaces its file (written beside it, then renamed), so that a failed or
    // killed write leaves the previous backup whole.
    static CBackupOutcome WriteBackup(CPileDoc& document);
    // The message that tells the user the backup could not be written, and why: the reason before
    // the path, which is long and would push the reason out of a status bar's view.
    static std::string BackupFailureMessage(const CBackupOutcome& outcome);
    // Steps 4 to 10: the stages expanded into their cyclic sub-stages, every stage and soil profile
    // analysed into the model's results, the stages as entered restored. Never throws: an exception
    // of an analysis, or the stop source asking to stop, ends the run as COutcome says.
    COutcome RunStages();

private:
    bool CapacityOn() const;
    bool SettlementOn() const;
    void LogRunKeys(int stages);
    void Log(const std::string& key);
    void AnalyseStage(int stage, COutcome& outcome);
    void AnalyseSoilProfile(int stage, int profile, COutcome& outcome);
    // Says once per entered stage and soil profile that settlement increments did not converge,
    // with the reasons the analysis added to the stage's messages from firstMessage on.
    void NoteUnconvergedIncrements(int stage, int profile, std::size_t firstMessage, COutcome& outcome);
    // Cuts the results the stage's analyses left before each value that is not finite, and says so.
    void DropNonFiniteResults(int stage, int profile, COutcome& outcome);
    void ClassifyCurves(int stage);
    void LogCurveKeys();
    void SetProgressPos(int position);
    void DropRunResults(COutcome& outcome, const std::string& error);

    CPileDoc& m_Document;
    IRunAnalyses& m_Analyses;
    VARIANT m_eVariant;
    IProgress* m_pProgress = nullptr;
    IRunStageDisplay* m_pStageDisplay = nullptr;
    IRunStop* m_pRunStop = nullptr;
    // Keys of the run logged at most once each.
    bool m_bMultipleProfilesLogged = false;
    bool m_bThermalLoadsLogged = false;
    // The curve kinds met, t-z kinds then tip-load kinds, in the order of their keys.
    std::vector<bool> m_CurveKindsUsed;
    // The (entered stage, soil profile) already warned of as not converged in this run.
    std::set<std::pair<int, int>> m_UnconvergedNoted;
};
