// The automation object's document methods in process: the held document and path through New, Open, Save, SaveAs and Close.
#include "app/automation/core/AutomationObject.h"

#include "app/automation/core/AutomationDispatcher.h"
#include "app/automation/core/AutomationHeadlessHost.h"
#include "app/document/DocumentObserver.h"
#include "app/document/PileAppState.h"
#include "app/document/PileDataModules.h"
#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"
#include "framework/ModelFileForms.h"
#include "tests/common/DataCheckHelpers.h"
#include "tests/common/RunStandIns.h"
#include "support/FileUtilities.h"
#include "support/TextConversion.h"
#include "tests/common/TestPaths.h"
#include "tests/engine/settlement/ContinuumTestModel.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <csignal>
#include <filesystem>
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Counts what the object asks of its host, and can be told to fail.
class CCountingHost : public CHeadlessAutomationHost
{
public:
    using CHeadlessAutomationHost::CHeadlessAutomationHost;
    CPileDoc* NewDocument() override
    {
        if (m_bThrow)
            throw std::runtime_error("out of documents");
        return CHeadlessAutomationHost::NewDocument();
    }
    CPileDoc* OpenDocument(const std::string& path, std::string& refusal) override
    {
        m_Opened.push_back(path);
        return CHeadlessAutomationHost::OpenDocument(path, refusal);
    }
    std::vector<std::string> m_Opened;
    bool m_bThrow = false;
};

class CObjectHintRecorder : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    std::vector<long> m_Hints;
};

class AutomationObjectTest : public ::testing::Test
{
protected:
    AutomationObjectTest()
    {
        SetProgramVersionTextForTests("20.0");
        m_State.m_bAutomationServer = true;
        m_Usage.Enable(true);
        fs::create_directories(Path(""));
    }
    ~AutomationObjectTest() override { SetProgramVersionTextForTests(""); }

    std::string Path(const std::string& name) const { return m_Environment.path("files/" + name); }
    // A model file written through the object itself.
    void MakeFile(const std::string& path)
    {
        CPileAutomation writer(m_Host);
        ASSERT_EQ(writer.New(path), 0);
        ASSERT_EQ(writer.Save(), 0);
        ASSERT_EQ(writer.Close(), 0);
    }

    KelmTest::CKelmTestEnvironment m_Environment;
    CPileAppState m_State;
    CLocalUsageLog m_Usage;
    CCountingHost m_Host{m_State, m_Usage};
    CPileAutomation m_Object{m_Host};
};

TEST_F(AutomationObjectTest, OpenOfTheHeldPathOpensNothingUntilTheDocumentIsClosed)
{
    MakeFile(Path("x.pls"));
    ASSERT_EQ(m_Object.Open(Path("x.pls")), 0);
    CPileDoc* held = m_Object.GetDocument();
    ASSERT_NE(held, nullptr);
    // The same file by another spelling of its path.
    EXPECT_EQ(m_Object.Open(Path("x.pls")), 0);
    EXPECT_EQ(m_Object.Open(m_Environment.path("files/./x.pls")), 0);
    EXPECT_EQ(m_Host.m_Opened.size(), 1u);
    EXPECT_EQ(m_Object.GetDocument(), held);

    // After Close the path is still held, but there is no document to compare with.
    EXPECT_EQ(m_Object.Close(), 0);
    EXPECT_EQ(m_Object.GetDocument(), nullptr);
    EXPECT_EQ(m_Object.GetPath(), Path("x.pls"));
    EXPECT_EQ(m_Object.Open(Path("x.pls")), 0);
    EXPECT_EQ(m_Host.m_Opened.size(), 2u);
    EXPECT_NE(m_Object.GetDocument(), nullptr);
}

TEST_F(AutomationObjectTest, LetterCaseNamesAnotherFile)
{
    MakeFile(Path("x.pls"));
    MakeFile(Path("X.pls"));
    ASSERT_EQ(m_Object.Open(Path("x.pls")), 0);
    CPileDoc* first = m_Object.GetDocument();
    EXPECT_EQ(m_Object.Open(Path("X.pls")), 0);
    EXPECT_EQ(m_Host.m_Opened, (std::vector<std::string>{Path("x.pls"), Path("X.pls")}));
    EXPECT_NE(m_Object.GetDocument(), first);
    EXPECT_EQ(m_Object.GetPath(), Path("X.pls"));
    // The document held before is let go: without a window nobody reaches it, so it is closed.
    EXPECT_EQ(m_Host.GetDocumentCount(), 1u);
}

// A host that records each document let go, with whether the client changed it, and keeps it open
// as a host whose window has been shown does.
class CLetGoRecordingHost : public CHeadlessAutomationHost
{
public:
    using CHeadlessAutomationHost::CHeadlessAutomationHost;
    bool LetGo(CPileDoc& document, bool changed) override
    {
        m_LetGo.emplace_back(&document, changed);
        return false;
    }
    std::vector<std::pair<const CPileDoc*, bool>> m_LetGo;
};

