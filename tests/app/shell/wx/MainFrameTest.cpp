// The main frame: what its ribbon, status bar and panes hold, autosave, preferences, looks, placement and help.
#include "app/shell/wx/MainFrame.h"

#include "app/ui/core/CommandIds.h"

#include "app/shell/core/ApplicationLook.h"
#include "app/dialogs/wx/PropertyPaneGrid.h"
#include "app/document/PileDoc.h"
#include "app/shell/wx/DlgPreferences.h"
#include "app/shell/wx/HelpService.h"
#include "framework/DataFileBound.h"
#include "framework/PrefData.h"
#include "framework/WindowPlacement.h"
#include "support/Registry.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/WindowHarness.h"
#include "tests/common/ScreenCapture.h"
#include "tests/support/KelmTestEnvironment.h"

#include <wx/control.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/statusbr.h>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Builds real main frames over a private settings store and checks their commands, panes,
// autosave, stored settings and help against expected values. The fixture's document manager has a
// template that makes CTestDocument and CTestView; the view puts its tab into the frame held in
// g_pFrame, so MakeFrame has to come before NewDocument. Input is given as wx events sent straight
// to a window, and the frame's own dialogs are answered by a runner the test installs. Since
// g_pFrame holds one frame, a test that makes several ends each before the next, by DestroyFrame
// or by Close.
constexpr const char* kProfileKey = "Software\\Tarko\\Davo";

// What the documents of these tests share: the application's state, a prompt, a usage log.
CPileAppState g_App;
// Apart from the fixture's m_Prompt, which the frame uses, so a test can tell who asked. It lives
// across the tests of a run, so its messages are compared with an earlier count and not with zero.
PileTest::CScriptedShellPrompt g_DocumentPrompt;
CLocalUsageLog g_UsageLog;
// Set by MakeFrame and read by CTestView as the parent of its tab. It must be null once the frame
// is gone, because DestroyFrame uses whatever it holds.
CMainFrame* g_pFrame = nullptr;
// The document manager creates the views itself, so the name cannot be passed to them as an
// argument. A test changes it before NewDocument, and the fixture sets it back for each test.
wxString g_sViewTitle = "Undrained";

// A wx document over a pile document, as the program's document adapter is.
class CTestDocument : public wxDocument, public IPileDocHolder
{
public:
    CPileDoc& GetPileDoc() override { return m_Pile; }
    bool OnNewDocument() override
    {
        m_Pile.SetTitle("Pile1");
        // The pile document is started after the wx document, and not at all if that one refuses.
        return wxDocument::OnNewDocument() && m_Pile.OnNewDocument();
    }
    bool OnCloseDocument() override
    {
        // The pile document closes first; whether the close succeeds is left to the wx document's
        // answer.
        m_Pile.OnCloseDocument();
        return wxDocument::OnCloseDocument();
    }
    // The tests close documents without the "save changes?" box.
    bool OnSaveModified() override { return true; }

private:
    CPileDoc m_Pile{g_App, g_DocumentPrompt, g_UsageLog};
    // The class information lets the template create the document by CLASSINFO with its default
    // constructor, which is why its collaborators are globals.
    wxDECLARE_DYNAMIC_CLASS(CTestDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(CTestDocument, wxDocument);

// A view in a tab of the frame, named as the test says.
class CTestView : public wxView
{
public:
    bool OnCreate(wxDocument* document, long) override
    {
        // The tab is a child window of the frame, which owns it, so nothing here deletes it.
        auto* child = new CPileChildFrame(document, this, g_pFrame, wxID_ANY, g_sViewTitle);
        SetFrame(child);
        SetViewName(g_sViewTitle);
        child->Show();
        // The frame's commands, autosave and help go by the active view, so a new tab is made
        // active at once.
        child->Activate();
        return true;
    }
    void OnDraw(wxDC*) override {}

private:
    wxDECLARE_DYNAMIC_CLASS(CTestView);
};
wxIMPLEMENT_DYNAMIC_CLASS(CTestView, wxView);

// Records the refreshes an observer of one kind is given.
class CRecordingObserver : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    // Kept in the order received, so a test can compare the number of refreshes as well as their
    // hints.
    std::vector<long> m_Hints;
};

std::uint32_t StoredDword(const std::string& key, const std::string& name)
{
    // What comes back when the key is missing. It differs from 0, so a stored AutosaveMinutes of 0
    // is told from nothing stored.
    std::uint32_t value = 0xFFFFFFFF;
    Kelm::CRegistryKey opened;
    if (Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, key, opened, false)) {
        Kelm::readRegistryDword(opened, name, value);
        Kelm::closeRegistryKey(opened);
    }
    return value;
}

// Returns nothing because the ASSERT macros leave a function with a bare return.
void StoreDword(const std::string& key, const std::string& name, std::uint32_t value)
{
    Kelm::CRegistryKey opened;
    ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, key, opened, true));
    ASSERT_TRUE(Kelm::writeRegistryDword(opened, name, value));
    Kelm::closeRegistryKey(opened);
}

// A private store, a document manager with the test template, and frames made on request.
class MainFrameTest : public ::testing::Test
{
protected:
    MainFrameTest()
    {
        m_pManager = std::make_unique<wxDocManager>(0, true);
        // The template registers itself with the manager, which deletes it, so the pointer is not
        // kept.
        new wxDocTemplate(m_pManager.get(), "Pile", "*.pls", "", "pls", "Pile Doc", "Pile View",
                          CLASSINFO(CTestDocument), CLASSINFO(CTestView));
        g_sViewTitle = "Undrained";
    }
    ~MainFrameTest() override
    {
        // The frame was given a pointer to the manager and its documents are closed through it, so
        // the frame goes first. This also runs when a test has stopped at a failed assertion.
        DestroyFrame();
        m_pManager.reset();
    }

