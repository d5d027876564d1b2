// The batch run of the regression test: which files of a folder it takes, what it calls for each, and the report files.
#include "framework/GeoTestProcedure.h"

#include "framework/ModelDoc.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Tarko::CGeoTestProcedure;

// Runs the folder batch on real files while a recording subclass stands in for opening,
// reanalysing and comparing them. The fixture tests fill a folder, call GetTestFiles, Update or
// RunBatch and check what comes back, two of them against the call log as well. RunBatch calls
// into the overrides in a fixed order: opening a file leaves its name and the active document
// behind, and the comparison relies on that name. The report tests use CTestReport alone, where
// Write gathers text and Close puts it on disk.
class CEmptyDoc : public Tarko::CModelDoc
{
public:
    // The batch only needs a document that is not null; the comparison below works from the file
    // name, so a request for model data throws.
    Tarko::CModelData& ModelData() override { throw std::logic_error("no model"); }
};

// Opens the files it is told to, compares with the verdict it is given per file name, and records
// every call.
class CRecordingProcedure : public CGeoTestProcedure
{
public:
    CRecordingProcedure()
    {
        SetDataFileExtension("pls");
        SetTestFileExtension("plt");
        SetReportHeading("<p>Heading</p>");
    }

    // Needs OpenForComparison to have run for the same file, since the verdict is looked up by
    // m_sOpened: 0 stands for agreement and -1 for a difference.
    int CompareResults(Tarko::CTestReport& report) override
    {
        m_Calls.push_back("compare " + m_sOpened);
        report.Write("rows of " + m_sOpened + "\n");
        report.Close();
        return m_Different.count(m_sOpened) ? -1 : 0;
    }
    void GetModuleFiles(std::vector<std::string>&) override {}
    // Takes its name from the path, not from m_sOpened, because an update comes without a
    // preceding open.
    bool ReanalyseAndSave(const std::string& path) override
    {
        m_Calls.push_back("update " + fs::path(path).filename().string());
        return !m_Unopenable.count(fs::path(path).filename().string());
    }
    void OpenForComparison(const std::string& path) override
    {
        m_sOpened = fs::path(path).filename().string();
        m_Calls.push_back("open " + m_sOpened);
        // A null active document is how a failed open is told to RunBatch, which then skips the
        // comparison.
        SetActiveDocument(m_Unopenable.count(m_sOpened) ? nullptr : &m_Document);
    }

    // Bare file names such as "b.plt", not paths; a name listed here fails both the open and the
    // update.
    std::set<std::string> m_Unopenable;
    std::set<std::string> m_Different;
    std::vector<std::string> m_Calls;

private:
    // Lent by pointer to the base class at each successful open, so it has to live as long as the
    // procedure.
    CEmptyDoc m_Document;
    std::string m_sOpened;
};

class GeoTestProcedureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(Folder());
        fs::create_directories(m_Environment.path("reports"));
    }
    std::string Folder() const { return m_Environment.path("tests"); }
    std::string File(const std::string& name) const { return (fs::path(Folder()) / name).string(); }
    // The content is arbitrary: the overrides look at names and never read the file.
    void Make(const std::string& name) const { KelmTest::CKelmTestEnvironment::writeFile(File(name), "data"); }

    KelmTest::CKelmTestEnvironment m_Environment;
    CRecordingProcedure m_Procedure;
};

TEST_F(GeoTestProcedureTest, TheWalkTakesRegularDataAndTestFilesDirectlyInsideTheFolderInNameOrder)
{
    // Three of the seven names qualify. "pls" has no extension, "a.pls.html" ends in another one
    // and "d.plsx" merely starts like one, while "C.PLS" shows that case is ignored.
    for (const char* name : {"b.plt", "a.pls", "C.PLS", "notes.txt", "pls", "a.pls.html", "d.plsx"})
        Make(name);
    fs::create_directories(File("sub"));
    KelmTest::CKelmTestEnvironment::writeFile(File("sub/inner.pls"), "data");
    // The name fits but the entry is a folder, so the extension alone must not be enough.
    fs::create_directories(File("folder.pls"));
    // A link may lead outside the folder: it is not followed, whatever it points at.
    KelmTest::CKelmTestEnvironment::writeFile(m_Environment.path("outside.pls"), "data");
    fs::create_symlink(m_Environment.path("outside.pls"), File("link.pls"));
    fs::create_symlink(File("a.pls"), File("inside.plt"));

    // Filled beforehand to show that a successful walk clears the message of an earlier one.
    std::string error = "left over";
    // Names are ordered by character code, which puts the capital C before the small a.
    EXPECT_EQ(m_Procedure.GetTestFiles(Folder(), error),
              (std::vector<std::string>{File("C.PLS"), File("a.pls"), File("b.plt")}));
    EXPECT_EQ(error, "");

    // An unreadable folder also gives an empty list, so the message is what tells it from a folder
    // without test files.
    const std::vector<std::string> none = m_Procedure.GetTestFiles(m_Environment.path("missing"), error);
    EXPECT_TRUE(none.empty());
    EXPECT_NE(error.find("cannot read the folder"), std::string::npos) << error;
}

