// The regression test on real data files: opening for comparison, re-analysing and saving, the test modes, the module files, and the command line's run.
#include "app/regression/core/TestProcedure.h"

#include "app/shell/core/BatchTest.h"
#include "app/shell/core/CommandLine.h"
#include "app/document/PileDoc.h"
#include "tests/common/PileDocFilesFixture.h"
#include "tests/common/RunStandIns.h"
#include "tests/common/CapacityModelBuilder.h"
#include "tests/engine/settlement/ContinuumTestModel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class TestProcedureFilesTest : public PileTest::PileDocFilesTest
{
protected:
    // A bored pile in one clay profile, settlement off; without a soil profile the data check fails.
    static std::unique_ptr<CPileData> Model(bool withProfile = true)
    {
        PileTest::CCapacityModelBuilder builder;
        builder.Undrained("Clay", 40e3f, 80e3f);
        if (withProfile)
            builder.Profile("Borehole 1").Layer(0.0f, "Clay");
        std::unique_ptr<CPileData> model = builder.Build();
        model->m_AnalysisOptions.SetCalcSettlements(false);
        return model;
    }

    // Saves the model to the file as the given program version, analysed by the batch run first
    // when asked.
    std::string WriteFile(const std::string& path, const CPileData& model, bool analyse,
                          const std::string& version = "20.0")
    {
        CPileDoc writer(m_App, m_Prompt, m_UsageLog);
        PileTest::LoadIntoDocument(model, writer);
        if (analyse) {
            EXPECT_TRUE(writer.AnalyseSilently()) << writer.m_CheckResult.m_strErrors;
        } else {
            // The builder sizes the results for a run; a model never analysed holds none.
            writer.m_PileData.m_StageResults.clear();
        }
        SetProgramVersionTextForTests(version);
        EXPECT_TRUE(writer.OnSaveDocument(path)) << ::testing::PrintToString(m_Prompt.Messages());
        SetProgramVersionTextForTests("20.0");
        writer.OnCloseDocument();
        return path;
    }

    // The file opened as usual (TestMode 1).
    std::unique_ptr<CPileDoc> Reopen(const std::string& path)
    {
        auto document = std::make_unique<CPileDoc>(m_App, m_Prompt, m_UsageLog);
        EXPECT_TRUE(document->OnOpenDocument(path));
        return document;
    }

    // Opens the file, changes its stored results and saves it.
    void ChangeStoredResults(const std::string& path, const std::function<void(CPileData&)>& change)
    {
        const std::unique_ptr<CPileDoc> document = Reopen(path);
        change(document->m_PileData);
        ASSERT_TRUE(document->OnSaveDocument(path));
        document->OnCloseDocument();
    }
    static CLoadResult& FirstLevel(CPileData& model)
    {
        return model.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SectionResults.at(0).m_LoadResults.at(0);
    }

    std::string Compare(int expectedFlag)
    {
        Tarko::CTestReport report;
        EXPECT_EQ(m_Procedure.CompareResults(report), expectedFlag);
        return report.GetText();
    }

    CTestProcedure m_Procedure{m_App, [this] { return std::make_unique<CPileDoc>(m_App, m_Prompt, m_UsageLog); }};
};

TEST_F(TestProcedureFilesTest, AFileOfThisVersionReanalysedAlikeComparesIdentical)
{
    const std::string path = WriteFile(Path("pile1.plt"), *Model(), true);

    m_Procedure.OpenForComparison(path);
    ASSERT_NE(m_Procedure.GetDocument(), nullptr);
    EXPECT_EQ(m_Procedure.GetActiveDocument(), m_Procedure.GetDocument());
    EXPECT_EQ(m_App.TestMode, 1);
    const CPileData& model = m_Procedure.GetDocument()->m_PileData;
    ASSERT_TRUE(model.HasResults());
    EXPECT_EQ(PileTest::ResultsText(model.m_ComparisonStageResults), PileTest::ResultsText(model.m_StageResults));

    const std::string text = Compare(0);
    EXPECT_TRUE(Contains(text, "<tr><td>20.0 (old)</td><td>Stage 0</td><td>1</td><td>1</td>")) << text;
    EXPECT_TRUE(Contains(text, "</table>\nSame version - Identical capacity results\n")) << text;
    EXPECT_TRUE(m_Prompt.Messages().empty());
}