    CMainFrame& MakeFrame(bool inHouse = false)
    {
        CMainFrameSettings settings;
        settings.m_bInHouse = inHouse;
        settings.m_sProfileKey = kProfileKey;
        settings.m_pPreferences = &m_Preferences;
        settings.m_pAppState = &g_App;
        settings.m_pPrompt = &m_Prompt;
        // No file is made at this path; the help test relies on the book being missing.
        settings.m_sHelpBook = m_Environment.path("davo.htb");
        // The callback writes into the fixture, so the frame must not outlive it; the destructor
        // sees to that.
        settings.m_EnableReporting = [this](bool on) { m_Reporting.push_back(on); };
        g_pFrame = new CMainFrame(m_pManager.get(), "Davo", std::move(settings));
        g_pFrame->Show();
        // Showing a window takes effect on the display some event passes later, and the tests take
        // pictures and read positions.
        WindowTest::PumpUntil([] { return g_pFrame->IsShownOnScreen(); });
        return *g_pFrame;
    }

    // Moves and sizes the frame as a user would, then waits until the frame holds that placement.
    // Closing stores where the frame stands as it closes. Under a window manager the frame learns
    // of its first mapping late (at first a frame of a few pixels round an empty window, then the
    // place the manager chose), and an event pass between the move and the close could take those
    // late reports in and undo the move as the frame knows it: none is taken once it holds it.
    static void Place(CMainFrame& frame, const wxRect& placement)
    {
        frame.SetSize(placement);
        WindowTest::PumpUntil([&] { return frame.GetRect() == placement; });
    }

    void DestroyFrame()
    {
        // The tabs are children of the frame, so the documents and their views are closed while it
        // still exists. The argument forces the close.
        if (m_pManager)
            m_pManager->CloseDocuments(true);
        // Hidden first, so that no picture of it stays on the display for the next test's screenshots.
        if (g_pFrame) {
            g_pFrame->Hide();
            // Destroying a top-level window is deferred to the event loop, hence the wait below
            // for the list of windows to empty. A second call, such as the destructor's after a
            // test has called this, finds no frame and does no harm.
            g_pFrame->Destroy();
        }
        g_pFrame = nullptr;
        WindowTest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }

    // A new model in a tab of the frame; its pile document.
    CPileDoc& NewDocument()
    {
        wxDocument* document = m_pManager->CreateNewDocument();
        EXPECT_NE(document, nullptr);
        WindowTest::Pump();
        // The holder interface is a second base of the test document, unrelated to wxDocument, so
        // it takes a dynamic cast to cross over.
        return dynamic_cast<IPileDocHolder&>(*document).GetPileDoc();
    }

    void SendAutosaveTick(CMainFrame& frame)
    {
        // The event carries the timer's own id and so takes the same route as a real tick, without
        // waiting ten minutes for one.
        wxTimerEvent tick(frame.GetAutosaveTimer());
        frame.ProcessWindowEvent(tick);
    }

    void Command(CMainFrame& frame, int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        // The command is handled before this returns, so its effects can be checked on the next
        // line unless they are themselves deferred.
        frame.ProcessWindowEvent(command);
    }

    // Declared first and so destroyed last: the members after it go while the private store still
    // exists.
    KelmTest::CKelmTestEnvironment m_Environment;
    std::unique_ptr<wxDocManager> m_pManager;
    // The frame holds the addresses of these preferences and of the prompt, so they have to live
    // as long as it does.
    Tarko::Data::CPrefData m_Preferences;
    PileTest::CScriptedShellPrompt m_Prompt;
    std::vector<bool> m_Reporting;
};

