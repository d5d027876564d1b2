// The analysis runs of the document without a window: automation, batch, and the re-analysis that keeps stored results.
#include "app/document/PileDoc.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileRunSequence.h"
#include "engine/design/ClampedTableRead.h"
#include "engine/design/EC7_UK.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/DataCheckHelpers.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/engine/settlement/ContinuumTestModel.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using PileTest::CRunScript;

enum class Variant { AUTOMATION, BATCH };

const char* Name(Variant run) { return run == Variant::AUTOMATION ? "automation" : "batch"; }

// Records the hints the document sends.
class CHintRecorder : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    std::vector<long> m_Hints;
};

// Clay over sand in one profile, capacity only: the data check passes it without a message, and
// the solver adds no warning of its own.
std::unique_ptr<CPileData> CapacityModel() { return PileTest::ClayOverSandModel(); }

// A copy of the first stage appended as a second stage; cyclic makes it a mechanical cyclic stage
// of two cycles.
void AddSecondStage(CPileData& model, bool cyclic = false)
{
    CStageData second = model.m_Stages[0];
    second.SetName("Second Stage");
    second.SetCyclic(cyclic ? 1 : 0);
    second.SetNumCycles(cyclic ? 2 : 0);
    model.m_Stages.push_back(second);
}

// Settlement by the t-z method (elastic-plastic t-z and the API tip-load curve on both materials),
// which the data check admits over several stages.
void LoadTransferSettlement(CPileData& model, bool capacity)
{
    AnalysisOptions& options = model.m_AnalysisOptions;
    options.SetCalcCapacity(capacity);
    options.SetCalcSettlements(true);
    options.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    model.m_ElasPlasTZCurves.emplace_back(true, "Shaft curve");
    for (PileBaseMaterial* material : {static_cast<PileBaseMaterial*>(&model.m_UndrainedMaterials[0]),
                                       static_cast<PileBaseMaterial*>(&model.m_DrainedMaterials[0])}) {
        material->SetTZCurve(2);
        material->SetTipLoadCurve(2);
    }
}

// Stage results that no run of the models here makes.
std::vector<CStageResults> OldResults()
{
    std::vector<CStageResults> results(3);
    for (CStageResults& result : results) {
        result.SetName("old");
        result.m_SoilProfileResults.resize(4);
    }
    return results;
}

// Counts how often a run asks whether to stop, and says yes the stopAt-th time (0: never).
class CCountingStop : public IRunStop
{
public:
    explicit CCountingStop(int stopAt) : m_iStopAt(stopAt) {}
    bool IsStopRequested() override { return ++m_iAsked == m_iStopAt; }

    int m_iStopAt;
    int m_iAsked = 0;
};

class PileDocAnalyseTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    PileDocAnalyseTest()
    {
        m_Document.OnNewDocument();
        // Enabled after "file::new", so that the log holds the run's keys alone.
        m_UsageLog.Enable(true);
        m_Document.AddObserver(IDocumentObserver::VIEW, &m_Hints);
    }
    ~PileDocAnalyseTest() override
    {
        m_Document.RemoveObserver(&m_Hints);
        m_Document.OnCloseDocument();
    }

    void Load(const CPileData& model)
    {
        PileTest::LoadIntoDocument(model, m_Document);
        m_Document.SetModifiedFlag(false);
    }

    bool Analyse(Variant run)
    {
        return run == Variant::AUTOMATION ? m_Document.AnalyseForAutomation() : m_Document.AnalyseSilently();
    }

    bool BackupExists() const { return std::filesystem::exists(m_Document.m_sBackupPath); }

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

    std::string Results() { return PileTest::ResultsText(Model().m_StageResults); }
    const std::vector<std::string>& Keys() const { return m_UsageLog.GetKeys(); }

    CHintRecorder m_Hints;
    CRunScript m_Script;
};

TEST_F(PileDocAnalyseTest, DataCheckErrorsStopBothRunsAndLeaveNoResultsOfTheRunBefore)
{
    for (const Variant run : {Variant::AUTOMATION, Variant::BATCH}) {
        SCOPED_TRACE(Name(run));
        // A run result left by an earlier run.
        Load(*CapacityModel());
        m_Script.m_SolverWarnings[{0, 0}] = {"Earlier warning.\r\n"};
        PileTest::UseStandIns(m_Document, m_Script);
        ASSERT_TRUE(m_Document.AnalyseSilently());
        ASSERT_EQ(m_Document.GetRunResult().m_nWarnings, 1);

        // No soil profile: an error of the data check.
        auto model = PileTest::CCapacityModelBuilder().Undrained("Clay", 40e3f, 80e3f).Build();
        Load(*model);
        Model().m_StageResults = OldResults();
        Model().m_CyclicStageData.assign(2, CCyclicStageData());
        Model().m_CyclicStageData[1].m_SubStageResults.resize(1);
        m_Document.PrintSectionFlags.m_bCapacityResults = false;
        m_Hints.m_Hints.clear();
        const CAnalCheckResult expected = PileTest::RunDataCheck(*model);
        ASSERT_GT(expected.m_nErrors, 0);

        EXPECT_FALSE(Analyse(run));
        EXPECT_EQ(m_Document.m_CheckResult, expected);
        EXPECT_EQ(m_Document.GetRunResult(), CAnalCheckResult());
        // The results the run would have replaced are gone: nothing answers for the model as it is.
        EXPECT_FALSE(Model().HasResults());
        EXPECT_EQ(Model().m_CyclicStageData, std::vector<CCyclicStageData>(1));
        EXPECT_EQ(Model().m_Stages.size(), 1u);
        EXPECT_FALSE(m_Document.PrintSectionFlags.m_bCapacityResults);
        EXPECT_FALSE(BackupExists());
        EXPECT_TRUE(Keys().empty());
        // The automation run tells the windows and marks the change; the batch run does neither.
        const bool automation = run == Variant::AUTOMATION;
        EXPECT_EQ(m_Document.IsModified(), automation);
        EXPECT_EQ(m_Hints.m_Hints, automation ? std::vector<long>{HINT_RESULTS_DELETED} : std::vector<long>{});
    }
}