TEST_F(TestProcedureFilesTest, AFileWithoutStoredResultsHasNothingToCheckAgainst)
{
    const std::string path = WriteFile(Path("bare.pls"), *Model(), false);

    m_Procedure.OpenForComparison(path);
    ASSERT_NE(m_Procedure.GetDocument(), nullptr);
    EXPECT_FALSE(m_Procedure.GetDocument()->m_PileData.HasResults()) << "nothing to keep, so no re-analysis";
    EXPECT_TRUE(Contains(Compare(CTestProcedure::kNothingCompared),
                         "</table>\nSame version - **No updated results to check against.**\n"));
}

TEST_F(TestProcedureFilesTest, UpdatingAModelWithDataCheckErrorsLeavesItsFileAsItWas)
{
    const std::string path = WriteFile(Path("faulty.pls"), *Model(false), false);
    const std::string before = Read(path);

    EXPECT_FALSE(m_Procedure.ReanalyseAndSave(path));
    EXPECT_EQ(Read(path), before);
    EXPECT_EQ(m_App.TestMode, 1);
    ASSERT_NE(m_Procedure.GetDocument(), nullptr) << "the document stays open";
    EXPECT_GT(m_Procedure.GetDocument()->m_CheckResult.m_nErrors, 0);
}

TEST_F(TestProcedureFilesTest, UpdatingAGoodFileSavesTheNewResultsInPlaceAndClosesIt)
{
    // Written by an earlier version without results: the update analyses it and stamps this version.
    const std::string path = WriteFile(Path("pile2.pls"), *Model(), false, "19.9");
    const fs::perms permissions = fs::status(path).permissions();
    const std::string before = Read(path);

    EXPECT_TRUE(m_Procedure.ReanalyseAndSave(path));
    EXPECT_EQ(m_Procedure.GetDocument(), nullptr);
    EXPECT_EQ(m_Procedure.GetActiveDocument(), nullptr);
    EXPECT_EQ(m_App.TestMode, 1);
    EXPECT_NE(Read(path), before);
    EXPECT_EQ(fs::status(path).permissions(), permissions);
    EXPECT_TRUE(m_Prompt.Messages().empty());

    const std::unique_ptr<CPileDoc> reopened = Reopen(path);
    EXPECT_EQ(reopened->m_PileData.GetProgTitles().ProgramVersion(), "20.0");
    EXPECT_TRUE(reopened->m_PileData.HasResults());
    reopened->OnCloseDocument();
}