TEST_F(MainFrameTest, TheRibbonAndItsMenusHoldEveryCommandWithItsText)
{
    CMainFrame& frame = MakeFrame();
    // The command table as the frame's commands were given: the menus' items by the button that opens them.
    const struct
    {
        int id;
        // Null means that the text is not fixed here; the button must merely have some.
        const char* text;
        // 0 stands for a button on the ribbon itself. Any other value is the id of the button
        // whose drop-down menu holds the command, as 34188 does for 34239 and 34240.
        int menuOf;
    } commands[] = {
        {57600, "New", 0},
        {57601, "Open", 0},
        {57603, "Save", 0},
        {57604, "Save As", 0},
        {57614, "Send To", 0},
        {57606, "Print Setup", 0},
        {34205, "&History", 0},
        {34169, "&Show startup window", 0},
        {57602, "Close", 0},
        {57665, "Exit", 0},
        {34158, "Titles", 0},
        {34156, "Units", 0},
        {34157, "Analysis Options", 0},
        {34294, "Settlement Data", 0},
        {34248, "Convergence Control", 0},
        {34417, "Thermal - Cyclic Loading", 0},
        {34159, "Davo Properties", 0},
        {34293, "Capacity Data", 0},
        {34167, "Undrained", 0},
        {34162, "Drained", 0},
        {34161, "Groundwater", 0},
        {34160, "Soil Profiles", 0},
        {34298, "Soil Profile-GW Map", 0},
        {41227, "Layers Wizard", 0},
        {34168, "Effective Stress Profiles", 0},
        {34489, "UDL Surcharges", 0},
        {34495, "Stress Increment", 0},
        {34246, "Static Loads - Disp", 0},
        {34247, "Displacement Radii", 0},
        {34188, "Nq-Phi Curves", 0},
        {34240, "User defined non linear curves", 34188},
        {34239, "Default implementation of Berezantzev method", 34188},
        {36806, "t-z Curve", 0},
        {34299, "Elastic-Plastic", 36806},
        {34300, "Chin & Poulos", 36806},
        {34413, "Logarithmic Curves", 36806},
        {34302, "API", 36806},
        {34303, "Vijayvergiya", 36806},
        {34304, "User Specified", 36806},
        {36807, "Tip Load Curve", 0},
        {34305, "Elastic-Plastic", 36807},
        {34306, "Chin & Poulos", 36807},
        {34414, "Logarithmic Curves", 36807},
        {34307, "API", 36807},
        {34308, "Vijayvergiya", 36807},
        {34309, "User Specified", 36807},
        {41226, "Stage Tree View", 0},
        {41224, "Previous", 0},
        {41225, "Next", 0},
        {34165, "Analyse", 0},
        {34213, "Delete Results", 0},
        {34217, "Tabular Output", 0},
        {57605, "Print Se&lection...", 0},
        {34189, "View Data/Results", 0},
        {34460, "Length Wizard", 0},
        {34487, "Cross Sections", 0},
        {34485, "Combinations", 0},
        {34486, "Soil Profiles", 0},
        {34488, "Labels", 0},
        {57607, "Print", 0},
        {57609, "Print Preview", 0},
        {57634, "Copy", 0},
        {34630, "Export", 0},
        {34631, "Zoom In", 0},
        {34632, "Zoom Out", 0},
        {34633, "Fit", 0},
        {34634, "Grid Lines", 0},
        {34635, "Bigger Font", 0},
        {34636, "Smaller Font", 0},
        {34461, "Explorer", 0},
        {34245, "Preferences", 0},
        {34350, "Soil Displacement", 0},
        {625, "Style", 0},
        {617, "VS 2008", 625},
        {618, "Office (Blue)", 625},
        {619, "Office (Black)", 625},
        {620, "Office (Silver)", 625},
        {621, "Office (Aqua)", 625},
        {622, "Windows 7", 625},
        {623, "Windows 10", 625},
        {34170, nullptr, 0},
        {34206, nullptr, 0},
        {34230, nullptr, 0},
        {34231, nullptr, 0},
        {34232, nullptr, 0},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.id);
        if (command.menuOf) {
            // The menu is made anew for each call and belongs to the caller.
            std::unique_ptr<wxMenu> menu(frame.MakeDropDownMenu(command.menuOf));
            // Menu items carry an id of their own, derived from the command's: MenuId goes one way
            // and CommandOf the other.
            const wxMenuItem* item = menu->FindItem(CMainFrame::MenuId(command.id));
            ASSERT_NE(item, nullptr);
            // As the menu shows it: an accelerator's mark gone, the text's own "&" kept.
            wxString shown = wxString::FromUTF8(command.text);
            // An "&" followed by a blank is part of the text: "Chin & Poulos" stays whole, while
            // "&History" would become "History".
            if (!shown.Contains("& "))
                shown = wxControl::RemoveMnemonics(shown);
            EXPECT_EQ(item->GetItemLabelText(), shown);
            continue;
        }
        wxRibbonButtonBar* bar = frame.FindButtonBar(command.id);
        ASSERT_NE(bar, nullptr);
        // The command's text is kept as client data of the button. A button without it gives null
        // here, which the next line catches.
        const auto* text = dynamic_cast<wxStringClientData*>(bar->GetItemClientObject(bar->GetItemById(command.id)));
        ASSERT_NE(text, nullptr);
        if (command.text)
            EXPECT_EQ(text->GetData(), wxString::FromUTF8(command.text));
        else
            EXPECT_FALSE(text->GetData().empty());
    }
    // The application button's commands are the first page; the Help button is the bar's own.
    EXPECT_EQ(frame.GetRibbon()->GetPage(0)->GetLabel(), "File");
    EXPECT_TRUE(frame.GetRibbon()->GetWindowStyleFlag() & wxRIBBON_BAR_SHOW_HELP_BUTTON);
    EXPECT_EQ(frame.GetStatusBar()->GetFieldsCount(), 5);
    EXPECT_EQ(frame.GetStatusBar()->GetStatusText(CMainFrame::StatusField(397)), "") << "no model, no stage";
}

// The darkest pixel of a ribbon button as the display shows it: 0 for black, 255 for white.
int DarkestPixel(wxRibbonButtonBar& bar, int id)
{
    bar.Refresh();
    // The repaint reaches the display some time after Refresh, and the picture is taken from the
    // display.
    WindowTest::PumpFor(300);
    const wxRect item = bar.GetItemRect(id);
    // The button's rectangle is in the bar's own coordinates, so its corner is converted to the
    // screen's.
    const wxImage picture = WindowTest::CaptureScreen(wxRect(bar.ClientToScreen(item.GetPosition()), item.GetSize()));
    EXPECT_TRUE(picture.IsOk());
    int darkest = 255;
    const unsigned char* rgb = picture.GetData();
    // The weights add up to 1000, so the brightness stays within 0 to 255: pure red gives 255 *
    // 299 / 1000 = 76. A failed capture has no pixels to read; the loop then does not run and the
    // result stays 255.
    for (int i = 0; picture.IsOk() && i < picture.GetWidth() * picture.GetHeight(); ++i, rgb += 3)
        darkest = std::min(darkest, (rgb[0] * 299 + rgb[1] * 587 + rgb[2] * 114) / 1000);
    return darkest;
}

