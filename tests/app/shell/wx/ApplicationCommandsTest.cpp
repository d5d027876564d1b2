// The frame's file, history, start-window, help, web and About commands with the whole program running: what they write, ask, list and start.
#include "tests/app/shell/wx/PileAppFixture.h"

#include "app/shell/core/DesktopFileTypes.h"
#include "app/shell/core/FrameCommands.h"
#include "app/shell/core/RecentFileList.h"
#include "app/shell/core/WebCommands.h"
#include "app/shell/wx/AboutBox.h"
#include "app/shell/wx/ApplicationCommands.h"
#include "app/shell/wx/GeoStartDlg.h"
#include "app/shell/wx/HistoryDialog.h"
#include "app/shell/wx/PileDocAdapter.h"

#include <wx/aui/framemanager.h>
#include <wx/filehistory.h>
#include <wx/listctrl.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;
using namespace Davo::FrameCommands;
namespace fs = std::filesystem;

// Answers each request for a file name from a script (nothing once used up).
class CScriptedChooser : public ISaveFileChooser
{
public:
    // Counts the request before looking at the script, so a test can tell a cancelled dialog from
    // one that was never asked for. A nullopt in the script stands for Cancel and looks to the
    // caller just like a script that has run out.
    std::optional<std::string> ChooseFileToSave(const std::string&, const std::string&, const std::string&) override
    {
        ++m_nRequests;
        if (m_Answers.empty())
            return std::nullopt;
        // Copied before the erase, which destroys the front element.
        std::optional<std::string> answer = m_Answers.front();
        m_Answers.erase(m_Answers.begin());
        return answer;
    }
    std::vector<std::optional<std::string>> m_Answers;
    int m_nRequests = 0;
};

// The modal dialog of a type while it is shown; null when none is.
template <class Dialog>
Dialog* FindDialog()
{
    // A dialog of the right type may exist without its modal loop running, and EndModal is valid
    // just for a modal one, so both the type and IsModal are checked.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

// Drives the running program through its menu ids. A test calls StartProgram first, scripts the
// answers in m_Prompt and m_Chooser, sends a command, and then looks at the files, the history,
// the boxes shown and the programs started.
class ApplicationCommandsTest : public PileAppFixture
{
protected:
    // The chooser is set after Start, since it belongs to the document manager of the running
    // program. A test that stops and starts again goes through here a second time, so the new run
    // gets the scripted chooser too.
    void StartProgram()
    {
        Start(Parsed({}));
        App().GetDocManager()->SetSaveFileChooser(&m_Chooser);
    }

    CMainFrame& Frame() { return *App().GetMainFrame(); }

    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&Frame());
        // The event is handled before this returns, so a test can check results at once. A command
        // that opens a modal dialog does not return until the dialog ends, so its answer has to be
        // queued beforehand with WhenDialogShows.
        Frame().ProcessWindowEvent(command);
    }

    // Acts on a modal dialog of the type once it is on the screen; the answer ends it.
    template <class Dialog>
    void WhenDialogShows(std::function<int(Dialog&)> act)
    {
        // Queued and not run now, because the dialog does not exist yet: the call is made by the
        // event loop, in practice the one the dialog itself runs. The function is captured by
        // value since this method has returned by then; locals that it refers to must outlive the
        // command.
        wxTheApp->CallAfter([this, act] {
            Dialog* dialog = nullptr;
            // Waits until the dialog is visible, so that a screenshot taken by the function has
            // something to show. If it never appears, the count stays as it was and the function
            // is not called.
            if (!WindowTest::PumpUntil([&] { return (dialog = FindDialog<Dialog>()) && dialog->IsShownOnScreen(); }))
                return;
            ++m_nDialogs;
            // The function runs while the dialog is still open and can read or change its
            // controls. What it returns becomes the result of ShowModal, for example wxID_OK.
            dialog->EndModal(act(*dialog));
        });
    }

    // A new model, the active one, marked modified.
    CPileDocAdapter& NewModifiedModel()
    {
        App().OnFileNew();
        auto* adapter = dynamic_cast<CPileDocAdapter*>(App().GetActiveDocument());
        EXPECT_NE(adapter, nullptr);
        // The mark makes Save, Close and Send To treat the model as having changes to keep;
        // closing an unmodified one, as the property pane test does, needs no scripted answer.
        adapter->Modify(true);
        return *adapter;
    }

    // Newest first, in the order of the menu entries, so index 0 is the file used last.
    std::vector<std::string> HistoryFiles() const
    {
        std::vector<std::string> files;
        const wxFileHistory* history = App().GetDocManager()->GetFileHistory();
        for (size_t i = 0; i < history->GetCount(); ++i)
            files.emplace_back(history->GetHistoryFile(i).utf8_str());
        return files;
    }

    // Returns nothing because the ASSERT macros leave the function with a plain return and so need
    // a void one. The address goes to the user's key, which wins over the machine's.
    static void SetAddress(const std::string& name, const std::string& address)
    {
        Kelm::CRegistryKey key;
        ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, Davo::WebCommands::kAddressKey, key, true));
        ASSERT_TRUE(Kelm::writeRegistryString(key, name, address));
        Kelm::closeRegistryKey(key);
    }

    // Empty when no box has been shown yet, so a comparison with an expected text fails instead of
    // reading from an empty list.
    std::string LastBox() const { return m_Prompt.Boxes().empty() ? "" : m_Prompt.Boxes().back().m_sText; }

    CScriptedChooser m_Chooser;
    // Dialogs that WhenDialogShows has found and ended; a test checks it to be sure that its
    // function really ran.
    int m_nDialogs = 0;
};

