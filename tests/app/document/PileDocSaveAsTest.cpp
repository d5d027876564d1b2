// Save As under a chosen name, the name prompt of a first save, and Send To with its question and the mail program's arguments.
#include "tests/common/PileDocFilesFixture.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDocOpenSave.h"
#include "tests/common/ScriptedShellPrompt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Answers each request for a name with the path given, and keeps what it was offered.
class CRecordingChooser : public ISaveFileChooser
{
public:
    // An empty optional plays the cancelled dialog, a string the path the user picked. Each
    // request gets the same answer, so a test that needs another one installs a second chooser.
    explicit CRecordingChooser(std::optional<std::string> answer) : m_Answer(std::move(answer)) {}
    std::optional<std::string> ChooseFileToSave(const std::string& proposedName, const std::string& defaultExtension,
                                                const std::string& filter) override
    {
        m_sProposed = proposedName;
        m_sExtension = defaultExtension;
        m_sFilter = filter;
        ++m_nRequests;
        return m_Answer;
    }
    // Empty until a test sets m_sType; a name without extension then takes the default extension
    // instead of a chosen type's.
    std::string ChosenTypeExtension() const override { return m_sType; }

    std::optional<std::string> m_Answer;
    std::string m_sType; // the extension of the type "chosen" with the name
    std::string m_sProposed;
    std::string m_sExtension;
    std::string m_sFilter;
    // Lets a test tell a prompt cancelled once from a save that asks again.
    int m_nRequests = 0;
};

// Keeps the hints in the order they arrive, so comparing with a one-element vector checks the hint
// and that the observer was told once.
class CSaveHintRecorder : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    std::vector<long> m_Hints;
};

// A document whose write throws, as a failing disk or a full memory may make it.
class CThrowingDoc : public PileTest::CFileTestDoc
{
public:
    using CFileTestDoc::CFileTestDoc;

protected:
    // The save asks this before it creates the destination, so the exception leaves no file there.
    bool IsWritableFolder(const std::string&) const override { throw std::runtime_error("disk gone"); }
};

// Each entry is a shown text and a pattern, both ended by '|'. The order of the entries matters:
// FilterExtension counts them from 0, and the dialog is expected to list the form of the
// document's title first.
constexpr const char* kTextFirst = "Davo Data File (*.pls)|*.pls|Json Data File (*.json)|*.json|";
constexpr const char* kJsonFirst = "Json Data File (*.json)|*.json|Davo Data File (*.pls)|*.pls|";

// A starter that records the argument vectors and answers as told.
struct CStarts
{
    // Read at each start, so a test can switch it between two sends.
    bool m_bFails = false;
    std::vector<std::vector<std::string>> m_Started;
    // The function returned captures this, so the CStarts object has to outlive each use of it.
    CPileDoc::ProgramStarter Starter()
    {
        // The arguments are recorded before the result is decided, so a start that fails is
        // counted in m_Started too.
        return [this](const std::vector<std::string>& arguments, std::string& error) {
            m_Started.push_back(arguments);
            error = m_bFails ? "not found" : "";
            return !m_bFails;
        };
    }
};

class PileDocSaveAsTest : public PileTest::PileDocFilesTest
{
protected:
    // The document has a title but no path. Title and flag are set after OnNewDocument, so that
    // setting up the fresh document cannot overwrite them.
    std::unique_ptr<PileTest::CFileTestDoc> NewModifiedDocument(const std::string& title)
    {
        auto document = NewDocument();
        EXPECT_TRUE(document->OnNewDocument());
        document->SetTitle(title);
        document->SetModifiedFlag(true);
        return document;
    }
};

} // namespace