TEST_F(MainFrameTest, ADisabledRibbonButtonIsGreyedAndAnEnabledOneIsNot)
{
    CMainFrame& frame = MakeFrame();
    constexpr int kTitles = Davo::Commands::ID_TITLES;
    // The button is measured from a picture of the screen, so its page has to be the one in front.
    EXPECT_TRUE(frame.GetRibbon()->SetActivePage(1));
    wxRibbonButtonBar* bar = frame.FindButtonBar(kTitles);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(frame.GetCommandState(kTitles).m_bEnabled) << "no model";
    // The update the bar sends for its button reaches the frame's command states.
    wxUpdateUIEvent probe(kTitles);
    probe.SetEventObject(bar);
    EXPECT_TRUE(bar->ProcessWindowEvent(probe));
    // This shows that a handler did answer. An unanswered event also reports false from
    // GetEnabled, so the next check alone would prove nothing.
    EXPECT_TRUE(probe.GetSetEnabled());
    EXPECT_FALSE(probe.GetEnabled());
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    const int disabled = DarkestPixel(*bar, kTitles);
    // Disabling the button by hand must change nothing in the picture, which shows that the update
    // pass had already disabled it.
    bar->EnableButton(kTitles, false);
    const int forced = DarkestPixel(*bar, kTitles);
    EXPECT_EQ(forced, disabled);

    NewDocument();
    EXPECT_TRUE(frame.GetCommandState(kTitles).m_bEnabled);
    // The bar learns the new state in this pass; without it the button would stay as forced off
    // above.
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    const int enabled = DarkestPixel(*bar, kTitles);
    WindowTest::SaveScreenshot(frame, "ribbon-enabled-buttons");
    // The enabled button's text is black; the disabled one's picture and text are grey.
    EXPECT_LT(enabled, 60);
    // The two limits leave room for differences in drawing: if the enabled button's darkest pixel
    // is 20, the disabled one's must be above 80.
    EXPECT_GT(disabled, enabled + 60);
}

TEST_F(MainFrameTest, RibbonClicksAndMenuItemsTakeTheOneCommandPath)
{
    CMainFrame& frame = MakeFrame();
    wxRibbonButtonBar* bar = frame.FindButtonBar(34461);
    ASSERT_NE(bar, nullptr);
    // The event stands in for a click. The bar passes it up to the frame, which has to find the
    // command from the event's id.
    wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, 34461, bar);
    click.SetEventObject(bar);
    bar->ProcessWindowEvent(click);
    // The explorer starts out shown, so one run of its toggle hides it. Panes are registered under
    // their id written as text.
    EXPECT_FALSE(frame.GetAuiManager().GetPane("34461").IsShown()) << "the explorer command ran";

    // An item of a menu, under its menu id, arrives as its command: the help book's contents.
    wxCommandEvent item(wxEVT_MENU, CMainFrame::MenuId(49801));
    item.SetEventObject(bar);
    bar->ProcessWindowEvent(item);
    EXPECT_EQ(frame.GetHelpService().GetLastContext(), 0);
    // An update of a menu item asks the state of its command.
    wxUpdateUIEvent update(CMainFrame::MenuId(34299));
    frame.ProcessWindowEvent(update);
    EXPECT_FALSE(update.GetEnabled()) << "t-z curves need a model analysed by load transfer";
}

TEST_F(MainFrameTest, SixPropertyPanesAndTheExplorersPlace)
{
    CMainFrame& frame = MakeFrame();
    const struct
    {
        int id;
        const char* title;
        long hint;
        // A reference, since type information cannot be copied; what typeid returns lives as long
        // as the program.
        const std::type_info& properties;
    } panes[] = {
        {629, "Titles", 630, typeid(CTitlesPaneModifyProperties)},
        {49027, "Units", 9, typeid(CUnitsPaneModifyProperties)},
        {49028, "Settlement Data", 15, typeid(CSettlementPaneModifyProperties)},
        {49029, "Analysis Options", 1, typeid(AnalysisOptionsPaneModifyProperties)},
        {634, "Convergence Data", 633, typeid(CConvergencePaneModifyProperties)},
        {635, "Thermal and Cyclic Loading", 633, typeid(CThermalPaneModifyProperties)},
    };
    ASSERT_EQ(frame.GetNumPanes(), 6);
    for (int type = 0; type < 6; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(frame.GetPaneID(type), panes[type].id);
        EXPECT_EQ(frame.GetPaneTitle(type), panes[type].title);
        auto* pane = dynamic_cast<CPropertyGridPane*>(frame.GetPane(type));
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetHint(), panes[type].hint);
        const auto& properties = pane->GetPaneProperties();
        // Applied to a reference, typeid gives the type of the object itself, so this tells apart
        // property classes behind one base.
        EXPECT_TRUE(typeid(properties) == panes[type].properties);
        const wxAuiPaneInfo& info = frame.GetAuiManager().GetPane(wxString::Format("%d", panes[type].id));
        ASSERT_TRUE(info.IsOk());
        EXPECT_EQ(info.caption, panes[type].title);
        EXPECT_EQ(info.window, pane);
        EXPECT_FALSE(info.IsShown()) << "hidden until asked for";
        EXPECT_EQ(pane->m_bOptions[1], type != 0) << "the titles pane gets only the first option";
    }
    // Any type outside the factory's is the titles pane.
    auto* titles = dynamic_cast<CPropertyGridPane*>(frame.CreatePaneProperties(7));
    ASSERT_NE(titles, nullptr);
    const auto& titlesProperties = titles->GetPaneProperties();
    EXPECT_TRUE(typeid(titlesProperties) == typeid(CTitlesPaneModifyProperties));
    EXPECT_EQ(titles->GetHint(), 630);
    EXPECT_FALSE(titles->m_bOptions[1]);
    // This pane was made on top of the frame's six and is not one of them, so the test removes it
    // itself.
    titles->Destroy();

    const wxAuiPaneInfo& explorer = frame.GetAuiManager().GetPane("34461");
    ASSERT_TRUE(explorer.IsOk());
    EXPECT_EQ(explorer.caption, "Gateway");
    EXPECT_EQ(explorer.dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_TRUE(frame.GetCommandState(34461).m_bChecked);
    Command(frame, 34461);
    EXPECT_FALSE(frame.GetAuiManager().GetPane("34461").IsShown());
    EXPECT_FALSE(frame.GetCommandState(34461).m_bChecked);

    // A pane command shows its pane only with a document.
    Command(frame, 34156);
    // Command 34156 belongs to pane 49027. Without a model it is ignored, and the same command
    // works once there is one.
    EXPECT_FALSE(frame.GetAuiManager().GetPane("49027").IsShown());
    NewDocument();
    Command(frame, 34156);
    EXPECT_TRUE(frame.GetAuiManager().GetPane("49027").IsShown());
}

