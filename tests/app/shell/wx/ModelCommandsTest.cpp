// The model commands on the program's frame: the default windows of File New, windows opened once, each command's message, the report, the charts' keys, the soil-displacement drop-down and batch testing.
#include "tests/app/shell/wx/PileAppFixture.h"

#include "app/document/ActivePileDoc.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/shell/core/CommandStates.h"
#include "app/dialogs/wx/PageSetupDialog.h"
#include "app/graphics/wx/GraphicsWindow.h"
#include "app/regression/wx/GeoTestDlg.h"
#include "app/shell/wx/ModelCommands.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocTemplates.h"

#include <wx/menu.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;

// Records the refreshes the document's views are given.
class CHintRecorder : public IDocumentObserver
{
public:
    // The sender is ignored and the hints are kept in order of arrival, so comparing the vector
    // checks both the number of refreshes and their values.
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    std::vector<long> m_Hints;
};

// A report window that counts its rebuilds.
class CCountingReport : public Tarko::CRichTextView
{
public:
    // Stands in for the usual creation of the view and makes only a bare child frame with the
    // report's caption, tied to this view.
    bool OnCreate(wxDocument* document, long) override
    {
        auto* frame = new CPileChildFrame(document, this, App().GetMainFrame(), wxID_ANY, "Tabular Output");
        frame->Show();
        return true;
    }
    void OnDraw(wxDC*) override {}
    // Only counts the call and builds nothing, so the test sees whether a command asked for a
    // rebuild, whatever the report would contain.
    void RecreateOutputView() override { ++g_nRebuilds; }
    // Static, so the count can be read without a pointer to the view. It outlives the test that
    // raised it, so a test must set it to zero before counting.
    static inline int g_nRebuilds = 0;
};

// Drives the frame with menu events and looks at the result through the document's view list, the
// active child frame and the message boxes recorded by the fixture.
class ModelCommandsTest : public PileAppFixture
{
protected:
    // An interactive start and File New; the new model's document.
    wxDocument& NewModel()
    {
        Start(Parsed({}));
        App().OnFileNew();
        WindowTest::Pump();
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros can only be used in
        // functions returning void.
        EXPECT_EQ(DocumentCount(), 1u);
        return *App().GetDocManager()->GetDocumentsVector()[0];
    }

    CMainFrame& Frame() { return *App().GetMainFrame(); }
    CPileDoc& Pile(wxDocument& document) { return *PileDocOf(&document); }

    // Sends the menu event straight to the frame, so no menu has to be opened. The handler has run
    // when ProcessWindowEvent returns; the pump then lets the events it queued take effect before
    // the caller looks at the windows.
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&Frame());
        Frame().ProcessWindowEvent(command);
        WindowTest::Pump();
    }

    // The views of the document with this title, in the document's order.
    static std::vector<wxView*> ViewsNamed(const wxDocument& document, const wxString& title)
    {
        // Returning every match lets a test check with one comparison that a window is open
        // exactly once and is still the same object.
        std::vector<wxView*> views;
        for (wxView* view : document.GetViewsVector())
            if (view->GetViewName() == title)
                views.push_back(view);
        return views;
    }

    wxView* ActiveView()
    {
        // Null when no child is active or the active one is not a CPileChildFrame. Tests that
        // dereference the result rely on a window being in front.
        auto* child = dynamic_cast<CPileChildFrame*>(Frame().GetActiveChild());
        return child ? child->GetView() : nullptr;
    }

    std::vector<std::string> BoxTexts() const { return m_Prompt.BoxTexts(); }
};