TEST_F(ApplicationCommandsTest, SaveAsWritesTheChosenFileRenamesTheWindowAndRemembersTheFile)
{
    StartProgram();
    CPileDocAdapter& model = NewModifiedModel();
    const std::string path = m_Environment.path("home/new.pls");
    m_Chooser.m_Answers = {path};
    Command(ID_FILE_SAVE_AS);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(model.GetTitle(), "new.pls");
    EXPECT_FALSE(model.IsModified());
    // Asked for directly, so that the check does not depend on when the event loop next refreshes
    // the title.
    Frame().OnUpdateFrameTitle();
    EXPECT_EQ(Frame().GetTitle(), "Davo - new.pls");
    EXPECT_EQ(HistoryFiles(), std::vector<std::string>{path});
    // Read from the stored profile while the program still runs, which shows that the list is
    // written when it changes and not first at exit.
    EXPECT_EQ(Davo::RecentFileList::Read(CPileAppStartup::kProfileKey), std::vector<std::string>{path});
}

TEST_F(ApplicationCommandsTest, SaveAsOfEitherTypeRenamesTheGatewayCaption)
{
    StartProgram();
    CPileDocAdapter& model = NewModifiedModel();
    wxWindow* explorer = Frame().GetExplorerPane();
    ASSERT_NE(explorer, nullptr);
    // Looks the pane up afresh on each call, since the caption changes during the test.
    const auto caption = [&] { return Frame().GetAuiManager().GetPane(explorer).caption.utf8_string(); };
    // The caption may follow the title a little later through the event loop. The result of the
    // wait is not used, because the assertion after it reports both texts if they still differ.
    WindowTest::PumpUntil([&] { return caption() == model.GetTitle() + " : Gateway"; });
    ASSERT_EQ(caption(), model.GetTitle() + " : Gateway");
    // Both file types are saved in turn from the same model, so the second round also proves that
    // a caption that has been renamed once can change again.
    for (const char* name : {"mypile2.pls", "mypile3.json"}) {
        SCOPED_TRACE(name);
        m_Chooser.m_Answers = {m_Environment.path(std::string("home/") + name)};
        Command(ID_FILE_SAVE_AS);
        ASSERT_EQ(model.GetTitle(), name);
        WindowTest::Pump();
        EXPECT_EQ(caption(), std::string(name) + " : Gateway");
    }
    WindowTest::SaveScreenshot(Frame(), "gateway-caption-after-save-as");
}

TEST_F(ApplicationCommandsTest, SaveOfANewModelAsksForTheNameAndCancelWritesNothing)
{
    StartProgram();
    CPileDocAdapter& model = NewModifiedModel();
    // The first request is cancelled and the second gets a name without an extension. Save adds
    // it, so p1 becomes p1.pls and no file called p1 may be left beside it.
    m_Chooser.m_Answers = {std::nullopt, m_Environment.path("home/p1")};
    Command(ID_FILE_SAVE);
    EXPECT_EQ(m_Chooser.m_nRequests, 1);
    // After Cancel the model must still count as modified; otherwise it could later be closed
    // without a question and its changes lost.
    EXPECT_TRUE(model.IsModified());
    EXPECT_TRUE(fs::is_empty(m_Environment.path("home")));

    Command(ID_FILE_SAVE);
    EXPECT_TRUE(fs::exists(m_Environment.path("home/p1.pls")));
    EXPECT_FALSE(fs::exists(m_Environment.path("home/p1")));
    EXPECT_EQ(model.GetTitle(), "p1.pls");
    EXPECT_EQ(HistoryFiles(), std::vector<std::string>{m_Environment.path("home/p1.pls")});
}