TEST_F(PileDocAnalyseTest, StageKeysCountTheStagesAfterExpansion)
{
    struct Row
    {
        const char* note;
        bool secondProfile;
        bool cyclic;
        bool multipleStages;
        bool multipleProfiles;
    };
    const Row rows[] = {
        {"one stage, one soil profile", false, false, false, false},
        {"one cyclic mechanical stage of two cycles", false, true, true, false},
        {"one stage, two soil profiles", true, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        auto model = CapacityModel();
        if (row.secondProfile)
            model->m_Stages[0].m_SoilProfiles.push_back(model->m_Stages[0].m_SoilProfiles[0]);
        model->m_Stages[0].SetCyclic(row.cyclic ? 1 : 0);
        model->m_Stages[0].SetNumCycles(row.cyclic ? 2 : 0);
        Load(*model);
        const std::size_t keysBefore = Keys().size();

        EXPECT_TRUE(m_Document.AnalyseForAutomation()) << m_Document.m_CheckResult.m_strErrors;
        const std::vector<std::string> keys(Keys().begin() + static_cast<std::ptrdiff_t>(keysBefore), Keys().end());
        const auto logged = [&keys](const std::string& key) { return std::count(keys.begin(), keys.end(), key); };
        EXPECT_EQ(logged("feature::multiple_stages"), row.multipleStages ? 1 : 0);
        EXPECT_EQ(logged("feature::multiple_soil_profiles"), row.multipleProfiles ? 1 : 0);
        // The entered stages are back after the run, with one result each.
        EXPECT_EQ(Model().m_Stages.size(), 1u);
        EXPECT_EQ(Model().m_StageResults.size(), 1u);
    }
}

TEST_F(PileDocAnalyseTest, CapacityOffStillSelectsEveryProfileAndComputesModelPileResultsPerStage)
{
    auto model = CapacityModel();
    model->m_Stages[0].m_SoilProfiles.push_back(model->m_Stages[0].m_SoilProfiles[0]);
    AddSecondStage(*model);
    LoadTransferSettlement(*model, false);
    Load(*model);
    PileTest::UseStandIns(m_Document, m_Script);

    EXPECT_TRUE(m_Document.AnalyseForAutomation());
    const std::vector<std::string> expected = {
        "stage 0", "profile 0", "settlement 0 0", "profile 1", "settlement 0 1", "model pile",
        "stage 1", "profile 0", "settlement 1 0", "profile 1", "settlement 1 1", "model pile",
    };
    EXPECT_EQ(m_Script.m_Calls, expected);
    EXPECT_EQ(Model().m_StageResults.size(), 2u);
    // Each completed settlement analysis rebuilt the series.
    EXPECT_EQ(m_Document.m_SettlementSeriesNames.size(), CPileDoc::kFixedSeries + Model().m_DisplacementRadii.size());
    EXPECT_EQ(m_Document.GetRunResult().m_nErrors, 0);
    EXPECT_EQ(m_Document.GetRunResult().m_nWarnings, 0);
}

TEST_F(PileDocAnalyseTest, AutomationReplacesOldResultsAfterWritingTheBackup)
{
    PileTest::CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::EC7_UK)
        .Undrained("Clay", 40e3f, 80e3f)
        .Drained("Sand", 32.0f)
        .Profile("BH")
        .Layer(0.0f, "Clay")
        .Layer(5.0f, "Sand")
        .Groundwater({{0.0, 0.0}, {20.0, 200e3}});
    dynamic_cast<CEC7&>(builder.DesignCode()).SetBS8004SLS_Active(true);
    auto model = builder.Build();
    ASSERT_EQ(PileTest::RunDataCheck(*model).m_nErrors, 0);
    Load(*model);
    ASSERT_TRUE(dynamic_cast<const CEC7&>(*Model().m_AnalysisOptions.m_pDesignCode).IsBS8004SLS_Active());
    Model().m_StageResults = OldResults();
    m_Document.PrintSectionFlags.m_bCapacityResults = false;
    m_Document.SetModifiedFlag(true);

    bool checkedAtStart = false;
    m_Script.m_OnRunStart = [&] {
        checkedAtStart = true;
        EXPECT_TRUE(BackupExists());
        EXPECT_GT(std::filesystem::file_size(m_Document.m_sBackupPath), 0u);
        EXPECT_TRUE(m_Document.IsModified());
        EXPECT_TRUE(m_Document.m_bSaveUpdatesTitles);
        EXPECT_TRUE(m_Hints.m_Hints.empty());
    };
    PileTest::UseStandIns(m_Document, m_Script);

    EXPECT_TRUE(m_Document.AnalyseForAutomation());
    EXPECT_TRUE(checkedAtStart);
    EXPECT_EQ(Results(), ReferenceResults(*model));
    EXPECT_TRUE(m_Document.PrintSectionFlags.m_bCapacityResults);
    EXPECT_EQ(m_Hints.m_Hints, std::vector<long>{HINT_ANALYSIS_FINISHED});
    EXPECT_TRUE(m_Document.IsModified());
    ASSERT_GE(Keys().size(), 3u);
    EXPECT_EQ(std::vector<std::string>(Keys().begin(), Keys().begin() + 3),
              (std::vector<std::string>{"analysis::capacity", "analysis::capacity::code_based",
                                        "analysis::capacity::ec7_uk"}));
    EXPECT_EQ(std::count(Keys().begin(), Keys().end(), "analysis::capacity::ec7_uk_bs8004_sls"), 0);
}

TEST_F(PileDocAnalyseTest, AnAutomationRunWithoutItsBackupSaysSoAmongItsWarnings)
{
    PileTest::CCapacityModelBuilder builder;
    builder.Undrained("Clay", 40e3f, 80e3f).Profile("BH").Layer(0.0f, "Clay");
    Load(*builder.Build());
    PileTest::UseStandIns(m_Document, m_Script);
    // A backup in a folder that is not there: no file can be made for it.
    m_Document.m_sBackupPath = m_Environment.path("gone/Pile1.pls_B");

    EXPECT_TRUE(m_Document.AnalyseForAutomation()) << "the run goes on without its backup";
    const CAnalCheckResult& result = m_Document.GetRunResult();
    EXPECT_EQ(result.m_nErrors, 0);
    EXPECT_EQ(result.m_nWarnings, 1);
    EXPECT_EQ(result.m_strWarnings,
              "1. The backup file could not be written: No such file or directory (" + m_Document.m_sBackupPath + ")");
}

TEST_F(PileDocAnalyseTest, BatchRunLeavesNoKeyHintBackupOrModifiedMark)
{
    auto model = CapacityModel();
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified ? "modified before" : "unmodified before");
        Load(*model);
        Model().m_StageResults = OldResults();
        m_Document.PrintSectionFlags.m_bCapacityResults = false;
        m_Document.SetModifiedFlag(modified);

        EXPECT_TRUE(m_Document.AnalyseSilently());
        EXPECT_EQ(Results(), ReferenceResults(*model));
        EXPECT_EQ(m_Document.IsModified(), modified);
        EXPECT_FALSE(m_Document.PrintSectionFlags.m_bCapacityResults);
        EXPECT_FALSE(BackupExists());
        EXPECT_TRUE(Keys().empty());
        EXPECT_TRUE(m_Hints.m_Hints.empty());
    }
}

TEST_F(PileDocAnalyseTest, AnExceptionRestoresTheEnteredStagesAndLeavesNoResult)
{
    for (const Variant run : {Variant::AUTOMATION, Variant::BATCH}) {
        for (const bool cyclic : {false, true}) {
            SCOPED_TRACE(std::string(Name(run)) + (cyclic ? ", cyclic second stage" : ", plain second stage"));
            auto model = CapacityModel();
            AddSecondStage(*model, cyclic);
            Load(*model);
            Model().m_StageResults = OldResults();
            // The check refills the stages' message lists: the stages as the run finds them.
            PileTest::RunDataCheck(Model());
            const std::vector<CStageData> entered = Model().m_Stages;
            m_Script = CRunScript();
            m_Script.m_iThrowAtStage = 1;
            PileTest::UseStandIns(m_Document, m_Script);

            EXPECT_FALSE(Analyse(run));
            EXPECT_EQ(Model().m_Stages, entered);
            EXPECT_TRUE(Model().m_StageResults.empty());
            EXPECT_EQ(Model().m_CyclicStageData, std::vector<CCyclicStageData>(2));
            EXPECT_EQ(m_Document.GetRunResult().m_nErrors, 1);
            EXPECT_EQ(m_Document.GetRunResult().m_strErrors,
                      "1. " + std::string(CPileRunSequence::kRunStoppedError) + "stand-in solver: stage 1\r\n");
            // The solver got as far as the first stage and no further.
            EXPECT_EQ(m_Script.m_Calls.back(), "stage 1");
        }
    }
}

