// Saving a document: refused destinations, new names, the backup, failed copies, the replacement of the destination, and imported ".dvk" documents.
#include "tests/common/PileDocFilesFixture.h"

#include "app/document/PileDocOpenSave.h"
#include "app/document/PileRunSequence.h"
#include "app/document/WorkingFolder.h"

#include "framework/DataFile.h"
#include "framework/DataFileBound.h"
#include "tests/common/ProcessCounters.h"
#include "tests/common/RunStandIns.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An existing file without write permission gets this text; a new file in a folder without write
// permission gets the next one.
constexpr const char* kFileNotWritable =
    "The file is not writeable, and hence cannot be saved. Please check the file/directory permissions.";
constexpr const char* kFolderNotWritable =
    "The directory is not writeable, and hence this file cannot be saved. Please check the directory permissions.";

// Every file under the folder (recursively) with the given name.
std::vector<fs::path> FilesNamed(const fs::path& folder, const std::string& name)
{
    std::vector<fs::path> found;
    std::error_code error;
    // The overloads with an error code do not throw. If the folder cannot be opened the loop does
    // not run, so a working folder that does not exist counts as holding no such file; an error on
    // the way ends the search with what was found so far.
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->path().filename() == name)
            found.push_back(it->path());
    }
    return found;
}

// The temporary files a replacement may leave beside its destination.
std::vector<fs::path> LeftOverTemporaries(const fs::path& folder)
{
    std::vector<fs::path> found;
    // Looks in this one folder and not below it, and throws if the folder does not exist, unlike
    // FilesNamed.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".tmp")
            found.push_back(entry.path());
    }
    return found;
}

unsigned Mode(const std::string& path)
{
    // Zeroed so that a failed stat gives mode 0, which the caller's expected mode does not match.
    struct stat status = {};
    ::stat(path.c_str(), &status);
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100640 becomes 0640.
    return status.st_mode & 07777;
}

// Answers the Save As request with a path given in advance, and records what it was offered.
class CFixedSaveFileChooser : public ISaveFileChooser
{
public:
    explicit CFixedSaveFileChooser(std::optional<std::string> answer) : m_Answer(std::move(answer)) {}
    std::optional<std::string> ChooseFileToSave(const std::string& proposedName, const std::string& defaultExtension,
                                                const std::string& filter) override
    {
        m_sProposed = proposedName;
        m_sExtension = defaultExtension;
        m_sFilter = filter;
        return m_Answer;
    }

    std::optional<std::string> m_Answer;
    std::string m_sProposed;
    std::string m_sExtension;
    std::string m_sFilter;
};

class PileDocSaveTest : public PileTest::PileDocFilesTest
{
protected:
    // A new document holding an analysed model, modified.
    std::unique_ptr<PileTest::CFileTestDoc> NewAnalysedDocument()
    {
        // The model is filled after OnNewDocument, which would otherwise start it afresh, and the
        // flag is set last, so that a test can tell a save that clears it from one that was
        // refused.
        auto document = NewDocument();
        EXPECT_TRUE(document->OnNewDocument());
        // Gives the model one undrained material, "Clay", which several tests rename to recognise
        // a later save.
        FillAnalysedModel(*document);
        document->SetModifiedFlag(true);
        return document;
    }
};

} // namespace

// The refusal has to come before the working copy is made, so the test looks in the working folder
// as well as at the destination.
TEST_F(PileDocSaveTest, UnwritableDestinationsAreRefusedBeforeAnythingIsWritten)
{
    Write(Path("locked.pls"), "kept as it is\n");
    fs::permissions(Path("locked.pls"), fs::perms::owner_read | fs::perms::group_read);
    fs::create_directories(Path("closed"));
    fs::permissions(Path("closed"), fs::perms::owner_read | fs::perms::owner_exec);
    struct Row
    {
        std::string m_Path;
        const char* m_Message;
        // A working copy is named after its destination with "_M" before the extension:
        // "locked.pls" would give "locked_M.pls".
        const char* m_WorkingCopyName;
    };
    const Row rows[] = {
        {Path("locked.pls"), kFileNotWritable, "locked_M.pls"},
        {Path("closed/new.pls"), kFolderNotWritable, "new_M.pls"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Path);
        auto document = NewAnalysedDocument();
        const std::string workingCopy = document->m_sWorkingCopyPath;
        EXPECT_FALSE(document->OnSaveDocument(row.m_Path));
        EXPECT_EQ(m_Prompt.Messages().back(), row.m_Message);
        // Searched through the whole working folder, because a save under a new name gets a folder
        // of its own whose name the test does not know.
        EXPECT_TRUE(FilesNamed(Davo::DefaultWorkingFolder(), row.m_WorkingCopyName).empty())
            << "not even the working copy is written";
        EXPECT_EQ(document->m_sWorkingCopyPath, workingCopy);
        EXPECT_TRUE(document->IsModified());
    }
    EXPECT_EQ(Read(Path("locked.pls")), "kept as it is\n");
    EXPECT_FALSE(fs::exists(Path("closed/new.pls")));
    fs::permissions(Path("closed"), fs::perms::owner_all);
}

