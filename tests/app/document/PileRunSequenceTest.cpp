// The analysis run's shared steps: old results, backup, what each variant asks of the analyses, progress and feature keys.
#include "app/document/PileRunSequence.h"

#include "app/document/PileDoc.h"
#include "engine/design/EC7_UK.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/DataCheckHelpers.h"
#include "tests/common/RecordingProgress.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Sequence = CPileRunSequence;

// Records what the run asks of the analyses; computes nothing.
class CRecordingAnalyses : public IRunAnalyses
{
public:
    // Calls are stored as short texts in the order received, so a test can compare a whole run
    // with one expected list and catch a missing, extra or misplaced step.
    void SetStage(int stage) override { m_Calls.push_back("stage " + std::to_string(stage)); }
    void SetSoilProfile(int profile) override { m_Calls.push_back("profile " + std::to_string(profile)); }
    void SetProgressBarSize(bool both) override { m_Calls.push_back(both ? "bar both" : "bar one"); }
    void SetSilent(bool silent) override { m_Calls.push_back(silent ? "silent" : "loud"); }
    // Left out of the record, so the expected lists do not mention it.
    void SetRunStop(IRunStop*) override {}
    void SetDepthArray() override { m_Calls.push_back("depths"); }
    void SetMatArray(IProgress*) override { m_Calls.push_back("materials"); }
    // Returns a default result, with which RunStages still goes on to the settlement step and
    // completes.
    CAnalCheckResult Solve(IProgress*) override
    {
        m_Calls.push_back("solve");
        return {};
    }
    void CalculateModelPileResults() override { m_Calls.push_back("model pile"); }
    bool AnalyseSettlement(CPileData&, int stage, int profile, bool silent, bool both, IProgress*) override
    {
        // Writes both flags into the text, because the variants differ in them: batch passes
        // silent here where the other two do not.
        m_Calls.push_back("settlement " + std::to_string(stage) + " " + std::to_string(profile) +
                          (silent ? " silent" : " loud") + (both ? " both" : " one"));
        return true;
    }

    std::vector<std::string> m_Calls;
};

class CStageLabels : public IRunStageDisplay
{
public:
    // Adds one text per call, so the length of the list also shows how often the run announced a
    // stage.
    void ShowStage(const std::string& text) override { m_Labels.push_back(text); }
    std::vector<std::string> m_Labels;
};

class PileRunSequenceTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    // OnNewDocument gives the document its working copy and backup paths, which the backup tests
    // rely on. The usage log is enabled after it, so the key for New does not get into the
    // fixture's log.
    PileRunSequenceTest()
    {
        m_Document.OnNewDocument();
        m_UsageLog.Enable(true);
        PileTest::LoadIntoDocument(*PileTest::ClayOverSandModel(), m_Document);
    }
    ~PileRunSequenceTest() override { m_Document.OnCloseDocument(); }

    // The keys that a run of the variant logs, from an empty log.
    std::vector<std::string> KeysOfRun(Sequence::VARIANT variant)
    {
        // A log and document of its own for each call, so keys cannot mix with those of an earlier
        // run and the run's results do not land in the fixture's document.
        CLocalUsageLog log;
        log.Enable(true);
        CPileDoc document(m_App, m_Prompt, log);
        CopyModel(document);
        CRecordingAnalyses analyses;
        EXPECT_TRUE(Sequence(document, analyses, variant).RunStages().m_bCompleted);
        return log.GetKeys();
    }
    void CopyModel(CPileDoc& document)
    {
        PileTest::LoadIntoDocument(Model(), document);
        // Assigned separately so that the copy holds exactly the source's API tip-load curves.
        // Global curve indexes depend on how many curves precede them, and a different list could
        // turn a material's index into another curve.
        document.m_PileData.m_APITipLoadCurves = Model().m_APITipLoadCurves;
    }
};