TEST_F(MainFrameTest, AutosaveWritesTheBackupOfADocumentWithoutResultsOnly)
{
    CMainFrame& frame = MakeFrame();
    EXPECT_TRUE(frame.GetAutosaveTimer().IsRunning());
    // In milliseconds: 600000 is ten minutes, the interval that default preferences give.
    EXPECT_EQ(frame.GetAutosaveTimer().GetInterval(), 600000);
    CPileDoc& document = NewDocument();
    ASSERT_EQ(frame.GetActivePileDoc(), &document);
    document.SetModifiedFlag(true);
    const std::string backup = document.m_sBackupPath;
    ASSERT_FALSE(backup.empty());

    SendAutosaveTick(frame);
    EXPECT_TRUE(std::filesystem::exists(backup));
    // A backup is not a save: the title, the empty path and the modified flag must all be as they
    // were before the tick.
    EXPECT_EQ(document.GetTitle(), "Pile1");
    EXPECT_EQ(document.GetPathName(), "");
    EXPECT_TRUE(document.IsModified());

    // Removed so that the next check speaks of the next tick alone.
    std::filesystem::remove(backup);
    document.m_PileData.m_StageResults.resize(1);
    SendAutosaveTick(frame);
    EXPECT_FALSE(std::filesystem::exists(backup)) << "with results";
    document.m_PileData.m_StageResults.clear();

    // A tick that arrives while a modal dialog is open waits for the next one.
    wxDialog dialog(&frame, wxID_ANY, "Busy");
    // ShowModal does not return until the dialog ends, so the tick is queued beforehand and runs
    // inside the dialog's own event loop, which it then ends.
    dialog.CallAfter([&] {
        SendAutosaveTick(frame);
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    EXPECT_FALSE(std::filesystem::exists(backup)) << "with a modal dialog open";
    {
        // The hold lasts for the life of this object, so the closing brace releases it and the
        // tick after it writes again.
        const CMainFrame::CAutosaveHold run(frame);
        SendAutosaveTick(frame);
    }
    EXPECT_FALSE(std::filesystem::exists(backup)) << "while a run holds autosave";
    // The same document now gets its backup, which shows that the silent ticks above were due to
    // their conditions and not to autosave having stopped.
    SendAutosaveTick(frame);
    EXPECT_TRUE(std::filesystem::exists(backup));
}

TEST_F(MainFrameTest, AFailedAutosaveIsToldInTheStatusBarWithoutABoxOrATemporaryFile)
{
    CMainFrame& frame = MakeFrame();
    CPileDoc& document = NewDocument();
    document.SetModifiedFlag(true);
    const std::string backup = document.m_sBackupPath;
    // Removing a file that is not there is no error, so this serves whether or not a backup exists
    // yet.
    std::filesystem::remove(backup);
    // The document prompt is shared by all the tests of the run, so the count is taken beforehand
    // and compared afterwards.
    const std::size_t messages = g_DocumentPrompt.Recorder().Messages().size();
    {
        // Smaller than any model: the write stops part-way, as it does on a full disk.
        const Tarko::FileIO::CDataFileBoundForTest bound(64);
        SendAutosaveTick(frame);
    }
    EXPECT_EQ(g_DocumentPrompt.Recorder().Messages().size(), messages) << "no box";
    EXPECT_TRUE(m_Prompt.Recorder().Messages().empty()) << "no box";
    EXPECT_TRUE(m_Prompt.Boxes().empty()) << "no box";
    const std::string status = frame.GetStatusBar()->GetStatusText(0).utf8_string();
    // Searching backwards from position 0 can match at the start alone, so 0 means that the status
    // begins with this text.
    EXPECT_EQ(status.rfind("The backup file could not be written: The model's file would take more than ", 0), 0u)
        << status;
    EXPECT_TRUE(status.ends_with(" (" + backup + ")")) << status;
    // At 1024 pixels the reason stays in view; the long path runs out of the field.
    frame.SetSize(1024, 768);
    WindowTest::SaveScreenshot(frame, "main-frame-backup-not-written-1024");
    EXPECT_FALSE(std::filesystem::exists(backup));
    // A temporary file would begin with a dot, the backup's name and another dot: for a backup
    // "a.pls", anything that starts with ".a.pls.".
    const std::string temporary = "." + std::filesystem::path(backup).filename().string() + ".";
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(backup).parent_path()))
        EXPECT_NE(entry.path().filename().string().rfind(temporary, 0), 0u) << "left behind: " << entry.path();
    EXPECT_TRUE(frame.GetAutosaveTimer().IsRunning()) << "the next tick tries again";
    // The limit ended with its block, so this tick can write the whole model.
    SendAutosaveTick(frame);
    EXPECT_TRUE(std::filesystem::exists(backup));
}