// Two destinations are tried in each form: "kept", which already holds a saved model and could
// lose it, and "fresh", which does not exist and must not appear. The run's backup is held to the
// same bound.
TEST_F(PileDocSaveTest, AModelWhoseFileWouldPassTheLargestFileOpenedIsRefusedBeforeAnythingIsWritten)
{
    // The bound a computer gives is a gigabyte or more; a small one stands in for it.
    for (const char* form : {"pls", "json"}) {
        SCOPED_TRACE(form);
        const std::string kept = Path(std::string("kept.") + form);
        const std::string fresh = Path(std::string("fresh.") + form);
        auto document = NewAnalysedDocument();
        // This first save gives the document its path and working copy, and its size becomes the
        // small bound below.
        ASSERT_TRUE(document->OnSaveDocument(kept));
        const std::string keptBytes = Read(kept);
        const std::string workingCopy = document->m_sWorkingCopyPath;
        const std::string workingBytes = Read(workingCopy);
        const std::string backup = document->m_sBackupPath;
        // Twelve characters in place of the four of "Clay", so the file now takes more than the
        // bytes saved before.
        document->m_PileData.m_UndrainedMaterials[0].SetName("Changed clay");
        document->SetModifiedFlag(true);
        {
            // Below what the model's file now takes: a material's name grew.
            const Tarko::FileIO::CDataFileBoundForTest bound(keptBytes.size());
            for (const std::string& path : {kept, fresh}) {
                SCOPED_TRACE(path);
                EXPECT_FALSE(document->OnSaveDocument(path));
                ASSERT_FALSE(m_Prompt.Messages().empty());
                const std::string& message = m_Prompt.Messages().back();
                // Searching backwards from position 0 can match at the very start alone, so this
                // tests for a prefix.
                EXPECT_EQ(message.rfind("The model's file would take ", 0), 0u) << message;
                // The message has to name the bound and the settings that decide how many results
                // are stored, so that the user knows what to reduce.
                for (const char* part : {"more than ", "the largest file Davo opens on this computer",
                                         "output frequency", "load increments", "pile elements"})
                    EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
                EXPECT_TRUE(document->IsModified());
                // Still "kept" after the attempt on "fresh": a refused name is not taken over.
                EXPECT_EQ(document->GetPathName(), kept);
                EXPECT_EQ(document->m_sWorkingCopyPath, workingCopy);
            }
            EXPECT_EQ(Read(kept), keptBytes) << "the file stays as it was";
            EXPECT_EQ(Read(workingCopy), workingBytes) << "so does its working copy";
            EXPECT_FALSE(fs::exists(fresh));
            EXPECT_TRUE(FilesNamed(Davo::DefaultWorkingFolder(), std::string("fresh_M.") + form).empty());
            EXPECT_TRUE(LeftOverTemporaries(Path("")).empty());
            EXPECT_TRUE(LeftOverTemporaries(fs::path(workingCopy).parent_path()).empty());
            // Nor does the run's backup write a file the program would refuse.
            fs::remove(backup);
            // The backup was removed just before, so a file found afterwards could come from this
            // call alone.
            EXPECT_FALSE(CPileRunSequence::WriteBackup(*document));
            EXPECT_FALSE(fs::exists(backup));
        }
        // Without the small bound the file is written; a file at the bound opens, one byte over it not.
        ASSERT_TRUE(document->OnSaveDocument(fresh));
        // The bound is inclusive. With a file of this size, a bound of size bytes opens it and a
        // bound of size - 1 refuses it.
        const std::uintmax_t size = fs::file_size(fresh);
        {
            const Tarko::FileIO::CDataFileBoundForTest bound(size);
            auto reader = NewDocument();
            ASSERT_TRUE(reader->OnOpenDocument(fresh));
            EXPECT_EQ(reader->m_PileData.m_UndrainedMaterials[0].Name(), "Changed clay");
        }
        {
            const Tarko::FileIO::CDataFileBoundForTest bound(size - 1);
            EXPECT_FALSE(NewDocument()->OnOpenDocument(fresh));
        }
    }
}

