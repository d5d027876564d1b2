// The analysis-checks window without its controls: the check's outcomes, the hints that re-check, and the interactive run.
#include "app/shell/core/PreAnalysisDlg.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "engine/design/EC7_UK.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/DataCheckHelpers.h"
#include "tests/common/RecordingProgress.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/common/TestPaths.h"
#include "tests/engine/settlement/ContinuumTestModel.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using PileTest::CRunScript;

// What the window was asked to show and do, in order.
class CRecordingDisplay : public IPreAnalysisDisplay
{
public:
    // The status is kept as a value and leaves no entry in m_Calls. Tests that look at the last
    // call therefore see the last text, report or window action, whatever the status did
    // meanwhile.
    void ShowStatus(const std::string& status) override { m_sStatus = status; }
    void ShowText(const std::string& text) override
    {
        // ShowText replaces the text and AppendText adds to it, so m_sText is what a user would be
        // reading. Tests compare it with the dialog's own GetText to see that the two never drift
        // apart.
        m_sText = text;
        m_Calls.push_back("text");
    }
    void AppendText(const std::string& text) override
    {
        m_sText += text;
        m_Calls.push_back("append");
    }
    void EnableProceed(bool enable) override { m_bProceed = enable; }
    void EnableCancel(bool enable) override { m_Calls.push_back(enable ? "cancel on" : "cancel off"); }
    // The count goes up before the callback runs, so the first poll is number 1. The callback may
    // call OnCancel on the dialog, which is how a test presses Cancel in the middle of a run.
    void PollCancel() override
    {
        ++m_nPolls;
        if (m_OnPoll)
            m_OnPoll(m_nPolls);
    }
    IProgress& GetProgress() override { return m_Progress; }
    void CloseResultWindows() override { m_Calls.push_back("close windows"); }
    void OfferReport() override { m_Calls.push_back("report"); }
    void CloseWindow() override { m_Calls.push_back("close"); }
    // The label goes into a list of its own for its wording, and a fixed word goes into m_Calls
    // for its place among the other calls.
    void ShowStage(const std::string& text) override
    {
        m_StageLabels.push_back(text);
        m_Calls.push_back("stage label");
    }

    // Counts exact matches, so "cancel on" and "cancel off" are told apart.
    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(m_Calls.begin(), m_Calls.end(), call));
    }

    std::string m_sStatus;
    std::string m_sText;
    // Starts as false, so a true seen later was set by the dialog.
    bool m_bProceed = false;
    PileTest::CRecordingProgress m_Progress;
    std::vector<std::string> m_StageLabels;
    std::vector<std::string> m_Calls;
    int m_nPolls = 0;
    // What the user does while the run lets Cancel through; the poll's number from 1.
    std::function<void(int)> m_OnPoll;
};

// Records the hints one kind of observer gets.
class CHintRecorder : public IDocumentObserver
{
public:
    // The sender is ignored; the order and number of the hints are what the tests compare.
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    std::vector<long> m_Hints;
};

// Clay over sand, capacity only, 10 m long: the check passes it without a message.
std::unique_ptr<CPileData> CleanModel() { return PileTest::ClayOverSandModel(); }

// 1 m long on 0.6 m: the warning on the length to diameter ratio.
void ShortPile(CPileData& model) { model.m_PileGeometry.SetPileBaseDepth(1.0f); }

// The first layer on an undrained material that does not exist: an error.
void UndefinedMaterial(CPileData& model) { PileTest::FirstProfile(model)[0].SetMaterial(3); }

// Two stages, where CleanModel gives one, so leftovers show up in the number of stage results
// after a new run.
std::vector<CStageResults> OldResults()
{
    std::vector<CStageResults> results(2);
    for (CStageResults& result : results)
        result.m_SoilProfileResults.resize(3);
    return results;
}