// The document a client held before is handed to the host when the client opens or makes another,
// changed when a model method changed it since it was opened or last saved: those methods leave
// the modified mark alone, so the host could not tell otherwise.
TEST_F(AutomationObjectTest, OpenAndNewLetTheDocumentHeldBeforeGoSayingWhetherTheClientChangedIt)
{
    MakeFile(Path("x.pls"));
    MakeFile(Path("y.pls"));
    struct Row
    {
        const char* note;
        std::function<void(CPileAutomation&)> between;
        bool changed;
    };
    const Row rows[] = {
        {"nothing", [](CPileAutomation&) {}, false},
        {"read only",
         [](CPileAutomation& object) {
             short count = 0;
             EXPECT_EQ(object.GetNumLoadInc(count), 0);
         },
         false},
        {"a setter", [](CPileAutomation& object) { EXPECT_EQ(object.SetNumLoadInc(5), 0); }, true},
        {"a setter refused", [](CPileAutomation& object) { EXPECT_EQ(object.SetNumLoadInc(0), -1); }, false},
        {"an add", [](CPileAutomation& object) { EXPECT_EQ(object.AddUndrainedMaterial("clay"), 0); }, true},
        {"a delete", [](CPileAutomation& object) { EXPECT_EQ(object.DeleteAllSoilProfiles(0), 0); }, true},
        {"a setter, then Save",
         [](CPileAutomation& object) {
             EXPECT_EQ(object.SetNumLoadInc(5), 0);
             EXPECT_EQ(object.Save(), 0);
         },
         false},
        {"a setter, then SaveAs",
         [this](CPileAutomation& object) {
             EXPECT_EQ(object.SetNumLoadInc(5), 0);
             EXPECT_EQ(object.SaveAs(Path("x-saved.pls")), 0);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CLetGoRecordingHost host(m_State, m_Usage);
        CPileAutomation object(host);
        ASSERT_EQ(object.Open(Path("x.pls")), 0);
        const CPileDoc* first = object.GetDocument();
        row.between(object);
        // The held file again opens nothing and lets nothing go.
        ASSERT_EQ(object.Open(object.GetPath()), 0);
        EXPECT_TRUE(host.m_LetGo.empty());
        ASSERT_EQ(object.Open(Path("y.pls")), 0);
        EXPECT_EQ(host.m_LetGo, (std::vector<std::pair<const CPileDoc*, bool>>{{first, row.changed}}));
        // New lets the second go the same way, unchanged.
        const CPileDoc* second = object.GetDocument();
        ASSERT_EQ(object.New("n"), 0);
        ASSERT_EQ(host.m_LetGo.size(), 2u);
        EXPECT_EQ(host.m_LetGo[1], std::make_pair(second, false));
    }
}

// A host that gives back the model it already holds for a file, as a host whose window keeps a
// model open gives that one back when its file is opened again.
class CGivingBackHost : public CLetGoRecordingHost
{
public:
    using CLetGoRecordingHost::CLetGoRecordingHost;
    CPileDoc* OpenDocument(const std::string& path, std::string& refusal) override
    {
        return m_pGiveBack ? m_pGiveBack : CLetGoRecordingHost::OpenDocument(path, refusal);
    }
    CPileDoc* m_pGiveBack = nullptr;
};

// An Open whose host gives back the model the client holds lets nothing go: the model is still the
// client's, and answers it.
TEST_F(AutomationObjectTest, AnOpenThatGivesBackTheModelHeldLetsNothingGo)
{
    MakeFile(Path("x.pls"));
    MakeFile(Path("y.pls"));
    CGivingBackHost host(m_State, m_Usage);
    CPileAutomation object(host);
    ASSERT_EQ(object.Open(Path("x.pls")), 0);
    CPileDoc* held = object.GetDocument();
    ASSERT_EQ(object.SetNumLoadInc(5), 0);
    host.m_pGiveBack = held;
    ASSERT_EQ(object.Open(Path("y.pls")), 0);
    EXPECT_EQ(object.GetDocument(), held);
    EXPECT_TRUE(host.m_LetGo.empty());
    short count = 0;
    EXPECT_EQ(object.GetNumLoadInc(count), 0);
    EXPECT_EQ(count, 5);
}

TEST_F(AutomationObjectTest, OpenOfAMissingOrUnreadableFileFailsAndKeepsTheHeldDocument)
{
    MakeFile(Path("x.pls"));
    KelmTest::CKelmTestEnvironment::writeFile(Path("junk.pls"), "not a model\n");
    ASSERT_EQ(m_Object.Open(Path("x.pls")), 0);
    CPileDoc* held = m_Object.GetDocument();
    struct Row
    {
        const char* note;
        std::string path;
    };
    const Row rows[] = {{"missing", Path("missing.pls")}, {"empty", ""}, {"not a model", Path("junk.pls")}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(m_Object.Open(row.path), -1);
        EXPECT_FALSE(m_Object.LastError().empty());
        if (row.path == Path("junk.pls")) {
            // The document's refusal says why, as the window's message does.
            EXPECT_EQ(m_Object.LastError(), "cannot open " + row.path);
            EXPECT_EQ(m_Object.LastErrorDetails(),
                      "Not an Tarko File\n\n" + row.path +
                          ": not a model file (it does not start with a model file header)");
        }
        EXPECT_EQ(m_Object.GetDocument(), held);
        EXPECT_EQ(m_Object.GetPath(), Path("x.pls"));
    }
    // Only the file that exists reached the host, and its failed document is gone.
    EXPECT_EQ(m_Host.m_Opened, (std::vector<std::string>{Path("x.pls"), Path("junk.pls")}));
    EXPECT_EQ(m_Host.GetDocumentCount(), 1u);
}

TEST_F(AutomationObjectTest, NewNamesTheHeldPathAndTheTitlesFileName)
{
    struct Row
    {
        const char* name;
        const char* held;
    };
    const Row rows[] = {{"model", "model.pls"}, {"a.pls.v2", "a.pls.v2"}, {"b.pls", "b.pls"}, {"c.PLS", "c.PLS.pls"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(m_Object.New(row.name), 0);
        EXPECT_EQ(m_Object.GetPath(), row.held);
        EXPECT_EQ(m_Object.GetDocument()->m_PileData.GetTitles().FileName(), row.held);
    }
}

// After Save As the document is the new file, as after the window's Save As: Save writes it, the
// file first opened keeps what it held.
TEST_F(AutomationObjectTest, SaveAfterSaveAsWritesTheNewFileAndLeavesTheFirstAsItWas)
{
    const std::string first = Path("template.pls");
    fs::copy_file(PileTest::ExamplesDir() + "/bored-pile-working-load.pls", first);
    const std::string firstBytes = KelmTest::CKelmTestEnvironment::readFile(first);
    ASSERT_EQ(m_Object.Open(first), 0);
    double diameter = 0.0;
    ASSERT_EQ(m_Object.GetDiameter(1, diameter), 0);
    ASSERT_NE(diameter, 1.7);

    ASSERT_EQ(m_Object.SaveAs(Path("job1.pls")), 0);
    EXPECT_EQ(m_Object.GetPath(), Path("job1.pls"));
    CPileDoc& document = *m_Object.GetDocument();
    EXPECT_EQ(document.GetTitle(), "job1.pls");
    EXPECT_EQ(document.GetPathName(), Path("job1.pls"));
    EXPECT_EQ(fs::path(document.m_sWorkingCopyPath).filename(), "job1_M.pls");
    ASSERT_EQ(m_Object.SetDiameter(1, 1.7), 0);
    ASSERT_EQ(m_Object.Save(), 0);

    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(first), firstBytes);
    CPileAutomation reader(m_Host);
    ASSERT_EQ(reader.Open(Path("job1.pls")), 0);
    ASSERT_EQ(reader.GetDiameter(1, diameter), 0);
    EXPECT_EQ(diameter, 1.7);
    // Open of the new file finds it held; Close closes it.
    EXPECT_EQ(m_Object.Open(Path("job1.pls")), 0);
    EXPECT_EQ(m_Object.GetDocument(), &document);
    EXPECT_EQ(m_Object.Close(), 0);
    EXPECT_EQ(m_Object.GetPath(), Path("job1.pls"));
}

TEST_F(AutomationObjectTest, AFailedSaveAsKeepsTheHeldPath)
{
    ASSERT_EQ(m_Object.New(Path("a")), 0);
    EXPECT_EQ(m_Object.SaveAs(Path("no/such/folder/c.pls")), -1);
    EXPECT_FALSE(m_Object.LastError().empty());
    EXPECT_EQ(m_Object.GetPath(), Path("a.pls"));
    ASSERT_EQ(m_Object.Save(), 0);
    EXPECT_TRUE(fs::exists(Path("a.pls")));
    EXPECT_FALSE(m_Object.GetDocument()->IsModified());
}

TEST_F(AutomationObjectTest, AFailedSaveGivesItsReasonAndNothingButAFileIsSavedOver)
{
    ASSERT_EQ(m_Object.New(Path("a")), 0);
    const std::string fifo = Path("fifo.pls");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A device node like the system's null device, made where the test may replace it, by root only.
    const std::string device = Path("device.pls");
    const bool madeDevice = ::mknod(device.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
    const std::string notRegular =
        "The file is not a regular file (a device, a FIFO or a socket), and hence cannot be saved over.";
    struct Row
    {
        std::string m_Path;
        std::string m_Details;
    };
    std::vector<Row> rows = {
        {Path("no/such/folder/c.pls"), "The directory is not writeable, and hence this file cannot be saved. "
                                       "Please check the directory permissions."},
        {fifo, notRegular},
    };
    if (madeDevice)
        rows.push_back({device, notRegular});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Path);
        EXPECT_EQ(m_Object.SaveAs(row.m_Path), -1);
        EXPECT_EQ(m_Object.LastError(), "cannot save " + row.m_Path);
        EXPECT_EQ(m_Object.LastErrorDetails(), row.m_Details);
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    if (madeDevice) {
        EXPECT_TRUE(fs::is_character_file(device)) << "never replaced by a plain file";
    }

    // Past the file-size limit (ulimit -f) the reason names the limit. In a child process, whose
    // limit ends with it.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{100, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limited);
        const short status = m_Object.Save();
        const std::string said = std::to_string(status) + "\n" + m_Object.LastErrorDetails();
        (void)!::write(pipe[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string said;
    char buffer[1024];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(said.starts_with("-1\nError writing data (")) << said;
    EXPECT_TRUE(
        said.ends_with(": File too large (past the file-size limit of 100 bytes set for this process, ulimit -f))"))
        << said;
    EXPECT_FALSE(fs::exists(Path("a.pls")));
}

// The earlier product's general data module, which this program reads but never writes: rigid
// boundary level -30 m, Poisson's ratio 0.3, soil moduli 30 and 60 MPa, shaft and base 0.75 m, pile
// length 12 m, 20 elements, pile modulus 30 GPa, 5 load increments, soil above the base included.
class CEarlierGeneralDataModule : public PileDataElement
{
public:
    using PileDataElement::PileDataElement;
    std::string GetDataDescription() const override { return "General Data"; }
    int GetDataKey() const override { return Davo::ModuleKey::kGeneralData; }
    int GetDataBinary() const override { return 4; }
    int GetNumDataItems() const override { return 1; }
    bool WriteDataElement(Tarko::FileIO::CDataFile& file) override
    {
        file.WriteObjectStart();
        for (const double value : {-30.0, 0.3, 30e6, 60e6, 0.75, 0.75, 12.0})
            file.WriteDouble(value);
        file.WriteInt(20);
        file.WriteDouble(3e10);
        file.WriteInt(5);
        file.WriteBool(true, "YES", "NO");
        file.WriteObjectEnd();
        file.WriteEnd(false);
        return true;
    }
};

// A file of the earlier product, written as it wrote them: its general data and a stage of load
// records, each the level and limiting shaft friction of one layer.
std::string WriteEarlierProductFile(const std::string& path, CPileAppState& state, CLocalUsageLog& usage)
{
    CLoggingUserPrompt prompt;
    CPileDoc source(state, prompt, usage);
    CStageData& stage = source.m_PileData.m_Stages.at(0);
    for (const auto& [level, friction] : {std::pair{0.0, 20e3}, {-4.0, 40e3}, {-12.0, 60e3}}) {
        CPileSoilInterfaceData record;
        record.SetLevel(level);
        record.SetLimitingShaftSkinFriction(friction);
        stage.m_AppliedLoads.push_back(record);
    }
    source.m_PileData.GetProgTitles().SetProgramVersion("20.0");
    Tarko::FileIO::CDataFile file = Tarko::FileIO::CDataFile::CreatePositional();
    Tarko::WriteTarkoHeader(file, source.m_PileData);
    Tarko::Data::CHistory history;
    EXPECT_NE(CEarlierGeneralDataModule(prompt).WriteData(file), 0);
    EXPECT_NE(MakeModuleElement(Davo::ModuleKey::kStages, source.m_PileData, history, prompt)->WriteData(file), 0);
    KelmTest::CKelmTestEnvironment::writeFile(path, std::string(file.Bytes()));
    return KelmTest::CKelmTestEnvironment::readFile(path);
}

// An imported file is whole at once, and Save writes it as the window does: as the ".pls" file beside
// it, never over the file itself, and never over a ".pls" file that is there.
TEST_F(AutomationObjectTest, AnImportedFileIsWholeWhenOpenedAndSavedBesideItself)
{
    const std::string dvk = Path("site.DVK");
    const std::string pls = Path("site.pls");
    const std::string original = WriteEarlierProductFile(dvk, m_State, m_Usage);
    ASSERT_EQ(m_Object.Open(dvk), 0) << m_Object.LastErrorDetails();
    const auto expectConverted = [](CPileAutomation& object) {
        double diameter = 0.0;
        EXPECT_EQ(object.GetDiameter(1, diameter), 0) << object.LastError();
        EXPECT_EQ(diameter, 0.75);
        short profiles = 0;
        EXPECT_EQ(object.GetNumSoilProfiles(0, profiles), 0);
        ASSERT_EQ(profiles, 1);
        EXPECT_EQ(object.GetDocument()->m_PileData.m_Stages.at(0).m_SoilProfiles.at(0).Name(), "Soil Profile 1");
        short layers = 0;
        EXPECT_EQ(object.GetNumLayers(0, 1, layers), 0);
        EXPECT_EQ(layers, 3);
    };
    expectConverted(m_Object);
    // Analysed as it was opened, before any save.
    EXPECT_EQ(m_Object.Analyse(), 0) << m_Object.LastError() << "\n" << m_Object.LastErrorDetails();

    ASSERT_EQ(m_Object.Save(), 0) << m_Object.LastError() << "\n" << m_Object.LastErrorDetails();
    EXPECT_EQ(m_Object.LastErrorDetails(), pls);
    EXPECT_EQ(m_Object.GetPath(), pls);
    EXPECT_EQ(m_Object.GetDocument()->GetPathName(), pls);
    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(dvk), original);
    // From now on the document is the new file, which Save writes again.
    ASSERT_EQ(m_Object.SetDiameter(1, 0.875), 0);
    ASSERT_EQ(m_Object.Save(), 0) << m_Object.LastErrorDetails();
    EXPECT_EQ(m_Object.LastErrorDetails(), "");
    ASSERT_EQ(m_Object.Close(), 0);
    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(dvk), original);
    {
        CPileAutomation reader(m_Host);
        ASSERT_EQ(reader.Open(pls), 0) << reader.LastErrorDetails();
        double diameter = 0.0;
        EXPECT_EQ(reader.GetDiameter(1, diameter), 0);
        EXPECT_EQ(diameter, 0.875);
        EXPECT_EQ(reader.GetDocument()->m_PileData.m_Stages.at(0).m_SoilProfiles.at(0).Name(), "Soil Profile 1");
        ASSERT_EQ(reader.Close(), 0);
    }

    // Imported again: the ".pls" file there is not replaced, and the document stays the imported one.
    const std::string saved = KelmTest::CKelmTestEnvironment::readFile(pls);
    CPileAutomation again(m_Host);
    ASSERT_EQ(again.Open(dvk), 0);
    expectConverted(again);
    EXPECT_EQ(again.Save(), -1);
    EXPECT_EQ(again.LastError(), "cannot save " + dvk);
    EXPECT_EQ(again.LastErrorDetails(), pls + " already exists and has not been replaced.");
    EXPECT_EQ(again.GetPath(), dvk);
    EXPECT_EQ(again.GetDocument()->GetPathName(), dvk);
    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(pls), saved);
    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(dvk), original);
    ASSERT_EQ(again.Close(), 0);
}