// The weight of the results is first measured from small files, then compared with what the
// program computes for a large model. Such a model has to be refused from the computed weight
// alone, which the count of bytes written by the process proves.
TEST_F(PileDocSaveTest, ALargeModelsStoredResultsAreWeighedAndItsSaveRefusedBeforeAByteIsWritten)
{
    // 1000 pile elements (1001 nodes), 100 stored increments, 12 lengths: 1200 stored increments,
    // every node alike, so that one increment's bytes (measured from two files that differ by one
    // increment) times 1200 is what the results take.
    auto document = NewAnalysedDocument();
    CPile_Soil_Results increment;
    CPile_Soil_Results_Level node;
    // Long fractions make each number take many characters, so the results outweigh the rest of
    // the file.
    node.m_dLevel = -12.345678901234;
    node.m_dShaftSkinFriction = 23456.789012345;
    node.m_dPileStress = 3456789.0123456;
    node.m_dPileDisplacement = 0.0012345678901234;
    node.m_dSoilDisplacementAtPile = 0.00098765432109876;
    increment.m_vecLevelResults.assign(1001, node);
    // A reference into the document's own model: what the store function puts here is what the
    // next save writes.
    CPile_Soil_Results_Len_Sec_Inc& set =
        document->m_PileData.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
    // Sizes the set first and then fills each slot, so no result is left at its default. The
    // indices are length, section and increment, with a single section at index 0.
    const auto store = [&](int lengths, int increments) {
        set.SetSize(lengths, 1, increments);
        for (int length = 0; length < lengths; ++length)
            for (int stored = 0; stored < increments; ++stored)
                set.SetPileSoilResults(length, 0, stored, increment);
    };
    // Each call overwrites the same file, so the size returned is that of the latest save.
    const auto savedSize = [&](int increments) {
        store(1, increments);
        EXPECT_TRUE(document->OnSaveDocument(Path("weighed.pls")));
        return fs::file_size(Path("weighed.pls"));
    };
    // The two files differ by one stored increment, so the header, the materials and the rest
    // cancel out in the subtraction.
    const std::uintmax_t perIncrement = savedSize(2) - savedSize(1);
    // 1001 nodes with 5 numbers of at least 10 characters make 50050 bytes; a smaller difference
    // would mean that the nodes were not all written.
    ASSERT_GT(perIncrement, 1001u * 5 * 10) << "five numbers of ten figures and more a node";
    store(12, 100);
    const std::uintmax_t results = 1200 * perIncrement;
    // The comparison is exact: the computed weight has to agree to the byte with what was measured
    // from the .pls files.
    EXPECT_EQ(Davo::StoredResultsBytes(document->m_PileData, false), results);

    // The bound a computer gives is a gigabyte or more: one of half the results stands in for it.
    const Tarko::FileIO::CDataFileBoundForTest bound(results / 2);
    // Must round as the message does, to one decimal of 1048576 bytes: 1572864 bytes give "1.5
    // MiB".
    const auto mebibytes = [](std::uintmax_t bytes) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / 1048576.0);
        return std::string(text);
    };
    for (const char* form : {"pls", "json"}) {
        SCOPED_TRACE(form);
        const std::string fresh = Path(std::string("large.") + form);
        // Counted by the system, not timed: a clock on a busy machine says little, and a save that
        // stopped at the largest file's bound would still have written half of it.
        const PileTest::CProcessIo before = PileTest::ProcessIo();
        // The counter is read directly before this call and again directly after it, so that no
        // other writing of the test is counted.
        EXPECT_FALSE(document->OnSaveDocument(fresh));
        EXPECT_EQ(PileTest::ProcessIo().m_Written - before.m_Written, 0u) << "bytes written";
        ASSERT_FALSE(m_Prompt.Messages().empty());
        const std::string& message = m_Prompt.Messages().back();
        const std::string bounded = "more than " + mebibytes(results / 2) +
                                    ", the largest file Davo opens on this "
                                    "computer; it has not been saved.";
        // The weight was measured in the text form, so the figure in the message can be foretold
        // for "pls" alone; for "json" the part about the bound is checked.
        if (std::string(form) == "pls") {
            EXPECT_EQ(message.rfind("The model's file would take about " + mebibytes(results) + ", " + bounded, 0), 0u)
                << message;
        }
        // Holds for both forms, as the bound and its wording do not depend on how the model is
        // written.
        EXPECT_NE(message.find(bounded), std::string::npos) << message;
        EXPECT_NE(message.find("output frequency"), std::string::npos) << message;
        EXPECT_FALSE(fs::exists(fresh));
        EXPECT_TRUE(LeftOverTemporaries(Path("")).empty());
        EXPECT_TRUE(FilesNamed(Davo::DefaultWorkingFolder(), std::string("large_M.") + form).empty())
            << "not even the working copy is begun";
    }
    // Nor does the run's backup begin one.
    const std::string backup = document->m_sBackupPath;
    fs::remove(backup);
    // Read afresh, because the checks since the last reading may have written something
    // themselves.
    const PileTest::CProcessIo before = PileTest::ProcessIo();
    const CPileRunSequence::CBackupOutcome outcome = CPileRunSequence::WriteBackup(*document);
    EXPECT_EQ(PileTest::ProcessIo().m_Written - before.m_Written, 0u) << "bytes written";
    // The outcome converts to false on a refusal, yet still carries the reason and the path it
    // would have written.
    EXPECT_FALSE(outcome);
    EXPECT_NE(outcome.m_sReason.find("about " + mebibytes(results)), std::string::npos) << outcome.m_sReason;
    EXPECT_EQ(outcome.m_sPath, backup);
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_TRUE(LeftOverTemporaries(fs::path(backup).parent_path()).empty());
}