// Continuum piles in 10 increments with every third stored, failing at increments none stores: past
// what the soil carries from increment 5, or carried beyond 0.5 m by heaving soil at the first
// increments. Each file holds the results a run that answered success would store (every increment
// Converged). The batch test's run fails with the failed increment's reason, the comparison finds
// the settlement failure where the file held none, and the capacity results compare identical.
TEST_F(TestProcedureFilesTest, ARunFailingAtAnIncrementNoneStoresIsFoundFailedWithItsReason)
{
    const struct
    {
        const char* file;
        std::unique_ptr<CPileData> (*model)();
        const char* errors; // a regular expression
    } rows[] = {
        // 0.5 x 2.2 x 598.473 kN at increment 5 against the 598.473 kN of the points' limits.
        {"past-the-limits.plt", PileTest::ContinuumPilePastItsLimitsAtAnUnstoredIncrement,
         "1\\. Settlement increments did not converge for stage 0, soil profile 1\\.\r\n"
         "- The load of 658\\.321 kN is more than the 598\\.473 kN the soil can carry for pile length 10 m, "
         "cross-section 1 at increment 5\\.\r\n"},
        // The limit the pile passed, named.
        {"heaved.plt", PileTest::ContinuumPileHeavedPastTheCapAtUnstoredIncrements,
         "1\\. Settlement increments did not converge for stage 0, soil profile 1\\.\r\n"
         "- The pile's displacement of 0\\.5[0-9]* m at node [0-9]+ passed the limit of 0\\.5 m for pile length "
         "10 m, cross-section 1 at increment 1\\.\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string path = WriteFile(Path(row.file), *row.model(), true);
        ChangeStoredResults(path, [](CPileData& model) {
            CPile_Soil_Results_Len_Sec_Inc& set =
                model.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
            ASSERT_EQ(set.m_iNumIncrements, 4);
            for (int k = 0; k < 4; ++k) {
                CPile_Soil_Results record = set.GetPileSoilResults(0, 0, k);
                record.SetFailureOption(CPile_Soil_Results::Converged);
                set.SetPileSoilResults(0, 0, k, record);
            }
        });

        m_Procedure.OpenForComparison(path);
        ASSERT_NE(m_Procedure.GetDocument(), nullptr);
        EXPECT_TRUE(std::regex_match(m_Procedure.GetDocument()->GetRunResult().m_strErrors, std::regex(row.errors)))
            << m_Procedure.GetDocument()->GetRunResult().m_strErrors;
        const std::string text = Compare(-1);
        EXPECT_TRUE(Contains(text, "Identical capacity results\n")) << text;
        EXPECT_TRUE(Contains(text, "**Different settlement results.**\n")) << text;

        // Updated, the file keeps the failed run's results, and a comparison with them agrees.
        ASSERT_TRUE(m_Procedure.ReanalyseAndSave(path));
        m_Procedure.OpenForComparison(path);
        ASSERT_NE(m_Procedure.GetDocument(), nullptr);
        EXPECT_TRUE(std::regex_match(m_Procedure.GetDocument()->GetRunResult().m_strErrors, std::regex(row.errors)))
            << m_Procedure.GetDocument()->GetRunResult().m_strErrors;
        EXPECT_TRUE(Contains(Compare(0), "Identical settlement results")) << "failed alike";
    }
}

TEST_F(TestProcedureFilesTest, AFileThatCannotBeOpenedLeavesNoDocumentAndAsksNobody)
{
    const std::string missing = Path("missing.plt");
    m_Procedure.OpenForComparison(missing);
    EXPECT_EQ(m_Procedure.GetDocument(), nullptr);
    EXPECT_EQ(m_App.TestMode, 1);
    EXPECT_FALSE(m_Procedure.ReanalyseAndSave(missing));
    EXPECT_EQ(m_App.TestMode, 1);
    // "File not found." went to the trace, not to the document's prompt.
    EXPECT_TRUE(m_Prompt.Messages().empty()) << ::testing::PrintToString(m_Prompt.Messages());
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(TestProcedureFilesTest, ModuleFilesAreTheProgramAndTheSharedLibrariesItLoaded)
{
    std::vector<std::string> files = {"kept"};
    m_Procedure.GetModuleFiles(files);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0], "kept");
    EXPECT_EQ(files[1], fs::canonical("/proc/self/exe").string());
    EXPECT_EQ(fs::path(files[2]).filename().string().rfind("libvarnek.so", 0), 0u) << files[2];
    EXPECT_EQ(fs::path(files[3]).filename().string().rfind("libqvnumeric.so", 0), 0u) << files[3];
    EXPECT_TRUE(fs::exists(files[2]));
    EXPECT_TRUE(fs::exists(files[3]));
}

// The command line's run, as main calls it.
class BatchTestTest : public TestProcedureFilesTest
{
protected:
    int Run(const std::vector<std::string>& arguments, std::string& output)
    {
        CCommandLine commandLine;
        std::string error;
        EXPECT_TRUE(commandLine.Parse(arguments, error)) << error;
        std::ostringstream out;
        const int status = RunBatchTest(commandLine, out);
        output = out.str();
        return status;
    }
};