TEST_F(PileDocAnalyseTest, AFailedSettlementAnalysisIsAnErrorOfTheRunBesideEverySolverWarning)
{
    auto model = CapacityModel();
    AddSecondStage(*model);
    LoadTransferSettlement(*model, true);
    m_Script.m_SolverWarnings[{0, 0}] = {"Warning of the first stage.\r\n"};
    m_Script.m_SolverWarnings[{1, 0}] = {"Warning of the second stage.\r\n"};
    m_Script.m_SettlementFailures = {{1, 0}};
    PileTest::UseStandIns(m_Document, m_Script);

    for (const Variant run : {Variant::AUTOMATION, Variant::BATCH}) {
        SCOPED_TRACE(Name(run));
        Load(*model);
        // The automation run fails; the batch run completed and reports the failure all the same.
        EXPECT_EQ(Analyse(run), run == Variant::BATCH);
        const CAnalCheckResult& result = m_Document.GetRunResult();
        EXPECT_EQ(result.m_nErrors, 1);
        EXPECT_EQ(result.m_strErrors, "1. Settlement analysis failed for stage 1, soil profile 1.\r\n");
        EXPECT_EQ(result.m_nWarnings, 2);
        EXPECT_EQ(result.m_strWarnings, "1. Warning of the first stage.\r\n"
                                        "2. Warning of the second stage.\r\n");
        // The stage whose settlement completed has its results; the run went on after the failure.
        EXPECT_EQ(Model().m_StageResults.size(), 2u);
    }
}

// The error names a stage as the user numbers it, from 1 in the entered list, and a cyclic
// stage's sub-stage by its place in that stage (the transient one first), not the run's index.
TEST_F(PileDocAnalyseTest, AFailedSettlementAnalysisNamesTheEnteredStageAndItsSubStage)
{
    auto model = CapacityModel();
    AddSecondStage(*model, true); // two cycles: the run's stages 1 to 5 are its sub-stages
    LoadTransferSettlement(*model, false);
    m_Script.m_SettlementFailures = {{0, 0}, {3, 0}, {5, 0}};
    PileTest::UseStandIns(m_Document, m_Script);
    Load(*model);
    EXPECT_TRUE(Analyse(Variant::BATCH));
    EXPECT_EQ(m_Document.GetRunResult().m_strErrors,
              "1. Settlement analysis failed for stage 0, soil profile 1.\r\n"
              "2. Settlement analysis failed for stage 1, sub-stage 3, soil profile 1.\r\n"
              "3. Settlement analysis failed for stage 1, sub-stage 5, soil profile 1.\r\n");
}

// Settlement increments that did not converge are a failure of the run, an error said once per entered
// stage and soil profile: at the first sub-stage where they are stored, not again at the sub-stages
// and stages that carry that failure on. The results stay, for the report to show which increments.
TEST_F(PileDocAnalyseTest, UnconvergedSettlementIncrementsAreErrorsOfTheRunAndFailTheAutomationRun)
{
    struct Row
    {
        const char* note;
        bool cyclic;
        std::vector<std::pair<int, int>> unconverged; // (run's stage, profile)
        std::string errors;
    };
    const Row rows[] = {
        {"the first of two stages, and the second after it",
         false,
         {{0, 0}, {1, 0}},
         "1. Settlement increments did not converge for stage 0, soil profile 1.\r\n"
         "2. Settlement increments did not converge for stage 1, soil profile 1.\r\n"},
        // Two cycles: the run's stages 1 to 5 are the second stage's sub-stages.
        {"the second sub-stage of a cyclic stage and those after it",
         true,
         {{2, 0}, {3, 0}, {4, 0}, {5, 0}},
         "1. Settlement increments did not converge for stage 1, sub-stage 2, soil profile 1.\r\n"},
    };
    for (const Row& row : rows) {
        for (const Variant run : {Variant::AUTOMATION, Variant::BATCH}) {
            SCOPED_TRACE(std::string(row.note) + ", " + Name(run));
            auto model = CapacityModel();
            AddSecondStage(*model, row.cyclic);
            LoadTransferSettlement(*model, false);
            m_Script = CRunScript();
            m_Script.m_UnconvergedSettlements = row.unconverged;
            PileTest::UseStandIns(m_Document, m_Script);
            Load(*model);

            // The automation run fails; the batch run completed and reports them all the same.
            EXPECT_EQ(Analyse(run), run == Variant::BATCH);
            EXPECT_EQ(m_Document.GetRunResult().m_strErrors, row.errors);
            EXPECT_EQ(m_Document.GetRunResult().m_nWarnings, 0);
            EXPECT_EQ(Model().m_StageResults.size(), 2u);
        }
    }
}

// A settlement analysis that completed but kept friction its relative displacements do not bear out
// (the retry with more increments declined): the run's errors say so, numbered as the windows
// number the stage, and the automation run fails; the batch run completes and says so too.
TEST_F(PileDocAnalyseTest, FrictionIncompatibleWithTheDisplacementsIsAnErrorOfTheRunAndFailsTheAutomationRun)
{
    for (const Variant run : {Variant::AUTOMATION, Variant::BATCH}) {
        SCOPED_TRACE(Name(run));
        auto model = CapacityModel();
        AddSecondStage(*model);
        LoadTransferSettlement(*model, false);
        m_Script = CRunScript();
        m_Script.m_IncompatibleSettlements = {{1, 0}};
        PileTest::UseStandIns(m_Document, m_Script);
        Load(*model);
        EXPECT_EQ(Analyse(run), run == Variant::BATCH);
        EXPECT_EQ(m_Document.GetRunResult().m_nWarnings, 0);
        EXPECT_EQ(m_Document.GetRunResult().m_strErrors,
                  "1. The relative displacement between pile and soil is not compatible with the skin friction at "
                  "some nodes for stage 1, soil profile 1. Please check the results.\r\n");
    }
}