// Unlike the bound, which is checked beforehand, this failure comes while bytes are already going
// out, so the save has to undo a half-written file.
TEST_F(PileDocSaveTest, ASaveTheSystemStopsHalfWayLeavesTheFileAndItsWorkingCopyAsTheyWere)
{
    // The file-size limit (ulimit -f) stops the save's writes half-way through the file, as a full
    // disk would. In a child process, whose limit ends with it.
    for (const char* form : {"pls", "json"}) {
        SCOPED_TRACE(form);
        const std::string kept = Path(std::string("kept.") + form);
        auto document = NewAnalysedDocument();
        ASSERT_TRUE(document->OnSaveDocument(kept));
        const std::string keptBytes = Read(kept);
        const std::string workingCopy = document->m_sWorkingCopyPath;
        document->m_PileData.m_UndrainedMaterials[0].SetName("Changed clay");
        document->SetModifiedFlag(true);

        // Carries the verdict back to the parent: what the child changes in its copy of the
        // document and of the prompt is lost when it ends.
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, so it runs neither the destructors nor the exit handlers
        // of the test program, and the fixture's folders stay for the parent.
        if (child == 0) {
            ::close(pipe[0]);
            // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal
            // ignored the write fails instead, with the error "File too large" that the save has
            // to report.
            std::signal(SIGXFSZ, SIG_IGN);
            // Sets the soft limit to half the file saved before: 4000 bytes then would stop the
            // writing at 2000. The limit applies to files, so the pipe still carries the answer.
            const rlimit limited{keptBytes.size() / 2, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limited);
            const bool saved = document->OnSaveDocument(kept);
            // The message is taken here because the prompt in the parent does not receive it. The
            // first line holds the verdict, the rest the text shown to the user.
            const std::string said = (saved ? "saved\n" : "refused\n") + m_Prompt.Messages().back();
            (void)!::write(pipe[1], said.data(), said.size());
            ::_exit(0);
        }
        ::close(pipe[1]);
        std::string said;
        char buffer[1024];
        // Reads until the end of the pipe, which comes when no write end is open: the parent
        // closed its own above, and the child's goes when it ends. Reading before waiting keeps a
        // long text from blocking the child on a full pipe.
        for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<std::size_t>(got));
        ::close(pipe[0]);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        EXPECT_TRUE(said.starts_with("refused\nError writing data (")) << said;
        EXPECT_NE(said.find("File too large"), std::string::npos) << said;
        EXPECT_EQ(Read(kept), keptBytes) << "the file stays as it was";
        // The working copy equalled the file after the first save, so the same bytes serve to
        // check both.
        EXPECT_EQ(Read(workingCopy), keptBytes) << "so does its working copy";
        EXPECT_TRUE(LeftOverTemporaries(Path("")).empty());
        EXPECT_TRUE(LeftOverTemporaries(fs::path(workingCopy).parent_path()).empty());
        // The same document saves whole once nothing stops it.
        ASSERT_TRUE(document->OnSaveDocument(kept));
        // The parent's document was not touched by the child's attempt: it still holds the new
        // name and was saved here without a limit.
        EXPECT_NE(Read(kept).find("Changed clay"), std::string::npos);
    }
}

// A save under a new name gives the document a new working folder and clears the old one, while
// the file saved earlier stays.
TEST_F(PileDocSaveTest, SavingUnderANewNameMovesTheWorkingCopyAndTheBackup)
{
    auto document = NewAnalysedDocument();
    ASSERT_TRUE(document->OnSaveDocument(Path("a.pls")));
    EXPECT_EQ(document->GetPathName(), Path("a.pls"));
    // Writes the backup, so that there is one for the change of name to remove.
    ASSERT_TRUE(document->OnSaveDocument(document->m_sBackupPath));
    const std::string oldWorkingCopy = document->m_sWorkingCopyPath;
    const std::string oldBackup = document->m_sBackupPath;
    ASSERT_TRUE(fs::exists(oldWorkingCopy));
    ASSERT_TRUE(fs::exists(oldBackup));
    // Read before the second save, to show afterwards that "a.pls" was not written again.
    const std::string saved = Read(Path("a.pls"));

    document->SetModifiedFlag(true);
    ASSERT_TRUE(document->OnSaveDocument(Path("b.pls")));
    EXPECT_FALSE(fs::exists(oldWorkingCopy));
    EXPECT_FALSE(fs::exists(oldBackup));
    EXPECT_FALSE(fs::exists(fs::path(oldWorkingCopy).parent_path())) << "the emptied folder goes";
    EXPECT_EQ(fs::path(document->m_sWorkingCopyPath).filename(), "b_M.pls");
    EXPECT_EQ(fs::path(document->m_sBackupPath).filename(), "b_bak.pls");
    // Each name has a working folder of its own; the new copy is not just renamed inside the old
    // folder.
    EXPECT_NE(fs::path(document->m_sWorkingCopyPath).parent_path(), fs::path(oldWorkingCopy).parent_path());
    // Destination and working copy have to be equal byte for byte after a save.
    EXPECT_EQ(Read(document->m_sWorkingCopyPath), Read(Path("b.pls")));
    EXPECT_EQ(document->GetPathName(), Path("b.pls"));
    EXPECT_EQ(document->GetTitle(), "b.pls");
    EXPECT_EQ(document->m_PileData.GetTitles().FileName(), "b.pls");
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(Read(Path("a.pls")), saved) << "the old file stays";

    // What was saved opens again.
    auto reader = NewDocument();
    ASSERT_TRUE(reader->OnOpenDocument(Path("b.pls")));
    ASSERT_EQ(reader->m_PileData.m_UndrainedMaterials.size(), 1u);
    EXPECT_EQ(reader->m_PileData.m_UndrainedMaterials[0].Name(), "Clay");
    // The whole sequence, the reopening included, passes without a word to the user.
    EXPECT_TRUE(m_Prompt.Messages().empty());
}