TEST_F(PileRunSequenceTest, EachVariantAsksTheAnalysesItsOwnWay)
{
    struct Row
    {
        // The rows list what is asked for one soil profile. The stage call before it and the model
        // pile call after it belong to the stage, and the test adds them around the row.
        Sequence::VARIANT variant;
        const char* note;
        std::vector<std::string> profileCalls; // capacity and settlement on
    };
    const Row rows[] = {
        {Sequence::VARIANT_INTERACTIVE,
         "interactive: bar share, capacity and settlement loud",
         {"profile 0", "bar both", "loud", "depths", "materials", "solve", "settlement 0 0 loud both"}},
        {Sequence::VARIANT_AUTOMATION,
         "automation: no bar share, capacity silent, settlement loud",
         {"profile 0", "silent", "depths", "materials", "solve", "settlement 0 0 loud both"}},
        {Sequence::VARIANT_BATCH,
         "batch: bar share, both silent",
         {"profile 0", "bar both", "silent", "depths", "materials", "solve", "settlement 0 0 silent both"}},
    };
    // Turned on once for the three variants; without it the settlement entry closing each row
    // would be missing.
    Model().m_AnalysisOptions.SetCalcSettlements(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CRecordingAnalyses analyses;
        EXPECT_TRUE(Sequence(m_Document, analyses, row.variant).RunStages().m_bCompleted);
        // One stage with one profile gives a list of the form: stage 0, the profile's calls, model
        // pile. With more profiles the middle part would repeat while the ends would not.
        std::vector<std::string> expected = {"stage 0"};
        expected.insert(expected.end(), row.profileCalls.begin(), row.profileCalls.end());
        expected.push_back("model pile");
        EXPECT_EQ(analyses.m_Calls, expected);
    }
}

TEST_F(PileRunSequenceTest, TheInteractiveRunMovesTheBarThroughEachStagesBandAndNamesTheStage)
{
    // A copy, changed before it is added, so the first stage keeps one soil profile and the second
    // gets two. The unequal numbers make the band positions below tell stages from profiles.
    CStageData second = Model().m_Stages[0];
    second.m_SoilProfiles.push_back(second.m_SoilProfiles[0]);
    Model().m_Stages.push_back(second);
    Model().m_AnalysisOptions.SetCalcSettlements(true);
    // Both passes use the same document and the second starts with the first one's results. Two
    // stage results at the end of each pass show that a run replaces them and does not append.
    for (const Sequence::VARIANT variant : {Sequence::VARIANT_INTERACTIVE, Sequence::VARIANT_BATCH}) {
        SCOPED_TRACE(variant == Sequence::VARIANT_INTERACTIVE ? "interactive" : "batch, given a bar all the same");
        CRecordingAnalyses analyses;
        PileTest::CRecordingProgress progress;
        CStageLabels labels;
        Sequence sequence(m_Document, analyses, variant);
        // Progress and stage display are handed over before RunStages; they are optional, as the
        // other tests run without them.
        sequence.SetProgress(&progress);
        sequence.SetStageDisplay(&labels);
        EXPECT_TRUE(sequence.RunStages().m_bCompleted);

        // Two stages of 100 each; per soil profile the band's start, the analyses' start two
        // further on, and the band's end.
        EXPECT_EQ(progress.GetLower(), 0);
        EXPECT_EQ(progress.GetUpper(), 200);
        // Stage 0 has one profile: 0, 2, 100. Stage 1 covers 100 to 200 and has two: 100, 102,
        // 200, then the same again. The bar therefore steps back from 200 to 100 for the second
        // profile, so positions are not rising throughout.
        EXPECT_EQ(progress.m_Positions, (std::vector<int>{0, 2, 100, 100, 102, 200, 100, 102, 200}));
        // One label per stage, although the second stage analyses two profiles.
        EXPECT_EQ(labels.m_Labels, (std::vector<std::string>{"Analysing for Stage 0", "Analysing for Stage 1"}));
        EXPECT_EQ(Model().m_StageResults.size(), 2u);
        EXPECT_EQ(Model().m_StageResults[1].m_SoilProfileResults.size(), 2u);
    }
}