TEST_F(BatchTestTest, ComparingAFolderTakesItsDataFilesOnlyAndFailsOnADifference)
{
    const std::string folder = Path("batch");
    fs::create_directories(folder);
    const std::string good = WriteFile(folder + "/good.plt", *Model(), true);
    Write(folder + "/notes.txt", "not a data file");
    const std::string outside = WriteFile(Path("outside.pls"), *Model(), true);
    fs::create_symlink(outside, folder + "/link.pls");

    std::string output;
    EXPECT_EQ(Run({"--batch-test", "compare", folder}, output), 0) << output;
    EXPECT_EQ(output, "same results: " + good + " (report " + good + ".html)\nskipped, a symbolic link: " + folder +
                          "/link.pls\n");
    const std::string report = Read(good + ".html");
    EXPECT_EQ(report.rfind("<html><body><p>Results of batch testing</p>", 0), 0u) << report;
    EXPECT_TRUE(Contains(report, "Same version - Identical capacity results")) << report;
    EXPECT_FALSE(fs::exists(folder + "/link.pls.html"));
    EXPECT_FALSE(fs::exists(folder + "/notes.txt.html"));

    // One stored capacity changed beyond the tolerance.
    ChangeStoredResults(good, [](CPileData& model) {
        CLoadResult& level = FirstLevel(model);
        level.SetUltimateCap(level.GetUltimateCap() * 1.1f + 1000.0f);
    });
    const std::string reports = Path("reports");
    fs::create_directories(reports);
    EXPECT_EQ(Run({"--batch-test", "compare", folder, "--report-dir", reports}, output), 1) << output;
    EXPECT_EQ(output, "different results: " + good + " (report " + reports +
                          "/good.plt.html)\nskipped, a symbolic link: " + folder + "/link.pls\n");
    EXPECT_TRUE(Contains(Read(reports + "/good.plt.html"), "**Different capacity results**"));
}

TEST_F(BatchTestTest, FilesWithoutStoredResultsAreListedAsNotComparedAndLeaveTheExitCodeToTheOthers)
{
    const std::string folder = Path("mixed");
    fs::create_directories(folder);
    const std::string good = WriteFile(folder + "/good.pls", *Model(), true);
    const std::string bare = WriteFile(folder + "/bare.plt", *Model(), false);
    // Results sized for a run but never filled, as a model saved before its first run holds them.
    const std::string empty = WriteFile(folder + "/empty.pls", *Model(), true);
    ChangeStoredResults(empty, [](CPileData& model) {
        model.m_StageResults.clear();
        PileTest::CCapacityModelBuilder::SizeResultsForRun(model);
    });

    std::string output;
    EXPECT_EQ(Run({"--batch-test", "compare", folder}, output), 0) << output;
    EXPECT_EQ(output, "no stored results: not compared: " + bare + " (report " + bare + ".html)\n" +
                          "no stored results: not compared: " + empty + " (report " + empty + ".html)\n" +
                          "same results: " + good + " (report " + good + ".html)\n");
    EXPECT_TRUE(Contains(Read(empty + ".html"), "</table>\nSame version - No stored results to compare\n"));

    // A difference in a compared file still fails the run.
    ChangeStoredResults(good, [](CPileData& model) {
        CLoadResult& level = FirstLevel(model);
        level.SetEndBear(level.GetEndBear() * 1.1f + 1000.0f);
    });
    EXPECT_EQ(Run({"--batch-test", "compare", folder}, output), 1) << output;
    EXPECT_TRUE(Contains(output, "different results: " + good)) << output;

    // An update analyses and saves every file, those without results too: then each compares.
    EXPECT_EQ(Run({"--batch-test", "update", folder}, output), 0) << output;
    EXPECT_EQ(Run({"--batch-test", "compare", folder}, output), 0) << output;
    EXPECT_EQ(output, "same results: " + bare + " (report " + bare + ".html)\n" + "same results: " + empty +
                          " (report " + empty + ".html)\n" + "same results: " + good + " (report " + good + ".html)\n");
}