TEST_F(ModelCommandsTest, FileNewLeavesTheUndrainedGridAndAFreshActiveGraphicsWindow)
{
    Start(Parsed({}));
    // Makes the document through the manager instead of OnFileNew, so that the state before
    // OpenDefaultViews, a single graphics window, can be examined.
    wxDocument* document = App().GetDocManager()->CreateNewDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetViewsVector().size(), 1u);
    const wxView* made = document->GetViewsVector()[0];
    EXPECT_EQ(made->GetViewName(), "Graphical Output");
    // The first window's address may be reused by the fresh one: its frame's end tells them apart.
    bool madeClosed = false;
    // The flag is captured by reference and read after the pump below. Skip lets the frame's
    // remaining destroy handlers run.
    made->GetFrame()->Bind(wxEVT_DESTROY, [&madeClosed](wxWindowDestroyEvent& event) {
        madeClosed = true;
        event.Skip();
    });

    App().OpenDefaultViews();
    WindowTest::Pump();
    // wxWidgets by default drops a document when its last view goes, so this count also guards the
    // order in which the windows are opened and closed.
    ASSERT_EQ(DocumentCount(), 1u) << "closing the first graphics window keeps the document";
    std::vector<wxString> names;
    for (const wxView* view : document->GetViewsVector())
        names.push_back(view->GetViewName());
    // The order matters: the grid is first and the graphics window second, which is why the latter
    // is taken from index 1 below.
    EXPECT_EQ(names, (std::vector<wxString>{"Undrained Materials", "Graphical Output"}));
    const wxView* graphics = document->GetViewsVector()[1];
    EXPECT_TRUE(madeClosed) << "a fresh graphics window";
    EXPECT_EQ(ActiveView(), graphics);
    EXPECT_EQ(GetActivePileDoc(), &Pile(*document));

    // The graphics view itself, its tab titled after the model at once.
    const auto* view = dynamic_cast<const CGraphicsWindowView*>(graphics);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetGraphicsView(), nullptr);
    EXPECT_EQ(graphics->GetFrame()->GetLabel().utf8_string(), Pile(*document).GetTitle() + " : Graphical Output");
    WindowTest::SaveScreenshot(Frame(), "file-new");
}

TEST_F(ModelCommandsTest, AGridCommandTwiceActivatesTheOneWindow)
{
    wxDocument& document = NewModel();
    Command(34162);
    ASSERT_EQ(ViewsNamed(document, "Drained Materials").size(), 1u);
    wxView* drained = ViewsNamed(document, "Drained Materials")[0];
    EXPECT_EQ(ActiveView(), drained);
    // Brings another window to the front, so that the second 34162 has to activate the grid rather
    // than find it active already.
    Command(34189);
    EXPECT_EQ(ActiveView()->GetViewName(), "Graphical Output");
    Command(34162);
    // The same pointer as before: the command reused the window. The analysis checks window below
    // is replaced instead.
    EXPECT_EQ(ViewsNamed(document, "Drained Materials"), std::vector<wxView*>{drained});
    EXPECT_EQ(ActiveView(), drained);
    EXPECT_EQ(Tarko::GetTarkoView(document, Davo::WINDOW_DRAINED_MATERIALS), drained);
    EXPECT_TRUE(Tarko::IsTarkoViewOpen(document, Davo::WINDOW_DRAINED_MATERIALS));
    EXPECT_FALSE(Tarko::IsTarkoViewOpen(document, Davo::WINDOW_SOIL_PROFILES));
}

TEST_F(ModelCommandsTest, TheMessagesOfTheMapTheGraphicsAndTheLengthWizard)
{
    wxDocument& document = NewModel();
    CPileData& model = Pile(document).m_PileData;
    // Counted before the command, to show below that a refused command adds no window.
    const std::size_t views = document.GetViewsVector().size();

    Command(34298);
    // The boxes accumulate through the whole test. Comparing the full list here shows that exactly
    // one has appeared; later steps look at the newest only.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{CCommandStates::kNoSoilProfile});
    EXPECT_EQ(document.GetViewsVector().size(), views) << "nothing opens without a soil profile";

    // Capacity on and one pile length: the message, then the graphics window.
    Command(34162);
    // The grid was put in front first, so finding the graphics window active afterwards shows that
    // the message did not stop the command.
    Command(34189);
    EXPECT_EQ(BoxTexts().back(), "Capacity profiles are not plotted as there in no range of pile depths. ");
    EXPECT_EQ(ActiveView()->GetViewName(), "Graphical Output");

    model.m_StageResults.resize(1);
    // The model still has a single pile length here, so both reasons for refusal hold. The
    // capacity message is the one shown, which fixes the order of the two checks.
    model.m_AnalysisOptions.SetCalcCapacity(false);
    Command(34460);
    EXPECT_EQ(BoxTexts().back(), "This feature is not available when capacity calculations are disabled.");
    model.m_AnalysisOptions.SetCalcCapacity(true);
    Command(34460);
    EXPECT_EQ(BoxTexts().back(), "This feature is not available when there is only a single pile length.");
    // Removes the last reason for refusal, so the next 34460 reaches the dialog. The runner notes
    // its title and cancels it.
    model.m_PileGeometry.SetCalcProf(1);
    std::vector<wxString> dialogs;
    Frame().SetDialogRunner([&dialogs](wxDialog& dialog) {
        dialogs.push_back(dialog.GetTitle());
        return wxID_CANCEL;
    });
    Command(34460);
    EXPECT_EQ(dialogs, std::vector<wxString>{"Length Wizard"});
    // One box for the soil profile, one for the capacity profiles and two for the wizard's
    // refusals. The fourth was the last, so opening the wizard adds none.
    EXPECT_EQ(m_Prompt.Boxes().size(), 4u);
}