TEST_F(MainFrameTest, PreferencesRestartAutosaveStoreTheValuesAndRefreshEverything)
{
    CMainFrame& frame = MakeFrame();
    CPileDoc& document = NewDocument();
    // Both observers are locals, while the document lives on until the fixture closes it; they are
    // therefore removed before the test ends.
    CRecordingObserver view;
    CRecordingObserver explorer;
    document.AddObserver(IDocumentObserver::VIEW, &view);
    document.AddObserver(IDocumentObserver::EXPLORER, &explorer);

    // The runner refers to this variable, so changing it lets the same runner give another answer
    // the second time.
    wxString autosave = "0";
    bool shot = false;
    frame.SetDialogRunner([&autosave, &shot](wxDialog& dialog) {
        auto& preferences = dynamic_cast<CDlgPreferences&>(dialog);
        if (!shot) {
            // As the user first sees it.
            preferences.Show();
            WindowTest::SaveScreenshot(preferences, "preferences");
            preferences.Hide();
            shot = true;
        }
        preferences.SetField(CDlgPreferences::FIELD_AUTOSAVE, autosave);
        preferences.SetField(CDlgPreferences::FIELD_ENG_FIGURES, "6");
        preferences.SetFlag(CDlgPreferences::FLAG_ERROR_REPORTS, true);
        return static_cast<int>(wxID_OK);
    });
    Command(frame, 34245);
    // An interval of 0 minutes stops the timer instead of making it fire at once.
    EXPECT_FALSE(frame.GetAutosaveTimer().IsRunning());
    // Nothing of the model changed, yet every window is told.
    EXPECT_EQ(view.m_Hints, std::vector<long>{0});
    EXPECT_EQ(explorer.m_Hints, std::vector<long>{0});
    for (int type = 0; type < frame.GetNumPanes(); ++type) {
        SCOPED_TRACE(type);
        // Each pane refills once the command has returned.
        EXPECT_TRUE(dynamic_cast<CPropertyGridPane&>(*frame.GetPane(type)).IsRefillPending());
    }
    EXPECT_EQ(m_Preferences.m_nAutosaveMinutes, 0);
    EXPECT_EQ(StoredDword(std::string(kProfileKey) + "\\Preferences", "AutosaveMinutes"), 0u);
    EXPECT_EQ(g_App.m_NumFormat.m_iEngSigFigs, 6);
    EXPECT_EQ(m_Reporting, std::vector<bool>{true});

    autosave = "5";
    Command(frame, 34245);
    EXPECT_TRUE(frame.GetAutosaveTimer().IsRunning());
    // 5 minutes are 5 * 60 * 1000 = 300000 milliseconds.
    EXPECT_EQ(frame.GetAutosaveTimer().GetInterval(), 300000);
    // Read into a fresh object, so the comparison is with what the store holds and not with the
    // frame's copy.
    Tarko::Data::CPrefData stored;
    ASSERT_TRUE(stored.RestoreFromRegistry(kProfileKey));
    EXPECT_EQ(stored, m_Preferences);
    EXPECT_EQ(stored.m_nAutosaveMinutes, 5);

    // Cancel changes nothing.
    frame.SetDialogRunner([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
    Command(frame, 34245);
    // One refresh for each of the two accepted dialogs; the cancelled one adds none.
    EXPECT_EQ(view.m_Hints.size(), 2u);
    document.RemoveObserver(&view);
    document.RemoveObserver(&explorer);
    // The application state is shared by all the tests, so the six figures set above must not
    // reach the next one.
    g_App.m_NumFormat = {};
}

TEST_F(MainFrameTest, ThePreferencesDialogAcceptsWholeNumbersOnly)
{
    // Used without being shown and without a frame: its fields are set and read directly.
    CDlgPreferences dialog(false, nullptr);
    dialog.Initialise(m_Preferences, g_App.m_NumFormat);
    EXPECT_EQ(dialog.FindBadField(), std::nullopt);
    dialog.SetField(CDlgPreferences::FIELD_DECIMAL_PLACES, "2.5");
    EXPECT_EQ(dialog.FindBadField(), CDlgPreferences::FIELD_DECIMAL_PLACES);
    dialog.SetField(CDlgPreferences::FIELD_DECIMAL_PLACES, "2");
    dialog.SetField(CDlgPreferences::FIELD_AUTOSAVE, "-1");
    EXPECT_EQ(dialog.FindBadField(), std::nullopt) << "0 or less is a valid choice: no autosave";
    Tarko::Data::CPrefData preferences;
    Tarko::Util::CNumFormat format;
    // The values go into fresh objects, which shows that -1 is kept as typed and not raised to 0.
    dialog.StoreData(preferences, format);
    EXPECT_EQ(preferences.m_nAutosaveMinutes, -1);
    EXPECT_EQ(format.m_iDecimalPlaces, 2);
}

TEST_F(MainFrameTest, LooksMoveTheRadioMarkAndAreStored)
{
    {
        CMainFrame& frame = MakeFrame();
        // The private store is still empty, so this is the look of a first start.
        EXPECT_EQ(frame.GetApplicationLook(), 617);
        EXPECT_TRUE(frame.GetCommandState(617).m_bChecked);
        const auto* art = frame.GetRibbon()->GetArtProvider();
        EXPECT_EQ(typeid(*art), typeid(wxRibbonAUIArtProvider));
        Command(frame, 619);
        EXPECT_EQ(StoredDword(kProfileKey, "ApplicationLook"), 619u);
        EXPECT_TRUE(frame.GetCommandState(619).m_bChecked);
        EXPECT_FALSE(frame.GetCommandState(617).m_bChecked);
        // Changing the look replaces the ribbon's art provider, so the pointer taken before the
        // command must not be used again.
        art = frame.GetRibbon()->GetArtProvider();
        // The exact type is compared because the AUI provider derives from the MSW one, and a cast
        // to the MSW type would accept both.
        EXPECT_EQ(typeid(*art), typeid(wxRibbonMSWArtProvider));
        EXPECT_TRUE(frame.GetAuiManager().GetFlags() & wxAUI_MGR_TRANSPARENT_HINT);
        // The menu of the Style button shows the mark where the state puts it.
        std::unique_ptr<wxMenu> style(frame.MakeDropDownMenu(625));
        // A menu asks for its marks when it is updated; this sends those questions to the frame
        // without opening the menu.
        style->UpdateUI(&frame);
        EXPECT_TRUE(style->IsChecked(619));
        EXPECT_FALSE(style->IsChecked(617));
        DestroyFrame();
    }
    {
        CMainFrame& frame = MakeFrame();
        EXPECT_EQ(frame.GetApplicationLook(), 619) << "the stored look at the next start";
        DestroyFrame();
    }
    // No look has this number. The frame keeps it as stored, while the table lookup falls back to
    // its last entry, so no look command carries the mark.
    StoreDword(kProfileKey, "ApplicationLook", 999);
    CMainFrame& frame = MakeFrame();
    EXPECT_EQ(frame.GetApplicationLook(), 999);
    EXPECT_EQ(&Davo::ApplicationLook::Find(frame.GetApplicationLook()), &Davo::ApplicationLook::Table().back());
    for (int id = 612; id <= 623; ++id)
        EXPECT_FALSE(frame.GetCommandState(id).m_bChecked) << id;
    Command(frame, 612);
    EXPECT_FALSE(frame.GetAuiManager().GetFlags() & wxAUI_MGR_TRANSPARENT_HINT) << "the oldest looks dock plainly";
}

TEST_F(MainFrameTest, ClosingStoresThePlacementTheNextStartUses)
{
    {
        CMainFrame& frame = MakeFrame();
        Place(frame, wxRect(50, 60, 900, 700));
        // Closed, not destroyed as DestroyFrame does, because the placement is stored on closing.
        frame.Close();
        WindowTest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        // The frame is gone by now; the pointer is cleared so that MakeFrame and the fixture's
        // DestroyFrame do not meet a dead window.
        g_pFrame = nullptr;
    }
    Tarko::CWindowPlacement placement;
    ASSERT_TRUE(Tarko::ReadTarkoWindowPlacement(kProfileKey, placement));
    // The placement holds edges, not a size: 50 + 900 = 950 on the right and 60 + 700 = 760 at the
    // bottom.
    EXPECT_EQ(placement, (Tarko::CWindowPlacement{50, 60, 950, 760, false}));
    // The frame made at the next start stands there (the manager's late reports of its mapping aside).
    {
        CMainFrame& frame = MakeFrame();
        EXPECT_TRUE(WindowTest::PumpUntil([&] { return frame.GetRect() == wxRect(50, 60, 900, 700); }))
            << frame.GetRect().x << "," << frame.GetRect().y << " " << frame.GetSize().x << "x" << frame.GetSize().y;
        DestroyFrame();
    }
    // A placement no display shows is ignored.
    ASSERT_TRUE(Tarko::CloseTarkoApp(kProfileKey, {-5000, -5000, -4100, -4300, false}));
    CMainFrame& frame = MakeFrame();
    EXPECT_NE(frame.GetPosition(), wxPoint(-5000, -5000));
    // With the stored placement refused, the frame takes its default size.
    EXPECT_TRUE(WindowTest::PumpUntil([&] { return frame.GetSize() == wxSize(1024, 768); }))
        << frame.GetSize().x << "x" << frame.GetSize().y;
}

TEST_F(MainFrameTest, SettingsThatDidNotChangeAreNotWrittenAgain)
{
    // Every write replaces a key's file by a new one: the same file, by its inode, was not written.
    const auto inode = [](const std::string& subKey) {
        Kelm::CRegistryKey key;
        EXPECT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, subKey, key, false));
        // The key knows the file behind it, so the name is used while the key is still open.
        struct stat status = {};
        EXPECT_EQ(::stat(key.m_sFile.c_str(), &status), 0);
        Kelm::closeRegistryKey(key);
        return status.st_ino;
    };
    const std::string workspace = std::string(kProfileKey) + "\\Workspace";
    const auto startAndClose = [&] {
        CMainFrame& frame = MakeFrame();
        Place(frame, wxRect(50, 60, 900, 700));
        // Taken after the start and before the close, so it tells whether starting rewrote the
        // file, whatever the exit does later.
        const auto look = inode(kProfileKey);
        frame.Close();
        WindowTest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        g_pFrame = nullptr;
        return look;
    };
    // The first round fills the empty store. The inodes taken after it are the ones that the
    // second round, with the same look and placement, must leave alone.
    startAndClose();
    const auto look = inode(kProfileKey);
    const auto placement = inode(workspace);
    EXPECT_EQ(startAndClose(), look) << "the look, as stored, is not written at the start";
    EXPECT_EQ(inode(workspace), placement) << "the placement, as stored, is not written at the exit";
    EXPECT_EQ(StoredDword(kProfileKey, "ApplicationLook"), 617u);
}

