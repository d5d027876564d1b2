// The program's start-up on a display: what each mode makes and shows, the usage keys it records, the start dialog, File New and Open.
#include "tests/app/shell/wx/PileAppFixture.h"

#include "app/document/ActivePileDoc.h"
#include "app/shell/core/FileCommands.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/ui/PileDocHolder.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;

// Interactive starts compare the whole recorded list with this one, so the order and the number of
// keys both count. DAVO_VERSION is joined to the text before it by literal concatenation and must
// therefore be a string literal.
const std::vector<std::string> START_KEYS = {"version::" DAVO_VERSION, "platform::64-bit", "os::Not_determined"};

class PileAppTest : public PileAppFixture
{
protected:
    // The views of the one open model, by their names.
    std::vector<std::string> ViewNames() const
    {
        std::vector<std::string> names;
        for (wxDocument* document : App().GetDocManager()->GetDocumentsVector())
            for (wxView* view : document->GetViewsVector())
                names.push_back(std::string(view->GetViewName().utf8_str()));
        return names;
    }

    // The model's default windows are open, the undrained grid and then the graphics window, which is
    // the active one.
    void ExpectDefaultWindows(wxDocument* document)
    {
        // An ASSERT leaves just this helper, not the test that called it. The null check here
        // stops the dereferences below, but the caller runs on with the failure recorded.
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(App().GetActiveDocument(), document);
        EXPECT_EQ(GetActivePileDoc(), PileDocOf(document));
        // The count is exact and the positions follow the order of opening, so a test that opens a
        // further view must call this helper before it does so.
        ASSERT_EQ(document->GetViewsVector().size(), 2u);
        EXPECT_EQ(document->GetViewsVector()[0]->GetViewName(), "Undrained Materials");
        const wxView* graphics = document->GetViewsVector()[1];
        EXPECT_EQ(graphics->GetViewName(), "Graphical Output");
        // The cast gives null both when no child is active and when the active child is of another
        // class; either way the test stops before GetView.
        auto* child = dynamic_cast<CPileChildFrame*>(App().GetMainFrame()->GetActiveChild());
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetView(), graphics);
    }
};

TEST_F(PileAppTest, AnAutomationStartMakesTheFrameHiddenAndEmpty)
{
    // The fixture's constructor switches the dialog off. Switching it on here makes its absence
    // below a result of the automation mode and not of the preference.
    SetPreference("ShowStartDialog", 1);
    // A connected pair supplies an open descriptor whose number can go on the command line.
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    Start(Parsed({"--automation", "--fd=" + std::to_string(sockets[0])}));
    WindowTest::Pump();
    EXPECT_FALSE(App().GetMainFrame()->IsShown());
    EXPECT_EQ(DocumentCount(), 0u);
    // wxTopLevelWindows also lists windows that are not shown, so the hidden frame accounts for
    // the one entry.
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u) << "only the frame: no start dialog";
    EXPECT_EQ(std::count(UsageKeys().begin(), UsageKeys().end(), "feature::COM"), 1);
    ::close(sockets[0]);
    ::close(sockets[1]);
}

TEST_F(PileAppTest, TheAutosaveRunsAtTheStoredIntervalAndNotAtAllForAStoredZero)
{
    struct Row
    {
        std::uint32_t m_Stored; // minutes; 0xFFFFFFFF: -1 as the settings store keeps it
        int m_Milliseconds;     // of the running timer; 0: none runs
    };
    // Minutes become milliseconds: 1 gives 1 * 60000 = 60000 and 90 gives 90 * 60000 = 5400000.
    // Zero and the stored form of -1 must leave the timer stopped.
    for (const Row& row : {Row{1, 60000}, Row{0, 0}, Row{0xFFFFFFFF, 0}, Row{90, 5400000}}) {
        SCOPED_TRACE(row.m_Stored);
        // The preference is written before the start, because each row tests the interval that its
        // own start-up takes from the store.
        SetPreference("AutosaveMinutes", row.m_Stored);
        wxDocument* model = StartWithNewModel();
        ASSERT_NE(model, nullptr);
        wxTimer& timer = App().GetMainFrame()->GetAutosaveTimer();
        EXPECT_EQ(timer.IsRunning(), row.m_Milliseconds != 0);
        if (row.m_Milliseconds != 0) {
            EXPECT_EQ(timer.GetInterval(), row.m_Milliseconds);
            // The timer's own tick writes the backup of the modified model.
            CPileDoc& document = *PileDocOf(model);
            // With the flag set and any earlier backup removed, a file found after Notify can come
            // from this tick alone. Calling Notify directly saves waiting out the interval, which
            // is a minute at the least.
            document.SetModifiedFlag(true);
            std::filesystem::remove(document.m_sBackupPath);
            timer.Notify();
            EXPECT_TRUE(std::filesystem::exists(document.m_sBackupPath));
        }
        // The next row needs a new start-up and frame. After the last row the call from TearDown
        // finds m_pStartup empty and returns at once.
        Stop();
    }
}