// The engine's analysis whose passes cannot converge (a converged increment needs three passes,
// two are allowed): the run stores every increment as not converged, without node results, and
// says so and why; with the default passes the same model converges and the automation run succeeds.
TEST_F(PileDocAnalyseTest, AnEngineRunWhoseIncrementsDoNotConvergeSaysSo)
{
    auto model = CapacityModel();
    LoadTransferSettlement(*model, true);
    model->m_ElasPlasTZCurves[0].m_YoungsModulus = 30e6;
    model->m_Stages[0].m_AppliedLoads.emplace_back("Head load");
    model->m_Stages[0].m_AppliedLoads[0].SetAppliedLoad(500e3);
    for (const int passes : {2, 1000}) {
        SCOPED_TRACE(std::to_string(passes) + " passes allowed");
        model->m_ConvergenceControl.SetMax_Num_Iterations(passes);
        Load(*model);
        const bool converges = passes > 2;
        EXPECT_EQ(m_Document.AnalyseForAutomation(), converges) << m_Document.GetRunResult().m_strErrors;
        EXPECT_EQ(m_Document.GetRunResult().m_strErrors,
                  converges ? ""
                            : "1. Settlement increments did not converge for stage 0, soil profile 1.\r\n"
                              "- The load-transfer passes did not converge within 2 passes for pile length 10 m, "
                              "cross-section 1 at increment 1.\r\n");
        const CPile_Soil_Results_Len_Sec_Inc& set =
            Model().m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
        ASSERT_GT(set.m_iNumIncrements, 0);
        for (int i = 0; i < set.m_iNumIncrements; ++i) {
            const CPile_Soil_Results& stored = set.GetPileSoilResultsRef(0, 0, i);
            EXPECT_EQ(stored.GetFailureOption(),
                      converges ? CPile_Soil_Results::Converged : CPile_Soil_Results::NotConverged)
                << "increment " << i + 1;
            EXPECT_EQ(stored.m_vecLevelResults.empty(), !converges) << "increment " << i + 1;
        }
    }
}

// Where two stages fail, each failure gives its own reason: the first stage's passes run out (two
// passes allowed, three needed), and the second, starting from the first's failed increments, says
// that it starts from no answer.
TEST_F(PileDocAnalyseTest, AnEngineRunWhoseTwoStagesFailGivesEachItsReason)
{
    auto model = CapacityModel();
    LoadTransferSettlement(*model, true);
    model->m_ElasPlasTZCurves[0].m_YoungsModulus = 30e6;
    model->m_Stages[0].m_AppliedLoads.emplace_back("Head load");
    model->m_Stages[0].m_AppliedLoads[0].SetAppliedLoad(500e3);
    model->m_AnalysisOptions.SetMultipleStages(true);
    AddSecondStage(*model);
    model->m_ConvergenceControl.SetMax_Num_Iterations(2);
    Load(*model);
    EXPECT_FALSE(m_Document.AnalyseForAutomation());
    EXPECT_EQ(m_Document.GetRunResult().m_strErrors,
              "1. Settlement increments did not converge for stage 0, soil profile 1.\r\n"
              "- The load-transfer passes did not converge within 2 passes for pile length 10 m, cross-section 1 at "
              "increment 1.\r\n"
              "2. Settlement increments did not converge for stage 1, soil profile 1.\r\n"
              "- The stage before this one failed for pile length 10 m, cross-section 1: this stage starts from no "
              "answer, and its increments are not analysed.\r\n");
}

// The elastic continuum of a pile loaded past what its soil can carry (110 % of the limits of its
// points, 66.869 kN): the run fails and its error says why, with the load and what the soil
// carries; at 99 % the run succeeds.
TEST_F(PileDocAnalyseTest, AContinuumLoadedPastWhatTheSoilCarriesFailsTheRunWithItsReason)
{
    for (const double share : {0.99, 1.1}) {
        SCOPED_TRACE(share);
        auto model = PileTest::SoftClayPile(share * PileTest::kSoftClayLimits);
        Load(*model);
        const bool carried = share < 1.0;
        EXPECT_EQ(m_Document.AnalyseForAutomation(), carried) << m_Document.GetRunResult().m_strErrors;
        EXPECT_EQ(m_Document.GetRunResult().m_strWarnings, "");
        if (carried) {
            EXPECT_EQ(m_Document.GetRunResult().m_strErrors, "");
            continue;
        }
        std::smatch said;
        const std::string errors = m_Document.GetRunResult().m_strErrors;
        ASSERT_TRUE(std::regex_match(errors, said,
                                     std::regex("1\\. Settlement increments did not converge for stage 0, soil "
                                                "profile 1\\.\r\n- The load of ([0-9.]+) kN is more than the "
                                                "([0-9.]+) kN the soil can carry for pile length 14 m, cross-section 1 "
                                                "at increment 1\\.\r\n")))
            << errors;
        EXPECT_NEAR(std::stod(said[1]), 1.1 * PileTest::kSoftClayLimits / 1000.0, 1e-3);
        EXPECT_NEAR(std::stod(said[2]), PileTest::kSoftClayLimits / 1000.0, 1e-3);
    }
}

TEST_F(PileDocAnalyseTest, AutomationSettlementNeverWaitsForAnAnswer)
{
    // A settlement stand-in that asks the model's prompt as the engine's analysis does.
    struct CAskingAnalyses : PileTest::CStandInAnalyses
    {
        bool AnalyseSettlement(CPileData& model, int, int, bool silent, bool, IProgress*) override
        {
            EXPECT_FALSE(silent);
            model.GetUserPrompt().Message("Settlement message");
            m_bAnswers.push_back(model.GetUserPrompt().Question("More increments?", false));
            return true;
        }
        std::vector<bool>& m_bAnswers;
        CAskingAnalyses(CSolver& solver, CRunScript& script, std::vector<bool>& answers)
            : CStandInAnalyses(solver, script), m_bAnswers(answers)
        {
        }
    };
    std::vector<bool> answers;
    m_Document.SetRunAnalysesFactory(
        [&](CSolver& solver) { return std::make_unique<CAskingAnalyses>(solver, m_Script, answers); });
    auto model = CapacityModel();
    LoadTransferSettlement(*model, true);
    Load(*model);
    // Someone at the screen would answer Yes.
    m_Prompt.Answer(true);

    EXPECT_TRUE(m_Document.AnalyseForAutomation());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(m_Prompt.Messages().empty());
    EXPECT_TRUE(m_Prompt.Questions().empty());
    // The document's prompt is the model's again.
    EXPECT_EQ(&Model().GetUserPrompt(), &m_Prompt);
}

TEST_F(PileDocAnalyseTest, KeepResultsAndReanalyseKeepsTheStoredResultsForComparison)
{
    auto model = CapacityModel();
    Load(*model);
    ASSERT_TRUE(m_Document.AnalyseSilently());
    const std::vector<CStageResults> computed = Model().m_StageResults;
    // Stored results that differ from what the run computes, and a longer comparison list.
    std::vector<CStageResults> stored = computed;
    stored[0].SetName("stored");
    stored.push_back(computed[0]);
    Model().m_StageResults = stored;
    Model().m_ComparisonStageResults = OldResults();
    Model().m_ComparisonStageResults.resize(5);

    m_Document.KeepResultsAndReanalyse();
    EXPECT_EQ(PileTest::ResultsText(Model().m_ComparisonStageResults), PileTest::ResultsText(stored));
    EXPECT_EQ(Results(), PileTest::ResultsText(computed));
    EXPECT_TRUE(Keys().empty());
    EXPECT_TRUE(m_Hints.m_Hints.empty());
}