// The document comes from the CTestDocument base and the recorders are members, so the document is
// built before them and destroyed after them.
class PreAnalysisDlgTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    PreAnalysisDlgTest()
    {
        m_Document.OnNewDocument();
        // Switched on for the test that compares the logged keys.
        m_UsageLog.Enable(true);
        m_Document.AddObserver(IDocumentObserver::VIEW, &m_Views);
        m_Document.AddObserver(IDocumentObserver::EXPLORER, &m_Explorer);
        m_Document.AddObserver(IDocumentObserver::FRAME, &m_Frames);
    }
    // The recorders are destroyed before the document in the base class. They must be taken off
    // its observer lists here, or closing the document could call objects on their way out.
    ~PreAnalysisDlgTest() override
    {
        for (const IDocumentObserver* observer : {&m_Views, &m_Explorer, &m_Frames})
            m_Document.RemoveObserver(observer);
        m_Document.OnCloseDocument();
    }

    // The model in the document without results (the builder sizes them for a solver of its
    // own), unmodified, and a window opened on it.
    CPreAnalysisDlg& Open(const CPileData& model)
    {
        // The order matters. The model is loaded and its flags are reset before the window exists,
        // so that the check made by OnInitialUpdate sees the final state. The returned reference
        // lasts until the next Open, which destroys this dialog and makes another.
        PileTest::LoadIntoDocument(model, m_Document);
        Model().m_StageResults.clear();
        // Cleared so that a set flag later on can be put down to the run.
        m_Document.SetModifiedFlag(false);
        // The same object is given fresh contents, so the counts, polls and callback of an earlier
        // window in the same test are gone. The hint recorders are not reset here and keep their
        // history.
        m_Display = CRecordingDisplay();
        m_pDialog = std::make_unique<CPreAnalysisDlg>(m_Document, m_Display);
        m_pDialog->OnInitialUpdate();
        return *m_pDialog;
    }

    // The results of a batch run of the model in a document of its own.
    std::string ReferenceResults(const CPileData& model)
    {
        PileTest::CScriptedUserPrompt prompt;
        CLocalUsageLog log;
        CPileDoc reference(m_App, prompt, log);
        PileTest::LoadIntoDocument(model, reference);
        EXPECT_TRUE(reference.AnalyseSilently());
        return PileTest::ResultsText(reference.m_PileData.m_StageResults);
    }

    // Looks at the path held at the moment of the call, since some tests point it elsewhere after
    // Open.
    bool BackupExists() const { return std::filesystem::exists(m_Document.m_sBackupPath); }
    // The hints are grouped by observer and not by time, which is enough to ask whether there were
    // any.
    std::vector<long> AllHints() const
    {
        std::vector<long> hints = m_Views.m_Hints;
        hints.insert(hints.end(), m_Explorer.m_Hints.begin(), m_Explorer.m_Hints.end());
        hints.insert(hints.end(), m_Frames.m_Hints.begin(), m_Frames.m_Hints.end());
        return hints;
    }

    CHintRecorder m_Views;
    CHintRecorder m_Explorer;
    CHintRecorder m_Frames;
    CRecordingDisplay m_Display;
    std::unique_ptr<CPreAnalysisDlg> m_pDialog;
    CRunScript m_Script;
};

// The expected text is put together here from the check's own result instead of being written out,
// so a reworded message does not break the test, while a changed heading, order or separator does.
TEST_F(PreAnalysisDlgTest, TheCheckShowsItsOutcomeAndEnablesProceedWithoutErrors)
{
    struct Case
    {
        const char* note;
        std::function<void(CPileData&)> change;
        const char* status;
        bool proceed;
    };
    const Case cases[] = {
        {"clean", [](CPileData&) {}, "Checking Data: OK", true},
        {"warnings only", ShortPile, "Checking Data: Warnings", true},
        {"errors and warnings",
         [](CPileData& m) {
             ShortPile(m);
             UndefinedMaterial(m);
         },
         "Checking Data: Errors", false},
        {"errors only", UndefinedMaterial, "Checking Data: Errors", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.note);
        auto model = CleanModel();
        row.change(*model);
        // Run on the model before it goes into the document, which gives an independent answer to
        // compare the window's with.
        const CAnalCheckResult expected = PileTest::RunDataCheck(*model);
        std::string text;
        if (expected.m_nErrors > 0) {
            // The heading belongs to the case with errors. Warnings follow the errors after an
            // empty line; without errors they stand alone and unheaded.
            text = "Checks prior to analysis:\r\n\r\n" + expected.m_strErrors;
            if (expected.m_nWarnings > 0)
                text += "\r\n" + expected.m_strWarnings;
        } else {
            text = expected.m_nWarnings > 0 ? expected.m_strWarnings : "No errors or warnings.";
        }

        CPreAnalysisDlg& dialog = Open(*model);
        EXPECT_EQ(m_Document.m_CheckResult, expected);
        EXPECT_EQ(dialog.GetText(), text);
        EXPECT_EQ(m_Display.m_sText, text);
        EXPECT_EQ(dialog.GetStatus(), row.status);
        EXPECT_EQ(m_Display.m_sStatus, row.status);
        EXPECT_EQ(dialog.IsProceedEnabled(), row.proceed);
        EXPECT_EQ(m_Display.m_bProceed, row.proceed);

        // A Proceed that reaches a window refusing the data starts nothing.
        dialog.OnProceed();
        // OnProceed is called whatever the button's state, so the refusal has to come from the
        // dialog itself. Open made a new display, hence the count is this row's alone: one stage
        // label if the run started, none if not.
        EXPECT_EQ(m_Display.Count("stage label"), row.proceed ? 1 : 0);
        EXPECT_EQ(Model().HasResults(), row.proceed);
    }
    EXPECT_GT(PileTest::RunDataCheck(*[] {
                  auto m = CleanModel();
                  ShortPile(*m);
                  UndefinedMaterial(*m);
                  return m;
              }())
                  .m_nWarnings,
              0)
        << "the errors row must hold warnings too";
}