TEST_F(AutomationObjectTest, SaveAsUnderAnEarlierProductsNameIsRefusedAndWritesNothing)
{
    // A model written under a ".dvk" name would open again only as that product's form, and fail.
    const std::string dvk = Path("site.dvk");
    const std::string original = WriteEarlierProductFile(dvk, m_State, m_Usage);
    const std::string fresh = Path("fresh.DVK");
    ASSERT_EQ(m_Object.New("m"), 0);
    for (const std::string& target : {dvk, fresh}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(m_Object.SaveAs(target), -1);
        EXPECT_EQ(m_Object.LastError(), "cannot save " + target);
        EXPECT_EQ(m_Object.LastErrorDetails(), "Tarko Davo saves Dravik files(*.dvk) into Davo format(*.pls). "
                                               "Please specify the appropriate file name.");
    }
    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(dvk), original);
    EXPECT_FALSE(std::filesystem::exists(fresh));
    // The document keeps its own name and still saves under a name of this program's.
    EXPECT_EQ(m_Object.SaveAs(Path("site.pls")), 0) << m_Object.LastErrorDetails();
    ASSERT_EQ(m_Object.Close(), 0);
}

TEST_F(AutomationObjectTest, DeleteResultsWithoutResultsSendsNoHint)
{
    ASSERT_EQ(m_Object.New("m"), 0);
    CObjectHintRecorder recorder;
    m_Object.GetDocument()->AddObserver(IDocumentObserver::VIEW, &recorder);
    EXPECT_EQ(m_Object.DeleteResults(), 0);
    EXPECT_TRUE(recorder.m_Hints.empty());
    EXPECT_FALSE(m_Object.GetDocument()->IsModified());
    m_Object.GetDocument()->RemoveObserver(&recorder);
}

TEST_F(AutomationObjectTest, AnalyseOfAModelWithDataCheckErrorsFails)
{
    // A new model has no soil profile: the data check reports errors and nothing runs.
    ASSERT_EQ(m_Object.New("m"), 0);
    EXPECT_EQ(m_Object.Analyse(), -1);
    EXPECT_GT(m_Object.GetDocument()->m_CheckResult.m_nErrors, 0);
    EXPECT_EQ(m_Object.LastError(), "the model has data-check errors");
    // The check's own messages, each on its line without the window's numbering.
    const CAnalCheckResult& check = m_Object.GetDocument()->m_CheckResult;
    std::string expected;
    for (int entry = 1; entry <= check.m_nErrors; ++entry) {
        const std::string number = "\r\n" + std::to_string(entry) + ". ";
        const std::size_t from = check.m_strErrors.find(number) + number.size();
        if (entry > 1)
            expected += '\n';
        expected += check.m_strErrors.substr(from, check.m_strErrors.find('\r', from) - from);
    }
    EXPECT_EQ(m_Object.LastErrorDetails(), expected);
    const std::vector<std::string>& keys = m_Usage.GetKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "Analyse::COM"), 1);
}