TEST_F(PileDocSaveTest, TheBackupIsWrittenDirectlyAndLeavesTheDocumentAsItWas)
{
    auto document = NewAnalysedDocument();
    ASSERT_TRUE(document->OnSaveDocument(Path("a.pls")));
    document->SetModifiedFlag(true);
    // The contents are kept, not the path, since an unchanged path would not show whether the copy
    // had been rewritten.
    const std::string workingCopy = Read(document->m_sWorkingCopyPath);
    // Changed after the last save, so this text marks whichever file the next save writes.
    document->m_PileData.m_UndrainedMaterials[0].SetName("Changed clay");

    document->m_bSaveUpdatesTitles = false;
    ASSERT_TRUE(document->OnSaveDocument(document->m_sBackupPath));
    EXPECT_EQ(document->GetPathName(), Path("a.pls"));
    EXPECT_EQ(document->GetTitle(), "a.pls");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(Read(document->m_sWorkingCopyPath), workingCopy) << "only the backup is written";
    EXPECT_NE(Read(document->m_sBackupPath).find("Changed clay"), std::string::npos);
    // The change reached the backup and not the user's file, which still holds the model as last
    // saved.
    EXPECT_EQ(Read(Path("a.pls")).find("Changed clay"), std::string::npos);
}

// The destination passes the early checks and fails at the last step, once the working copy under
// the new name exists. The save then has to take back the new working folder and return to the old
// one.
TEST_F(PileDocSaveTest, ACopyThatCannotReachTheDestinationFailsAndKeepsTheDocumentAsItWas)
{
    // A folder holding a file: nobody, root included, can replace it with a file.
    Write(Path("folder.pls/inside.txt"), "inside\n");
    auto document = NewAnalysedDocument();
    const std::string workingCopy = document->m_sWorkingCopyPath;
    const std::string backup = document->m_sBackupPath;

    EXPECT_FALSE(document->OnSaveDocument(Path("folder.pls")));
    // 21 is EISDIR on Linux. The whole list is compared, so a second message would fail as well.
    EXPECT_EQ(m_Prompt.Messages(),
              std::vector<std::string>{"error (copying file from temporary folder)  21: Is a directory"});
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), "");
    EXPECT_EQ(document->m_sWorkingCopyPath, workingCopy);
    EXPECT_EQ(document->m_sBackupPath, backup);
    // The lock file marks the folder as in use; the document has to hold its old folder again
    // after the failed change of name.
    EXPECT_TRUE(fs::exists(fs::path(workingCopy).parent_path() / ".lock")) << "the working folder is held again";
    EXPECT_EQ(Read(Path("folder.pls/inside.txt")), "inside\n");
    // The copy made for the refused name has to be removed, or it would stay behind with no
    // document to own it.
    EXPECT_TRUE(FilesNamed(Davo::DefaultWorkingFolder(), "folder_M.pls").empty());
    EXPECT_TRUE(LeftOverTemporaries(Path("")).empty());

    // The document still saves where it can.
    EXPECT_TRUE(document->OnSaveDocument(Path("fine.pls")));
}