// The engine's own settlement analysis, whatever state its method steps are in: a run either
// completes with a settlement result for every stage and profile, or says why it did not.
TEST_F(PileDocAnalyseTest, AnEngineSettlementRunEitherCompletesOrSaysWhyNot)
{
    auto model = CapacityModel();
    model->m_AnalysisOptions.SetCalcSettlements(true);
    model->m_AnalysisOptions.SetRigidBoundaryLevel(30.0f);
    model->m_Stages[0].m_AppliedLoads.emplace_back("Head load");
    model->m_Stages[0].m_AppliedLoads[0].SetAppliedLoad(500e3);
    Load(*model);

    const bool completed = m_Document.AnalyseForAutomation();
    const CAnalCheckResult& result = m_Document.GetRunResult();
    if (completed) {
        ASSERT_EQ(Model().m_StageResults.size(), 1u);
        ASSERT_EQ(Model().m_StageResults[0].m_SoilProfileResults.size(), 1u);
        EXPECT_GT(Model().m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults.GetResultCount(), 0u);
        EXPECT_EQ(m_Document.m_SettlementSeriesNames.size(), std::size_t{CPileDoc::kFixedSeries});
    } else {
        EXPECT_GT(result.m_nErrors, 0) << result.m_strWarnings;
    }
}

// A logarithmic tip-load curve too soft for its peak: 25 m of 0.61 m pile on a clay of c_u = 995.74 kPa,
// E = 60 MPa, nu = 0.3, xi = 0.4, displacement at peak 40 mm. By hand:
//   limiting base force Q = N_c c_u pi 0.61^2 / 4 = 9 x 995,740 x 0.292247 = 2,619.0 kN (N_c = 9 entered);
//   k_b = 4 G r / (1 - nu), G = 60 / 2.6 = 23.077 MPa: 4 x 23.077e6 x 0.305 / 0.7 = 40,220 kN/m;
//   F_y = 0.4 Q = 1,047.6 kN, z_y = F_y / k_b = 26.047 mm;
//   t = (40 - 26.047) mm x k_b / (Q - F_y) = 561.19 / 1,571.41 = 0.357122 (below 1: the law overshoots);
//   n = ln(1 + t) (1 + t) / ((t - 1) t) = -1.805074, c = (t - 1) / t = -1.800162;
//   first point after yield, x - z_y = 1.3953 mm: k_b (x - z_y) = 56.1185 kN, u = 1.0357122,
//   (ln u / ln(1 + t))^n = (0.0350893 / 0.3053665)^-1.805074 = 0.1149089^-1.805074 = 49.674,
//   F = (1 + 49.674 x 1.800162) x 56.1185 + 1,047.6 = 6,121.9 kN = 2.34 Q.
// The run fails, and its error names the curve, the numbers and what to change.
TEST_F(PileDocAnalyseTest, ALogarithmicTipCurveAboveItsLimitingForceIsNamedInTheRunsFailure)
{
    PileTest::CCapacityModelBuilder builder;
    builder.SolidCircular(0.61f)
        .SingleLength(25.0f)
        .Undrained("Stiff clay", 995740.0f, 995740.0f, 20000.0f)
        .Profile("BH1")
        .Layer(0.0f, "Stiff clay")
        .Groundwater({{0.0, 0.0}, {40.0, 392.4e3}})
        .LoadRow(0.0, 2.0e6, 0.0);
    std::unique_ptr<CPileData> model = builder.Build();
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetCalcSettlements(true);
    options.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    options.SetRigidBoundaryLevel(60.0f);
    model->m_ElasPlasTZCurves.emplace_back(true, "Shaft curve").m_YoungsModulus = 30e6;
    CLogTipLoadCurve& base = model->m_LogTipLoadCurves.emplace_back(true, "Clay base");
    base.m_YoungsModulus = 60e6;
    base.m_Xi = 0.4;
    base.m_WPeak = 0.04;
    PileUndrainedMaterial& clay = model->m_UndrainedMaterials[0];
    clay.SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);
    clay.SetNc(9.0f);
    clay.SetTZCurve(2);
    clay.SetTipLoadCurve(model->NumTipLoadCurves() + 1); // the last list, the logarithmic one
    ASSERT_TRUE(model->IsLogTipLoadCurve(clay.GetTipLoadCurve()));
    Load(*model);

    EXPECT_FALSE(m_Document.AnalyseForAutomation());
    const std::string& errors = m_Document.GetRunResult().m_strErrors;
    EXPECT_NE(errors.find("Settlement analysis failed for stage 0, soil profile 1.\r\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("The logarithmic tip-load curve \"Clay base\" at the base (level 25 m) rises to 6122 kN, "
                          "2.34 times its limiting base force of 2619 kN: its elastic stiffness, 40220 kN/m from "
                          "its Young's modulus and Poisson's ratio, is below the 65475 kN/m that reaches the "
                          "limiting force at its displacement at peak of 40 mm. Raise its Young's modulus or its "
                          "displacement at peak.\r\n"),
              std::string::npos)
        << errors;

    // Stiff enough (E = 200 MPa: k_b = 134,066 kN/m, above 65,475 kN/m), the same pile settles.
    m_Document.m_PileData.m_LogTipLoadCurves[0].m_YoungsModulus = 200e6;
    EXPECT_TRUE(m_Document.AnalyseForAutomation()) << m_Document.GetRunResult().m_strErrors;
    EXPECT_EQ(m_Document.GetRunResult().m_strErrors.find("Clay base"), std::string::npos);
}

// ---- loads at levels single precision rounds ----

// A pile of 10 m and 0.6 m (30 GPa) in clay of c_u 50 kPa (alpha 0.5, N_c 9) from the ground, in 4
// elements, settlement alone in one increment: t-z and tip-load curves elastic-plastic of 20 MPa,
// nu 0.3, or the continuum of the same soil over a rigid boundary 1e7 m down. The ground lies at
// `ground` in the datum, the load of 100 kN `depth` below it.
std::unique_ptr<CPileData> PileUnderALoad(AnalysisOptions::DATUM datum, double ground, double depth,
                                          AnalysisOptions::SETT_CALC_METH method)
{
    const double s = datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
    auto model = PileTest::CCapacityModelBuilder()
                     .Datum(datum)
                     .Undrained("Clay", 50e3f, 50e3f)
                     .Profile("A")
                     .Layer(static_cast<float>(ground), "Clay")
                     .LoadRow(ground - s * depth, 100e3, 0.0)
                     .Build();
    PileUndrainedMaterial& clay = model->m_UndrainedMaterials[0];
    clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
    clay.SetAlpha(0.5f);
    clay.SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);
    clay.SetNc(9.0f);
    clay.SetTZCurve(2); // the first curve of the first list, the elastic-plastic one
    clay.SetTipLoadCurve(2);
    CElasPlasTZCurve& shaft = model->m_ElasPlasTZCurves.emplace_back(true, "Shaft");
    shaft.m_YoungsModulus = 20e6;
    shaft.m_PoissonsRatio = 0.3;
    CElasPlasTipLoadCurve& base = model->m_ElasPlasTipLoadCurves.emplace_back(true, "Base");
    base.m_YoungsModulus = 20e6;
    base.m_PoissonsRatio = 0.3;
    model->m_PileGeometry.SetYoungsModulus_Compression(30e9f);
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetCalcCapacity(false);
    options.SetCalcSettlements(true);
    options.SetSettlementCalcMethod(method);
    options.SetNum_Pile_Elements(4);
    options.SetNum_Load_Inc(1);
    options.SetOutputFreq(1);
    options.SetIncType(AnalysisOptions::LOAD_ONLY);
    options.SetRigidBoundaryLevel(static_cast<float>(ground - s * 1e7));
    options.SetPoissonRatio_Soil(0.3f);
    options.SetYoungsModulus_Above_ToeLevel(20e6f);
    options.SetYoungsModulus_Below_ToeLevel(20e6f);
    options.SetIncludeSoilAboveBase(false);
    return model;
}