// The chooser cancels each time, so what counts is what it was offered. The extension keeps the
// case of the title: "Model.JSON" offers "JSON" and still puts the JSON entry first. A title
// without extension offers an empty one, with the text form first.
TEST_F(PileDocSaveAsTest, TheDialogOffersTheTitlesFormFirstAndItsExtension)
{
    struct Row
    {
        const char* m_Title;
        const char* m_Extension;
        const char* m_Filter;
    } rows[] = {
        {"Model.json", "json", kJsonFirst},
        {"Model.JSON", "JSON", kJsonFirst},
        {"pile1.pls", "pls", kTextFirst},
        {"Pile1", "", kTextFirst},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Title);
        auto document = NewModifiedDocument(row.m_Title);
        CRecordingChooser chooser(std::nullopt);
        document->SetSaveFileChooser(&chooser);
        EXPECT_FALSE(document->OnFileSaveAs());
        EXPECT_EQ(chooser.m_sProposed, row.m_Title);
        EXPECT_EQ(chooser.m_sExtension, row.m_Extension);
        EXPECT_EQ(chooser.m_sFilter, row.m_Filter);
        EXPECT_EQ(document->GetTitle(), row.m_Title) << "a cancelled Save As renames nothing";
        EXPECT_TRUE(document->IsModified());
    }
}

TEST_F(PileDocSaveAsTest, ASavedNameRenamesTheDocumentAndRefreshesEveryObserver)
{
    auto document = NewModifiedDocument("pile1.pls");
    CSaveHintRecorder view;
    CSaveHintRecorder explorer;
    CSaveHintRecorder frame;
    document->AddObserver(IDocumentObserver::VIEW, &view);
    document->AddObserver(IDocumentObserver::EXPLORER, &explorer);
    document->AddObserver(IDocumentObserver::FRAME, &frame);
    CRecordingChooser chooser(Path("new.pls"));
    document->SetSaveFileChooser(&chooser);

    ASSERT_TRUE(document->OnFileSaveAs()) << ::testing::PrintToString(m_Prompt.Messages());
    EXPECT_TRUE(fs::exists(Path("new.pls")));
    EXPECT_EQ(document->GetTitle(), "new.pls");
    EXPECT_EQ(document->GetPathName(), Path("new.pls"));
    // The model carries the file name too, and it is written into the file's header, so it has to
    // follow the rename.
    EXPECT_EQ(document->m_PileData.GetTitles().FileName(), "new.pls");
    EXPECT_FALSE(document->IsModified());
    // A second notification would make the vector longer and fail here, so each kind of observer
    // is refreshed exactly once.
    for (const CSaveHintRecorder* observer : {&view, &explorer, &frame})
        EXPECT_EQ(observer->m_Hints, std::vector<long>{HINT_GENERAL});

    // The next Save As starts in the file's folder.
    CRecordingChooser again(std::nullopt);
    document->SetSaveFileChooser(&again);
    document->OnFileSaveAs();
    // Once a path is known the whole path is proposed, not the bare title offered to a document
    // that was never saved.
    EXPECT_EQ(again.m_sProposed, Path("new.pls"));
}

TEST_F(PileDocSaveAsTest, AFailedWriteKeepsTheTitleAndTheNames)
{
    fs::create_directories(Path("closed"));
    // Read and execute without write: the folder can be entered and listed, but by its permission
    // bits no file can be created in it.
    fs::permissions(Path("closed"), fs::perms::owner_read | fs::perms::owner_exec);
    auto document = NewModifiedDocument("pile1.pls");
    // Taken before the attempt, because a save that succeeds under another name moves the working
    // copy to another path.
    const std::string workingCopy = document->m_sWorkingCopyPath;
    CRecordingChooser chooser(Path("closed/new.pls"));
    document->SetSaveFileChooser(&chooser);

    EXPECT_FALSE(document->OnFileSaveAs());
    ASSERT_FALSE(m_Prompt.Messages().empty());
    EXPECT_EQ(
        m_Prompt.Messages().back(),
        "The directory is not writeable, and hence this file cannot be saved. Please check the directory permissions.");
    EXPECT_EQ(document->GetTitle(), "pile1.pls");
    EXPECT_EQ(document->GetPathName(), "");
    EXPECT_EQ(document->m_sWorkingCopyPath, workingCopy);
    EXPECT_TRUE(document->IsModified());
    // Gives write permission back, without which entries of the folder could be neither created
    // nor removed.
    fs::permissions(Path("closed"), fs::perms::owner_all);
}