TEST_F(PileRunSequenceTest, FirstKeysFollowTheAnalysesMethodCodeAndVariant)
{
    using Setup = std::function<void(CPileData&)>;
    const auto codeBased = [](AnalysisOptions::DESIGN_CODE code) {
        // Captures the code by value: the outer function has returned by the time a row's setup
        // runs, and a reference to its parameter would dangle.
        return [code](CPileData& m) {
            m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::CODE_BASED);
            m.m_AnalysisOptions.SetDesCode(code);
        };
    };
    const std::string capacity = "analysis::capacity";
    const std::string codeKey = "analysis::capacity::code_based";
    const std::string concrete = "feature::concrete_grades_comp_strength";
    struct Row
    {
        const char* note;
        Setup setup;
        std::vector<std::string> interactive;
        // Differs from the interactive list in two rows, those with the concrete grade and the
        // BS8004 check, whose extra keys the automation run does not log. A new key needs a
        // decision for each variant.
        std::vector<std::string> automation;
    };
    const Row rows[] = {
        {"working load",
         [](CPileData&) {},
         {capacity, "analysis::capacity::working_load"},
         {capacity, "analysis::capacity::working_load"}},
        {"design resistance limited by a concrete grade",
         [](CPileData& m) {
             m.m_AnalysisOptions.SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
             m.m_AnalysisOptions.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
         },
         {capacity, "analysis::capacity::design_resistance", concrete},
         {capacity, "analysis::capacity::design_resistance"}},
        {"EC7 without national annex",
         codeBased(AnalysisOptions::EC7),
         {capacity, codeKey, "analysis::capacity::ec7_generic"},
         {capacity, codeKey, "analysis::capacity::ec7_generic"}},
        {"EC7 UK with the BS8004 SLS check",
         [&](CPileData& m) {
             // The code has to be chosen first, since the next line works on the design code
             // object that this leaves in the options. The cast to a reference would throw if that
             // object were not a CEC7.
             codeBased(AnalysisOptions::EC7_UK)(m);
             dynamic_cast<CEC7&>(*m.m_AnalysisOptions.m_pDesignCode).SetBS8004SLS_Active(true);
         },
         {capacity, codeKey, "analysis::capacity::ec7_uk", "analysis::capacity::ec7_uk_bs8004_sls"},
         {capacity, codeKey, "analysis::capacity::ec7_uk"}},
        {"IS 2911",
         codeBased(AnalysisOptions::IS2911),
         {capacity, codeKey, "analysis::capacity::is_2911"},
         {capacity, codeKey, "analysis::capacity::is_2911"}},
        {"settlement alone, t-z",
         [](CPileData& m) {
             // With capacity off, neither the capacity key nor a method key below it may appear;
             // the settlement key stands alone.
             m.m_AnalysisOptions.SetCalcCapacity(false);
             m.m_AnalysisOptions.SetCalcSettlements(true);
             m.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
         },
         {"analysis::settlement::t_z"},
         {"analysis::settlement::t_z"}},
        {"both analyses, elastic continuum",
         [](CPileData& m) { m.m_AnalysisOptions.SetCalcSettlements(true); },
         {capacity, "analysis::capacity::working_load", "analysis::settlement::mindlin"},
         {capacity, "analysis::capacity::working_load", "analysis::settlement::mindlin"}},
        {"a first cross-section that varies in two steps",
         [](CPileData& m) {
             // Both settings are made: the section is marked as not uniform and given two steps,
             // 0.6 from 0.0 and 0.5 from 5.0.
             CPileCrossSectionDim& section = m.m_PileGeometry.GetPileDimArray()[0];
             section.SetUniformSection(false);
             section.m_VaryingCrossSections = {{0.0, 0.6}, {5.0, 0.5}};
         },
         {capacity, "analysis::capacity::working_load", "analysis::capacity::varying_pile_cross_section"},
         {capacity, "analysis::capacity::working_load", "analysis::capacity::varying_pile_cross_section"}},
        {"a varying section that is not the first",
         [](CPileData& m) {
             std::vector<CPileCrossSectionDim>& sections = m.m_PileGeometry.GetPileDimArray();
             // The first section stays uniform and the varying one is second. No key is expected,
             // so the feature key is decided by the first section alone.
             sections.push_back(sections[0]);
             sections[1].SetUniformSection(false);
             sections[1].m_VaryingCrossSections = {{0.0, 0.6}, {5.0, 0.5}};
         },
         {capacity, "analysis::capacity::working_load"},
         {capacity, "analysis::capacity::working_load"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        // Reloads the model for each row because the setups change it in place. Otherwise the row
        // that turns capacity off, for example, would strip the capacity keys from the rows after
        // it.
        PileTest::LoadIntoDocument(*PileTest::ClayOverSandModel(), m_Document);
        row.setup(Model());
        EXPECT_EQ(KeysOfRun(Sequence::VARIANT_INTERACTIVE), row.interactive);
        EXPECT_EQ(KeysOfRun(Sequence::VARIANT_AUTOMATION), row.automation);
        // A batch run logs no keys whatever the setup, so the rows need no third list.
        EXPECT_TRUE(KeysOfRun(Sequence::VARIANT_BATCH).empty());
    }
}

TEST_F(PileRunSequenceTest, CurveKeysFollowAfterTheStagesInTheirOwnOrder)
{
    // Global t-z indexes: 1 none, 2 the elastic-plastic curve, 3 the Chin & Poulos curve. Tip-load:
    // the API curves follow the (empty) elastic-plastic and Chin & Poulos blocks from 2.
    CPileData& m = Model();
    // The order of these blocks fixes the global indexes used below: one elastic-plastic curve
    // takes index 2, which puts the Chin & Poulos curve at 3. Adding another elastic-plastic curve
    // would move it to 4.
    m.m_ElasPlasTZCurves.emplace_back(true, "EP");
    m.m_ChinPoulosTZCurves.emplace_back(true, "CP");
    ASSERT_FALSE(m.m_APITipLoadCurves.empty());
    // The undrained material names the later curve kind and the drained one the earlier. The
    // expected keys still have elastic-plastic first, so they follow the order of the kinds and
    // not that of the materials.
    m.m_UndrainedMaterials[0].SetTZCurve(3);
    m.m_UndrainedMaterials[0].SetTipLoadCurve(1);
    m.m_DrainedMaterials[0].SetTZCurve(2);
    // Index 2 is the first API curve, because the two blocks before it are empty. The undrained
    // material's index 1 adds no tip-load key.
    m.m_DrainedMaterials[0].SetTipLoadCurve(2);
    // A second profile: the same layers, and one whose drained material number lies outside the list.
    CSoilProfile second = m.m_Stages[0].m_SoilProfiles[0];
    PileGeoLayer missing = second.GetLayersArray()[1];
    // Material 7 is past the end of the drained list, so the run has to check the number before it
    // looks up a curve.
    missing.SetMaterial(7);
    second.GetLayersArray().push_back(missing);
    // The second profile repeats the layers of the first, so the same curves are met twice while
    // the expected list names each key once.
    m.m_Stages[0].m_SoilProfiles.push_back(second);

    const std::vector<std::string> expected = {
        "analysis::capacity",
        "analysis::capacity::working_load",
        "feature::multiple_soil_profiles",
        "feature::t_z_curve::elastic_plastic",
        "feature::t_z_curve::chin_poulos",
        "feature::tip_load_curve::api_1993",
    };
    EXPECT_EQ(KeysOfRun(Sequence::VARIANT_AUTOMATION), expected);

    // Only the layer of the missing material names a curve: nothing is logged for it.
    m.m_Stages[0].m_SoilProfiles.assign(1, second);
    // Erases up to but not including the last layer, which leaves the one with material 7. With a
    // single profile the key for multiple soil profiles drops out as well.
    m.m_Stages[0].m_SoilProfiles[0].GetLayersArray().erase(m.m_Stages[0].m_SoilProfiles[0].GetLayersArray().begin(),
                                                           m.m_Stages[0].m_SoilProfiles[0].GetLayersArray().end() - 1);
    EXPECT_EQ(KeysOfRun(Sequence::VARIANT_AUTOMATION),
              (std::vector<std::string>{"analysis::capacity", "analysis::capacity::working_load"}));
}

TEST_F(PileRunSequenceTest, ThermalAndProfileKeysAreLoggedOncePerRun)
{
    CStageData stage = Model().m_Stages[0];
    stage.m_SoilProfiles.push_back(stage.m_SoilProfiles[0]);
    stage.SetNonCyclicThermalLoadApplied(true);
    // Two equal stages, each with two profiles and a thermal load, so the conditions for the
    // feature keys are met more than once in a run. A key logged inside the stage loop without a
    // check would appear twice.
    Model().m_Stages = {stage, stage};
    EXPECT_EQ(
        KeysOfRun(Sequence::VARIANT_AUTOMATION),
        (std::vector<std::string>{"analysis::capacity", "analysis::capacity::working_load", "feature::multiple_stages",
                                  "feature::multiple_soil_profiles", "feature::thermal_loads"}));
}

TEST_F(PileRunSequenceTest, OldResultsGoAsEachVariantSays)
{
    struct Row
    {
        Sequence::VARIANT variant;
        bool results;
        // Whether the cyclic records were reset. It is separate from the stage results, which are
        // empty afterwards in every row.
        bool removed;
        // Whether the print flag for capacity results was switched on. Batch leaves it as it was,
        // with or without old results.
        bool printFlagSet;
    };
    // Interactive and automation runs delete and set the flag when there are results. Without
    // results automation leaves the cyclic records alone, while batch resets them all the same.
    const Row rows[] = {
        {Sequence::VARIANT_INTERACTIVE, true, true, true},   {Sequence::VARIANT_AUTOMATION, true, true, true},
        {Sequence::VARIANT_AUTOMATION, false, false, false}, {Sequence::VARIANT_BATCH, true, true, false},
        {Sequence::VARIANT_BATCH, false, true, false},
    };
    CRecordingAnalyses analyses;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.variant) + (row.results ? " with results" : " without results"));
        Model().m_Stages.resize(2, Model().m_Stages[0]);
        Model().m_StageResults.assign(row.results ? 3 : 0, CStageResults());
        // A cyclic record with sub-stage results, as left by a run of a cyclic stage.
        Model().m_CyclicStageData.assign(1, CCyclicStageData());
        // Gives the old record something to lose. It is one record for two stages, so a reset
        // shows twice: the list grows to 2 and the sub-stage results are gone.
        Model().m_CyclicStageData[0].m_SubStageResults.resize(2);
        // Cleared for each row, as a previous row may have set it.
        m_Document.PrintSectionFlags.m_bCapacityResults = false;

        Sequence(m_Document, analyses, row.variant).RemoveOldResults();
        EXPECT_TRUE(Model().m_StageResults.empty());
        EXPECT_EQ(Model().m_CyclicStageData.size(), row.removed ? 2u : 1u);
        EXPECT_EQ(Model().m_CyclicStageData[0].m_SubStageResults.empty(), row.removed);
        EXPECT_EQ(m_Document.PrintSectionFlags.m_bCapacityResults, row.printFlagSet);
    }
}