TEST_F(ModelCommandsTest, AnalyseTwiceLeavesOneFreshChecksWindow)
{
    wxDocument& document = NewModel();
    Command(34165);
    ASSERT_EQ(ViewsNamed(document, "Analysis checks").size(), 1u);
    // Kept only to compare addresses. The second command replaces this window, so the pointer must
    // not be dereferenced after it.
    const wxView* first = ViewsNamed(document, "Analysis checks")[0];
    Command(34165);
    ASSERT_EQ(ViewsNamed(document, "Analysis checks").size(), 1u);
    EXPECT_NE(ViewsNamed(document, "Analysis checks")[0], first);
    EXPECT_EQ(ActiveView(), ViewsNamed(document, "Analysis checks")[0]);
    EXPECT_EQ(DocumentCount(), 1u);
}

TEST_F(ModelCommandsTest, DeleteResultsAsksNothingAndRefreshesWithItsHint)
{
    wxDocument& document = NewModel();
    CPileDoc& pile = Pile(document);
    pile.m_PileData.m_StageResults.resize(1);
    // Attached after the results are set up, so that it records only what the command causes. It
    // lives on the stack while the document lives on, so it has to be removed before the test
    // ends.
    CHintRecorder views;
    pile.AddObserver(IDocumentObserver::VIEW, &views);
    Command(34213);
    pile.RemoveObserver(&views);
    EXPECT_FALSE(pile.m_PileData.HasResults());
    EXPECT_TRUE(m_Prompt.Recorder().Questions().empty());
    EXPECT_TRUE(m_Prompt.Boxes().empty());
    // Exactly one refresh, carrying the hint for deleted results.
    EXPECT_EQ(views.m_Hints, std::vector<long>{HINT_RESULTS_DELETED});
}