// OnFileSaveAs has to stop the exception itself and turn it into a message and a false result; one
// that escaped would fail the test.
TEST_F(PileDocSaveAsTest, AnExceptionFromTheWriteIsReportedAndRenamesNothing)
{
    CThrowingDoc document(m_App, m_Prompt, m_UsageLog);
    ASSERT_TRUE(document.OnNewDocument());
    document.SetTitle("pile1.pls");
    CRecordingChooser chooser(Path("new.pls"));
    document.SetSaveFileChooser(&chooser);
    EXPECT_FALSE(document.OnFileSaveAs());
    ASSERT_FALSE(m_Prompt.Messages().empty());
    EXPECT_EQ(m_Prompt.Messages().back(), "File Save Error!");
    EXPECT_EQ(document.GetTitle(), "pile1.pls");
    EXPECT_FALSE(fs::exists(Path("new.pls")));
}

// With no type chosen, the extension comes from the document's title: "Model.json" turns "b" into
// "b.json", and "Pile1", which has none, turns "a" into "a.pls". An extension typed with the name
// wins over the title's, as "c.pls" shows.
TEST_F(PileDocSaveAsTest, ANameWithoutExtensionGetsTheDefaultOne)
{
    struct Row
    {
        const char* m_Title;
        const char* m_Chosen;
        const char* m_Written;
    } rows[] = {
        {"Pile1", "a", "a.pls"},
        {"Model.json", "b", "b.json"},
        {"Model.json", "c.pls", "c.pls"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Chosen);
        auto document = NewModifiedDocument(row.m_Title);
        CRecordingChooser chooser(Path(row.m_Chosen));
        document->SetSaveFileChooser(&chooser);
        ASSERT_TRUE(document->OnFileSaveAs());
        EXPECT_TRUE(fs::exists(Path(row.m_Written)));
        EXPECT_EQ(document->GetTitle(), row.m_Written);
    }
}

// The chosen type outranks the title's form: "Model.json" saved as "e" with the type "pls" becomes
// "e.pls". The contents are examined as well, since a right name could still hold the other form.
TEST_F(PileDocSaveAsTest, ANameWithoutExtensionTakesTheTypeChosenAndThatFormIsWritten)
{
    struct Row
    {
        const char* m_Title;
        const char* m_Chosen;
        const char* m_Type;
        const char* m_Written;
        bool m_bJson;
    } rows[] = {
        {"Pile1", "d", "json", "d.json", true},
        {"Model.json", "e", "pls", "e.pls", false},
        {"pile1.pls", "f", "json", "f.json", true},
        // A typed extension is the user's own choice: it stands whatever type the list shows.
        {"Pile1", "g.pls", "json", "g.pls", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Chosen);
        auto document = NewModifiedDocument(row.m_Title);
        CRecordingChooser chooser(Path(row.m_Chosen));
        chooser.m_sType = row.m_Type;
        document->SetSaveFileChooser(&chooser);
        ASSERT_TRUE(document->OnFileSaveAs());
        // For "d" the bare file must not exist beside "d.json". For "g.pls" the chosen and the
        // written name are equal, so the second half is false and the file may exist.
        EXPECT_FALSE(fs::exists(Path(row.m_Chosen)) && std::string(row.m_Chosen) != row.m_Written);
        ASSERT_TRUE(fs::exists(Path(row.m_Written)));
        EXPECT_EQ(document->GetTitle(), row.m_Written);
        // The JSON form is one object; the text form is not.
        std::ifstream in(Path(row.m_Written));
        // Stays 0 if nothing can be read, so an empty file counts as not JSON. The extraction
        // skips leading blanks.
        char first = 0;
        in >> first;
        EXPECT_EQ(first == '{', row.m_bJson);
    }
}