// Being told of a change is the dialog's cue to check again, but only for hints about input and
// only from someone else. Each row alters the model behind its back and then sends one hint, so
// the status shows whether a check took place.
TEST_F(PreAnalysisDlgTest, OnlyAnInputChangeFromAnotherWindowChecksAgain)
{
    CPreAnalysisDlg& dialog = Open(*CleanModel());
    // Opening the window makes exactly one check, and a check shows its text once. This is what
    // lets the loop count checks by counting "text".
    ASSERT_EQ(m_Display.Count("text"), 1);
    struct Case
    {
        const char* note;
        bool fromItself;
        long hint;
        bool checks;
    };
    const Case cases[] = {
        {"undrained materials from another window", false, HINT_UNDRAINED_MATERIALS, true},
        {"analysis options", false, HINT_ANALYSIS_OPTIONS, true},
        {"displacement radii", false, HINT_DISPLACEMENT_RADII, true},
        {"thermal and cyclic", false, HINT_THERMAL_CYCLIC, true},
        {"undrained materials from this window", true, HINT_UNDRAINED_MATERIALS, false},
        {"general", false, HINT_GENERAL, false},
        {"capacity data", false, HINT_CAPACITY_DATA, false},
        {"soil layers", false, HINT_SOIL_LAYERS, false},
        {"chart labels", false, HINT_CHART_LABELS, false},
        {"analysis finished", false, HINT_ANALYSIS_FINISHED, false},
        {"results deleted", false, HINT_RESULTS_DELETED, false},
        {"stage chosen", false, HINT_STAGE_CHOSEN, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.note);
        // The model changes without the window knowing: only a check shows the warning.
        ShortPile(Model());
        const int checks = m_Display.Count("text");
        // The dialog passes as the sender for its own hint, and a null pointer stands for another
        // source.
        dialog.OnUpdate(row.fromItself ? &dialog : nullptr, row.hint);
        EXPECT_EQ(m_Display.Count("text"), checks + (row.checks ? 1 : 0));
        EXPECT_EQ(dialog.GetStatus(), row.checks ? "Checking Data: Warnings" : "Checking Data: OK");
        // Back to the 10 m pile and a fresh check, which returns the status to OK. Without this a
        // row expecting no check would find the warning left over from the row before.
        Model().m_PileGeometry.SetPileBaseDepth(10.0f);
        dialog.RunDataCheck();
    }
    dialog.OnQuit();
    EXPECT_EQ(m_Display.Count("close"), 1);
}

// Follows one run from Proceed to the report. The text must be the check's, then the lines on the
// backup, then the end of the run with its time, and the three kinds of observer must each hear of
// it once.
TEST_F(PreAnalysisDlgTest, ACleanRunStoresTheResultsWritesTheBackupAndOffersTheReport)
{
    auto model = CleanModel();
    CPreAnalysisDlg& dialog = Open(*model);
    const std::string checkText = dialog.GetText();
    // Called as the run begins, so it sees the state between the first backup and the stages: the
    // file is there already and Proceed is off.
    m_Script.m_OnRunStart = [&] {
        EXPECT_TRUE(BackupExists()) << "written before the stages";
        EXPECT_FALSE(m_Display.m_bProceed);
    };
    PileTest::UseStandIns(m_Document, m_Script);

    dialog.OnProceed();
    EXPECT_FALSE(m_Script.m_Calls.empty());
    // The interactive run must give the same results as a silent run of the same model in another
    // document.
    EXPECT_EQ(PileTest::ResultsText(Model().m_StageResults), ReferenceResults(*model));
    EXPECT_EQ(m_Display.m_Progress.GetLower(), 0);
    EXPECT_EQ(m_Display.m_Progress.GetUpper(), 100);
    ASSERT_FALSE(m_Display.m_Progress.m_Positions.empty());
    // One stage makes a range from 0 to 100, and the bar has to visit both ends.
    EXPECT_EQ(m_Display.m_Progress.m_Positions.front(), 0);
    EXPECT_EQ(m_Display.m_Progress.m_Positions.back(), 100);
    EXPECT_EQ(m_Display.m_StageLabels, std::vector<std::string>{"Analysing for Stage 0"});
    // Comparing whole lists also rules out extra hints, such as one for deleted results when there
    // were none to delete.
    EXPECT_EQ(m_Views.m_Hints, std::vector<long>{HINT_ANALYSIS_FINISHED});
    EXPECT_EQ(m_Explorer.m_Hints, std::vector<long>{HINT_ANALYSIS_FINISHED});
    EXPECT_EQ(m_Frames.m_Hints, std::vector<long>{HINT_ANALYSIS_FINISHED});
    // Open cleared the flag, so it was the run that set it.
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_TRUE(BackupExists());
    // The run's end is said after the backup's lines, in the text and in the status, with the time taken.
    const std::string backup = checkText + "\r\nA backup file is being written to:\r\n\r\n" + m_Document.m_sBackupPath +
                               "\r\n\r\nPlease wait...\r\n\r\n" + "\r\nBackup file saved successfully.\r\n";
    // The time differs from run to run, so the fixed beginning is compared exactly and the rest by
    // pattern. A line such as "Analysis complete in 0.1 s." fits, with the full stop in the text
    // but not in the status.
    const std::string expected = dialog.GetText();
    ASSERT_TRUE(expected.starts_with(backup)) << expected;
    EXPECT_TRUE(
        std::regex_match(expected.substr(backup.size()), std::regex("\r\nAnalysis complete in \\d+\\.\\d s\\.\r\n")))
        << expected.substr(backup.size());
    EXPECT_TRUE(std::regex_match(dialog.GetStatus(), std::regex("Analysis complete in \\d+\\.\\d s")))
        << dialog.GetStatus();
    EXPECT_EQ(m_Display.m_sStatus, dialog.GetStatus());
    EXPECT_EQ(m_Display.m_sText, expected);
    EXPECT_EQ(m_Display.Count("report"), 1);
    // The offer comes last, once the text is complete.
    EXPECT_EQ(m_Display.m_Calls.back(), "report");
    EXPECT_EQ(m_Display.Count("close windows"), 0) << "no old results";
    EXPECT_FALSE(dialog.IsProceedEnabled());

    // Hint 100 leaves the messages and Proceed as the run left them.
    dialog.OnUpdate(nullptr, HINT_ANALYSIS_FINISHED);
    // The dialog gets its own run's closing hint too. Were this to start a check, the messages
    // would be wiped and Proceed would come back on.
    EXPECT_EQ(dialog.GetText(), expected);
    EXPECT_FALSE(dialog.IsProceedEnabled());
}