TEST_F(ApplicationCommandsTest, ClosingAModifiedModelAsksAndEachAnswerDoesWhatItSays)
{
    StartProgram();
    CPileDocAdapter& model = NewModifiedModel();
    CPileDoc& document = model.GetPileDoc();
    // The backup exists while the model is open (the autosave wrote it).
    document.m_bSaveUpdatesTitles = false;
    // Writes the backup through the ordinary save, with the title update switched off around it so
    // that the model does not take the backup's name. The model must still be modified afterwards,
    // or closing it would ask nothing.
    ASSERT_TRUE(document.OnSaveDocument(document.m_sBackupPath));
    document.m_bSaveUpdatesTitles = true;
    // Copied now because the document is destroyed when it closes, and both paths are needed after
    // that.
    const std::string backup = document.m_sBackupPath;
    const std::string workingCopy = document.m_sWorkingCopyPath;
    ASSERT_TRUE(fs::exists(backup));
    ASSERT_TRUE(model.IsModified());

    SCOPED_TRACE("Cancel keeps it");
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_CANCEL);
    Command(ID_FILE_CLOSE);
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(LastBox(), "Save changes to Pile1?");
    EXPECT_EQ(m_Prompt.Boxes().back().m_Buttons, IShellPrompt::BUTTONS_YES_NO_CANCEL);

    SCOPED_TRACE("No closes it without writing, and takes the working copy and backup along");
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_NO);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(DocumentCount(), 0u);
    // No must not lead to a request for a file name, although this model has never been saved.
    EXPECT_EQ(m_Chooser.m_nRequests, 0);
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_FALSE(fs::exists(workingCopy));
    EXPECT_TRUE(fs::is_empty(m_Environment.path("home")));

    SCOPED_TRACE("Yes saves, then closes");
    // The first model is gone, so its reference may not be used any more and a new model takes its
    // place. It has no file yet, so Yes leads on to the chooser, and the close goes through once
    // the file is written.
    NewModifiedModel();
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    m_Chooser.m_Answers = {m_Environment.path("home/kept.pls")};
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_TRUE(fs::exists(m_Environment.path("home/kept.pls")));
}

TEST_F(ApplicationCommandsTest, ClosingTheProgramAsksAndCancelKeepsItRunning)
{
    StartProgram();
    NewModifiedModel();
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_CANCEL);
    // Close returns false when the frame refuses to close, which is what Cancel has to bring
    // about.
    EXPECT_FALSE(Frame().Close());
    // wxWidgets deletes a closed frame later, from the event loop. Pumping here gives such a
    // deletion time to happen, so the checks below would notice it.
    WindowTest::Pump();
    ASSERT_NE(App().GetMainFrame(), nullptr);
    EXPECT_FALSE(Frame().IsBeingDeleted());
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_TRUE(Frame().GetAutosaveTimer().IsRunning()) << "the autosave goes on";
    EXPECT_EQ(LastBox(), "Save changes to Pile1?");
}

TEST_F(ApplicationCommandsTest, ClosingTheLastModelHidesThePropertyPanes)
{
    StartProgram();
    App().OnFileNew();
    App().OnFileNew();
    ASSERT_EQ(DocumentCount(), 2u);
    // Counts the visible panes over all pane types, so a pane left open is found whichever type it
    // is.
    const auto shownPanes = [this] {
        int shown = 0;
        for (int type = 0; type < Frame().GetNumPanes(); ++type)
            shown += Frame().GetAuiManager().GetPane(Frame().GetPane(type)).IsShown() ? 1 : 0;
        return shown;
    };
    // Two panes are opened with two models present. The first close must leave both, since the
    // other model can still use them, and the second must hide both.
    Frame().OnDataPropertyPaneItem(1);
    Frame().OnDataPropertyPaneItem(3);
    ASSERT_EQ(shownPanes(), 2);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(shownPanes(), 2) << "another model is still open";
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_EQ(shownPanes(), 0);
}