TEST_F(MainFrameTest, HelpMenuOfEachEdition)
{
    const auto ids = [](const wxMenu& menu) {
        std::vector<int> result;
        for (const wxMenuItem* item : menu.GetMenuItems())
            result.push_back(CMainFrame::CommandOf(item->GetId()));
        return result;
    };
    {
        CMainFrame& frame = MakeFrame(false);
        std::unique_ptr<wxMenu> menu(frame.MakeHelpMenu());
        EXPECT_EQ(ids(*menu), (std::vector<int>{49801, 49806, 49811, 49812, 154}));
        // The submenu's entry is found under its plain id, whereas the commands inside it need
        // MenuId.
        const wxMenuItem* framework = menu->FindItem(154);
        ASSERT_TRUE(framework && framework->GetSubMenu());
        EXPECT_EQ(framework->GetSubMenu()->FindItem(CMainFrame::MenuId(34200)), nullptr);
        EXPECT_NE(framework->GetSubMenu()->FindItem(CMainFrame::MenuId(34207)), nullptr);
        DestroyFrame();
    }
    CMainFrame& frame = MakeFrame(true);
    std::unique_ptr<wxMenu> menu(frame.MakeHelpMenu());
    EXPECT_EQ(ids(*menu), (std::vector<int>{49801, 49806, 49809, 49811, 49812, 152}));
    // The search goes into submenus as well: 34200 is not in the top-level list checked above, so
    // it is found one level down.
    const wxMenuItem* batch = menu->FindItem(CMainFrame::MenuId(34200));
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->GetItemLabel(), "Batch testing");
}