TEST_F(PileAppTest, AnAutomationStartOpensTheFileItNamesAndEndsWhenItCannot)
{
    // The file is written by a separate document with a state of its own before the program
    // starts, so it adds nothing to DocumentCount.
    const std::string model = SavedModel("d.pls");
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    Start(Parsed({"--automation", "--fd=" + std::to_string(sockets[0]), model}));
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_FALSE(App().GetMainFrame()->IsShown());
    Stop();

    // Here the windows' steps must answer false. Start still requires a main frame to exist, so
    // TearDown has one to destroy after this failed start too.
    Start(Parsed({"--automation", "--fd=" + std::to_string(sockets[0]), m_Environment.path("home/none.pls")}), false);
    EXPECT_EQ(DocumentCount(), 0u);
    ::close(sockets[0]);
    ::close(sockets[1]);
}

TEST_F(PileAppTest, AnInteractiveStartRecordsTheKeysThenShowsTheStartDialogTickedAndCancelKeepsThePreference)
{
    SetPreference("ShowStartDialog", 1);
    SetRecentFiles({"/m/a.pls", "/m/b.pls"});
    std::vector<std::string> keysWhileShown;
    bool ticked = false;
    // The action is only queued here and runs while Start is still in progress, so it must be
    // registered before Start. The locals it captures by reference outlive that call.
    WhenStartDialogShows([&](GeoTipDlg& dialog) {
        // Copying the keys while the dialog is up shows that they were recorded before it and not
        // after it closed.
        keysWhileShown = UsageKeys();
        ticked = dialog.IsShowAtStartup();
        EXPECT_EQ(dialog.GetTitle(), "Starting Davo...");
        EXPECT_EQ(dialog.GetChoice(), Davo::StartChoice::CHOICE_NEW_MODEL);
        WindowTest::PumpUntil([] { return App().GetMainFrame()->IsShownOnScreen(); });
        WindowTest::SaveScreenshot(*App().GetMainFrame(), "start-dialog");
        // Unticked, but cancelled: the preference stays as it was.
        dialog.SetShowAtStartup(false);
        return wxID_CANCEL;
    });
    Start(Parsed({}));
    EXPECT_EQ(m_nStartDialogs, 1);
    EXPECT_EQ(keysWhileShown, START_KEYS);
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(App().GetMainFrame()->IsShown());
    EXPECT_EQ(DocumentCount(), 0u);
    // The preference is checked twice, in the running program's copy and read afresh from the
    // store, since either could change without the other.
    EXPECT_TRUE(m_pStartup->GetPreferences()->m_bShowStartDialog);
    EXPECT_TRUE(StoredPreferences().m_bShowStartDialog);
    EXPECT_TRUE(m_Prompt.Choosers().empty());
}

TEST_F(PileAppTest, UntickedAndOkStoresThePreferenceClearAndTheFirstChoiceMakesANewModel)
{
    SetPreference("ShowStartDialog", 1);
    // No choice is set, so OK acts on the one the dialog starts with, the new model.
    WhenStartDialogShows([](GeoTipDlg& dialog) {
        dialog.SetShowAtStartup(false);
        return wxID_OK;
    });
    Start(Parsed({}));
    EXPECT_EQ(m_nStartDialogs, 1);
    EXPECT_FALSE(m_pStartup->GetPreferences()->m_bShowStartDialog);
    EXPECT_FALSE(StoredPreferences().m_bShowStartDialog);
    ASSERT_EQ(DocumentCount(), 1u);
    ExpectDefaultWindows(App().GetDocManager()->GetDocumentsVector()[0]);
    EXPECT_EQ(App().GetActiveDocument()->GetTitle(), "Pile1");
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "new-model");
}