// Replacing a file by a new one could lose its permissions or turn a link into a plain file; both
// are checked here, over two saves in a row.
TEST_F(PileDocSaveTest, TheDestinationIsReplacedWholeKeepingItsModeAndItsLinks)
{
    Write(Path("shared.pls"), "old contents\n");
    fs::permissions(Path("shared.pls"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Write(Path("target.pls"), "old target\n");
    fs::create_symlink(Path("target.pls"), Path("link.pls"));

    for (const char* name : {"shared.pls", "link.pls"}) {
        SCOPED_TRACE(name);
        auto document = NewAnalysedDocument();
        ASSERT_TRUE(document->OnSaveDocument(Path(name)));
        EXPECT_EQ(Read(Path(name)), Read(document->m_sWorkingCopyPath));
        // Saved again, the file and its working copy are replaced once more: each holds the new
        // model, and neither folder keeps the old file under another name.
        document->m_PileData.GetTitles().SetNotes("saved again");
        // The first save moved the document to this name, so this one takes the other path: same
        // destination, same working copy, both already there.
        ASSERT_TRUE(document->OnSaveDocument(Path(name)));
        EXPECT_NE(Read(Path(name)).find("saved again"), std::string::npos);
        EXPECT_EQ(Read(Path(name)), Read(document->m_sWorkingCopyPath));
        EXPECT_TRUE(LeftOverTemporaries(fs::path(document->m_sWorkingCopyPath).parent_path()).empty());
    }
    // Owner read and write with group read, as set above; a newly created file would have the mode
    // that the process gives by default.
    EXPECT_EQ(Mode(Path("shared.pls")), 0640u);
    // The save has to follow the link. Renaming a new file over it would replace the link and
    // leave the target with its old contents.
    EXPECT_TRUE(fs::is_symlink(Path("link.pls")));
    EXPECT_EQ(fs::read_symlink(Path("link.pls")), Path("target.pls"));
    // A text model file starts with "#F ", which "old target" does not.
    EXPECT_EQ(Read(Path("target.pls")).rfind("#F ", 0), 0u) << "the link's target holds the model";
    EXPECT_TRUE(LeftOverTemporaries(Path("")).empty());
}

// The four blocks use one imported file and build on each other: the first creates "model.pls",
// which the second finds in its way. The imported file has to keep its bytes through all of them.
TEST_F(PileDocSaveTest, ImportedDocumentsAreSavedAsPlsFilesBesideThem)
{
    // Two rows are written, and they come back as the two undrained materials counted after
    // reopening.
    const std::string dvk = WriteEarlierProductFile("model.dvk", {{0.0, 1000.0}, {-5.0, 2000.0}});
    const std::string original = Read(dvk);
    // Shown when the document's path is passed and the new name follows from it; the other text
    // goes with a save that has to request a name.
    const std::string keep =
        "Tarko Davo saves Dravik files(*.dvk) into Davo format(*.pls). The original Dravik file will be unchanged.";
    const std::string ask =
        "Tarko Davo saves Dravik files(*.dvk) into Davo format(*.pls). Please specify the appropriate file name.";

    {
        SCOPED_TRACE("saved with its path");
        auto document = NewDocument();
        ASSERT_TRUE(document->OnOpenDocument(dvk));
        // The path passed still ends in ".dvk"; the save swaps the extension and writes beside the
        // import instead of over it.
        ASSERT_TRUE(document->DoSave(document->GetPathName()));
        EXPECT_EQ(m_Prompt.Messages().back(), keep);
        EXPECT_EQ(Read(dvk), original);
        EXPECT_EQ(document->GetPathName(), Path("model.pls"));
        EXPECT_EQ(document->GetTitle(), "model.pls");
        EXPECT_FALSE(document->IsModified());
        auto reader = NewDocument();
        ASSERT_TRUE(reader->OnOpenDocument(Path("model.pls")));
        EXPECT_EQ(reader->m_PileData.m_UndrainedMaterials.size(), 2u);
    }
    // Kept as the reference for the next block, where a refused replacement must leave this file
    // alone.
    const std::string saved = Read(Path("model.pls"));
    {
        SCOPED_TRACE("the .pls file exists and is not to be replaced");
        PileTest::CScriptedUserPrompt prompt({false});
        PileTest::CFileTestDoc document(m_App, prompt, m_UsageLog);
        ASSERT_TRUE(document.OnOpenDocument(dvk));
        EXPECT_FALSE(document.DoSave(document.GetPathName()));
        ASSERT_EQ(prompt.Questions().size(), 1u);
        EXPECT_EQ(prompt.Questions()[0].m_sText, "model.pls already exists. Do you want to replace it?");
        // After a refusal the document still belongs to the imported file, so another save starts
        // from the same place.
        EXPECT_EQ(document.GetPathName(), dvk);
        EXPECT_EQ(Read(Path("model.pls")), saved);
    }
    {
        SCOPED_TRACE("no path, the name request cancelled");
        PileTest::CScriptedUserPrompt prompt;
        PileTest::CFileTestDoc document(m_App, prompt, m_UsageLog);
        ASSERT_TRUE(document.OnOpenDocument(dvk));
        EXPECT_FALSE(document.DoSave(std::nullopt));
        EXPECT_EQ(prompt.Messages().back(), ask);
        EXPECT_EQ(document.GetPathName(), dvk);
    }
    {
        SCOPED_TRACE("no path, a name chosen");
        PileTest::CScriptedUserPrompt prompt;
        PileTest::CFileTestDoc document(m_App, prompt, m_UsageLog);
        CFixedSaveFileChooser chooser(Path("chosen.pls"));
        document.SetSaveFileChooser(&chooser);
        ASSERT_TRUE(document.OnOpenDocument(dvk));
        EXPECT_TRUE(document.DoSave(std::nullopt));
        // The proposal is the imported path with its extension changed to ".pls", not the ".dvk"
        // name itself.
        EXPECT_EQ(chooser.m_sProposed, Path("model.pls"));
        // The name prompt offers no filter and no default extension.
        EXPECT_EQ(chooser.m_sExtension, "");
        EXPECT_EQ(chooser.m_sFilter, "");
        EXPECT_EQ(document.GetPathName(), Path("chosen.pls"));
        EXPECT_TRUE(fs::exists(Path("chosen.pls")));
    }
    EXPECT_EQ(Read(dvk), original);
}

// The document starts as "ref0.json" and is saved under two more names, one in each form, so that
// the new name has to reach the header of both.
TEST_F(PileDocSaveTest, ASaveUnderANewNameWritesThatNameIntoTheFilesHeader)
{
    auto document = NewAnalysedDocument();
    ASSERT_TRUE(document->OnSaveDocument(Path("ref0.json")));
    for (const char* name : {"ref1.pls", "ref2.json"}) {
        SCOPED_TRACE(name);
        document->SetModifiedFlag(true);
        ASSERT_TRUE(document->OnSaveDocument(Path(name)));
        const std::string text = Read(Path(name));
        EXPECT_NE(text.find(name), std::string::npos) << "the file names itself";
        EXPECT_EQ(text.find("ref0.json"), std::string::npos) << "and not the file it was before";
    }
    EXPECT_EQ(document->m_PileData.GetTitles().FileName(), "ref2.json");
}

// The new model is written to a temporary file and then put in place of the old one. If that file
// cannot be created, the save has to fail, because writing straight into the destination would put
// the old model at risk.
TEST_F(PileDocSaveTest, ASaveThatCannotMakeItsTemporaryFileKeepsTheOldFileWhole)
{
    // Every name the save may give its temporary file is taken, as when the folder has no free
    // inode or is read-only: the save must not fall back to writing the model in place.
    Write(Path("kept.pls"), "the old model, whole\n");
    // Takes up the sixteen names for this process, ending in -0 to -15; with process number 4242
    // the first is ".kept.pls.4242-0.tmp". The count has to cover each attempt the save makes, or
    // it would find a free name and succeed.
    for (int attempt = 0; attempt < 16; ++attempt)
        Write(Path(".kept.pls." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp"), "busy\n");
    auto document = NewAnalysedDocument();
    EXPECT_FALSE(document->OnSaveDocument(Path("kept.pls")));
    // 17 is EEXIST on Linux, the error of the last name tried.
    EXPECT_EQ(m_Prompt.Messages(),
              std::vector<std::string>{"error (copying file from temporary folder)  17: File exists"});
    EXPECT_EQ(Read(Path("kept.pls")), "the old model, whole\n");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), "");
}

// A temporary file carries the number of the process that made it, so a later save or open can
// tell a remnant from the file of a save still running.
TEST_F(PileDocSaveTest, TemporaryFilesOfKilledSavesGoWithTheNextSaveOrOpenBesideThem)
{
    // A process that has ended: its number names no running process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    // Waiting also releases the process number; an ended child that nobody has waited for still
    // counts as existing.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string alive = std::to_string(::getpid());

    struct Row
    {
        std::string name;
        bool stays;
    };
    // A file goes if its name is the destination's, then a process number, a dash, an attempt
    // number and ".tmp", and that process has ended. The rows that stay each break one condition:
    // a running process, a further suffix, a letter before the number, no attempt number, or
    // another destination.
    const std::vector<Row> rows = {
        {".a.pls." + dead + "-0.tmp", false},     {".a.pls." + dead + "-15.tmp", false},
        {".a.pls." + alive + "-7.tmp", true}, // a save still running
        {".a.pls." + dead + "-0.tmp.keep", true}, {".a.pls.x" + dead + "-0.tmp", true},
        {".a.pls." + dead + ".tmp", true},        {".b.pls." + dead + "-0.tmp", true}, // beside another file
    };
    const auto check = [&](const char* when) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(when) + ": " + row.name);
            EXPECT_EQ(fs::exists(Path(row.name)), row.stays);
        }
    };

    for (const Row& row : rows)
        Write(Path(row.name), "left over\n");
    auto document = NewAnalysedDocument();
    ASSERT_TRUE(document->OnSaveDocument(Path("a.pls")));
    check("save");

    // Written again, because the save has just removed some of them and the opening has to clear
    // the same ones by itself.
    for (const Row& row : rows)
        Write(Path(row.name), "left over\n");
    auto reader = NewDocument();
    ASSERT_TRUE(reader->OnOpenDocument(Path("a.pls")));
    check("open");
}