// The keys go from the general to the particular: the analysis, its kind of design, the code, and
// then the option of that code. The comparison is exact, so order and repeats count.
TEST_F(PreAnalysisDlgTest, TheRunLogsBothGroupsOfKeysWithTheInteractiveOnes)
{
    PileTest::CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::EC7_UK)
        .Undrained("Clay", 40e3f, 80e3f)
        .Drained("Sand", 32.0f)
        .Profile("BH")
        .Layer(0.0f, "Clay")
        .Layer(5.0f, "Sand")
        .Groundwater({{0.0, 0.0}, {20.0, 200e3}});
    // The cast is to a reference, so a design code of another type throws here instead of leaving
    // the option unset and the last key missing. Switching the option on is what brings in the key
    // ending in bs8004_sls.
    dynamic_cast<CEC7&>(builder.DesignCode()).SetBS8004SLS_Active(true);
    auto model = builder.Build();
    CPreAnalysisDlg& dialog = Open(*model);
    ASSERT_TRUE(dialog.IsProceedEnabled()) << dialog.GetText();
    PileTest::UseStandIns(m_Document, m_Script);

    dialog.OnProceed();
    EXPECT_EQ(m_UsageLog.GetKeys(),
              (std::vector<std::string>{"analysis::capacity", "analysis::capacity::code_based",
                                        "analysis::capacity::ec7_uk", "analysis::capacity::ec7_uk_bs8004_sls"}));
}

TEST_F(PreAnalysisDlgTest, OldResultsGoAndTheirWindowsCloseBeforeTheRun)
{
    CPreAnalysisDlg& dialog = Open(*CleanModel());
    // Put in after Open, which would have cleared them.
    Model().m_StageResults = OldResults();
    // Set to false beforehand so that the true expected after the run must have been written by
    // it.
    m_Document.PrintSectionFlags.m_bCapacityResults = false;
    m_Script.m_OnRunStart = [&] {
        // At this point the old results are gone and their windows closed, yet no observer has
        // been told. They hear once, at the end, and so don't redraw halfway through.
        EXPECT_TRUE(AllHints().empty()) << "no hint between the removal and the end";
        EXPECT_EQ(m_Display.Count("close windows"), 1);
        EXPECT_FALSE(Model().HasResults());
    };
    PileTest::UseStandIns(m_Document, m_Script);

    dialog.OnProceed();
    EXPECT_TRUE(m_Document.PrintSectionFlags.m_bCapacityResults);
    // One stage result for the one stage entered, with neither of the two old ones left.
    ASSERT_EQ(Model().m_StageResults.size(), 1u);
    const auto closed = std::find(m_Display.m_Calls.begin(), m_Display.m_Calls.end(), "close windows");
    const auto firstStage = std::find(m_Display.m_Calls.begin(), m_Display.m_Calls.end(), "stage label");
    // If the windows had never been closed, the first position would be the end of the list and
    // the comparison would fail.
    EXPECT_LT(closed, firstStage);
}