TEST_F(PileAppTest, WithThePreferenceClearAnInteractiveStartEndsWithAnEmptyFrame)
{
    Start(Parsed({}));
    CMainFrame& frame = *App().GetMainFrame();
    // Showing a window takes effect on the screen only as events are handled, so the test pumps
    // until the frame is there before it looks or takes a picture.
    ASSERT_TRUE(WindowTest::PumpUntil([&] { return frame.IsShownOnScreen(); }));
    EXPECT_EQ(UsageKeys(), START_KEYS);
    EXPECT_FALSE(m_pStartup->GetState().m_bAutomationServer);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u) << "no start dialog";
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_EQ(App().GetActiveDocument(), nullptr);
    EXPECT_EQ(GetActivePileDoc(), nullptr);
    // The managed centre pane is the documents' notebook.
    EXPECT_TRUE(frame.GetAuiManager().GetPane("documents").IsOk());
    WindowTest::SaveScreenshot(frame, "empty-frame");
}

TEST_F(PileAppTest, TheStartDialogsOtherChoicesOpenTheDialogAFileOrReportItGone)
{
    const std::string model = SavedModel("a.pls");
    const std::string folder = m_Environment.path("home");
    const std::string missing = m_Environment.path("home/gone.pls");
    struct Row
    {
        const char* m_szNote;
        Davo::StartChoice::CHOICE m_Choice;
        int m_nRecentFile; // selected in the list; -1 for none
        // How many times the file chooser must have come up. The scripted prompt has no file to
        // give in these rows, so the chooser ends as a cancel: one chooser goes with no document.
        std::size_t m_nChoosers;
        std::size_t m_nDocuments;
        // The text of the single message box, or empty when no box may appear.
        std::string m_sBox;
    };
    // The indexes point into the list stored below: 0 is the saved model, 1 a folder, 2 a file
    // that does not exist. The model opens directly, the missing file gives the box, and the
    // folder leads to the chooser just as no selection does.
    const Row rows[] = {
        {"open a model", Davo::StartChoice::CHOICE_OPEN_MODEL, -1, 1, 0, ""},
        {"a recent file, none selected", Davo::StartChoice::CHOICE_RECENT_FILE, -1, 1, 0, ""},
        {"a recent folder", Davo::StartChoice::CHOICE_RECENT_FILE, 1, 1, 0, ""},
        {"a recent file gone since", Davo::StartChoice::CHOICE_RECENT_FILE, 2, 0, 0,
         "File " + missing + " no longer exists"},
        {"an existing recent file", Davo::StartChoice::CHOICE_RECENT_FILE, 0, 0, 1, ""},
    };
    SetPreference("ShowStartDialog", 1);
    SetRecentFiles({model, folder, missing});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_szNote);
        // A new prompt for each row, so that the choosers and boxes counted below belong to this
        // row and not to earlier ones.
        m_Prompt = PileTest::CScriptedShellPrompt();
        WhenStartDialogShows([&](GeoTipDlg& dialog) {
            dialog.SetChoice(row.m_Choice);
            dialog.SelectRecentFile(row.m_nRecentFile);
            return wxID_OK;
        });
        Start(Parsed({}));
        EXPECT_EQ(m_Prompt.Choosers().size(), row.m_nChoosers);
        ASSERT_EQ(DocumentCount(), row.m_nDocuments);
        if (row.m_nDocuments == 1) {
            wxDocument* document = App().GetDocManager()->GetDocumentsVector()[0];
            EXPECT_EQ(PileDocOf(document)->GetPathName(), model);
            ExpectDefaultWindows(document);
        }
        if (row.m_sBox.empty())
            EXPECT_TRUE(m_Prompt.Boxes().empty());
        else {
            ASSERT_EQ(m_Prompt.Boxes().size(), 1u);
            EXPECT_EQ(m_Prompt.Boxes()[0].m_sText, row.m_sBox);
            EXPECT_EQ(m_Prompt.Boxes()[0].m_Buttons, IShellPrompt::BUTTONS_OK);
        }
        Stop();
    }
    // This counter is not reset between rows: five rows, each showing the dialog once, add up to
    // 5. It also proves that no queued action gave up waiting.
    EXPECT_EQ(m_nStartDialogs, 5);
}