// The index counts whole entries, not the parts between the bars, so 1 picks the second text and
// pattern. An index below 0 or past the last entry gives an empty string, and so does a pattern
// that has no extension.
TEST_F(PileDocSaveAsTest, TheExtensionOfAFilterEntry)
{
    EXPECT_EQ(Davo::FilterExtension(kTextFirst, 0), "pls");
    EXPECT_EQ(Davo::FilterExtension(kTextFirst, 1), "json");
    EXPECT_EQ(Davo::FilterExtension(kJsonFirst, 0), "json");
    for (const int outside : {-1, 2, 7})
        EXPECT_EQ(Davo::FilterExtension(kTextFirst, outside), "") << outside;
    EXPECT_EQ(Davo::FilterExtension("All files (*)|*|", 0), "");
}

// DoSave without a path has to ask for a name first, and a cancelled request must leave the
// document as it was.
TEST_F(PileDocSaveAsTest, SavingANewDocumentAsksForANameAndAddsTheModelExtension)
{
    {
        SCOPED_TRACE("a name without extension");
        auto document = NewModifiedDocument("Pile1");
        // The chosen name has a folder in it, to show that the extension is added to the file name
        // and the folder part is kept.
        CRecordingChooser chooser(Path("a/p1"));
        fs::create_directories(Path("a"));
        document->SetSaveFileChooser(&chooser);
        ASSERT_TRUE(document->DoSave(std::nullopt));
        EXPECT_EQ(chooser.m_sProposed, "Pile1");
        EXPECT_TRUE(fs::exists(Path("a/p1.pls")));
        EXPECT_FALSE(fs::exists(Path("a/p1")));
        EXPECT_EQ(document->GetPathName(), Path("a/p1.pls"));
    }
    {
        SCOPED_TRACE("cancelled");
        auto document = NewModifiedDocument("Pile2");
        CRecordingChooser chooser(std::nullopt);
        document->SetSaveFileChooser(&chooser);
        EXPECT_FALSE(document->DoSave(std::nullopt));
        // A cancel ends the save; the document does not ask a second time.
        EXPECT_EQ(chooser.m_nRequests, 1);
        EXPECT_EQ(document->GetPathName(), "");
        EXPECT_TRUE(document->IsModified());
        EXPECT_FALSE(fs::exists(Path("Pile2.pls")));
    }
}

// One document goes through four steps that build on each other: cancelled, saved and sent, sent
// unasked, and a start that fails. The counts of boxes and starts run on from step to step, so a
// step put in between changes the later numbers.
TEST_F(PileDocSaveAsTest, SendToAsksAboutAModifiedModelThenAttachesItsFile)
{
    PileTest::CScriptedShellPrompt prompt;
    PileTest::CFileTestDoc document(m_App, prompt, m_UsageLog);
    ASSERT_TRUE(document.OnNewDocument());
    // Gives the document a path, so the save made before sending needs no name prompt.
    ASSERT_TRUE(document.OnSaveDocument(Path("sent.pls")));
    // Only a save brings the file back.
    fs::remove(Path("sent.pls"));
    document.SetModifiedFlag(true);
    CStarts starts;

    SCOPED_TRACE("Cancel: nothing saved, nothing sent");
    prompt.AnswerBox(IShellPrompt::ANSWER_CANCEL);
    EXPECT_FALSE(document.OnFileSendTo(starts.Starter()));
    ASSERT_EQ(prompt.Boxes().size(), 1u);
    EXPECT_EQ(prompt.Boxes()[0].m_sText, "Save file before sending?");
    EXPECT_EQ(prompt.Boxes()[0].m_Icon, IShellPrompt::ICON_QUESTION);
    EXPECT_EQ(prompt.Boxes()[0].m_Buttons, IShellPrompt::BUTTONS_OK_CANCEL);
    EXPECT_TRUE(starts.m_Started.empty());
    EXPECT_FALSE(fs::exists(Path("sent.pls")));
    EXPECT_TRUE(document.IsModified());

    SCOPED_TRACE("OK: saved, then sent");
    // The box shows OK and Cancel, yet the answer that accepts is ANSWER_YES.
    prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    EXPECT_TRUE(document.OnFileSendTo(starts.Starter()));
    EXPECT_TRUE(fs::exists(Path("sent.pls")));
    EXPECT_FALSE(document.IsModified());
    ASSERT_EQ(starts.m_Started.size(), 1u);
    // Program, switch and path are separate elements, so a path with blanks would need no quoting.
    EXPECT_EQ(starts.m_Started[0], (std::vector<std::string>{"xdg-email", "--attach", Path("sent.pls")}));

    SCOPED_TRACE("unmodified: no question");
    EXPECT_TRUE(document.OnFileSendTo(starts.Starter()));
    // Still the two boxes of the earlier steps: the save cleared the modified flag, so there was
    // nothing to ask.
    EXPECT_EQ(prompt.Boxes().size(), 2u);
    EXPECT_EQ(starts.m_Started.size(), 2u);

    SCOPED_TRACE("the mail program cannot start");
    // The document is still unmodified, so no box needs an answer and the false result comes from
    // the start alone.
    starts.m_bFails = true;
    EXPECT_FALSE(document.OnFileSendTo(starts.Starter()));
    ASSERT_FALSE(prompt.Recorder().Messages().empty());
    // The message names the command that failed and why.
    EXPECT_EQ(prompt.Recorder().Messages().back(), "The mail program could not be started.\n\nCommand: xdg-email "
                                                   "--attach " +
                                                       document.GetPathName() + "\nnot found");
}