namespace {

// The bored pile of the examples in clay over sand, settlement by the elastic-plastic t-z curve and
// the API tip-load curve in 4 elements and 3 increments, every increment stored: every node's logarithmic-curve state stays
// empty.
std::unique_ptr<CPileData> LoadTransferModel()
{
    PileTest::CCapacityModelBuilder builder = PileTest::BoredPileInClayAndSand();
    builder.WorkingLoad();
    std::unique_ptr<CPileData> model = builder.Build();
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetCalcSettlements(true);
    options.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    options.SetRigidBoundaryLevel(90.0f);
    options.SetNum_Pile_Elements(4);
    options.SetNum_Load_Inc(3);
    // With a frequency of 1 each of the 3 increments is stored, which gives the 3 results the test
    // counts.
    options.SetOutputFreq(1);
    model->m_ElasPlasTZCurves.emplace_back(true, "Shaft curve").m_YoungsModulus = 30e6;
    // The pile passes through clay and sand, so both lists of materials are set; otherwise some
    // nodes would follow another curve.
    for (PileUndrainedMaterial& material : model->m_UndrainedMaterials) {
        material.SetTZCurve(2);
        material.SetTipLoadCurve(2);
    }
    for (PileDrainedMaterial& material : model->m_DrainedMaterials) {
        material.SetTZCurve(2);
        material.SetTipLoadCurve(2);
    }
    // Comes after the options, because the number of results to hold follows from the elements,
    // increments and output frequency set above.
    PileTest::CCapacityModelBuilder::SizeResultsForRun(*model);
    return model;
}

} // namespace