TEST_F(PileAppTest, AFileArgumentOpensTheModelAndItsDefaultWindowsWithoutTheDialogOrTheKeys)
{
    const std::string model = SavedModel("b.pls");
    SetPreference("ShowStartDialog", 1);
    // The switch terminator precedes the path, so the path is taken as a file argument.
    Start(Parsed({"--", model}));
    WindowTest::Pump();
    ASSERT_EQ(DocumentCount(), 1u);
    wxDocument* document = App().GetDocManager()->GetDocumentsVector()[0];
    EXPECT_EQ(PileDocOf(document)->GetPathName(), model);
    EXPECT_EQ(document->GetTitle(), "b.pls");
    EXPECT_FALSE(document->IsModified());
    ExpectDefaultWindows(document);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u) << "no start dialog";
    // Each key is counted by itself instead of comparing the list with an empty one, which leaves
    // room for other keys in this mode.
    for (const std::string& key : START_KEYS)
        EXPECT_EQ(std::count(UsageKeys().begin(), UsageKeys().end(), key), 0) << key;
}

TEST_F(PileAppTest, AMissingFileArgumentGivesTheOrdinaryStartWithTheDialog)
{
    SetPreference("ShowStartDialog", 1);
    WhenStartDialogShows([](GeoTipDlg&) { return wxID_CANCEL; });
    // Unlike an automation start, which ends when its file cannot be opened, an interactive one
    // goes on with the dialog and records the usual keys.
    Start(Parsed({m_Environment.path("home/none.pls")}));
    EXPECT_EQ(m_nStartDialogs, 1);
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_EQ(UsageKeys(), START_KEYS);
}

TEST_F(PileAppTest, TheLastFilePathIsTheNewestRecentFile)
{
    SetRecentFiles({"/m/a.pls", "/n/b.pls"});
    Start(Parsed({}));
    // SetRecentFiles stores its first path as File1, and that entry is the newest.
    EXPECT_EQ(App().GetLastFilePath(), "/m/a.pls");
    // The link is resolved first because the help file's path is worked out from the program's
    // real location.
    EXPECT_EQ(App().GetHelpFilePath(),
              Davo::FileCommands::HelpFilePath(std::filesystem::read_symlink("/proc/self/exe")));
}

TEST_F(PileAppTest, FileOpenStartsInTheLastFilesFolderAndACancelOpensNothing)
{
    SetRecentFiles({"/m/a.pls"});
    Start(Parsed({}));
    // No file was scripted for the chooser, so it answers as if cancelled. Its folder comes from
    // the newest recent file: /m/a.pls gives /m.
    App().OnFileOpen();
    ASSERT_EQ(m_Prompt.Choosers().size(), 1u);
    EXPECT_EQ(m_Prompt.Choosers()[0].m_sFolder, "/m");
    EXPECT_EQ(m_Prompt.Choosers()[0].m_sPattern, "*.pls");
    EXPECT_EQ(m_Prompt.Choosers()[0].m_sFilter, Davo::FileCommands::kOpenFilter);
    EXPECT_EQ(App().GetLastFilePath(), "/m/a.pls");
    EXPECT_EQ(DocumentCount(), 0u);
}

TEST_F(PileAppTest, WithNoModelOpenTheNewInstancePreferenceStillActsHere)
{
    const std::string model = SavedModel("c.pls");
    SetPreference("NewInstance", 1);
    Start(Parsed({}));
    m_Prompt.ChooseFile(model);
    App().OnFileOpen();
    // An empty list means that no other program was started, although the preference asks for a
    // new instance: it takes effect only while a model is open.
    EXPECT_TRUE(m_Started.empty());
    EXPECT_EQ(App().GetLastFilePath(), model);
    ASSERT_EQ(DocumentCount(), 1u);
    ExpectDefaultWindows(App().GetDocManager()->GetDocumentsVector()[0]);
    EXPECT_TRUE(m_Prompt.Boxes().empty());

    // The restart gives File New the same condition, no model open. Stop does not clear m_Started,
    // so the later check covers both halves.
    Stop();
    Start(Parsed({}));
    App().OnFileNew();
    EXPECT_TRUE(m_Started.empty());
    ASSERT_EQ(DocumentCount(), 1u);
    ExpectDefaultWindows(App().GetDocManager()->GetDocumentsVector()[0]);
}