TEST_F(ApplicationCommandsTest, AFileCutShortIsRefusedWithItsNameAndNeverShown)
{
    const std::string whole = SavedModel("whole.pls");
    const std::string path = m_Environment.path("home/cut.pls");
    const std::string bytes = KelmTest::CKelmTestEnvironment::readFile(whole);
    // Nine bytes are cut from the end of a file the program wrote itself, so everything up to the
    // cut is valid and the loss shows at the end of the data.
    KelmTest::CKelmTestEnvironment::writeFile(path, bytes.substr(0, bytes.size() - 9));
    StartProgram();
    EXPECT_EQ(App().OpenDocumentFile(path), nullptr);
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_TRUE(HistoryFiles().empty()) << "a refused file is no recent file";
    // The box the user saw, and what the automation server answers its client with.
    const std::string refusal = App().GetDocManager()->GetOpenRefusal();
    // Searching backwards from position 0 can match just at the start, so this tests the beginning
    // of the text. The rest, from the module's name on, is left open.
    EXPECT_EQ(refusal.rfind("Error reading data - Module end\n\n" + path + ": the file ends inside module ", 0), 0u)
        << refusal;
    ASSERT_FALSE(m_Prompt.Recorder().Messages().empty());
    EXPECT_EQ(m_Prompt.Recorder().Messages().back(), refusal);
}

TEST_F(ApplicationCommandsTest, AnInteractiveStartInstallsTheModelFileTypes)
{
    StartProgram();
    const std::string package = m_Environment.path("data/mime/packages/davo.xml");
    const std::string entry = m_Environment.path("data/applications/davo.desktop");
    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(package), DesktopFileTypes::MimePackage());
    // The program runs inside the test process, so /proc/self/exe is the test's own executable,
    // and that is the path the desktop entry must hold.
    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(entry),
              DesktopFileTypes::DesktopEntry(fs::canonical("/proc/self/exe").string()));
}

TEST_F(ApplicationCommandsTest, RecentFilesAreNewestFirstKeptAcrossARestartAndTenAtMost)
{
    std::vector<std::string> paths;
    for (const char* name : {"a", "b", "c"})
        paths.push_back(SavedModel(std::string(name) + ".pls"));
    StartProgram();
    // Opened in the order a, b, c, which gives the list c, b, a.
    for (const std::string& path : paths)
        ASSERT_NE(App().OpenDocumentFile(path), nullptr) << path;
    EXPECT_EQ(HistoryFiles(), (std::vector<std::string>{paths[2], paths[1], paths[0]}));
    // Ending the program and starting it again makes the second list come from the stored profile
    // and not from memory.
    Stop();

    StartProgram();
    EXPECT_EQ(HistoryFiles(), (std::vector<std::string>{paths[2], paths[1], paths[0]}));
    const std::vector<std::string> stored = Davo::RecentFileList::Read(CPileAppStartup::kProfileKey);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0], paths[2]) << "File1";
    EXPECT_EQ(stored[2], paths[0]) << "File3";

    // An entry opens its file; the entry of a file gone since is reported and dropped.
    Command(ID_FILE_RECENT + 1 + 2);
    // The entries' ids start at ID_FILE_RECENT + 1, so adding 2 picks index 2, the oldest file a.
    // Opening it moves it to the front instead of listing it twice.
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(std::string(App().GetActiveDocument()->GetFilename().utf8_str()), paths[0]);
    EXPECT_EQ(HistoryFiles()[0], paths[0]);
    fs::remove(paths[2]);
    // The list is now a, c, b, so the removed file c stands at index 1. Once it is dropped, a and
    // b remain in their order.
    Command(ID_FILE_RECENT + 1 + 1);
    EXPECT_EQ(LastBox(), "File " + paths[2] + " no longer exists");
    EXPECT_EQ(HistoryFiles(), (std::vector<std::string>{paths[0], paths[1]}));

    // Two entries are left and twelve are added, fourteen in all, so the four oldest have to go,
    // in the menu's list and in the stored one. None of these files exists: adding an entry does
    // not check for the file.
    for (int i = 0; i < 12; ++i)
        App().GetDocManager()->AddFileToHistory(m_Environment.path("home/m" + std::to_string(i) + ".pls"));
    EXPECT_EQ(HistoryFiles().size(), 10u);
    EXPECT_EQ(Davo::RecentFileList::Read(CPileAppStartup::kProfileKey).size(), 10u);
    EXPECT_EQ(HistoryFiles()[0], m_Environment.path("home/m11.pls"));

    // A file named relative to the current folder, as a command line names it, is kept by its whole path.
    const fs::path before = fs::current_path();
    fs::create_directories(m_Environment.path("home"));
    // The current folder belongs to the whole process, so it is put back right after the call and
    // before any check can fail. The entry must already hold the whole path by then, as the bare
    // name would now point elsewhere.
    fs::current_path(m_Environment.path("home"));
    App().GetDocManager()->AddFileToHistory("relative.pls");
    fs::current_path(before);
    const std::string whole = (fs::path(m_Environment.path("home")) / "relative.pls").string();
    EXPECT_EQ(HistoryFiles()[0], whole);
    EXPECT_EQ(Davo::RecentFileList::Read(CPileAppStartup::kProfileKey).at(0), whole);
}