// The node displacements (m, head first) of the discrete t-z pile under nodal loads, solved apart
// from the run: each node carries the force its curve table gives at its displacement (the toe its
// t-z and tip-load tables together), each element shortens by the force it carries over E A / l,
// and the toe's displacement is bisected until nothing is left above the head.
std::vector<double> NodeDisplacementsByShooting(const CPile_Soil_Results_Len_Sec_Inc& set, double bar,
                                                const std::vector<double>& loads)
{
    const std::size_t toe = loads.size() - 1;
    std::vector<double> u(loads.size());
    const auto aboveTheHead = [&](double toeDisplacement) {
        u[toe] = toeDisplacement;
        double carried = Varnek::ClampedTableValue(set.m_vecInitialTZTables[toe], u[toe]) +
                         Varnek::ClampedTableValue(set.m_InitialTipLoadTable, u[toe]) - loads[toe];
        for (std::size_t node = toe; node-- > 0;) {
            u[node] = u[node + 1] + carried / bar;
            carried += Varnek::ClampedTableValue(set.m_vecInitialTZTables[node], u[node]) - loads[node];
        }
        return carried;
    };
    double low = -1.0;
    double high = 1.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (low + high);
        (aboveTheHead(mid) < 0.0 ? low : high) = mid;
    }
    aboveTheHead(0.5 * (low + high));
    return u;
}

// Single precision keeps a ground of 100.1 m 1.5e-6 m lower (100.0999985) and one of 42.9 m 1.5e-6 m
// higher (42.9000015), as elevations or as depths, and the pile head and the toe made from it with
// it: a load entered at the ground or at the toe lies that rounding outside the pile, at one end in
// one datum and at the other in the other. Such a load is on the pile: the data check accepts the
// model, and the run carries the load where it was entered. By the lever rule over the nodes at 0,
// 2.5, 5, 7.5 and 10 m below the head, 100 kN at the ground goes to node 1, at 7.1 m 16 kN to node 3
// and 84 kN to node 4, at the toe to node 5; the t-z pile settles as the discrete pile under those
// loads solved apart, and in both methods the stored soil forces carry the 100 kN.
TEST_F(PileDocAnalyseTest, ALoadAtALevelSinglePrecisionRoundsIsCarriedWhereItWasEntered)
{
    constexpr double kLoad = 100e3;         // N
    const double D = 0.6f;                  // m, as stored
    const double pi = 2.0 * std::asin(1.0); // the double nearest pi
    const double area = pi / 4.0 * D * D;
    const struct
    {
        const char* note;
        double depth;               // m below the ground
        std::vector<double> shares; // of the load, on nodes 1 to 5
    } positions[] = {{"at the ground", 0.0, {1.0, 0.0, 0.0, 0.0, 0.0}},
                     {"7.1 m down", 7.1, {0.0, 0.0, 0.16, 0.84, 0.0}},
                     {"at the toe", 10.0, {0.0, 0.0, 0.0, 0.0, 1.0}}};
    for (const AnalysisOptions::DATUM datum : {AnalysisOptions::ELEVATION, AnalysisOptions::DEPTH}) {
        for (const double ground : {100.1, 42.9}) {
            for (const auto& position : positions) {
                for (const bool tz : {true, false}) {
                    SCOPED_TRACE(testing::Message()
                                 << (datum == AnalysisOptions::DEPTH ? "depth " : "elevation ") << ground << ", "
                                 << position.note << (tz ? ", t-z" : ", continuum"));
                    auto model = PileUnderALoad(datum, ground, position.depth,
                                                tz ? AnalysisOptions::T_Z : AnalysisOptions::ELASTIC_PLASTIC);
                    Load(*model);
                    if (!m_Document.AnalyseForAutomation()) {
                        ADD_FAILURE() << m_Document.GetRunResult().m_strErrors
                                      << m_Document.GetRunResult().m_strWarnings;
                        continue;
                    }
                    const CPile_Soil_Results_Len_Sec_Inc& set =
                        Model().m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
                    const CPile_Soil_Results& result = set.GetPileSoilResultsRef(0, 0, set.m_iNumIncrements - 1);
                    ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
                    ASSERT_EQ(result.m_vecLevelResults.size(), 5u);
                    EXPECT_NEAR(result.GetAppliedLoad_Total(), kLoad, 1e-6 * kLoad);

                    // The soil forces: the friction over each node's shaft (t-z: half an element at
                    // either end) or each element (continuum), and the base pressure over the base.
                    const auto& levels = result.m_vecLevelResults;
                    double carried = (tz ? result.GetEndBearingStress() : levels[4].m_dShaftSkinFriction.Get()) * area;
                    for (std::size_t k = 0; k < (tz ? 5u : 4u); ++k) {
                        const double shaft = tz && (k == 0 || k == 4) ? 1.25 : 2.5;
                        carried += levels[k].m_dShaftSkinFriction.Get() * pi * D * shaft;
                    }
                    EXPECT_NEAR(carried, kLoad, 1e-6 * kLoad);
                    if (!tz)
                        continue;

                    std::vector<double> loads;
                    for (const double share : position.shares)
                        loads.push_back(share * kLoad);
                    const std::vector<double> u = NodeDisplacementsByShooting(set, 30e9 * area / 2.5, loads);
                    for (std::size_t k = 0; k < 5; ++k)
                        EXPECT_NEAR(levels[k].m_dPileDisplacement.Get(), u[k], 1e-6 * u[0]) << "node " << k + 1;
                }
            }
        }
    }
}

// ---- loads off the pile ----

// The soil forces (N) of a stored increment of a pile of 4 elements of `element` m and 0.6 m: the
// friction over each node's shaft (t-z: half an element at either end) or each element (continuum),
// and the base pressure over the base.
double SoilForces(const CPile_Soil_Results& result, bool tz, double element)
{
    const double D = 0.6f;                  // m, as stored
    const double pi = 2.0 * std::asin(1.0); // the double nearest pi
    const auto& levels = result.m_vecLevelResults;
    if (levels.size() != 5u)
        return std::nan("");
    double carried = (tz ? result.GetEndBearingStress() : levels[4].m_dShaftSkinFriction.Get()) * pi / 4.0 * D * D;
    for (std::size_t k = 0; k < (tz ? 5u : 4u); ++k)
        carried += levels[k].m_dShaftSkinFriction.Get() * pi * D * (tz && (k == 0 || k == 4) ? 0.5 : 1.0) * element;
    return carried;
}

// The pile under a load of PileUnderALoad in lengths of 8, 10 and 12 m (8 to 12 m in two steps).
void EightToTwelveMetres(CPileData& model)
{
    PileGeometry& pile = model.m_PileGeometry;
    pile.SetCalcProf(1);
    pile.SetRangeTop(8.0f);
    pile.SetRangeBase(12.0f);
    pile.SetIncType(PileGeometry::NUM_INC);
    pile.SetNumberInc(2);
}