// Without a path there is no file to attach. The unmodified document is refused without a
// question; the modified one is asked about, but its save needs a name and gets none.
TEST_F(PileDocSaveAsTest, ADocumentNeverSavedSendsNothing)
{
    PileTest::CScriptedShellPrompt prompt;
    PileTest::CFileTestDoc document(m_App, prompt, m_UsageLog);
    ASSERT_TRUE(document.OnNewDocument());
    CStarts starts;
    EXPECT_FALSE(document.OnFileSendTo(starts.Starter()));
    SCOPED_TRACE("modified, OK, but the name prompt cancelled");
    document.SetModifiedFlag(true);
    prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    EXPECT_FALSE(document.OnFileSendTo(starts.Starter()));
    EXPECT_TRUE(starts.m_Started.empty());
    // Cancelling is the user's own choice, so it is not reported as an error.
    EXPECT_TRUE(prompt.Recorder().Messages().empty());
}

// The dialog hands back "kept", which does not exist; adding the extension makes it "kept.pls",
// which does. No dialog has asked about that name, so the document has to.
TEST_F(PileDocSaveAsTest, AnAddedExtensionNamingAnExistingFileAsksBeforeReplacingIt)
{
    Write(Path("kept.pls"), "kept as it is\n");
    // No comes first, because the Yes pass overwrites the text that the No pass expects to find
    // again.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "Yes" : "No");
        PileTest::CScriptedUserPrompt prompt({replace});
        PileTest::CFileTestDoc document(m_App, prompt, m_UsageLog);
        ASSERT_TRUE(document.OnNewDocument());
        document.SetTitle("Pile1");
        CRecordingChooser chooser(Path("kept"));
        document.SetSaveFileChooser(&chooser);
        EXPECT_EQ(document.OnFileSaveAs(), replace);
        ASSERT_EQ(prompt.Questions().size(), 1u);
        EXPECT_EQ(prompt.Questions()[0].m_sText, "kept.pls already exists. Do you want to replace it?");
        // Compares two truth values, so one line serves both passes: the old text is there exactly
        // when the answer was No.
        EXPECT_EQ(Read(Path("kept.pls")) == "kept as it is\n", !replace);
        EXPECT_EQ(document.GetTitle(), replace ? "kept.pls" : "Pile1");
    }
    SCOPED_TRACE("the name prompt of a first save asks the same");
    // After the Yes pass "kept.pls" holds a model, but it still exists, which is all this question
    // depends on.
    PileTest::CScriptedUserPrompt prompt({false});
    PileTest::CFileTestDoc document(m_App, prompt, m_UsageLog);
    ASSERT_TRUE(document.OnNewDocument());
    CRecordingChooser chooser(Path("kept"));
    document.SetSaveFileChooser(&chooser);
    EXPECT_FALSE(document.DoSave(std::nullopt));
    EXPECT_EQ(prompt.Questions().size(), 1u);
}