// A file written elsewhere may hold what no setter takes: Open reads it as it is, and Analyse
// refuses it with the data check's message naming the input and its range; a value at the end of its
// range analyses.
TEST_F(AutomationObjectTest, AnalyseOfAFileWithAValueOutsideItsRangeFails)
{
    const std::string example =
        KelmTest::CKelmTestEnvironment::readFile(PileTest::ExamplesDir() + "/bored-pile-ec7-elastic.json");
    const struct
    {
        const char* note;
        const char* from;
        const char* to;
        const char* details; // empty: the analysis succeeds
    } rows[] = {
        {"the soil's Poisson's ratio beyond 0.5", "\"PoissonsRatio\":0.25", "\"PoissonsRatio\":0.75",
         "Settlement data: Poisson's ratio of soil 0.75 is outside its range 0 to 0.5. (Analysis Options)"},
        {"the soil's modulus below the toe at 0", "\"SoilModulusBelowToe\":4e+07", "\"SoilModulusBelowToe\":0",
         "Settlement data: Young's modulus of soil below toe level 0 is outside its range 1e-09 to "
         "1e+13. (Analysis Options)"},
        {"the soil's Poisson's ratio at 0.5", "\"PoissonsRatio\":0.25", "\"PoissonsRatio\":0.5", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        std::string text = example;
        const std::size_t at = text.find(row.from);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(text.find(row.from, at + 1), std::string::npos) << "one place to change";
        text.replace(at, std::string(row.from).size(), row.to);
        const std::string path = Path("edited.json");
        KelmTest::CKelmTestEnvironment::writeFile(path, text);
        ASSERT_EQ(m_Object.Open(path), 0);
        if (*row.details == '\0') {
            EXPECT_EQ(m_Object.Analyse(), 0) << m_Object.LastErrorDetails();
        } else {
            EXPECT_EQ(m_Object.Analyse(), -1);
            EXPECT_EQ(m_Object.LastError(), "the model has data-check errors");
            EXPECT_EQ(m_Object.LastErrorDetails(), row.details);
        }
        ASSERT_EQ(m_Object.Close(), 0);
    }
}

// The models no window can make analysed as success when they came through automation or a file:
// each setter refuses the value, and the same value written into a file is refused by the data
// check at Analyse, naming the value and its range.
TEST_F(AutomationObjectTest, ARangeOfLengthsIsRefusedInTheFiguresItsLengthsWereEnteredWith)
{
    // The lengths are kept as floats: 12.341 m as 12.3409996 m. The limits they leave each other are
    // named, and taken, as entered: the longest at least 0.001 m and at most 1000 m beyond the
    // shortest, and stepped by a size no more than 9999 steps from it.
    const std::string path = Path("figures.pls");
    fs::copy_file(PileTest::ExamplesDir() + "/bored-pile-working-load.pls", path);
    ASSERT_EQ(m_Object.Open(path), 0);
    const auto refused = [&](short answer, const std::string& message) {
        EXPECT_EQ(answer, -1);
        EXPECT_EQ(m_Object.LastError(), message);
    };
    ASSERT_EQ(m_Object.SetCalcProf(1), 0);
    ASSERT_EQ(m_Object.SetIncrementType(1), 0);
    ASSERT_EQ(m_Object.SetRangeBase(200.0), 0);
    ASSERT_EQ(m_Object.SetRangeTop(12.341), 0);
    refused(m_Object.SetRangeBase(12.3),
            "longest pile length 12.3 out of range: Enter a value from 12.342 to 1012.341.");
    refused(m_Object.SetRangeBase(1012.3411),
            "longest pile length 1012.3411 out of range: Enter a value from 12.342 to 1012.341.");
    // The limits named are taken.
    EXPECT_EQ(m_Object.SetRangeBase(12.342), 0) << m_Object.LastError();
    EXPECT_EQ(m_Object.SetRangeBase(1012.341), 0) << m_Object.LastError();

    // Stepped by 1 cm: 9999 steps reach 99.99 m beyond the shortest, 112.331 m.
    ASSERT_EQ(m_Object.SetRangeBase(100.07), 0);
    ASSERT_EQ(m_Object.SetIncSize(0.01), 0);
    ASSERT_EQ(m_Object.SetIncrementType(2), 0) << m_Object.LastError();
    refused(m_Object.SetRangeBase(112.34),
            "longest pile length 112.34 out of range: Enter a value from 12.342 to 112.331.");
    EXPECT_EQ(m_Object.SetRangeBase(112.331), 0) << m_Object.LastError();
    // 112.331 - 99.99 = 12.341 m, the shortest the longest leaves.
    refused(m_Object.SetRangeTop(12.3), "shortest pile length 12.3 out of range: Enter a value from 12.341 to 1e+06.");
    // (112.331 - 12.341) / 9999 = 0.01 m, the least step.
    refused(m_Object.SetIncSize(0.0099), "length increment 0.0099 out of range: Enter a value from 0.01 to 1000.");
    EXPECT_EQ(m_Object.SetIncSize(0.01), 0) << m_Object.LastError();

    // A range a file holds that no door takes: the data check names its lengths and the limits as
    // entered, 33.33 m to 33.3309 m where the longest lies at least 0.001 m beyond.
    PileGeometry& pile = m_Object.GetDocument()->m_PileData.m_PileGeometry;
    pile.SetIncType(PileGeometry::NUM_INC);
    pile.SetNumberInc(1000);
    pile.SetRangeTop(33.33f);
    pile.SetRangeBase(33.3309f);
    EXPECT_EQ(m_Object.Analyse(), -1);
    EXPECT_NE(m_Object.LastErrorDetails().find(
                  "Davo: longest pile length 33.3309 is outside its range 33.331 to 1033.33. (Davo Properties)"),
              std::string::npos)
        << m_Object.LastErrorDetails();
}

TEST_F(AutomationObjectTest, AModelNoWindowMakesIsRefusedBothByTheSetterAndFromAFile)
{
    struct Row
    {
        const char* note;
        std::function<short()> set;              // the client's calls, the last one refused
        std::function<void(CPileData&)> written; // the same model as a file written elsewhere holds it
        const char* details;
    };
    const Row rows[] = {
        {"a third step above the second",
         [&] {
             EXPECT_EQ(m_Object.SetPileType(1), 0);
             return m_Object.SetThreeStepSection(1, 1.0, 4.0, 0.8, 2.0, 0.6);
         },
         [](CPileData& model) {
             model.m_PileGeometry.GetPileDimArray().front().m_VaryingCrossSections = {
                 {0.0, 1.0}, {4.0, 0.8}, {2.0, 0.6}};
         },
         "Davo cross section 1: depth 3 2 is outside its range above 4 to 1000. (Davo Properties)"},
        {"a stepped diameter of 5000 m", [&] { return m_Object.SetTwoStepSection(1, 1.0, 4.0, 5000.0); },
         [](CPileData& model) {
             model.m_PileGeometry.GetPileDimArray().front().m_VaryingCrossSections = {{0.0, 1.0}, {4.0, 5000.0}};
         },
         "Davo cross section 1: dimension 2 5000 is outside its range above 0 to 1000. (Davo Properties)"},
        {"a longest length below the shortest",
         [&] {
             EXPECT_EQ(m_Object.SetCalcProf(1), 0);
             EXPECT_EQ(m_Object.SetRangeTop(10.0), 0);
             return m_Object.SetRangeBase(5.0);
         },
         [](CPileData& model) {
             model.m_PileGeometry.SetCalcProf(1);
             model.m_PileGeometry.SetRangeTop(10.0f);
             model.m_PileGeometry.SetRangeBase(5.0f);
         },
         "Davo: longest pile length 5 is outside its range 10.001 to 1010. (Davo Properties)"},
        {"an undrained unit weight of 1e20 N/m3", [&] { return m_Object.SetUndrainedUnitWeight(1, 1e20); },
         [](CPileData& model) { model.m_UndrainedMaterials.front().SetUnitWeight(1e20f); },
         "Undrained material 1 (Firm clay): unit weight 1e+20 is outside its range 1e-07 to 1e+13. (Undrained Materials)"},
        {"a pile modulus of 1e30 Pa", [&] { return m_Object.SetYoungsModulusCompression(1e30); },
         [](CPileData& model) { model.m_PileGeometry.SetYoungsModulus_Compression(1e30f); },
         "Davo: Young's modulus in compression 1e+30 is outside its range 0.001 to 1e+21. (Davo "
         "Properties)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        const std::string path = Path("edited.pls");
        fs::remove(path);
        fs::copy_file(PileTest::ExamplesDir() + "/bored-pile-working-load.pls", path);
        ASSERT_EQ(m_Object.Open(path), 0);
        EXPECT_EQ(row.set(), -1);
        EXPECT_NE(m_Object.LastError().find(" out of range: Enter a value "), std::string::npos)
            << m_Object.LastError();
        row.written(m_Object.GetDocument()->m_PileData);
        ASSERT_EQ(m_Object.Save(), 0);
        ASSERT_EQ(m_Object.Close(), 0);
        ASSERT_EQ(m_Object.Open(path), 0);
        EXPECT_EQ(m_Object.Analyse(), -1);
        EXPECT_EQ(m_Object.LastError(), "the model has data-check errors");
        EXPECT_NE(m_Object.LastErrorDetails().find(row.details), std::string::npos) << m_Object.LastErrorDetails();
        ASSERT_EQ(m_Object.Close(), 0);
    }
}

// A pore pressure above the total vertical stress is a ground that cannot be: whichever analyses are
// chosen, Analyse refuses the model, after the setter and after the model is saved in either form and
// opened again, naming the stage, the soil profile, the level and both stresses.
TEST_F(AutomationObjectTest, APorePressureAboveTheTotalStressIsRefusedFromTheSetterAndFromAFile)
{
    // Both examples stand on clay (19 kN/m3) to 8 m over sand (20 kN/m3) with a pile 20 m long. With
    // the second groundwater point at 1000 kPa 30 m down the water gains 33.3 kPa per metre against the
    // soil's 19 or 20, most at the toe: 8 x 19 + 12 x 20 = 392 kPa of total stress against
    // 1000 x 20 / 30 = 666.67 kPa of pore pressure.
    const std::string details =
        "Stage 0 - Soil profile BH1: the vertical effective stress is negative at depth 20 m, where the pore "
        "pressure 666.6667 kPa exceeds the total vertical stress 392 kPa. No soil holds that: check the "
        "groundwater, the unit weights, the surcharges and the stress increments. (Groundwater)";
    const auto refused = [&] {
        EXPECT_EQ(m_Object.Analyse(), -1);
        EXPECT_EQ(m_Object.LastError(), "the model has data-check errors");
        EXPECT_EQ(m_Object.LastErrorDetails(), details);
        double capacity = 0.0;
        EXPECT_EQ(m_Object.GetUltimateCapacity(0, 1, 1, 1, capacity), -1) << "no result to read";
    };
    const struct
    {
        const char* note;
        const char* example;
        const char* from; // the one change to the example's text, if any
        const char* to;
    } sources[] = {
        {"capacity", "bored-pile-working-load.pls", nullptr, nullptr},
        {"capacity and settlement", "bored-pile-ec7-elastic.json", nullptr, nullptr},
        {"settlement", "bored-pile-ec7-elastic.json", "\"CalculateCapacity\":\"YES\"", "\"CalculateCapacity\":\"NO\""},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.note);
        std::string text = KelmTest::CKelmTestEnvironment::readFile(PileTest::ExamplesDir() + "/" + source.example);
        if (source.from != nullptr) {
            const std::size_t at = text.find(source.from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::string(source.from).size(), source.to);
        }
        const std::string path = Path(std::string("source") + fs::path(source.example).extension().string());
        KelmTest::CKelmTestEnvironment::writeFile(path, text);
        ASSERT_EQ(m_Object.Open(path), 0);
        ASSERT_EQ(m_Object.SetWaterPoint(0, 1, 2, 30.0, 1e6), 0);
        refused();
        for (const char* form : {"refused.pls", "refused.json"}) {
            SCOPED_TRACE(form);
            ASSERT_EQ(m_Object.SaveAs(Path(form)), 0);
            ASSERT_EQ(m_Object.Close(), 0);
            ASSERT_EQ(m_Object.Open(Path(form)), 0);
            refused();
        }
        ASSERT_EQ(m_Object.Close(), 0);
        for (const char* written : {"source.pls", "source.json", "refused.pls", "refused.json"})
            fs::remove(Path(written));
    }
}

// A range is analysed at 10000 lengths at most and never at fewer than it gives. Through the setters:
// 10 m to 20 m in 9999 equal steps, or 10 m to 19.999 m by 1 mm (9999 steps), analyses all 10000
// lengths, the last the 20 m or 19.999 m pile; a value giving one length more is refused, naming the
// value and what the box takes, and the model keeps what it held. Through a file: the same ranges
// one length beyond, saved in either form and opened again, are refused by the data check at
// Analyse.
TEST_F(AutomationObjectTest, ARangeOfMoreLengthsThanTheAnalysesTakeIsRefusedByTheSettersAndFromAFile)
{
    const std::string path = Path("lengths.pls");
    fs::copy_file(PileTest::ExamplesDir() + "/bored-pile-working-load.pls", path);
    ASSERT_EQ(m_Object.Open(path), 0);
    // The ultimate capacity of a length analysed on its own, as a range of one step.
    const auto alone = [&](double shortest, double longest) {
        EXPECT_EQ(m_Object.SetIncrementType(1), 0);
        EXPECT_EQ(m_Object.SetNumberInc(1), 0);
        EXPECT_EQ(m_Object.SetRangeTop(shortest), 0);
        EXPECT_EQ(m_Object.SetRangeBase(longest), 0);
        EXPECT_EQ(m_Object.Analyse(), 0) << m_Object.LastErrorDetails();
        double capacity = 0.0;
        EXPECT_EQ(m_Object.GetUltimateCapacity(0, 1, 1, 2, capacity), 0);
        return capacity;
    };
    // Analyses the range and holds its last length to the same pile analysed alone.
    const auto analysedWhole = [&](double lastAlone) {
        EXPECT_EQ(m_Object.Analyse(), 0) << m_Object.LastErrorDetails();
        short count = 0;
        EXPECT_EQ(m_Object.GetNumPileLengths(count), 0);
        EXPECT_EQ(count, 10000);
        double last = 0.0;
        EXPECT_EQ(m_Object.GetUltimateCapacity(0, 1, 1, 10000, last), 0);
        EXPECT_NEAR(last, lastAlone, 1e-6 * lastAlone);
    };
    const auto refused = [&](short answer, const std::string& message) {
        EXPECT_EQ(answer, -1);
        EXPECT_EQ(m_Object.LastError().rfind(message, 0), 0u) << m_Object.LastError();
    };
    ASSERT_EQ(m_Object.SetCalcProf(1), 0);
    const double twenty = alone(10.0, 20.0);
    const double almostTwenty = alone(10.0, 19.999);

    // In equal steps.
    ASSERT_EQ(m_Object.SetRangeBase(20.0), 0);
    ASSERT_EQ(m_Object.SetNumberInc(9999), 0);
    analysedWhole(twenty);
    refused(m_Object.SetNumberInc(10000), "number of increments 10000 out of range 1..9999");
    short steps = 0;
    EXPECT_EQ(m_Object.GetNumberInc(steps), 0);
    EXPECT_EQ(steps, 9999);

    // By a step of 1 mm, 19.999 m being 9.999 / 0.001 = 9999 steps beyond 10 m; the size is set while
    // the range is counted in steps, which lets it be any size, and taken up by the switch.
    ASSERT_EQ(m_Object.SetIncSize(0.0001), 0);
    ASSERT_EQ(m_Object.SetRangeBase(19.999), 0);
    refused(m_Object.SetIncrementType(2), "length increment 0.0001 out of range: Enter a value from 0.001");
    ASSERT_EQ(m_Object.SetIncSize(0.001), 0);
    ASSERT_EQ(m_Object.SetIncrementType(2), 0);
    analysedWhole(almostTwenty);
    refused(m_Object.SetIncSize(0.0009999), "length increment 0.0009999 out of range: Enter a value from 0.001");
    refused(m_Object.SetRangeBase(20.0), "longest pile length 20 out of range: Enter a value from 10.001 to 19.999");
    refused(m_Object.SetRangeTop(9.999), "shortest pile length 9.999 out of range: Enter a value from 10");
    ASSERT_EQ(m_Object.SetRangeTop(10.0), 0) << m_Object.LastError();

    // The same ranges, and one length beyond, written as a file may hold them.
    const struct
    {
        const char* note;
        float longest;
        PileGeometry::INC_TYPE type;
        int steps;
        float size;
        std::vector<const char*> forms;
        const char* details; // empty: all 10000 lengths analysed
    } files[] = {
        {"9999 equal steps", 20.0f, PileGeometry::NUM_INC, 9999, 0.001f, {"written.pls"}, ""},
        {"10 m to 19.999 m by 1 mm", 19.999f, PileGeometry::INC_SIZE, 9999, 0.001f, {"written.json"}, ""},
        {"10000 equal steps",
         20.0f,
         PileGeometry::NUM_INC,
         10000,
         0.001f,
         {"written.pls", "written.json"},
         "Davo: number of increments 10000 is outside its range 1 to 9999. (Davo Properties)"},
        {"10 m to 20 m by 1 mm",
         20.0f,
         PileGeometry::INC_SIZE,
         9999,
         0.001f,
         {"written.pls", "written.json"},
         "Davo: length increment 0.001 is outside its range 0.0010001 to 1000. (Davo "
         "Properties)"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.note);
        PileGeometry& pile = m_Object.GetDocument()->m_PileData.m_PileGeometry;
        pile.SetRangeBase(file.longest);
        pile.SetIncType(file.type);
        pile.SetNumberInc(file.steps);
        pile.SetIncSize(file.size);
        for (const char* form : file.forms) {
            SCOPED_TRACE(form);
            ASSERT_EQ(m_Object.SaveAs(Path(form)), 0);
            ASSERT_EQ(m_Object.Close(), 0);
            ASSERT_EQ(m_Object.Open(Path(form)), 0);
            if (*file.details == '\0') {
                analysedWhole(file.longest == 20.0f ? twenty : almostTwenty);
                continue;
            }
            EXPECT_EQ(m_Object.Analyse(), -1);
            EXPECT_EQ(m_Object.LastError(), "the model has data-check errors");
            EXPECT_EQ(m_Object.LastErrorDetails(), file.details);
        }
    }
    ASSERT_EQ(m_Object.Close(), 0);
}

// A range stepped below 1e-6 m is analysed at its two ends alone, and Analyse says so as the windows
// do: success, with the program's message in its details, after the setters and after the model is
// saved in either form and opened again. A step of 1e-6 m itself is the least step: every length is
// analysed without a word. 10 m to 10.001 m, kept as 10 m to 10.00100040 m: 9999 equal steps of
// 1.0e-7 m, or a size of 9e-7 m, give the two ends; a size of 1e-6 m (kept as 9.99999997e-7 m)
// gives floor(1000.4) + 1 = 1001 lengths.
TEST_F(AutomationObjectTest, ARangeSteppedBelowTheLeastStepIsAnalysedAtItsEndsAndSaysSo)
{
    const std::string atItsEnds = "Increment size is less tha 1e-6. Defaulting to 1 increment.";
    const struct
    {
        const char* note;
        short type;
        short steps;
        double size;
        short lengths;
    } rows[] = {
        {"9999 equal steps", 1, 9999, 0.0, 2},
        {"by 9e-7 m", 2, 0, 9e-7, 2},
        {"by 1e-6 m", 2, 0, 1e-6, 1001},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        ASSERT_EQ(m_Object.New(Path("m")), 0);
        PileTest::LoadIntoDocument(*PileTest::ClayOverSandModel(), *m_Object.GetDocument());
        ASSERT_EQ(m_Object.SetCalcProf(1), 0);
        ASSERT_EQ(m_Object.SetIncrementType(1), 0);
        ASSERT_EQ(m_Object.SetRangeTop(10.0), 0) << m_Object.LastError();
        ASSERT_EQ(m_Object.SetRangeBase(10.001), 0) << m_Object.LastError();
        if (row.type == 1) {
            ASSERT_EQ(m_Object.SetNumberInc(row.steps), 0) << m_Object.LastError();
        } else {
            ASSERT_EQ(m_Object.SetIncSize(row.size), 0) << m_Object.LastError();
            ASSERT_EQ(m_Object.SetIncrementType(2), 0) << m_Object.LastError();
        }
        const auto analysed = [&] {
            EXPECT_EQ(m_Object.Analyse(), 0) << m_Object.LastError();
            EXPECT_EQ(m_Object.LastErrorDetails(), row.lengths == 2 ? atItsEnds : "");
            short count = 0;
            EXPECT_EQ(m_Object.GetNumPileLengths(count), 0);
            EXPECT_EQ(count, row.lengths);
        };
        analysed();
        for (const char* form : {"narrow.pls", "narrow.json"}) {
            SCOPED_TRACE(form);
            ASSERT_EQ(m_Object.SaveAs(Path(form)), 0);
            ASSERT_EQ(m_Object.Close(), 0);
            ASSERT_EQ(m_Object.Open(Path(form)), 0);
            analysed();
        }
        ASSERT_EQ(m_Object.Close(), 0);
        for (const char* form : {"narrow.pls", "narrow.json"})
            fs::remove(Path(form));
    }
}

// A run whose settlement increments do not converge is no success: Analyse fails, and its details
// name the stage and soil profile, as the run's warnings do.
TEST_F(AutomationObjectTest, AnalyseWhoseSettlementIncrementsDoNotConvergeFails)
{
    // Clay over sand under 500 kN at the head, settlement by t-z curves; a converged increment
    // needs three passes.
    auto model = PileTest::ClayOverSandModel();
    model->m_AnalysisOptions.SetCalcSettlements(true);
    model->m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    CElasPlasTZCurve shaft(true, "Shaft curve");
    shaft.m_YoungsModulus = 30e6;
    model->m_ElasPlasTZCurves = {shaft};
    for (PileBaseMaterial* material : {static_cast<PileBaseMaterial*>(&model->m_UndrainedMaterials[0]),
                                       static_cast<PileBaseMaterial*>(&model->m_DrainedMaterials[0])}) {
        material->SetTZCurve(2);
        material->SetTipLoadCurve(2);
    }
    model->m_Stages[0].m_AppliedLoads.emplace_back("Head load");
    model->m_Stages[0].m_AppliedLoads[0].SetAppliedLoad(500e3);

    for (const int passes : {2, 1000}) {
        SCOPED_TRACE(std::to_string(passes) + " passes allowed");
        model->m_ConvergenceControl.SetMax_Num_Iterations(passes);
        ASSERT_EQ(m_Object.New("m"), 0);
        PileTest::LoadIntoDocument(*model, *m_Object.GetDocument());
        if (passes > 2) {
            EXPECT_EQ(m_Object.Analyse(), 0) << m_Object.LastErrorDetails();
            continue;
        }
        EXPECT_EQ(m_Object.Analyse(), -1);
        EXPECT_EQ(m_Object.LastError(), "the analysis failed");
        EXPECT_EQ(m_Object.LastErrorDetails(),
                  "Settlement increments did not converge for stage 0, soil profile 1.\n"
                  "- The load-transfer passes did not converge within 2 passes for pile length 10 m, cross-section 1 "
                  "at increment 1.");
        // The results stay, each increment marked as the report and the result methods show it.
        const CPile_Soil_Results_Len_Sec_Inc& set =
            m_Object.GetDocument()->m_PileData.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
        ASSERT_GT(set.m_iNumIncrements, 0);
        EXPECT_EQ(set.GetPileSoilResultsRef(0, 0, 0).GetFailureOption(), CPile_Soil_Results::NotConverged);
    }
}

// A run is judged by every increment it makes, stored or not: a continuum pile in 10 increments with
// every third stored, failing at increments none stores, fails Analyse with the failed increment's
// reason. Its capacity results stay readable; its last increment, which starts from the failed one,
// is stored as failed.
TEST_F(AutomationObjectTest, AnalyseOfARunFailingAtAnIncrementNoneStoresFailsWithItsReason)
{
    const struct
    {
        const char* note;
        std::unique_ptr<CPileData> (*model)();
        const char* details; // a regular expression
    } rows[] = {
        // 0.5 x 2.2 x 598.473 kN at increment 5 against the 598.473 kN of the points' limits.
        {"the load past what the soil carries from increment 5",
         PileTest::ContinuumPilePastItsLimitsAtAnUnstoredIncrement,
         "Settlement increments did not converge for stage 0, soil profile 1\\.\n"
         "- The load of 658\\.321 kN is more than the 598\\.473 kN the soil can carry for pile length 10 m, "
         "cross-section 1 at increment 5\\."},
        // The failure names the limit the pile passed, and how far it went.
        {"the pile carried beyond 0.5 m by its heaving soil at the first increments",
         PileTest::ContinuumPileHeavedPastTheCapAtUnstoredIncrements,
         "Settlement increments did not converge for stage 0, soil profile 1\\.\n"
         "- The pile's displacement of 0\\.5[0-9]* m at node [0-9]+ passed the limit of 0\\.5 m for pile length 10 m, "
         "cross-section 1 at increment 1\\."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        ASSERT_EQ(m_Object.New(Path("m")), 0);
        PileTest::LoadIntoDocument(*row.model(), *m_Object.GetDocument());
        ASSERT_EQ(m_Object.GetDocument()->m_PileData.m_AnalysisOptions.GetOutputFreq(), 3);

        EXPECT_EQ(m_Object.Analyse(), -1);
        EXPECT_EQ(m_Object.LastError(), "the analysis failed");
        EXPECT_TRUE(std::regex_match(m_Object.LastErrorDetails(), std::regex(row.details)))
            << m_Object.LastErrorDetails();
        double capacity = 0.0;
        EXPECT_EQ(m_Object.GetUltimateCapacity(0, 1, 1, 1, capacity), 0) << m_Object.LastError();
        EXPECT_GT(capacity, 0.0);
        const CPile_Soil_Results_Len_Sec_Inc& set =
            m_Object.GetDocument()->m_PileData.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
        ASSERT_EQ(set.m_iNumIncrements, 4);
        EXPECT_NE(set.GetPileSoilResultsRef(0, 0, 3).GetFailureOption(), CPile_Soil_Results::Converged);
        ASSERT_EQ(m_Object.Close(), 0);
    }
}

// A settlement analysis that completed but kept friction its relative displacements do not bear out
// (the repeat with more increments declined or beyond the limits) is no success either: Analyse
// fails as an error, its details the run's words that name the results to check by stage and profile.
TEST_F(AutomationObjectTest, AnalyseWhoseSettlementFrictionIsIncompatibleFailsWithTheResultsToCheckAsItsDetails)
{
    auto model = PileTest::ClayOverSandModel();
    model->m_AnalysisOptions.SetCalcSettlements(true);
    model->m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    model->m_AnalysisOptions.SetRigidBoundaryLevel(30.0f);
    model->m_Stages[0].m_AppliedLoads.emplace_back("Head load");
    model->m_Stages[0].m_AppliedLoads[0].SetAppliedLoad(500e3);
    CAutomationDispatcher dispatcher(m_Object);
    ASSERT_EQ(m_Object.New(Path("m")), 0);
    PileTest::LoadIntoDocument(*model, *m_Object.GetDocument());
    PileTest::CRunScript script;
    script.m_IncompatibleSettlements = {{0, 0}};
    PileTest::UseStandIns(*m_Object.GetDocument(), script);

    const std::string details = "The relative displacement between pile and soil is not compatible with the skin "
                                "friction at some nodes for stage 0, soil profile 1. Please check the results.";
    const std::string reply =
        dispatcher.Handle(R"({"jsonrpc":"2.0","id":1,"method":"Analyse","params":[]})").value_or("no reply");
    EXPECT_NE(reply.find(R"("status":-1)"), std::string::npos) << reply;
    EXPECT_NE(reply.find(R"("details":")" + details + "\""), std::string::npos) << reply;
    EXPECT_EQ(m_Object.LastError(), "the analysis failed");
    EXPECT_EQ(m_Object.LastErrorDetails(), details);
    // The results stay, to be checked.
    EXPECT_TRUE(m_Object.GetDocument()->m_PileData.HasResults());
}

// A run that succeeds with a warning answers success and carries the warning in the reply's
// details, as a failed call carries its reasons; a run without one has no details.
TEST_F(AutomationObjectTest, AnalyseThatSucceedsWithWarningsCarriesThemInItsReply)
{
    CAutomationDispatcher dispatcher(m_Object);
    const std::string request = R"({"jsonrpc":"2.0","id":1,"method":"Analyse","params":[]})";
    ASSERT_EQ(m_Object.New(Path("m")), 0);
    PileTest::LoadIntoDocument(*PileTest::ClayOverSandModel(), *m_Object.GetDocument());
    EXPECT_EQ(dispatcher.Handle(request), R"({"jsonrpc":"2.0","id":1,"result":{"status":0,"out":[]}})");

    // The backup cannot be written where no folder is.
    const std::string backup = Path("no/such/folder/m_bak.pls");
    m_Object.GetDocument()->m_sBackupPath = backup;
    const std::string warning =
        "The backup file could not be written: " + KelmFile::ErrorText(ENOENT) + " (" + backup + ")";
    EXPECT_EQ(dispatcher.Handle(request),
              R"({"jsonrpc":"2.0","id":1,"result":{"status":0,"out":[],"details":")" + warning + R"("}})");
    EXPECT_EQ(m_Object.LastErrorDetails(), warning);
    EXPECT_TRUE(m_Object.LastError().empty());
    // The next call starts without them.
    EXPECT_EQ(dispatcher.Handle(R"({"jsonrpc":"2.0","id":2,"method":"GetNumStages","params":[]})"),
              R"({"jsonrpc":"2.0","id":2,"result":{"status":0,"out":[1]}})");
}

// The engine's analyses, after which one value of the results is made infinite: the capacity at
// the third level of the first section, or the pile stress of the second pile length's settlement.
class CInfiniteResultAnalyses : public CEngineRunAnalyses
{
public:
    CInfiniteResultAnalyses(CSolver& solver, bool settlement, float& cutLevel)
        : CEngineRunAnalyses(solver), m_bSettlement(settlement), m_fCutLevel(cutLevel)
    {
    }
    CAnalCheckResult Solve(IProgress* progress) override
    {
        CAnalCheckResult result = CEngineRunAnalyses::Solve(progress);
        if (!m_bSettlement) {
            CLoadResult& level = Profile().m_SectionResults.at(0).m_LoadResults.at(2);
            level.SetUltimateCap(std::numeric_limits<float>::infinity());
            m_fCutLevel = level.GetDepth();
        }
        return result;
    }
    bool AnalyseSettlement(CPileData&, int, int, bool, bool, IProgress*) override
    {
        CPile_Soil_Results_Len_Sec_Inc& set = Profile().m_SettlementResults;
        set.SetSize(3, 1, 2);
        CPile_Soil_Results result;
        result.m_vecLevelResults.resize(3);
        result.m_vecLevelResults[1].m_dPileStress = 2.5e6;
        for (int length = 0; length < 3; ++length) {
            for (int increment = 0; increment < 2; ++increment)
                set.SetPileSoilResults(length, 0, increment, result);
        }
        result.m_vecLevelResults[1].m_dPileStress = std::numeric_limits<double>::infinity();
        set.SetPileSoilResults(1, 0, 1, result);
        return true;
    }
    void SetModel(CPileData& model) { m_pModel = &model; }

private:
    CSoilProfileResult& Profile() { return m_pModel->m_StageResults.at(0).m_SoilProfileResults.at(0); }
    bool m_bSettlement;
    float& m_fCutLevel;
    CPileData* m_pModel = nullptr;
};

// A result that is not finite fails the analysis, which names it, the stage and the length; the
// lengths before it keep their results and nothing that is not finite is kept or saved.
TEST_F(AutomationObjectTest, AnalyseWithAResultThatIsNotFiniteFailsAndKeepsNothingInfinite)
{
    for (const bool settlement : {false, true}) {
        SCOPED_TRACE(settlement ? "settlement" : "capacity");
        const std::string path = Path(settlement ? "s.pls" : "c.pls");
        fs::copy_file(PileTest::ExamplesDir() +
                          (settlement ? "/bored-pile-ec7-elastic.pls" : "/bored-pile-working-load.pls"),
                      path);
        ASSERT_EQ(m_Object.Open(path), 0);
        CPileDoc& document = *m_Object.GetDocument();
        ASSERT_EQ(document.m_PileData.m_AnalysisOptions.GetCalcSettlements(), settlement);
        // Lengths from 5 m to 20 m in three increments, so that some lie before the one that fails.
        ASSERT_EQ(m_Object.SetCalcProf(1), 0);
        ASSERT_EQ(m_Object.SetRangeTop(5.0), 0);
        ASSERT_EQ(m_Object.SetRangeBase(20.0), 0);
        ASSERT_EQ(m_Object.SetIncrementType(1), 0);
        ASSERT_EQ(m_Object.SetNumberInc(3), 0);
        float cutLevel = 0.0f;
        document.SetRunAnalysesFactory([&document, settlement, &cutLevel](CSolver& solver) {
            auto analyses = std::make_unique<CInfiniteResultAnalyses>(solver, settlement, cutLevel);
            analyses->SetModel(document.m_PileData);
            return analyses;
        });
        EXPECT_EQ(m_Object.Analyse(), -1);
        EXPECT_EQ(m_Object.LastError(), "the analysis failed");
        ASSERT_FALSE(document.m_PileData.m_StageResults.empty()) << m_Object.LastErrorDetails();
        double value = 0.0;
        if (settlement) {
            EXPECT_EQ(m_Object.LastErrorDetails(),
                      "PileStress is not finite in the settlement results of stage 0, soil profile 1, cross-section 1, "
                      "length 2, stored increment 2: the results from there on are left out.");
            const CPile_Soil_Results_Len_Sec_Inc& set =
                document.m_PileData.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
            EXPECT_EQ(set.m_iNumLengths, 1);
            EXPECT_EQ(set.GetResultCount(), 2u);
            EXPECT_EQ(set.GetPileSoilResultsRef(0, 0, 1).m_vecLevelResults[1].m_dPileStress, 2.5e6);
        } else {
            const std::vector<CLoadResult>& levels = document.m_PileData.m_StageResults.at(0)
                                                         .m_SoilProfileResults.at(0)
                                                         .m_SectionResults.at(0)
                                                         .m_LoadResults;
            ASSERT_EQ(levels.size(), 2u);
            EXPECT_EQ(m_Object.LastErrorDetails(),
                      Kelm::Format("UltimateCapacity is not finite in the capacity results of stage 0, soil profile 1, "
                                   "cross-section 1, length 3 (level %g m): the results from there on are left out.",
                                   static_cast<double>(cutLevel)));
            EXPECT_EQ(m_Object.GetUltimateCapacity(0, 1, 1, 2, value), 0);
            EXPECT_TRUE(std::isfinite(value));
            EXPECT_EQ(m_Object.GetUltimateCapacity(0, 1, 1, 3, value), -1);
        }
        ASSERT_EQ(m_Object.Save(), 0);
        ASSERT_EQ(m_Object.SaveAs(Path(settlement ? "s.json" : "c.json")), 0);
        // Neither form holds an infinity (the Bolton records hold NaN where no iteration ran).
        for (const std::string& saved : {Path(settlement ? "s.json" : "c.json"), path})
            EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(saved).find("Infinity"), std::string::npos) << saved;
        EXPECT_EQ(m_Object.Close(), 0);
    }
}