// The 10 m pile loaded 0.5 m below its toe acts on no pile: the data check refuses the model before
// either run, naming the row, its level and the toe's as kept (90.0999985 m below a ground of
// elevation 100.1 m, 52.9000015 m below one at a depth of 42.9 m), and no results are left. Entered
// at the toe it is carried (ALoadAtALevelSinglePrecisionRoundsIsCarriedWhereItWasEntered).
TEST_F(PileDocAnalyseTest, ALoadBelowTheToeIsRefusedNamingItsLevelAndTheToes)
{
    const struct
    {
        AnalysisOptions::DATUM datum;
        double ground;
        const char* error;
    } rows[] = {{AnalysisOptions::ELEVATION, 100.1,
                 "Stage 0 - Applied load level at 1 (89.6 m) is below the pile toe level (90.1 m) in A. (Applied Loads "
                 "& Displacements)\r\n"},
                {AnalysisOptions::DEPTH, 42.9,
                 "Stage 0 - Applied load level at 1 (53.4 m) is below the pile toe level (52.9 m) in A. (Applied Loads "
                 "& Displacements)\r\n"}};
    for (const auto& row : rows) {
        for (const bool tz : {true, false}) {
            for (const Variant run : {Variant::AUTOMATION, Variant::BATCH}) {
                SCOPED_TRACE(testing::Message() << row.ground << (tz ? ", t-z, " : ", continuum, ") << Name(run));
                Load(*PileUnderALoad(row.datum, row.ground, 10.5,
                                     tz ? AnalysisOptions::T_Z : AnalysisOptions::ELASTIC_PLASTIC));
                EXPECT_FALSE(Analyse(run));
                EXPECT_EQ(m_Document.m_CheckResult.m_strErrors, PileTest::NumberedErrors({row.error}));
                EXPECT_FALSE(Model().HasResults());
            }
        }
    }
}

// The pile of 8, 10 and 12 m under 100 kN 11 m below the head: the load lies 3 m below the toe of
// the 8 m pile and 1 m below that of the 10 m pile. Those two lengths are not analysed: the run
// fails (the batch run completes), and its error names the load, its level, each length and its toe's level (92.1 and 90.1 m
// below a ground of elevation 100.1 m; 50.9 and 52.9 m below one at a depth of 42.9 m). The 12 m
// pile carries it: by the lever rule over its nodes 3 m apart, 33.33 kN on node 4 (9 m) and 66.67 kN
// on the toe; the t-z pile settles as the discrete pile under those loads solved apart, and in both
// methods the stored soil forces carry the 100 kN.
TEST_F(PileDocAnalyseTest, ALoadBelowTheToesOfTheShorterLengthsFailsThemAndTheRun)
{
    const double D = 0.6f;                  // m, as stored
    const double pi = 2.0 * std::asin(1.0); // the double nearest pi
    const struct
    {
        AnalysisOptions::DATUM datum;
        double ground;
        const char* level;   // of the load
        const char* toes[2]; // of the 8 m and the 10 m pile
    } rows[] = {{AnalysisOptions::ELEVATION, 100.1, "89.1", {"92.1", "90.1"}},
                {AnalysisOptions::DEPTH, 42.9, "53.9", {"50.9", "52.9"}}};
    for (const auto& row : rows) {
        for (const bool tz : {true, false}) {
            for (const Variant run : {Variant::AUTOMATION, Variant::BATCH}) {
                SCOPED_TRACE(testing::Message() << row.ground << (tz ? ", t-z, " : ", continuum, ") << Name(run));
                auto model = PileUnderALoad(row.datum, row.ground, 11.0,
                                            tz ? AnalysisOptions::T_Z : AnalysisOptions::ELASTIC_PLASTIC);
                EightToTwelveMetres(*model);
                Load(*model);
                // The automation run fails; the batch run completes and says so all the same.
                EXPECT_EQ(Analyse(run), run == Variant::BATCH);
                EXPECT_EQ(m_Document.m_CheckResult.m_nErrors, 0) << m_Document.m_CheckResult.m_strErrors;
                std::string expected = "1. Settlement increments did not converge for stage 0, soil profile 1.\r\n";
                for (int k = 0; k < 2; ++k)
                    expected += std::string("- The load of 100 kN at level ") + row.level +
                                " m lies below the toe of pile length " + (k == 0 ? "8" : "10") + " m (level " +
                                row.toes[k] + " m): that length is not analysed.\r\n";
                EXPECT_EQ(m_Document.GetRunResult().m_strErrors, expected);

                const CPile_Soil_Results_Len_Sec_Inc& set =
                    Model().m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
                ASSERT_EQ(set.m_iNumLengths, 3);
                for (int length = 0; length < 2; ++length) {
                    const CPile_Soil_Results& unanalysed = set.GetPileSoilResultsRef(length, 0, 0);
                    EXPECT_EQ(unanalysed.GetFailureOption(), CPile_Soil_Results::NotConverged) << "length " << length;
                    EXPECT_TRUE(unanalysed.m_vecLevelResults.empty()) << "length " << length;
                }
                const CPile_Soil_Results& result = set.GetPileSoilResultsRef(2, 0, 0);
                ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
                EXPECT_NEAR(result.GetAppliedLoad_Total(), 100e3, 1e-6 * 100e3);
                EXPECT_NEAR(SoilForces(result, tz, 3.0), 100e3, 1e-6 * 100e3);
                if (!tz)
                    continue;
                const double area = pi / 4.0 * D * D;
                const std::vector<double> u =
                    NodeDisplacementsByShooting(set, 30e9 * area / 3.0, {0.0, 0.0, 0.0, 100e3 / 3.0, 200e3 / 3.0});
                for (std::size_t k = 0; k < 5; ++k)
                    EXPECT_NEAR(result.m_vecLevelResults[k].m_dPileDisplacement.Get(), u[k], 1e-6 * u[0])
                        << "node " << k + 1;
            }
        }
    }
}

// The same load 11 m below the head under a ground of elevation 1234.565 m, which single precision
// keeps as 1234.56494 m: the error names the load's level and each toe's in the figures of the
// values they are made from, more than six (1223.565, 1226.565 and 1224.565 m), where six
// significant figures would name other levels (1223.57, 1226.56 and 1224.56 m).
TEST_F(PileDocAnalyseTest, ALoadOffTheShorterLengthsIsNamedInTheFiguresOfItsValuesAtAGroundOfManyFigures)
{
    for (const bool tz : {true, false}) {
        SCOPED_TRACE(tz ? "t-z" : "continuum");
        auto model = PileUnderALoad(AnalysisOptions::ELEVATION, 1234.565, 11.0,
                                    tz ? AnalysisOptions::T_Z : AnalysisOptions::ELASTIC_PLASTIC);
        EightToTwelveMetres(*model);
        Load(*model);
        EXPECT_FALSE(Analyse(Variant::AUTOMATION));
        EXPECT_EQ(m_Document.GetRunResult().m_strErrors,
                  "1. Settlement increments did not converge for stage 0, soil profile 1.\r\n"
                  "- The load of 100 kN at level 1223.565 m lies below the toe of pile length 8 m (level 1226.565 m): "
                  "that length is not analysed.\r\n"
                  "- The load of 100 kN at level 1223.565 m lies below the toe of pile length 10 m (level 1224.565 m): "
                  "that length is not analysed.\r\n");
    }
}