TEST_F(MainFrameTest, HelpGoesByTheActiveViewAndSaysWhenTheBookIsMissing)
{
    CMainFrame& frame = MakeFrame();
    Command(frame, wxID_HELP_CONTEXT); // F1
    EXPECT_EQ(frame.GetHelpService().GetLastContext(), 6700) << "no view";
    ASSERT_EQ(m_Prompt.Boxes().size(), 1u);
    // The missing book is told in a box, yet the topic asked for is still recorded, so the rest of
    // the test can go by GetLastContext.
    EXPECT_EQ(m_Prompt.Boxes()[0].m_sText, "Help file not found: " + m_Environment.path("davo.htb"));

    // Set before the document is made, since the view takes its name when it is created.
    g_sViewTitle = "graphical output";
    NewDocument();
    Command(frame, wxID_HELP_CONTEXT);
    EXPECT_EQ(frame.GetHelpService().GetLastContext(), 2640);

    // Help by title: the frame's own title has no topic of its own.
    Command(frame, 57670);
    EXPECT_EQ(frame.GetHelpService().GetLastContext(), 6700);
}

TEST_F(MainFrameTest, TheTitleNamesTheActiveDocument)
{
    CMainFrame& frame = MakeFrame();
    EXPECT_EQ(frame.GetTitle(), "Davo");
    // Without a model the model's page is mostly disabled buttons: greyed pictures, to be looked at.
    EXPECT_TRUE(frame.GetRibbon()->SetActivePage(1));
    WindowTest::PumpFor(500);
    // The commands' states, as idle time gives them to the ribbon in the program's event loop.
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    WindowTest::PumpFor(200);
    WindowTest::SaveScreenshot(frame, "ribbon-disabled-buttons");
    // A bare 0 could mean either a page number or a null page pointer, so the cast picks the
    // overload.
    EXPECT_TRUE(frame.GetRibbon()->SetActivePage(static_cast<size_t>(0)));
    NewDocument();
    // Called directly to bring the title up to date, so that the check does not depend on when the
    // frame would do it.
    frame.OnUpdateFrameTitle();
    EXPECT_TRUE(frame.GetTitle().StartsWith("Davo - ")) << frame.GetTitle();
    WindowTest::PumpFor(500);
    WindowTest::SaveScreenshot(frame, "main-frame");
    // The model's page, with the pane of the units shown.
    EXPECT_TRUE(frame.GetRibbon()->SetActivePage(1));
    Command(frame, 34156);
    EXPECT_TRUE(frame.GetAuiManager().GetPane("49027").IsShown());
    WindowTest::PumpFor(500);
    WindowTest::SaveScreenshot(frame, "main-frame-home");
}

} // namespace

namespace {

// Alt+B as the frame's key hook sees it.
void PressAltB(CMainFrame& frame)
{
    // The event is filled in by hand with the plain letter and the Alt flag and handled before the
    // function returns, so the caller can count dialogs straight away.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = 'B';
    key.m_altDown = true;
    key.SetEventObject(&frame);
    frame.ProcessWindowEvent(key);
}

TEST_F(MainFrameTest, AltBRunsBatchTestingInAnInHouseBuildWithoutAModelOnly)
{
    const struct
    {
        const char* note;
        bool inHouse;
        bool document;
        // How many dialogs the key press should open; 0 means that it is ignored.
        int dialogs;
    } rows[] = {
        {"in-house, no model", true, false, 1},
        {"in-house, a model open", true, true, 0},
        {"another edition, no model", false, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        CMainFrame& frame = MakeFrame(row.inHouse);
        int dialogs = 0;
        // Each row has its own frame, so the runner and its reference to this row's counter go
        // with it. Answering with Cancel keeps the batch from starting.
        frame.SetDialogRunner([&](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Batch testing");
            ++dialogs;
            return static_cast<int>(wxID_CANCEL);
        });
        if (row.document)
            NewDocument();
        PressAltB(frame);
        // Compared by count, so a dialog opened twice would fail as surely as one that is missing.
        EXPECT_EQ(dialogs, row.dialogs);
        DestroyFrame();
    }
}

} // namespace