TEST_F(PreAnalysisDlgTest, ARunWithWarningsListsThemAndOffersNothingMore)
{
    CPreAnalysisDlg& dialog = Open(*CleanModel());
    const std::string checkText = dialog.GetText();
    // The key is a pair of stage and soil profile, both counted from 0 here. The text brings its
    // own line end, and the number "1. " in front of it is added by the run.
    m_Script.m_SolverWarnings[{0, 0}] = {"Stand-in warning.\r\n"};
    // The backup of the run's start goes, so that a second one would show.
    m_Script.m_OnRunStart = [&] { std::filesystem::remove(m_Document.m_sBackupPath); };
    PileTest::UseStandIns(m_Document, m_Script);

    dialog.OnProceed();
    // The text holds nothing about a backup: the one before the stages is silent when it succeeds,
    // and the one after them is not made when there are warnings.
    EXPECT_EQ(dialog.GetText(),
              checkText + "\r\nErrors and warnings during analysis:\r\n\r\nWarnings:\r\n1. Stand-in warning.\r\n");
    EXPECT_EQ(m_Display.m_sText, dialog.GetText());
    EXPECT_EQ(m_Document.GetRunResult().m_strWarnings, "1. Stand-in warning.\r\n");
    EXPECT_TRUE(std::regex_match(dialog.GetStatus(), std::regex("Analysis complete with warnings in \\d+\\.\\d s")))
        << dialog.GetStatus();
    // The start's backup was removed as the run began, so a file found here could only be a second
    // one.
    EXPECT_FALSE(BackupExists()) << "no backup after a run with warnings";
    EXPECT_EQ(m_Display.Count("report"), 0);
    EXPECT_TRUE(Model().HasResults());
    EXPECT_EQ(m_Views.m_Hints, std::vector<long>{HINT_ANALYSIS_FINISHED});

    // Proceed stays disabled until an input change checks again.
    for (const long hint : {HINT_ANALYSIS_FINISHED, HINT_GENERAL, HINT_RESULTS_DELETED}) {
        dialog.OnUpdate(nullptr, hint);
        EXPECT_FALSE(dialog.IsProceedEnabled()) << hint;
    }
    // A hint about input makes a new check, and its text replaces the messages of the run. The
    // model itself has no warnings, so Proceed is on again.
    dialog.OnUpdate(nullptr, HINT_STATIC_LOADS);
    EXPECT_TRUE(dialog.IsProceedEnabled());
    EXPECT_EQ(dialog.GetText(), "No errors or warnings.");
}