// The same for a diameter so large that the capacity would overflow: the setter refuses it, the
// data check refuses it from a file, naming it, and no file saved afterwards holds an infinity.
TEST_F(AutomationObjectTest, AnalyseOfAHugeDiameterFailsAndSavesNothingInfinite)
{
    const std::string path = Path("huge.pls");
    fs::copy_file(PileTest::ExamplesDir() + "/bored-pile-working-load.pls", path);
    ASSERT_EQ(m_Object.Open(path), 0);
    EXPECT_EQ(m_Object.SetDiameter(1, 3.4e38), -1);
    m_Object.GetDocument()->m_PileData.m_PileGeometry.GetPileDimArray().front().m_VaryingCrossSections = {
        {0.0, 3.4e38}};
    EXPECT_EQ(m_Object.Analyse(), -1);
    EXPECT_EQ(m_Object.LastError(), "the model has data-check errors");
    EXPECT_NE(m_Object.LastErrorDetails().find("Davo cross section 1: dimension 1 3.4e+38 is outside its range above 0 "
                                               "to 1000. (Davo Properties)"),
              std::string::npos)
        << m_Object.LastErrorDetails();
    double value = 0.0;
    EXPECT_EQ(m_Object.GetUltimateCapacity(0, 1, 1, 1, value), -1);
    ASSERT_EQ(m_Object.Save(), 0);
    ASSERT_EQ(m_Object.SaveAs(Path("huge.json")), 0);
    for (const std::string& saved : {path, Path("huge.json")})
        EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(saved).find("Infinity"), std::string::npos) << saved;
}