TEST_F(ApplicationCommandsTest, SendToSavesAModifiedModelAfterOkThenStartsTheMailProgram)
{
    StartProgram();
    CPileDocAdapter& model = NewModifiedModel();
    SCOPED_TRACE("Cancel");
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_CANCEL);
    // Cancel has to stop everything: no file name is asked for and no mail program is started.
    Command(ID_FILE_SEND_TO);
    EXPECT_EQ(LastBox(), "Save file before sending?");
    EXPECT_TRUE(m_Started.empty());
    EXPECT_EQ(m_Chooser.m_nRequests, 0);

    SCOPED_TRACE("OK");
    const std::string path = m_Environment.path("home/sent.pls");
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    m_Chooser.m_Answers = {path};
    Command(34201);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(model.GetTitle(), "sent.pls");
    ASSERT_EQ(m_Started.size(), 1u);
    // The attachment is the path chosen a moment ago, so the save must come before the start; the
    // mail program would otherwise be given a model without a file.
    EXPECT_EQ(m_Started[0], (std::vector<std::string>{"xdg-email", "--attach", path}));
    EXPECT_EQ(HistoryFiles(), std::vector<std::string>{path});
}

TEST_F(ApplicationCommandsTest, WebCommandsOpenTheStoredAddressesOrSayThatNoneIsSet)
{
    StartProgram();
    Command(49810);
    EXPECT_EQ(LastBox(), Davo::WebCommands::kNoAddressMessage);
    Command(34206);
    // Counted because both boxes say the same, so the last text alone could not show that the mail
    // command put up one of its own.
    EXPECT_EQ(m_Prompt.Boxes().size(), 2u);
    EXPECT_TRUE(m_Started.empty());

    // Set while the program is running, and the commands below use the new values, so addresses
    // are looked up for each command and not once at the start.
    SetAddress("HomePage", "https://h.example/");
    SetAddress("SupportMail", "support@h.example");
    Command(49810);
    Command(34232);
    Command(34206);
    ASSERT_EQ(m_Started.size(), 3u);
    EXPECT_EQ(m_Started[0],
              (std::vector<std::string>{"xdg-open", "https://h.example/changelog/davo/davoChangeLog.htm"}));
    EXPECT_EQ(m_Started[1], (std::vector<std::string>{"xdg-open", "https://h.example/pile"}));
    EXPECT_EQ(m_Started[2], (std::vector<std::string>{"xdg-open", "mailto:support@h.example?subject=Davo"}));

    SCOPED_TRACE("the opener cannot start");
    // Makes the fixture's starter refuse. The box must then name the address, the command and the
    // reason, here "refused".
    m_bStartFails = true;
    Command(34230);
    EXPECT_EQ(LastBox(), "The desktop could not be asked to open https://h.example/.\n\n"
                         "Command: xdg-open https://h.example/\nrefused");
}

// The program's own starter: a helper that starts and then fails (no mail program, no browser)
// is told to the user with its command, not only on the terminal; one not found is not started.
TEST_F(ApplicationCommandsTest, AStartedHelperThatFailsIsToldWithItsCommand)
{
    StartProgram();
    std::string error;
    // A program that cannot be found is reported at once through the return value and the error
    // text, with no process to wait for.
    EXPECT_FALSE(App().StartWatchedProgram({"no-such-helper-of-davo", "x"}, error));
    EXPECT_EQ(error, "no-such-helper-of-davo: not found");

    // The start itself succeeds here, and the exit status comes later. The last argument does not
    // change what sh does; it is there to show an argument with a space in the quoted command
    // line.
    ASSERT_TRUE(App().StartWatchedProgram({"sh", "-c", "exit 3", "a b"}, error)) << error;
    const std::string expected = "A program started by Davo did not succeed.\n\nCommand: sh -c \"exit 3\" \"a b\"\n"
                                 "Exit status 3";
    // The end of the helper is noticed through the event loop, so events are pumped until the box
    // appears.
    WindowTest::PumpUntil([&] { return LastBox() == expected; });
    EXPECT_EQ(LastBox(), expected);
    // A helper that succeeds says nothing.
    const std::size_t boxes = m_Prompt.Boxes().size();
    ASSERT_TRUE(App().StartWatchedProgram({"true"}, error)) << error;
    // The absence of a box cannot be waited for, so events are pumped for about half a second, ten
    // times 50 ms, to give a wrong message time to appear.
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(50);
        WindowTest::Pump();
    }
    EXPECT_EQ(m_Prompt.Boxes().size(), boxes);
}