TEST_F(ModelCommandsTest, ChartsRecordTheirKeysOnceTheirWindowIsOpen)
{
    wxDocument& document = NewModel();
    Pile(document).m_PileData.m_StageResults.resize(1);
    const struct
    {
        int id;
        const char* title;
        const char* key;
    } rows[] = {
        {34487, "Davo Capacity Chart - Cross Sections", "feature::pile_charts::cross_sections"},
        {34485, "Davo Capacity Chart - Combinations", "feature::pile_charts::combinations"},
        {34486, "Davo Capacity Chart - Soil Profiles", "feature::pile_charts::soil_profiles"},
        {34488, "Chart Labels", "feature::pile_charts::labels"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        Command(row.id);
        EXPECT_EQ(ViewsNamed(document, row.title).size(), 1u);
        EXPECT_EQ(ActiveView()->GetViewName(), row.title);
        // Only the newest key is compared, so each chart has to record its own key after those of
        // the rows before it.
        EXPECT_EQ(UsageKeys().back(), row.key);
    }
}

TEST_F(ModelCommandsTest, TheReportOpensOnceAndAnOpenRichTextReportIsRebuilt)
{
    wxDocument& document = NewModel();
    // Accepts every dialog without showing it, so the report commands go on to open the window.
    Frame().SetDialogRunner([](wxDialog&) { return static_cast<int>(wxID_OK); });
    Command(34217);
    ASSERT_EQ(ViewsNamed(document, "Tabular Output").size(), 1u);
    wxView* report = ViewsNamed(document, "Tabular Output")[0];
    // Puts the grid in front, so that 57605 has to bring the existing report forward. The pointer
    // comparison shows that it opened no second one.
    Command(34162);
    Command(57605);
    EXPECT_EQ(ViewsNamed(document, "Tabular Output"), std::vector<wxView*>{report});
    EXPECT_EQ(ActiveView(), report);

    // A rich-text report is rebuilt when the commands bring it forward.
    Tarko::CloseTarkoView(*report);
    WindowTest::Pump();
    EXPECT_TRUE(ViewsNamed(document, "Tabular Output").empty());
    // A copy, so the shared table keeps its own view maker. Only the maker is changed; the row's
    // other values stay, and the commands still find the new view as the report.
    CPileTemplateRow row = PileTemplateTable()[9];
    row.m_MakeView = []() -> wxView* { return new CCountingReport; };
    CPileDocTemplate reportTemplate(App().GetDocManager(), row, {});
    // Reset before the view is made, so a rebuild during creation would show too. The count of 1
    // after 34217 therefore belongs to that command alone, and 57605 raises it to 2.
    CCountingReport::g_nRebuilds = 0;
    wxView* rich = reportTemplate.CreateView(&document, wxDOC_NEW);
    ASSERT_NE(rich, nullptr);
    Command(34162);
    Command(34217);
    EXPECT_EQ(CCountingReport::g_nRebuilds, 1);
    EXPECT_EQ(ActiveView(), rich);
    Command(57605);
    EXPECT_EQ(CCountingReport::g_nRebuilds, 2);
    EXPECT_EQ(ViewsNamed(document, "Tabular Output"), std::vector<wxView*>{rich});
}

TEST_F(ModelCommandsTest, ThePageSetUpComesBeforeTheReportAndItsOkStoresTheTicks)
{
    wxDocument& document = NewModel();
    CPileDoc& pile = Pile(document);
    pile.m_PileData.m_DrainedMaterials.resize(1);
    pile.m_PileData.m_UndrainedMaterials.resize(1);
    std::vector<wxString> captions;
    Frame().SetDialogRunner([&](wxDialog& dialog) {
        captions.push_back(dialog.GetTitle());
        return static_cast<int>(wxID_CANCEL);
    });
    Command(34217);
    EXPECT_EQ(captions, std::vector<wxString>{"Page Setup"});
    EXPECT_TRUE(ViewsNamed(document, "Tabular Output").empty()) << "Cancel opens no report";
    // The flag is set in a new model, and Cancel leaves it as it was.
    EXPECT_TRUE(pile.PrintSectionFlags.m_bDrainedMaterials);

    Frame().SetDialogRunner([&](wxDialog& dialog) {
        auto* setup = dynamic_cast<CPageSetupDialog*>(&dialog);
        // The lambda returns a value, so a failed check cannot end it with ASSERT; it is recorded
        // and the dialog is cancelled instead.
        EXPECT_NE(setup, nullptr);
        if (!setup)
            return static_cast<int>(wxID_CANCEL);
        // The runner stands in for the modal loop; the dialog is shown for its picture.
        setup->Show();
        WindowTest::Pump();
        wxTreeCtrl& tree = setup->GetTree();
        // The entry is looked up in the dialog's model and then mapped to its tree item, so the
        // test does not depend on the item's position.
        const wxTreeItemId drained = setup->ItemOf(setup->GetModel().FindChild(1, "Drained Materials"));
        EXPECT_EQ(tree.GetItemState(drained), CPageSetupDialog::STATE_CHECKED);
        // A click on the state image, sent as an event, turns the entry from checked to unchecked.
        // Nothing reaches the document's flags until OK.
        wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, &tree, drained);
        tree.GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(tree.GetItemState(drained), CPageSetupDialog::STATE_UNCHECKED);
        WindowTest::Pump();
        WindowTest::SaveScreenshot(*setup, "page-setup");
        // The button event runs the dialog's own OK handling. The return value below then tells
        // the command that the dialog was accepted, as the modal loop would have done.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(setup);
        setup->ProcessWindowEvent(ok);
        return static_cast<int>(wxID_OK);
    });
    Command(34217);
    // Only the entry that was clicked is stored as off; the undrained one keeps its tick.
    EXPECT_FALSE(pile.PrintSectionFlags.m_bDrainedMaterials);
    EXPECT_TRUE(pile.PrintSectionFlags.m_bUndrainedMaterials);
    EXPECT_EQ(ViewsNamed(document, "Tabular Output").size(), 1u);
}