// The stored increments' empty logarithmic-curve states take their in-use flag alone in a JSON
// file, a state with every member set takes every member, and both forms reopen to the same results.
TEST_F(PileDocSaveTest, StoredCurveStatesEmptyOrSetReopenAsSavedFromEitherForm)
{
    auto document = NewDocument();
    ASSERT_TRUE(document->OnNewDocument());
    PileTest::LoadIntoDocument(*LoadTransferModel(), *document);
    ASSERT_TRUE(document->AnalyseSilently()) << document->m_CheckResult.m_strErrors;
    CPile_Soil_Results_Len_Sec_Inc& set =
        document->m_PileData.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
    // One length, one section and 3 stored increments. Index 1, edited below, is therefore the
    // middle one.
    ASSERT_EQ(set.GetResultCount(), 3u);
    std::size_t states = 0;
    for (const CPile_Soil_Results& result : set.GetPile_Soil_Results()) {
        ASSERT_FALSE(result.m_vecLogCurvesData.empty());
        for (const CLogCurvesData& state : result.m_vecLogCurvesData) {
            EXPECT_EQ(state, CLogCurvesData()) << "the elastic-plastic curve leaves every state empty";
            // The total over all increments and nodes; the JSON check below expects one flag-only
            // state for each of them but the edited one.
            ++states;
        }
    }

    // One state of the middle increment with every member away from its default.
    CPile_Soil_Results middle = set.GetPileSoilResults(0, 0, 1);
    // The states are edited in a plain vector and assigned back afterwards. Nothing reaches the
    // document until SetPileSoilResults stores the changed increment.
    std::vector<CLogCurvesData> edited(middle.m_vecLogCurvesData.begin(), middle.m_vecLogCurvesData.end());
    CLogCurvesData& full = edited.at(1);
    full.m_bInUse = true;
    full.m_iHalfCycleIndex = 7;
    full.m_bLoading = true;
    int n = 0;
    for (auto* numbers : {&full.m_Wp, &full.m_dWpl, &full.m_dWplStar, &full.m_SumAbsdWpl, &full.m_dW, &full.m_Wf,
                          &full.m_dWres, &full.m_Fmax, &full.m_Fy, &full.m_Ff}) {
        // Each number is different and none is zero: the first is 0.1 - 1/3, about -0.2333, the
        // fourth about 0.0667. Thirds have no finite decimal form, so the files must keep enough
        // digits for an exact match.
        for (Tarko::Storage<double>& value : *numbers)
            value = 0.1 * ++n - 1.0 / 3.0;
    }
    for (Tarko::Storage<bool>& flag : full.m_bPostPeak)
        flag = true;
    middle.m_vecLogCurvesData.assign(edited.begin(), edited.end());
    set.SetPileSoilResults(0, 0, 1, middle);
    // A copy and not a reference, so the reopened results are compared with the state before
    // either save.
    const CPile_Soil_Results_Len_Sec_Inc saved = set;

    for (const char* name : {"states.json", "states.pls"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(document->OnSaveDocument(Path(name))) << ::testing::PrintToString(m_Prompt.Messages());
        const std::string text = Read(Path(name));
        auto reader = NewDocument();
        ASSERT_TRUE(reader->OnOpenDocument(Path(name)));
        // Compared with exact equality, so a number that lost its last digit in the text would
        // fail.
        EXPECT_TRUE(reader->m_PileData.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults == saved)
            << "the settlement results reopen as they were saved";
        if (std::string(name).ends_with(".json")) {
            // The state set is written with all of its 36 members, every other one as its flag.
            EXPECT_EQ(PileTest::Occurrences(text, "{\"LogCurveInUse\":\"NO\"}"), states - 1);
            // Once in the whole file: the states left at their defaults do not write this member.
            EXPECT_EQ(PileTest::Occurrences(text, "\"HalfCycleIndex\""), 1u);
            // Once for each array of the edited state: the ten arrays of numbers and the post-peak
            // flags. With three entries in each, these make 33 members, and the three single ones
            // bring them to 36.
            EXPECT_EQ(PileTest::Occurrences(text, "\"HalfCycleCurrent\""), 11u);
        }
    }
}