TEST_F(ApplicationCommandsTest, MissingReleaseNotesNameTheProgramsFolder)
{
    StartProgram();
    Command(Davo::ApplicationCommands::ID_RELEASE_NOTES);
    // The folder is taken from the help file's path, so the test holds wherever the program was
    // built.
    const std::string folder = fs::path(App().GetHelpFilePath()).parent_path().string();
    EXPECT_EQ(LastBox(), std::string(Davo::WebCommands::kReleaseNotesMissing) + folder + "/ReleaseNotes.htm");
    EXPECT_TRUE(m_Started.empty());
}

TEST_F(ApplicationCommandsTest, AboutListsTheProgramAndItsLibrariesWithTheirVersions)
{
    StartProgram();
    // Filled while the dialog is open, because its text can no longer be asked for once the
    // command has returned.
    std::string text;
    WhenDialogShows<Tarko::CStatusDialog>([&](Tarko::CStatusDialog& dialog) {
        text = dialog.GetComponentsText();
        WindowTest::SaveScreenshot(dialog, "about");
        return wxID_OK;
    });
    Command(Davo::ApplicationCommands::ID_ABOUT);
    ASSERT_EQ(m_nDialogs, 1);
    std::vector<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        names.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(names, (std::vector<std::string>{fs::canonical("/proc/self/exe").filename().string(), "libvarnek.so",
                                               "libqvnumeric.so"}))
        << text;
    // The literals join into one string, so the library must show the version this test was built
    // with, followed by .0.
    EXPECT_NE(text.find("libvarnek.so " DAVO_VERSION ".0"), std::string::npos) << text;
}

TEST_F(ApplicationCommandsTest, TheStartWindowRunsFileNewOrFileOpen)
{
    StartProgram();
    WhenDialogShows<GeoStartDlg>([](GeoStartDlg& dialog) {
        // A new model is the choice set beforehand, so pressing OK without touching anything
        // creates one.
        EXPECT_EQ(dialog.GetChoice(), Davo::StartChoice::CHOICE_NEW_MODEL);
        WindowTest::SaveScreenshot(dialog, "start-window");
        return wxID_OK;
    });
    Command(ID_SHOW_STARTUP);
    EXPECT_EQ(DocumentCount(), 1u);

    WhenDialogShows<GeoStartDlg>([](GeoStartDlg& dialog) {
        dialog.SetChoice(Davo::StartChoice::CHOICE_OPEN_MODEL);
        return wxID_OK;
    });
    Command(ID_SHOW_STARTUP);
    // The document count cannot show this case, because the Open dialog is answered without a
    // file; the record of choosers proves that it was shown.
    EXPECT_EQ(m_Prompt.Choosers().size(), 1u) << "the Open dialog was shown";

    WhenDialogShows<GeoStartDlg>([](GeoStartDlg&) { return wxID_CANCEL; });
    Command(ID_SHOW_STARTUP);
    // Three dialogs have been answered, so the unchanged counts below are the work of Cancel and
    // not of a window that never came up.
    EXPECT_EQ(m_nDialogs, 3);
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(m_Prompt.Choosers().size(), 1u);
}

TEST_F(ApplicationCommandsTest, HistoryListsTheActiveModelsRecords)
{
    StartProgram();
    App().OnFileNew();
    // Starts at a value no list can have, so a dialog that never appears fails the check instead
    // of looking like an empty list.
    long rows = -1;
    std::string action;
    WhenDialogShows<Tarko::CHistoryDialog>([&](Tarko::CHistoryDialog& dialog) {
        rows = dialog.GetList()->GetItemCount();
        action = dialog.GetList()->GetItemText(0, 3).utf8_string();
        WindowTest::SaveScreenshot(dialog, "history");
        return wxID_OK;
    });
    Command(ID_HISTORY);
    // A model just created has a single record, and its action reads "New".
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(action, "New");
}

} // namespace