TEST_F(AutomationObjectTest, MethodsNeedingADocumentFailWithoutOne)
{
    short count = 7;
    double value = 1.5;
    struct Row
    {
        const char* note;
        std::function<short()> call;
    };
    const Row rows[] = {
        {"Analyse", [&] { return m_Object.Analyse(); }},
        {"DeleteResults", [&] { return m_Object.DeleteResults(); }},
        {"Save", [&] { return m_Object.Save(); }},
        {"SaveAs", [&] { return m_Object.SaveAs(Path("s.pls")); }},
        {"Close", [&] { return m_Object.Close(); }},
        {"GetNumStages", [&] { return m_Object.GetNumStages(count); }},
        {"SetCuTop", [&] { return m_Object.SetCuTop(1, 2.0); }},
        {"GetEndBearing", [&] { return m_Object.GetEndBearing(0, 1, 1, 1, value); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(row.call(), -1);
        EXPECT_EQ(m_Object.LastError(), "no document is open");
    }
    EXPECT_EQ(count, 7) << "an output stays as it was on failure";
    EXPECT_EQ(value, 1.5);
    EXPECT_FALSE(fs::exists(Path("s.pls")));
    // With a document they answer.
    ASSERT_EQ(m_Object.New("m"), 0);
    EXPECT_EQ(m_Object.GetNumStages(count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(m_Object.LastError(), "");
}

TEST_F(AutomationObjectTest, AnExceptionOfTheHostIsAFailedStatusWithItsText)
{
    m_Host.m_bThrow = true;
    EXPECT_EQ(m_Object.New("m"), -1);
    EXPECT_EQ(m_Object.LastError(), "out of documents");
    EXPECT_EQ(m_Object.GetDocument(), nullptr);
    // Show has no status: the headless host's refusal reaches the caller.
    EXPECT_THROW(m_Object.Show(), std::runtime_error);
}

TEST_F(AutomationObjectTest, CloseRemovesTheWorkingCopyAndBackupFolder)
{
    ASSERT_EQ(m_Object.New(Path("w")), 0);
    ASSERT_EQ(m_Object.Save(), 0);
    const std::string workingCopy = m_Object.GetDocument()->m_sWorkingCopyPath;
    ASSERT_FALSE(workingCopy.empty());
    const fs::path folder = fs::path(workingCopy).parent_path();
    ASSERT_TRUE(fs::exists(folder));
    ASSERT_EQ(m_Object.Close(), 0);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(m_Host.GetDocumentCount(), 0u);
}

} // namespace