// A run whose settlement fails is a failed run, as automation and the batch test judge it: headed
// "Analysis failed: see the errors below", the failure among the errors and the solver's warning
// among the warnings, no backup after it and no report offered, and the capacity results kept.
TEST_F(PreAnalysisDlgTest, ARunWhoseSettlementFailsIsHeadedFailedAndKeepsItsCapacityResults)
{
    const struct
    {
        const char* note;
        // A pointer to a member of the script, so one loop can fill a different failure list in
        // each row.
        std::vector<std::pair<int, int>> CRunScript::*list;
        const char* failure;
    } rows[] = {
        {"an analysis that failed", &CRunScript::m_SettlementFailures,
         "Settlement analysis failed for stage 0, soil profile 1."},
        {"increments that did not converge", &CRunScript::m_UnconvergedSettlements,
         "Settlement increments did not converge for stage 0, soil profile 1."},
        {"friction kept that the displacements do not bear out", &CRunScript::m_IncompatibleSettlements,
         "The relative displacement between pile and soil is not compatible with the skin friction at some nodes "
         "for stage 0, soil profile 1. Please check the results."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        auto model = CleanModel();
        AnalysisOptions& options = model->m_AnalysisOptions;
        // CleanModel asks for capacity only. Settlement has to be switched on and given a method
        // and curves, or there would be no settlement to fail.
        options.SetCalcSettlements(true);
        options.SetSettlementCalcMethod(AnalysisOptions::T_Z);
        model->m_ElasPlasTZCurves.emplace_back(true, "Shaft curve");
        // The two materials have different types. The casts to their common base give the braced
        // list a single element type.
        for (PileBaseMaterial* material : {static_cast<PileBaseMaterial*>(&model->m_UndrainedMaterials[0]),
                                           static_cast<PileBaseMaterial*>(&model->m_DrainedMaterials[0])}) {
            material->SetTZCurve(2);
            material->SetTipLoadCurve(2);
        }
        CPreAnalysisDlg& dialog = Open(*model);
        ASSERT_TRUE(dialog.IsProceedEnabled()) << dialog.GetText();
        const std::string checkText = dialog.GetText();
        // A new script for each row, so that the failures of earlier rows don't add up.
        m_Script = CRunScript();
        // The pair {0, 0} comes out as "stage 0, soil profile 1" in the message: the stage is
        // named by its index, the profile by its index plus one.
        m_Script.*row.list = {{0, 0}};
        // A warning is added beside the failure to show that the two are listed under separate
        // headings, each numbered from 1.
        m_Script.m_SolverWarnings[{0, 0}] = {"Stand-in warning.\r\n"};
        m_Script.m_OnRunStart = [&] { std::filesystem::remove(m_Document.m_sBackupPath); };
        PileTest::UseStandIns(m_Document, m_Script);

        dialog.OnProceed();
        EXPECT_EQ(dialog.GetStatus(), CPreAnalysisDlg::kRunFailed);
        EXPECT_EQ(m_Display.m_sStatus, CPreAnalysisDlg::kRunFailed);
        // The errors come before the warnings with an empty line between them, and no line tells
        // of a completed analysis or a backup.
        EXPECT_EQ(dialog.GetText(), checkText + "\r\nErrors and warnings during analysis:\r\n\r\nErrors:\r\n1. " +
                                        row.failure + "\r\n\r\nWarnings:\r\n1. Stand-in warning.\r\n");
        EXPECT_FALSE(BackupExists());
        EXPECT_EQ(m_Display.Count("report"), 0);
        ASSERT_EQ(Model().m_StageResults.size(), 1u);
        // Checked with ASSERT because the next line takes the first element, which an empty list
        // does not have.
        ASSERT_FALSE(Model().m_StageResults[0].m_SoilProfileResults.at(0).m_SectionResults.empty());
        EXPECT_FALSE(Model().m_StageResults[0].m_SoilProfileResults[0].m_SectionResults[0].m_LoadResults.empty());
    }

    // The engine's own run of a continuum pile failing at increment 5 of 10, which no increment
    // stores (every third is): 0.5 x 2.2 x 598.473 kN against the 598.473 kN the soil carries.
    m_Document.SetRunAnalysesFactory(nullptr);
    CPreAnalysisDlg& dialog = Open(*PileTest::ContinuumPilePastItsLimitsAtAnUnstoredIncrement());
    ASSERT_TRUE(dialog.IsProceedEnabled()) << dialog.GetText();
    dialog.OnProceed();
    EXPECT_EQ(dialog.GetStatus(), CPreAnalysisDlg::kRunFailed);
    // Looks for the part that matters, since the run may report more after it. The detail on load
    // and increment follows directly under the numbered error it belongs to.
    EXPECT_NE(dialog.GetText().find("Errors:\r\n1. Settlement increments did not converge for stage 0, soil profile "
                                    "1.\r\n- The load of 658.321 kN is more than the 598.473 kN the soil can carry "
                                    "for pile length 10 m, cross-section 1 at increment 5.\r\n"),
              std::string::npos)
        << dialog.GetText();
    ASSERT_EQ(Model().m_StageResults.size(), 1u);
    EXPECT_FALSE(Model().m_StageResults[0].m_SoilProfileResults.at(0).m_SectionResults.empty());
}

TEST_F(PreAnalysisDlgTest, ABackupThatCannotBeWrittenIsSaidAndTheReportStillOffered)
{
    CPreAnalysisDlg& dialog = Open(*CleanModel());
    // The folder does not exist, so both backups of the run fail. The path is changed after Open
    // and before Proceed, when the run has not used it yet.
    m_Document.m_sBackupPath = m_Environment.path("no such folder/Pile1.bk1");
    PileTest::UseStandIns(m_Document, m_Script);

    dialog.OnProceed();
    const std::string& text = dialog.GetText();
    // The backup's outcome with its reason, then the run's end.
    const std::string failure =
        "\r\nThe backup file could not be written: No such file or directory (" + m_Document.m_sBackupPath + ")\r\n";
    // The time is cut out of the text itself: "Analysis complete in " has 21 characters, so what
    // follows them is the time and the line end. The check is thus about the place of this line,
    // right after the failure, and not about its value.
    EXPECT_TRUE(
        text.ends_with(failure + "\r\nAnalysis complete in " + text.substr(text.rfind("Analysis complete in ") + 21)))
        << text;
    EXPECT_NE(text.find("A backup file is being written to:\r\n\r\n" + m_Document.m_sBackupPath), std::string::npos);
    // The backup before the stages failed as well: said once before the run went on.
    EXPECT_LT(text.find(failure), text.find("A backup file is being written to:")) << text;
    EXPECT_EQ(m_Display.Count("report"), 1);
}

// A run may expand a cyclic stage into several, so the document's stages can differ from the
// entered ones while it is under way. An exception in the middle must not leave them like that.
TEST_F(PreAnalysisDlgTest, ARunStoppedByAnExceptionShowsItsErrorAndLeavesTheStagesAsEntered)
{
    auto model = CleanModel();
    CStageData second = model->m_Stages[0];
    // Two cycles on the second stage give the run something to expand.
    second.SetCyclic(1);
    second.SetNumCycles(2);
    model->m_Stages.push_back(second);
    CPreAnalysisDlg& dialog = Open(*model);
    ASSERT_TRUE(dialog.IsProceedEnabled()) << dialog.GetText();
    const std::string checkText = dialog.GetText();
    // Taken from the document after loading, so it is compared with the same document's stages
    // afterwards.
    const std::vector<CStageData> entered = Model().m_Stages;
    // Index 1 is the second stage, so stage 0 has been through by then. Its results must be
    // dropped as well.
    m_Script.m_iThrowAtStage = 1;
    m_Script.m_OnRunStart = [&] { std::filesystem::remove(m_Document.m_sBackupPath); };
    PileTest::UseStandIns(m_Document, m_Script);

    dialog.OnProceed();
    // The exception's own words follow "Analysis stopped: ", and the whole counts as error number
    // 1.
    EXPECT_EQ(dialog.GetText(), checkText + "\r\nErrors and warnings during analysis:\r\n\r\nErrors:\r\n"
                                            "1. Analysis stopped: stand-in solver: stage 1\r\n\r\n");
    EXPECT_EQ(dialog.GetStatus(), CPreAnalysisDlg::kRunFailed);
    EXPECT_EQ(Model().m_Stages, entered);
    EXPECT_FALSE(Model().HasResults());
    EXPECT_FALSE(BackupExists());
    EXPECT_EQ(m_Display.Count("report"), 0);
    EXPECT_FALSE(dialog.IsProceedEnabled());
}

TEST_F(PreAnalysisDlgTest, CancelStopsTheRunAtTheNextIntervalAndKeepsNoResult)
{
    // The engine's capacity analysis, which asks at each depth interval.
    auto model = CleanModel();
    CPreAnalysisDlg& dialog = Open(*model);
    // Cancel with no run under way must not be remembered, otherwise the next run would stop at
    // its first question.
    dialog.OnCancel();
    EXPECT_FALSE(dialog.IsRunning());
    dialog.OnProceed();
    EXPECT_TRUE(Model().HasResults()) << "a Cancel before the run stops nothing";
    const int polls = m_Display.m_nPolls;
    // An uncancelled run must ask more than twice. Otherwise stopping at the second poll below
    // would not show that anything was cut short.
    ASSERT_GT(polls, 2);
    // The Cancel button is switched on once for the run and off once after it.
    EXPECT_EQ(m_Display.Count("cancel on"), 1);
    EXPECT_EQ(m_Display.Count("cancel off"), 1);

    // The reference named dialog ends here, as Open replaces the window; the rest of the test goes
    // through m_pDialog. The display is new too, so polls are counted from 1 again.
    Open(*model);
    Model().m_StageResults = OldResults();
    const std::string checkText = m_pDialog->GetText();
    const std::vector<CStageData> entered = Model().m_Stages;
    // Plays the user: the first poll passes and Cancel is pressed during the second. Exactly two
    // polls afterwards mean that the run acted on it before asking a third time.
    m_Display.m_OnPoll = [&](int poll) {
        EXPECT_TRUE(m_pDialog->IsRunning());
        if (poll == 2)
            m_pDialog->OnCancel();
    };
    m_pDialog->OnProceed();
    EXPECT_EQ(m_Display.m_nPolls, 2) << "the run stops at the next question";
    EXPECT_FALSE(m_pDialog->IsRunning());
    EXPECT_FALSE(Model().HasResults());
    EXPECT_EQ(Model().m_Stages, entered);
    EXPECT_EQ(m_pDialog->GetStatus(), "Analysis cancelled");
    EXPECT_EQ(m_Display.m_sStatus, "Analysis cancelled");
    // Cancelling adds one line and no list of errors, so it does not read as a failure.
    EXPECT_EQ(m_pDialog->GetText(), checkText + "\r\nAnalysis cancelled.\r\n");
    EXPECT_EQ(m_Display.Count("report"), 0);
    // The closing line is the last thing shown, with no report offered after it.
    EXPECT_EQ(m_Display.m_Calls.back(), "append");
    EXPECT_EQ(m_Display.Count("cancel off"), 1);
    // Open leaves the recorders as they are, so the hint of the first run is in this list as well.
    // That is why the last entry is compared and not the whole list.
    EXPECT_EQ(m_Views.m_Hints.back(), HINT_ANALYSIS_FINISHED) << "the windows drop the results that are gone";
    // The old results went when the run began and are not brought back, so the document has
    // changed although the run was given up.
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_FALSE(m_pDialog->IsProceedEnabled());
}

// The engine's own runs, capacity alone, both analyses, and six stages (a cyclic stage expanded):
// the bar's range is a band of 100 per stage run, it never leaves the range, and a complete run
// leaves it at its end, the whole run done.
TEST_F(PreAnalysisDlgTest, TheEnginesRunEndsTheBarAtTheEndOfItsRange)
{
    // The number of stages run can exceed the number entered. The third example runs 6, which
    // makes its range 0 to 600.
    const struct
    {
        const char* m_Name;
        int m_nStagesRun;
    } examples[] = {{"bored-pile-working-load.pls", 1}, {"bored-pile-ec7-elastic.pls", 1}, {"staged-cyclic.pls", 6}};
    for (const auto& example : examples) {
        SCOPED_TRACE(example.m_Name);
        PileTest::CScriptedUserPrompt prompt;
        CLocalUsageLog log;
        CPileDoc source(m_App, prompt, log);
        ASSERT_TRUE(source.OnOpenDocument(PileTest::ExamplesDir() + "/" + example.m_Name));
        // The model is loaded into the test's document before the source document closes and gives
        // up its own.
        CPreAnalysisDlg& dialog = Open(source.m_PileData);
        source.OnCloseDocument();
        dialog.OnProceed();
        // Lets a run with warnings through as well, since that too is a complete one. A failed or
        // cancelled run ends the test here, before the bar is judged.
        ASSERT_TRUE(std::regex_match(dialog.GetStatus(), std::regex("Analysis complete.*"))) << dialog.GetStatus();
        const PileTest::CRecordingProgress& bar = m_Display.m_Progress;
        EXPECT_EQ(bar.GetLower(), 0);
        EXPECT_EQ(bar.GetUpper(), 100 * example.m_nStagesRun);
        ASSERT_FALSE(bar.m_Positions.empty());
        // The lowest and highest of the recorded positions are enough to show that the bar never
        // left its range.
        EXPECT_EQ(*std::min_element(bar.m_Positions.begin(), bar.m_Positions.end()), 0);
        EXPECT_EQ(*std::max_element(bar.m_Positions.begin(), bar.m_Positions.end()), bar.GetUpper());
        EXPECT_EQ(bar.m_Positions.back(), bar.GetUpper());
    }
}

// However a run ends, the bar tells the same as the status: at the end of its range whenever the
// status says the analysis is complete (clean, with warnings, with the backups before and after
// the stages failing), and where the run stopped when it failed.
TEST_F(PreAnalysisDlgTest, TheBarIsFullWheneverTheStatusSaysComplete)
{
    struct Row
    {
        const char* m_Note;
        // Changes the model and the script together, and runs before Open because the document
        // takes the model from there.
        std::function<void(CPileData&, CRunScript&)> m_Set;
        const char* m_Status; // the status's pattern
        bool m_bFull;
    };
    const Row rows[] = {
        {"clean", [](CPileData&, CRunScript&) {}, "Analysis complete in \\d+\\.\\d s", true},
        {"warnings",
         [](CPileData&, CRunScript& script) {
             script.m_SolverWarnings[{0, 0}] = {"Stand-in warning.\r\n"};
         },
         "Analysis complete with warnings in \\d+\\.\\d s", true},
        {"backups failing", [](CPileData&, CRunScript&) {}, "Analysis complete in \\d+\\.\\d s", true},
        {"stopped at the second stage",
         [](CPileData& model, CRunScript& script) {
             // The second stage is a copy of the first, and the list of cyclic data is brought to
             // the same length of two. The exception at index 1 then comes with one stage done.
             model.m_Stages.push_back(model.m_Stages[0]);
             model.m_CyclicStageData.resize(2);
             script.m_iThrowAtStage = 1;
         },
         "Analysis failed: see the errors below", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        auto model = CleanModel();
        m_Script = CRunScript();
        row.m_Set(*model, m_Script);
        CPreAnalysisDlg& dialog = Open(*model);
        ASSERT_TRUE(dialog.IsProceedEnabled()) << dialog.GetText();
        // Set here and not by the row's function, which has no access to the document. It must
        // also follow Open, as the run has to find this path.
        if (std::string(row.m_Note) == "backups failing")
            m_Document.m_sBackupPath = m_Environment.path("no such folder/Pile1.bk1");
        PileTest::UseStandIns(m_Document, m_Script);

        dialog.OnProceed();
        EXPECT_TRUE(std::regex_match(dialog.GetStatus(), std::regex(row.m_Status))) << dialog.GetStatus();
        const PileTest::CRecordingProgress& bar = m_Display.m_Progress;
        ASSERT_FALSE(bar.m_Positions.empty());
        // A band of 100 for each stage run.
        EXPECT_EQ(bar.GetUpper(), 100 * static_cast<int>(model->m_Stages.size()));
        if (row.m_bFull) {
            EXPECT_EQ(bar.m_Positions.back(), bar.GetUpper());
        } else {
            // Stage 0 done, stage 1 not.
            EXPECT_GE(bar.m_Positions.back(), 100);
            // With stage 0 done and stage 1 broken off, the last position lies from 100 up to but
            // not including 200. A full bar here would contradict the failed status.
            EXPECT_LT(bar.m_Positions.back(), bar.GetUpper());
        }
    }
}

} // namespace