TEST_F(GeoTestProcedureTest, UpdateReanalysesEveryFileAndWritesNoReport)
{
    for (const char* name : {"a.pls", "b.plt", "c.pls"})
        Make(name);
    // The failing file is the middle one, so the update of c.pls proves that a failure does not
    // end the run.
    m_Procedure.m_Unopenable = {"b.plt"};

    std::string error;
    const std::vector<CGeoTestProcedure::CFileOutcome> outcomes = m_Procedure.Update(Folder(), error);
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].m_Outcome, CGeoTestProcedure::OUTCOME_UPDATED);
    EXPECT_EQ(outcomes[1].m_Outcome, CGeoTestProcedure::OUTCOME_NOT_UPDATED);
    EXPECT_EQ(outcomes[2].m_Outcome, CGeoTestProcedure::OUTCOME_UPDATED);
    EXPECT_EQ(m_Procedure.m_Calls, (std::vector<std::string>{"update a.pls", "update b.plt", "update c.pls"}));
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder()))
        EXPECT_NE(entry.path().extension(), ".html") << entry.path();
}

TEST_F(GeoTestProcedureTest, RunBatchComparesEachOpenedFileIntoAReportNamedAfterIt)
{
    for (const char* name : {"a.pls", "b.plt", "c.pls"})
        Make(name);
    m_Procedure.m_Unopenable = {"b.plt"};
    m_Procedure.m_Different = {"c.pls"};
    const std::string reports = m_Environment.path("reports");

    std::string error;
    const std::vector<CGeoTestProcedure::CFileOutcome> outcomes = m_Procedure.RunBatch(Folder(), reports, error);
    // b.plt is opened but not compared, and the run still goes on to c.pls.
    EXPECT_EQ(m_Procedure.m_Calls,
              (std::vector<std::string>{"open a.pls", "compare a.pls", "open b.plt", "open c.pls", "compare c.pls"}));
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].m_Outcome, CGeoTestProcedure::OUTCOME_SAME);
    EXPECT_EQ(outcomes[0].m_sReportPath, reports + "/a.pls.html");
    EXPECT_EQ(outcomes[1].m_Outcome, CGeoTestProcedure::OUTCOME_NOT_OPENED);
    EXPECT_EQ(outcomes[1].m_sReportPath, "");
    EXPECT_EQ(outcomes[2].m_Outcome, CGeoTestProcedure::OUTCOME_DIFFERENT);

    // The heading is wrapped and ended with a line break before the comparison adds its rows.
    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(reports + "/a.pls.html"),
              "<html><body><p>Heading</p>\nrows of a.pls\n");
    EXPECT_FALSE(fs::exists(reports + "/b.plt.html"));
    EXPECT_TRUE(fs::exists(reports + "/c.pls.html"));

    // A report that cannot be written is no agreement.
    m_Procedure.m_Different.clear();
    // With m_Different cleared, a.pls compares as equal; the missing reports folder alone turns
    // its outcome into OUTCOME_NO_REPORT.
    const auto unwritten = m_Procedure.RunBatch(Folder(), m_Environment.path("missing"), error);
    ASSERT_EQ(unwritten.size(), 3u);
    EXPECT_EQ(unwritten[0].m_Outcome, CGeoTestProcedure::OUTCOME_NO_REPORT);
}