TEST_F(PileRunSequenceTest, TheBackupIsWrittenWithoutTouchingTheModifiedMarkOrTheTitlesFlag)
{
    for (const bool titlesFlag : {true, false}) {
        SCOPED_TRACE(titlesFlag ? "titles flag set" : "titles flag clear");
        // Removes the file of the previous pass, so that what is read below was written in this
        // one.
        std::filesystem::remove(m_Document.m_sBackupPath);
        m_Document.m_bSaveUpdatesTitles = titlesFlag;
        // Writing a backup is not a save by the user: the document still has unsaved changes, and
        // losing the mark here would hide them.
        m_Document.SetModifiedFlag(true);

        EXPECT_TRUE(Sequence::WriteBackup(m_Document));
        EXPECT_TRUE(m_Document.IsModified());
        EXPECT_EQ(m_Document.m_bSaveUpdatesTitles, titlesFlag);
        std::ifstream in(m_Document.m_sBackupPath, std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A positional data file: its header first, the modules after it.
        EXPECT_EQ(bytes.substr(0, 3), "#F ");
        EXPECT_NE(bytes.find("#ME\n"), std::string::npos);
    }
    // The backup of a keyed file is keyed.
    m_Document.m_sBackupPath = m_Document.BackupPath("Model.json");
    // Nothing but the backup path has changed since the positional backup, so the file form is
    // taken from the name: with .json the text opens with a brace.
    EXPECT_TRUE(Sequence::WriteBackup(m_Document));
    std::ifstream in(m_Document.m_sBackupPath, std::ios::binary);
    EXPECT_EQ(in.get(), '{');
    in.close();
    std::filesystem::remove(m_Document.m_sBackupPath);
    // Without a backup path nothing is written.
    m_Document.m_sBackupPath.clear();
    // An empty path gives a failed outcome, which converts to false, so the caller can tell that
    // there is no backup.
    EXPECT_FALSE(Sequence::WriteBackup(m_Document));
}

TEST_F(PileRunSequenceTest, ABackupCutShortByAKillOrAFullDiskLeavesThePreviousBackupWhole)
{
    namespace fs = std::filesystem;
    const std::string backup = m_Document.m_sBackupPath;
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Lists the .tmp files next to the backup. A write goes to such a file first, and what remains
    // of them shows whether an interrupted or failed write was cleaned up.
    const auto temporaries = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(backup).parent_path()))
            if (entry.path().filename().string().ends_with(".tmp"))
                names.push_back(entry.path().filename().string());
        return names;
    };
    ASSERT_TRUE(Sequence::WriteBackup(m_Document));
    const std::string previous = read(backup);
    // The next backup is a larger model, so that a cut anywhere in it is seen.
    Model().m_UndrainedMaterials.push_back(Model().m_UndrainedMaterials.front());
    Model().m_UndrainedMaterials.back().SetName(std::string(2000, 'm'));
    // A lower bound for the size of the next file: the new record stores its 2000-character name
    // and more besides. Limits below it are thus too small for the whole file, and no pass of the
    // loop can succeed.
    const std::size_t next = previous.size() + 2000;

    // The write stops at every size up to the whole file: past a file-size limit the system kills the
    // writer (a kill during the write) or, with the signal ignored, fails the write as a full disk does.
    for (const bool killed : {true, false}) {
        // Starts at 0, where not even the first byte fits, and then samples cuts through the file,
        // closer together for the kills than for the failed writes.
        for (std::size_t limit = 0; limit < next; limit += killed ? 211 : 503) {
            SCOPED_TRACE((killed ? "killed at byte " : "disk full at byte ") + std::to_string(limit));
            // Carries the child's report back. The file-size limit applies to regular files, so
            // this text gets through even with a limit of 0.
            int pipe[2];
            ASSERT_EQ(::pipe(pipe), 0);
            // The signal setting and the limit affect a whole process, so they are applied in a
            // child; the test process keeps its own and can go on writing files.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(pipe[0]);
                // The default action ends the process at the write that crosses the limit. When
                // ignored, that write returns an error instead, and WriteBackup gets the chance to
                // clean up and report.
                std::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
                // The first value is the soft limit, the one enforced on writes; the second is the
                // hard ceiling.
                const rlimit limited{static_cast<rlim_t>(limit), RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &limited);
                const Sequence::CBackupOutcome outcome = Sequence::WriteBackup(m_Document);
                // The text goes through the pipe and the child then leaves by _exit, so the copied
                // test process runs no fixture destructor and no exit handlers of the test
                // framework.
                const std::string said = outcome ? "written" : "failed: " + outcome.m_sPath + ": " + outcome.m_sReason;
                (void)!::write(pipe[1], said.data(), said.size());
                ::_exit(0);
            }
            ::close(pipe[1]);
            std::string said;
            char buffer[512];
            // Reads until the end of the pipe, which comes once all write ends are closed; that is
            // why the parent closes its own first. Otherwise this loop would wait for ever.
            for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
                said.append(buffer, static_cast<std::size_t>(got));
            ::close(pipe[0]);
            int status = 0;
            // Waits for this child before the files are checked, and collects its status so that
            // no finished process is left behind.
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (killed) {
                // The child must have died from this signal. An ordinary exit would mean that the
                // limit was not reached and the cut not tested.
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << said;
            } else {
                // The run is told why, with the limit named rather than the system's bare "File too large".
                EXPECT_EQ(said, "failed: " + backup + ": File too large (past the file-size limit of " +
                                    std::to_string(limit) + " bytes set for this process, ulimit -f)");
                EXPECT_TRUE(temporaries().empty()) << "a failed write takes its temporary file with it";
            }
            // Checked after both kinds of interruption: the old backup stays identical byte by
            // byte, because an unfinished write has not replaced it.
            EXPECT_EQ(read(backup), previous);
        }
    }
    // The next backup is written whole, and takes the killed writers' temporary files with it.
    ASSERT_TRUE(Sequence::WriteBackup(m_Document));
    // Shows that the larger model arrived. The margin of 1000 is well under the 2000 characters
    // added, so it does not depend on the exact size of a record.
    EXPECT_GT(read(backup).size(), previous.size() + 1000);
    EXPECT_TRUE(temporaries().empty());
    // The reason first: a long path would push it out of a narrow status bar's view.
    EXPECT_EQ(Sequence::BackupFailureMessage({false, "No space left on device", "/x/b_bak.pls"}),
              "The backup file could not be written: No space left on device (/x/b_bak.pls)");
}

} // namespace