TEST_F(ModelCommandsTest, PrintSelectionWithoutAModelShowsNoPageSetUp)
{
    Start(Parsed({}));
    int dialogs = 0;
    Frame().SetDialogRunner([&](wxDialog&) {
        ++dialogs;
        return static_cast<int>(wxID_OK);
    });
    Command(57605);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(DocumentCount(), 0u);
}

TEST_F(ModelCommandsTest, TheSoilDisplacementDropDownListsTheRadiiOfTheActiveModel)
{
    wxDocument& document = NewModel();
    CPileData& model = Pile(document).m_PileData;
    // Makes a new menu on each call, so every check sees the model as it is then. The menu is
    // attached to no window, so the unique_ptr has to delete it.
    const auto labels = [this] {
        std::unique_ptr<wxMenu> menu(MakeSoilDisplacementMenu(Frame()));
        std::vector<std::pair<int, wxString>> items;
        for (const wxMenuItem* item : menu->GetMenuItems())
            items.emplace_back(CMainFrame::CommandOf(item->GetId()), item->GetItemLabelText());
        return items;
    };
    model.m_AnalysisOptions.SetCalcSettlements(true);
    model.m_StageResults.resize(1);
    for (const double radius : {0.5, 1.25})
        model.m_DisplacementRadii.push_back(Tarko::Storage<double>{radius, CPileData::kDisplacementRadiusID});
    // The command numbers follow the order of the radii: 0.5 gives 34351 and 1.25 gives 34352. The
    // labels end with a space.
    EXPECT_EQ(labels(), (std::vector<std::pair<int, wxString>>{{34351, "Soil disp @ radius 0.5 m "},
                                                               {34352, "Soil disp @ radius 1.25 m "}}));
    // The radii and the stage result are still there, so the calculation method alone empties the
    // list.
    model.m_AnalysisOptions.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    EXPECT_TRUE(labels().empty()) << "built afresh: the t-z model lists nothing";
}

TEST_F(ModelCommandsTest, BatchTestingListsTheVerdictOfEachFile)
{
    Start(Parsed({}));
    const std::string folder = m_Environment.path("home");
    {
        // A model the data check refuses: it cannot be re-analysed, so it is not updated.
        CPileAppState state;
        CLocalUsageLog log;
        // Built directly with its own state and log, apart from the program's documents. It is
        // saved and closed before the batch run reads the file.
        CPileDoc document(state, m_Prompt, log);
        ASSERT_TRUE(document.OnNewDocument());
        ASSERT_TRUE(document.OnSaveDocument(folder + "/a.pls"));
        document.OnCloseDocument();
    }
    int dialogs = 0;
    Frame().SetDialogRunner([&](wxDialog& dialog) {
        auto* test = dynamic_cast<GeoTestDlg*>(&dialog);
        EXPECT_NE(test, nullptr);
        // The first dialog finds the counter at 0, raises it to 1 and goes on. The second finds 1,
        // raises it to 2 and is cancelled.
        if (!test || dialogs++ > 0)
            return static_cast<int>(wxID_CANCEL);
        test->SetFolder(folder);
        test->SetUpdate(true);
        // The runner stands in for the modal loop; shown here only for its picture.
        test->Show();
        WindowTest::SaveScreenshot(*test, "batch-testing");
        test->Hide();
        return static_cast<int>(wxID_OK);
    });
    Command(34200);
    // The whole list is compared: one box for the run, with one line for the only file in it.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"not updated: " + folder + "/a.pls\n"});
    Command(34200);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(m_Prompt.Boxes().size(), 1u) << "a cancelled dialog runs nothing";
}

} // namespace