TEST(TestReportTest, TextIsWrittenOnceAtCloseAndLaterWritesAreIgnored)
{
    KelmTest::CKelmTestEnvironment environment;
    const std::string path = environment.path("report.html");
    // Longer than the new text, so a report written over it without removing the old content would
    // leave a visible tail.
    KelmTest::CKelmTestEnvironment::writeFile(path, "an older report that is longer");
    Tarko::CTestReport report(path);
    report.Write("one\n");
    // Write has only gathered text so far; the old file stays whole until Close.
    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(path), "an older report that is longer");
    report.Close();
    report.Write("late");
    report.Close();
    EXPECT_TRUE(report.IsWritten());
    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(path), "one\n");

    EXPECT_EQ(report.GetError(), "");

    // Without a path the text stays available from GetText, and Close does not count as written.
    Tarko::CTestReport memory;
    memory.Write("kept");
    memory.Close();
    EXPECT_EQ(memory.GetText(), "kept");
    EXPECT_FALSE(memory.IsWritten());
}

TEST(TestReportTest, OnlyARegularFileOrNothingAtThePathIsReplacedAndNothingElseIsOpened)
{
    KelmTest::CKelmTestEnvironment environment;
    KelmTest::CKelmTestEnvironment::writeFile(environment.path("elsewhere.txt"), "not a report");
    fs::create_symlink(environment.path("elsewhere.txt"), environment.path("link.html"));
    // Its target does not exist, so a check that follows links would take the place for free, and
    // opening it for writing would create nowhere.txt.
    fs::create_symlink(environment.path("nowhere.txt"), environment.path("dangling.html"));
    ASSERT_EQ(::mkfifo(environment.path("fifo.html").c_str(), 0600), 0);
    fs::create_directories(environment.path("folder.html"));
    struct Row
    {
        const char* name;
        const char* error; // "" when written
    };
    const Row rows[] = {
        {"new.html", ""},
        {"link.html", "a symbolic link is in its place"},
        {"dangling.html", "a symbolic link is in its place"},
        {"fifo.html", "a FIFO is in its place"}, // opening it would wait for a reader
        {"folder.html", "a folder is in its place"},
        {"missing/new.html", "it cannot be written in its folder"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tarko::CTestReport report(environment.path(row.name));
        report.Write("report\n");
        report.Close();
        // An empty message and a written report go together: each row expects exactly one of
        // success or a reason.
        EXPECT_EQ(report.IsWritten(), *row.error == '\0');
        EXPECT_EQ(report.GetError(), row.error);
    }
    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(environment.path("new.html")), "report\n");
    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(environment.path("elsewhere.txt")), "not a report");
    EXPECT_FALSE(fs::exists(environment.path("nowhere.txt")));
    // Searches the whole path for the report name with a further suffix, so the environment's own
    // folder must not contain ".html." either.
    for (const fs::directory_entry& entry : fs::directory_iterator(environment.path("")))
        EXPECT_EQ(entry.path().string().find(".html."), std::string::npos)
            << "no temporary file left: " << entry.path();
}

TEST_F(GeoTestProcedureTest, EntriesThatAreNoRegularFilesGetASkippedOutcomeInNameOrder)
{
    Make("a.pls");
    Make("c.plt");
    fs::create_directories(File("b.pls"));
    fs::create_symlink(File("a.pls"), File("d.plt"));
    // Has neither extension, so it gets no outcome at all, not even a skipped one: five entries
    // give four outcomes.
    Make("e.txt");
    std::string error;
    for (const bool update : {true, false}) {
        SCOPED_TRACE(update ? "update" : "compare");
        // The reports go into the walked folder itself; names such as a.pls.html have an extension
        // the walk does not take, so the count stays at four.
        const std::vector<CGeoTestProcedure::CFileOutcome> outcomes =
            update ? m_Procedure.Update(Folder(), error) : m_Procedure.RunBatch(Folder(), Folder(), error);
        ASSERT_EQ(outcomes.size(), 4u);
        EXPECT_EQ(outcomes[1].m_sPath, File("b.pls"));
        EXPECT_EQ(outcomes[1].m_Outcome, CGeoTestProcedure::OUTCOME_SKIPPED);
        EXPECT_EQ(outcomes[1].m_sReason, "a folder");
        EXPECT_EQ(outcomes[3].m_sPath, File("d.plt"));
        EXPECT_EQ(outcomes[3].m_Outcome, CGeoTestProcedure::OUTCOME_SKIPPED);
        EXPECT_EQ(outcomes[3].m_sReason, "a symbolic link");
        // c.plt stands between the two skipped entries and is still processed.
        EXPECT_NE(outcomes[2].m_Outcome, CGeoTestProcedure::OUTCOME_SKIPPED);
    }
}

} // namespace