TEST_F(PileAppTest, WithAModelOpenTheNewInstancePreferenceHandsFilesAndNewModelsToAnotherInstance)
{
    const std::string selfExe = "/proc/self/exe";
    SetPreference("NewInstance", 1);
    Start(Parsed({}));
    App().OnFileNew();
    ASSERT_EQ(DocumentCount(), 1u);
    wxDocument* first = App().GetDocManager()->GetDocumentsVector()[0];

    // File Open: the path goes to a new instance after the end of switches; nothing else happens here.
    m_Prompt.ChooseFile("/m/--b.pls");
    App().OnFileOpen();
    EXPECT_EQ(m_Started, (std::vector<std::vector<std::string>>{{selfExe, "--", "/m/--b.pls"}}));
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_TRUE(m_Prompt.Boxes().empty());

    // A new instance that cannot start is reported for File Open.
    m_bStartFails = true;
    m_Prompt.ChooseFile("/m/c.pls");
    App().OnFileOpen();
    ASSERT_EQ(m_Prompt.Boxes().size(), 1u);
    EXPECT_EQ(m_Prompt.Boxes()[0].m_sText, "Error opening /m/c.pls");
    EXPECT_EQ(m_Prompt.Boxes()[0].m_Icon, IShellPrompt::ICON_ERROR);
    EXPECT_EQ(DocumentCount(), 1u);

    // File New: the program alone; when it cannot start, silently the open model's default windows.
    m_Started.clear();
    // Cleared so that the comparison below sees the start asked for by File New and not the two
    // from File Open.
    App().OnFileNew();
    EXPECT_EQ(m_Started, (std::vector<std::vector<std::string>>{{selfExe}}));
    // The one box is still that of the failed File Open; the failed File New has added none.
    EXPECT_EQ(m_Prompt.Boxes().size(), 1u);
    EXPECT_EQ(DocumentCount(), 1u);
    // The default windows were already open, and there must still be exactly two: falling back to
    // them makes no duplicates.
    ExpectDefaultWindows(first);

    m_bStartFails = false;
    App().OnFileNew();
    // The starter records the arguments before it answers, so the refused attempt is entry 0 and
    // the one that succeeds is entry 1.
    EXPECT_EQ(m_Started.size(), 2u);
    EXPECT_EQ(m_Started[1], std::vector<std::string>{selfExe});
    EXPECT_EQ(DocumentCount(), 1u);
}

TEST_F(PileAppTest, ADroppedFileOpensAsFileOpenOpensOne)
{
    // Dropped on the frame: the model and its default windows; with a model open and the
    // new-instance preference set, the file goes to another instance as File Open's would.
    const std::string model = SavedModel("d.pls");
    SetPreference("NewInstance", 1);
    Start(Parsed({}));
    auto drop = [](const std::string& path) {
        // The event owns and deletes its list of files.
        wxString* files = new wxString[1]{wxString::FromUTF8(path)};
        // The count must match the length of the array, which holds one path.
        wxDropFilesEvent event(wxEVT_DROP_FILES, 1, files);
        // The event is handled before this call returns, so the results can be checked without
        // pumping.
        App().GetMainFrame()->GetEventHandler()->ProcessEvent(event);
    };
    // The preference is on but no model is open yet, so the first drop opens here; the second
    // finds this model open and goes elsewhere.
    drop(model);
    ASSERT_EQ(DocumentCount(), 1u);
    wxDocument* document = App().GetDocManager()->GetDocumentsVector()[0];
    EXPECT_EQ(PileDocOf(document)->GetPathName(), model);
    ExpectDefaultWindows(document);

    drop("/m/e.pls");
    EXPECT_EQ(m_Started, (std::vector<std::vector<std::string>>{{"/proc/self/exe", "--", "/m/e.pls"}}));
    EXPECT_EQ(DocumentCount(), 1u);
}