// The t-z pile of PileUnderALoad under 100 kN at its head, its stage cyclic: one cycle of 50 kN at
// the cyclic load location, above a ground of elevation 100.1 m. Above the head or below the toe the
// cycles would load no pile: the data check refuses the model, naming the location and the end's
// level. At the head or the toe the compression half-cycle carries 150 kN and the tension half-cycle
// 50 kN, and their soil forces carry them. Of the lengths 8, 10 and 12 m, a location 11 m below the
// head lies below the toes of 8 and 10 m: the compression half-cycle (sub-stage 2) fails those
// lengths and the run, and its error says why; the 12 m pile carries its loads.
TEST_F(PileDocAnalyseTest, TheCyclicLoadLocationIsRefusedOffThePileAndCarriedOnIt)
{
    const auto cyclicModel = [](double depth) {
        auto model = PileUnderALoad(AnalysisOptions::ELEVATION, 100.1, 0.0, AnalysisOptions::T_Z);
        CStageData& stage = model->m_Stages[0];
        stage.SetCyclic(1);
        stage.SetNumCycles(1);
        stage.SetCyclicMechLoad(50e3);
        stage.SetLoadLocation(100.1 - depth);
        return model;
    };
    const struct
    {
        const char* note;
        double depth;
        const char* error;
    } refused[] = {{"0.5 m above the head", -0.5,
                    "Stage 0 - Cyclic load level (100.6 m) is above the pile head level (100.1 m) in A. (Thermal and "
                    "Cyclic Loading)\r\n"},
                   {"0.5 m below the toe", 10.5,
                    "Stage 0 - Cyclic load level (89.6 m) is below the pile toe level (90.1 m) in A. (Thermal and "
                    "Cyclic Loading)\r\n"}};
    for (const auto& row : refused) {
        for (const Variant run : {Variant::AUTOMATION, Variant::BATCH}) {
            SCOPED_TRACE(testing::Message() << row.note << ", " << Name(run));
            Load(*cyclicModel(row.depth));
            EXPECT_FALSE(Analyse(run));
            EXPECT_EQ(m_Document.m_CheckResult.m_strErrors, PileTest::NumberedErrors({row.error}));
            EXPECT_FALSE(Model().HasResults());
        }
    }

    // The half-cycles' last stored increments: compression (sub-stage 2), then tension (3).
    const auto halfCycles = [this](int length) {
        std::vector<CPile_Soil_Results> results;
        for (const std::size_t subStage : {1u, 2u})
            results.push_back(Model()
                                  .m_CyclicStageData.at(0)
                                  .m_SubStageResults.at(subStage)
                                  .m_SoilProfileResults.at(0)
                                  .m_SettlementResults.GetPileSoilResults(length, 0, 0));
        return results;
    };
    for (const double depth : {0.0, 10.0}) {
        SCOPED_TRACE(testing::Message() << "at a depth of " << depth << " m");
        Load(*cyclicModel(depth));
        ASSERT_TRUE(m_Document.AnalyseForAutomation())
            << m_Document.m_CheckResult.m_strErrors << m_Document.GetRunResult().m_strErrors;
        const std::vector<CPile_Soil_Results> results = halfCycles(0);
        for (std::size_t half = 0; half < 2; ++half) {
            const double load = half == 0 ? 150e3 : 50e3;
            ASSERT_EQ(results[half].GetFailureOption(), CPile_Soil_Results::Converged) << "half " << half + 1;
            EXPECT_NEAR(results[half].GetAppliedLoad_Total(), load, 1e-6 * load) << "half " << half + 1;
            EXPECT_NEAR(SoilForces(results[half], true, 2.5), load, 1e-4 * 150e3) << "half " << half + 1;
        }
    }

    auto model = cyclicModel(11.0);
    EightToTwelveMetres(*model);
    Load(*model);
    EXPECT_FALSE(m_Document.AnalyseForAutomation());
    EXPECT_EQ(m_Document.m_CheckResult.m_nErrors, 0) << m_Document.m_CheckResult.m_strErrors;
    EXPECT_EQ(m_Document.GetRunResult().m_strErrors,
              "1. Settlement increments did not converge for stage 0, sub-stage 2, soil profile 1.\r\n"
              "- The cyclic load of 50 kN at level 89.1 m lies below the toe of pile length 8 m (level 92.1 m): that "
              "length is not analysed.\r\n"
              "- The cyclic load of 50 kN at level 89.1 m lies below the toe of pile length 10 m (level 90.1 m): that "
              "length is not analysed.\r\n");
    for (int length = 0; length < 3; ++length) {
        const std::vector<CPile_Soil_Results> results = halfCycles(length);
        for (std::size_t half = 0; half < 2; ++half) {
            SCOPED_TRACE(testing::Message() << "length " << length + 1 << ", half " << half + 1);
            if (length < 2) {
                EXPECT_EQ(results[half].GetFailureOption(), CPile_Soil_Results::NotConverged);
                continue;
            }
            const double load = half == 0 ? 150e3 : 50e3;
            ASSERT_EQ(results[half].GetFailureOption(), CPile_Soil_Results::Converged);
            EXPECT_NEAR(results[half].GetAppliedLoad_Total(), load, 1e-6 * load);
            EXPECT_NEAR(SoilForces(results[half], true, 3.0), load, 1e-4 * 150e3);
        }
    }
}

TEST_F(PileDocAnalyseTest, AStoppedRunEndsAtOnceWithoutAnyOfItsResults)
{
    // Both analyses of the engine, the settlement one by the t-z method over two stages.
    auto model = CapacityModel();
    LoadTransferSettlement(*model, true);
    model->m_Stages[0].m_AppliedLoads.emplace_back("Head load");
    model->m_Stages[0].m_AppliedLoads[0].SetAppliedLoad(500e3);
    AddSecondStage(*model);
    Load(*model);
    CCountingStop never(0);
    ASSERT_TRUE(m_Document.AnalyseForAutomation(&never))
        << m_Document.GetRunResult().m_strErrors << m_Document.GetRunResult().m_strWarnings;
    // Asked at least at every load increment of every stage.
    EXPECT_GE(never.m_iAsked, 2 * Model().m_AnalysisOptions.GetNum_Load_Inc());
    PileTest::RunDataCheck(Model());
    const std::vector<CStageData> entered = Model().m_Stages;

    for (const int stopAt : {1, never.m_iAsked / 2, never.m_iAsked}) {
        SCOPED_TRACE("stopped at question " + std::to_string(stopAt));
        Model().m_StageResults = OldResults();
        CCountingStop stop(stopAt);
        EXPECT_FALSE(m_Document.AnalyseForAutomation(&stop));
        EXPECT_EQ(stop.m_iAsked, stopAt) << "the run goes no further once told";
        EXPECT_TRUE(Model().m_StageResults.empty());
        EXPECT_EQ(Model().m_Stages, entered);
        EXPECT_EQ(m_Document.GetRunResult().m_strErrors, "1. " + std::string(CPileRunSequence::kRunCancelled) + "\r\n");
    }
}

} // namespace