TEST_F(BatchTestTest, EveryEntryGetsOneVerdictLineAndNoReportIsWrittenThroughALinkOrIntoAFifo)
{
    const std::string folder = Path("hostile");
    fs::create_directories(folder);
    // A line feed in a file name must not split its verdict line.
    const std::string split = WriteFile(folder + "/a\nsame results: b.plt", *Model(), true);
    const std::string linked = WriteFile(folder + "/c.plt", *Model(), true);
    const std::string fifo = WriteFile(folder + "/d.plt", *Model(), true);
    Write(Path("victim.txt"), "not a report\n");
    fs::create_symlink(Path("victim.txt"), linked + ".html");
    // Opening a FIFO for writing would wait for a reader that never comes.
    ASSERT_EQ(::mkfifo((fifo + ".html").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder + "/e.pls").c_str(), 0600), 0);
    fs::create_directories(folder + "/f.pls");

    std::string output;
    EXPECT_EQ(Run({"--batch-test", "compare", folder}, output), 1);
    EXPECT_EQ(output, "same results: " + folder + "/a\\nsame results: b.plt (report " + folder +
                          "/a\\nsame results: b.plt.html)\n"
                          "report not written: " +
                          linked + " (report " + linked + ".html: a symbolic link is in its place)\n" +
                          "report not written: " + fifo + " (report " + fifo + ".html: a FIFO is in its place)\n" +
                          "skipped, a FIFO: " + folder + "/e.pls\n" + "skipped, a folder: " + folder + "/f.pls\n");
    EXPECT_TRUE(fs::exists(split + ".html"));
    EXPECT_EQ(Read(Path("victim.txt")), "not a report\n");
    EXPECT_TRUE(fs::is_symlink(linked + ".html"));
    EXPECT_TRUE(fs::is_fifo(fifo + ".html"));
}

TEST_F(BatchTestTest, UpdatingAFolderReportsEachFileAndFailsWhenOneIsNotSaved)
{
    const std::string folder = Path("update");
    fs::create_directories(folder);
    const std::string good = WriteFile(folder + "/a.pls", *Model(), false, "19.9");
    std::string output;
    EXPECT_EQ(Run({"--batch-test", "update", folder}, output), 0) << output;
    EXPECT_EQ(output, "updated: " + good + "\n");
    EXPECT_FALSE(fs::exists(good + ".html")) << "an update writes no report";

    const std::string faulty = WriteFile(folder + "/b.plt", *Model(false), false);
    EXPECT_EQ(Run({"--batch-test", "update", folder}, output), 1) << output;
    EXPECT_EQ(output, "updated: " + good + "\nnot updated: " + faulty + "\n");

    // A file cut short is refused by both runs, and its line says why.
    const std::string whole = Read(good);
    const std::string cut = folder + "/c.pls";
    Write(cut, whole.substr(0, whole.size() - 9));
    const std::string because = " (Error reading data - Module end " + cut + ": the file ends inside module ";
    EXPECT_EQ(Run({"--batch-test", "update", folder}, output), 1) << output;
    EXPECT_TRUE(Contains(output, "not updated: " + cut + because)) << output;
    EXPECT_EQ(Read(cut), whole.substr(0, whole.size() - 9)) << "never written back in part";
    // A run killed while writing the report of the file left its new file; the next run's start
    // takes it, though this run writes no report of the file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string left = cut + ".html." + std::to_string(child) + ".Ab12Cd";
    Write(left, "<html><body>half");
    EXPECT_EQ(Run({"--batch-test", "compare", folder}, output), 1) << output;
    EXPECT_TRUE(Contains(output, "not opened: " + cut + because)) << output;
    EXPECT_FALSE(fs::exists(left));

    EXPECT_EQ(Run({"--batch-test", "update", Path("none")}, output), 1);
    EXPECT_EQ(output, "davo: \"" + Path("none") + "\" is no folder\n");
    EXPECT_EQ(Run({"--batch-test", "compare", folder, "--report-dir", Path("none")}, output), 1);
    EXPECT_EQ(output, "davo: the report folder \"" + Path("none") + "\" is no folder\n");
}

} // namespace