TEST_F(PileAppTest, FileNewAndOpenFromTheMenusRunTheApplicationsCommands)
{
    // The preference tells the application's own command from the toolkit's: plain document
    // handling would make a second model here, while the application starts another instance.
    SetPreference("NewInstance", 1);
    Start(Parsed({}));
    wxCommandEvent newModel(wxEVT_MENU, wxID_NEW);
    App().GetMainFrame()->ProcessWindowEvent(newModel);
    ASSERT_EQ(DocumentCount(), 1u);
    App().GetMainFrame()->ProcessWindowEvent(newModel);
    EXPECT_EQ(DocumentCount(), 1u) << "the second model went to a new instance";
    EXPECT_EQ(m_Started.size(), 1u);
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    App().GetMainFrame()->ProcessWindowEvent(open);
    // Being recorded by the scripted prompt shows that the request went through the application
    // and not to a dialog of the toolkit.
    EXPECT_EQ(m_Prompt.Choosers().size(), 1u) << "the application's Open dialog";
}

// What the program writes on its standard error while one is alive: the toolkit's warnings go there.
class CStandardErrorCapture
{
public:
    // The redirection is made on the descriptor and not on the stdio stream, so text that
    // libraries write straight to the descriptor is caught as well.
    CStandardErrorCapture() : m_pFile(std::tmpfile())
    {
        // Text still buffered from before must go to the old target and not into the capture.
        std::fflush(stderr);
        m_nSaved = ::dup(STDERR_FILENO);
        ::dup2(::fileno(m_pFile), STDERR_FILENO);
    }
    // An ASSERT can leave the test before Release; restoring here gives the process its standard
    // error back in that case too. It comes before fclose, which closes just the file's own
    // descriptor.
    ~CStandardErrorCapture()
    {
        Restore();
        std::fclose(m_pFile);
    }
    // A copy would share the saved descriptor and the file, and both would be closed twice.
    CStandardErrorCapture(const CStandardErrorCapture&) = delete;
    CStandardErrorCapture& operator=(const CStandardErrorCapture&) = delete;

    // The standard error as it was; what was written meanwhile.
    std::string Release()
    {
        // Restoring first flushes the last buffered text into the file and ends the capture, so
        // the reading below sees all of it.
        Restore();
        std::string text;
        // The duplicated descriptor shares its position with the file, which therefore stands at
        // the end of what was written; without the rewind nothing would be read.
        std::rewind(m_pFile);
        // The character is held as an int so that a byte of value 0xFF is not mistaken for EOF.
        for (int c = std::fgetc(m_pFile); c != EOF; c = std::fgetc(m_pFile))
            text += static_cast<char>(c);
        return text;
    }

private:
    void Restore()
    {
        // A negative value means that the standard error is already back, which makes the
        // destructor's call after Release harmless.
        if (m_nSaved < 0)
            return;
        // The flush has to come while the descriptor still leads to the file; after dup2 the rest
        // would appear on the real standard error.
        std::fflush(stderr);
        ::dup2(m_nSaved, STDERR_FILENO);
        ::close(m_nSaved);
        m_nSaved = -1;
    }

    std::FILE* m_pFile;
    // The duplicate of the original standard error, owned by this object until Restore closes it;
    // -1 from then on.
    int m_nSaved = -1;
};

TEST_F(PileAppTest, TheTabsOfAModelOpenWithoutAToolkitWarning)
{
    Start(Parsed({}));
    // Made after Start, so that warnings from the start-up itself are not counted against the
    // opening of the tabs.
    CStandardErrorCapture capture;
    wxCommandEvent newModel(wxEVT_MENU, wxID_NEW);
    App().GetMainFrame()->ProcessWindowEvent(newModel);
    ASSERT_EQ(DocumentCount(), 1u);
    wxDocument* document = App().GetDocManager()->GetDocumentsVector()[0];
    // Another tab, opened on its own.
    ASSERT_NE(Tarko::OpenTarkoView(25, *document), nullptr);
    // Warnings may come when the new tabs are laid out and drawn, so the pending events are
    // handled before the capture ends.
    WindowTest::Pump();
    const std::string written = capture.Release();
    EXPECT_EQ(written.find("invalid cast"), std::string::npos) << written;
    EXPECT_EQ(written.find("CRITICAL"), std::string::npos) << written;
    // The two default windows and the tab opened here make at least 3, which shows that tabs
    // really were opened while the output was watched.
    EXPECT_GE(document->GetViewsVector().size(), 3u);
}

} // namespace
