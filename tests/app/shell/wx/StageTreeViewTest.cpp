// The stage operations window on a display: its tree and marks, double click, the buttons, label editing, help, the new stage's dialog, Previous and Next on the frame, and the explorer and status bar following the stage of the model in front.
#include "app/shell/wx/StageTreeView.h"

#include "app/document/ActivePileDoc.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/SaveFileChooser.h"
#include "app/dialogs/wx/PropertyPaneGrid.h"
#include "app/shell/core/FrameCommands.h"
#include "app/shell/wx/GatewayPane.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/shell/wx/StageView.h"
#include "app/tables/core/TableLayers.h"
#include "app/tables/wx/TableFrameEx.h"
#include "app/tables/wx/TableGrid.h"
#include "app/ui/TreeControlEx.h"
#include "tests/app/shell/wx/PileAppFixture.h"
#include "tests/common/FullModel.h"
#include "tests/common/TestPaths.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/aui/framemanager.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace PileWindowTest;
using Ref = StageTreeDlg::CItemRef;

// The hints the explorer's place was given.
class CHintLog : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    std::vector<long> m_Hints;
};

// Every test starts from the same three-stage model with its stage window open. Events are handed
// straight to the handlers, which run before the call returns, so most checks follow an action at
// once and only window opening and closing is pumped for.
class StageTreeViewTest : public PileAppFixture
{
protected:
    // The stages are written straight into the model without a hint, so this has to happen before
    // the stage window is opened: the window then builds its tree from all three. A failed ASSERT
    // ends SetUp early and skips the test body, but TearDown still runs, possibly with null
    // pointers.
    void SetUp() override
    {
        Start(Parsed({}));
        App().OnFileNew();
        ASSERT_EQ(DocumentCount(), 1u);
        m_pDocument = App().GetDocManager()->GetDocumentsVector()[0];
        m_pPile = PileDocOf(m_pDocument);
        ASSERT_NE(m_pPile, nullptr);
        // Three stages: stage 1 a copy of stage 0, stage 2 with other soil profiles.
        CStageData first = PileTest::FullStage(0);
        CStageData second = first;
        // Only the name differs from stage 0, which is why the tree test expects none of this
        // stage's five data items to carry a mark.
        second.SetName("Copy");
        CStageData third = second;
        third.SetName("Fill");
        // Adding 0.5 to the top level of the second layer is the one data difference between
        // stages 1 and 2, so only the Soil Profiles item of stage 2 is expected to be marked.
        third.m_SoilProfiles[0].m_Layers[1].SetTopLevel(third.m_SoilProfiles[0].m_Layers[1].GetTopLevel() + 0.5f);
        Model().m_Stages = {first, second, third};
        // One cyclic entry for each of the three stages, keeping this list as long as the stage
        // list.
        Model().m_CyclicStageData.assign(3, CCyclicStageData());
        Model().m_AnalysisOptions.SetCalcSettlements(false);
        // The document is given a pointer to a fixture member, so TearDown has to take it out
        // again before the fixture is destroyed.
        m_pPile->AddObserver(IDocumentObserver::EXPLORER, &m_Explorer);

        m_pView = dynamic_cast<CStageTreeView*>(Tarko::OpenTarkoView(Davo::WINDOW_STAGE_OPERATIONS, *m_pDocument));
        ASSERT_NE(m_pView, nullptr);
        ASSERT_TRUE(WindowTest::PumpUntil([&] { return m_pView->GetFrame()->IsShownOnScreen(); }));
    }

    void TearDown() override
    {
        // The pointer is null if SetUp stopped before finding the document. The observer is
        // removed ahead of the base TearDown, while the document is still there to be told.
        if (m_pPile)
            m_pPile->RemoveObserver(&m_Explorer);
        PileAppFixture::TearDown();
    }

    CPileData& Model() { return m_pPile->m_PileData; }
    CMainFrame& Frame() { return *App().GetMainFrame(); }
    wxString StageField() { return Frame().GetStatusBar()->GetStatusText(CMainFrame::StatusField(397)); }
    wxTreeCtrl& Tree() { return *m_pView->GetTree(); }

    // A Ref is a stage and a child index, with -1 for the stage's own item. The item is looked up
    // at each call, so an id from before a rebuild of the tree is never reused.
    void Activate(const Ref& ref)
    {
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, &Tree(), m_pView->FindItem(ref));
        Tree().GetEventHandler()->ProcessEvent(event);
    }
    // This changes the control's real selection, and the control itself then sends the selection
    // event that the window's buttons depend on.
    void Select(const Ref& ref) { Tree().SelectItem(m_pView->FindItem(ref)); }
    void Click(wxButton* button)
    {
        // No mouse or focus is involved: the handler gets a made-up click, and the event object is
        // set so that it sees the button as the sender.
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        Frame().ProcessWindowEvent(event);
    }

    wxDocument* m_pDocument = nullptr;
    CPileDoc* m_pPile = nullptr;
    CStageTreeView* m_pView = nullptr;
    CHintLog m_Explorer;
};

TEST_F(StageTreeViewTest, TheWindowShowsEveryStageWithItsMarkedDataAndTheCurrentStageSelected)
{
    EXPECT_EQ(m_pView->GetFrame()->GetLabel(), m_pDocument->GetUserReadableName() + " : Stage Operations");
    // Each stage has one item of its own and five for its data, so three stages give 3 x 6 = 18.
    // The later counts of 24, 12 and 6 are four, two and one stages by the same sum.
    EXPECT_EQ(Tree().GetCount(), 18u);
    // One row for each stage and one column for each data item. Stage 0 follows no other stage and
    // is marked throughout, the copy has no marks, and stage 2 is marked only in column 2, its
    // changed soil profiles.
    const std::vector<std::vector<int>> images{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}};
    const std::vector<wxString> stageTexts{"Stage 0: Excavation", "Stage 1: Copy", "Stage 2: Fill"};
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        const wxTreeItemId item = m_pView->FindItem(Ref{stage, -1});
        ASSERT_TRUE(item.IsOk());
        EXPECT_EQ(Tree().GetItemText(item), stageTexts[stage]);
        EXPECT_EQ(Tree().GetItemImage(item), 0);
        for (int child = 0; child < 5; ++child)
            EXPECT_EQ(Tree().GetItemImage(m_pView->FindItem(Ref{stage, child})), images[stage][child]) << child;
    }
    EXPECT_EQ(Tree().GetItemText(m_pView->FindItem(Ref{2, 2})), "Soil Profiles");
    // The model's current stage is 0, so its item is the one selected when the window opens.
    EXPECT_EQ(Tree().GetSelection(), m_pView->FindItem(Ref{0, -1}));
    auto* panel = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(m_pView->GetTree()));
    ASSERT_NE(panel, nullptr);
    // The default item is the button that the Enter key presses in this panel.
    EXPECT_EQ(panel->GetDefaultItem(), m_pView->GetNoChangeButton());
    // Both buttons act on one kind of data, so they are disabled while a whole stage is selected.
    // Selecting child 3 of stage 1 below enables them at once, without pumping.
    EXPECT_FALSE(m_pView->GetNoChangeButton()->IsEnabled());
    EXPECT_FALSE(m_pView->GetChangeButton()->IsEnabled());
    Select(Ref{1, 3});
    EXPECT_TRUE(m_pView->GetNoChangeButton()->IsEnabled());
    EXPECT_TRUE(m_pView->GetChangeButton()->IsEnabled());
    Select(Ref{0, -1});
    WindowTest::SaveScreenshot(Frame(), "stage-tree");
}

TEST_F(StageTreeViewTest, DoubleClickingAStageMakesItCurrentInTheStatusBarAndTellsEveryWindow)
{
    // Opening the window may already have logged hints. Clearing them lets the comparison below
    // demand exactly one hint from the double click, so a repeated one would fail it.
    m_Explorer.m_Hints.clear();
    Activate(Ref{2, -1});
    EXPECT_EQ(Model().m_iCurrentStage, 2);
    EXPECT_EQ(StageField(), "Stage 2");
    EXPECT_EQ(m_Explorer.m_Hints, std::vector<long>{HINT_STAGE_CHOSEN});
    // The count is unchanged: refreshing the tree after the choice must replace the old items, not
    // add to them.
    EXPECT_EQ(Tree().GetCount(), 18u);

    // A child opens its window: the groundwater table's.
    Activate(Ref{1, 3});
    // Activating a child also makes its stage current, so the field goes from stage 2 to stage 1
    // before the table window is looked for.
    EXPECT_EQ(StageField(), "Stage 1");
    EXPECT_TRUE(Tarko::IsTarkoViewOpen(*m_pDocument, Davo::WINDOW_GROUNDWATER));
}

TEST_F(StageTreeViewTest, TheButtonsAddAndDeleteStagesAndTheTreeFollows)
{
    // The current stage sets the number the dialog proposes. With 1 here the dialog offers "1",
    // the new stage lands at index 2 and the former stage 2 moves to index 3.
    Model().m_iCurrentStage = 1;
    // The runner stands in for the modal loop, which would otherwise block the test. It answers OK
    // only if the dialog accepts its fields, so refused input would add no stage.
    m_pView->SetDialogRunner([](wxDialog& dialog) {
        auto& stageView = dynamic_cast<StageView&>(dialog);
        EXPECT_EQ(stageView.GetTitle(), "New Stage Title");
        EXPECT_EQ(stageView.GetAfterField()->GetValue(), "1");
        stageView.GetTitleField()->SetValue("Fill");
        return stageView.TakeValues() ? wxID_OK : wxID_CANCEL;
    });
    Click(m_pView->GetAddButton());
    ASSERT_EQ(Model().m_Stages.size(), 4u);
    EXPECT_EQ(Model().m_Stages[2].Name(), "Fill");
    EXPECT_EQ(Model().m_iCurrentStage, 2);
    EXPECT_EQ(StageField(), "Stage 2");
    EXPECT_EQ(Tree().GetCount(), 24u);
    EXPECT_EQ(Tree().GetSelection(), m_pView->FindItem(Ref{2, -1}));
    EXPECT_TRUE(m_pDocument->IsModified());

    // The answer is queued first because the question is asked while the click is still being
    // handled.
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    Click(m_pView->GetDeleteButton());
    ASSERT_EQ(m_Prompt.Boxes().size(), 1u);
    EXPECT_EQ(m_Prompt.Boxes()[0].m_sText, "Delete stage 2?");
    EXPECT_EQ(Model().m_Stages.size(), 3u);
    // The deleted stage was the current one, and the stage before it takes over: 2 becomes 1, both
    // in the status bar and in the tree's selection.
    EXPECT_EQ(StageField(), "Stage 1");
    EXPECT_EQ(Tree().GetCount(), 18u);
    EXPECT_EQ(Tree().GetSelection(), m_pView->FindItem(Ref{1, -1}));
}

TEST_F(StageTreeViewTest, AnEditedStageLabelTakesItsPrefixAndAChildKeepsItsText)
{
    // Sends the end of a label edit without opening an editor, so the text found in the tree
    // afterwards is what the handler put or left there.
    const auto edit = [&](const Ref& ref, const wxString& text) {
        wxTreeEvent event(wxEVT_TREE_END_LABEL_EDIT, &Tree(), m_pView->FindItem(ref));
        event.SetLabel(text);
        Tree().GetEventHandler()->ProcessEvent(event);
    };
    edit(Ref{2, -1}, "Excavation");
    // The user types the bare name and the handler puts the stage's prefix before it. The edited
    // label has no blank after the colon, unlike the "Stage 2: Fill" of a freshly built tree, and
    // the model stores the name alone.
    EXPECT_EQ(Tree().GetItemText(m_pView->FindItem(Ref{2, -1})), "Stage 2:Excavation");
    EXPECT_EQ(Model().m_Stages[2].Name(), "Excavation");
    // A data item has no name to edit, so the typed text is dropped.
    edit(Ref{2, 0}, "Loads");
    EXPECT_EQ(Tree().GetItemText(m_pView->FindItem(Ref{2, 0})), "Static Loads and Displacements");
}

TEST_F(StageTreeViewTest, HelpOnTheWindowAndF1InItOpenItsTopic)
{
    wxWindow& panel = *m_pView->GetTree()->GetParent();
    wxHelpEvent help(wxEVT_HELP, panel.GetId());
    help.SetEventObject(&panel);
    panel.GetEventHandler()->ProcessEvent(help);
    EXPECT_EQ(Frame().GetHelpService().GetLastContext(), 3450);

    // Resets the remembered topic, so that the last check can pass only if F1 itself opened the
    // topic and not because of the help event above.
    Frame().GetHelpService().ShowContext(0);
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F1;
    // The key is sent to the panel with the tree as its source, as a key pressed in the tree would
    // arrive there on its way up.
    key.SetEventObject(m_pView->GetTree());
    panel.GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(Frame().GetHelpService().GetLastContext(), 3450);
}

TEST_F(StageTreeViewTest, TheNewStageDialogTakesWholeStageNumbersOnly)
{
    StageView dialog(&Frame(), CNewStage{"", 2});
    EXPECT_EQ(dialog.GetAfterField()->GetValue(), "2");
    // SetValue sends a text event, and the dialog stores the title on it. That is why GetValues
    // has the new title before TakeValues is called; the markup and the percent sign must come
    // through unchanged.
    dialog.GetTitleField()->SetValue("Cut <b>%d</b>");
    EXPECT_EQ(dialog.GetValues().m_sTitle, "Cut <b>%d</b>") << "the title follows every change";
    // Shown without a modal loop, so the test goes on running and can take the picture.
    dialog.Show();
    ASSERT_TRUE(WindowTest::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
    WindowTest::SaveScreenshot(dialog, "new-stage-title");
    dialog.Hide();
    // The order of the rows matters, because a refused text leaves the last accepted number in
    // place. After "-1" is taken, the fraction, the letter, the empty text and the number too
    // large for an int are all refused and the value stays -1. Blanks around " 4 " are ignored.
    const struct
    {
        const char* text;
        bool taken;
        int after;
    } rows[] = {{"1", true, 1},   {" 4 ", true, 4}, {"-1", true, -1},          {"1.5", false, -1},
                {"x", false, -1}, {"", false, -1},  {"99999999999", false, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // ChangeValue sends no text event, so the number can reach the values only through the
        // TakeValues call that follows.
        dialog.GetAfterField()->ChangeValue(row.text);
        EXPECT_EQ(dialog.TakeValues(), row.taken);
        EXPECT_EQ(dialog.GetValues().m_nAfter, row.after);
    }
}

TEST_F(StageTreeViewTest, NextAndPreviousStepTheCurrentStageAndNextClosesTheGraphicsPastTheResults)
{
    ASSERT_TRUE(Tarko::IsTarkoViewOpen(*m_pDocument, Davo::WINDOW_GRAPHICAL_OUTPUT));
    // Results for one stage of three: stage 0 has them, so the first Next already steps to a stage
    // without any.
    Model().m_StageResults.assign(1, PileTest::FullStageResults());
    m_Explorer.m_Hints.clear();

    Command(Davo::FrameCommands::ID_NEXT_STAGE);
    EXPECT_EQ(Model().m_iCurrentStage, 1);
    EXPECT_EQ(StageField(), "Stage 1");
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusWidth(CMainFrame::StatusField(397)), 80);
    EXPECT_TRUE(
        WindowTest::PumpUntil([&] { return !Tarko::IsTarkoViewOpen(*m_pDocument, Davo::WINDOW_GRAPHICAL_OUTPUT); }));
    EXPECT_EQ(DocumentCount(), 1u) << "the model stays open in its other window";

    // From stage 1 the first of these goes to stage 2, the last one, and the second has nowhere to
    // go and stays there.
    Command(Davo::FrameCommands::ID_NEXT_STAGE);
    Command(Davo::FrameCommands::ID_NEXT_STAGE);
    EXPECT_EQ(Model().m_iCurrentStage, 2);
    EXPECT_EQ(StageField(), "Stage 2");
    Command(Davo::FrameCommands::ID_PREVIOUS_STAGE);
    EXPECT_EQ(StageField(), "Stage 1");
    // Three Next hints for two actual steps: the command sends its hint even when the current
    // stage is already the last.
    EXPECT_EQ(m_Explorer.m_Hints,
              (std::vector<long>{HINT_NEXT_STAGE, HINT_NEXT_STAGE, HINT_NEXT_STAGE, HINT_PREVIOUS_STAGE}));
}

// The explorer and the status bar show the stage of the model in front: the stage chosen in the
// stage tree, another model's own when it comes in front, and none without a model.
class StageFollowingTest : public PileAppFixture
{
protected:
    CMainFrame& Frame() { return *App().GetMainFrame(); }
    // The cast is to a reference, so a pane of another type throws here and fails the test instead
    // of giving a null pointer.
    CGatewayPane& Gateway() { return dynamic_cast<CGatewayPane&>(*Frame().GetExplorerPane()); }
    wxString StageField() { return Frame().GetStatusBar()->GetStatusText(CMainFrame::StatusField(397)); }
    wxString Caption() { return Frame().GetAuiManager().GetPane(&Gateway()).caption; }
    // The explorer's text of a module or a heading; empty when the tree holds no such item.
    wxString ModuleText(int module) { return ItemText(Gateway().GetGateway().GetModuleItem(module)); }
    wxString StageHeading() { return ItemText(Gateway().GetGateway().GetHeadingItem(CGateway::HEADING_STAGE)); }
    wxString ItemText(IGatewayTree::Item item)
    {
        // The explorer's tree interface hands out items as plain values that hold the toolkit's
        // item pointer. NONE has to be sorted out first, because the control can only be asked for
        // the text of a real item.
        return item == IGatewayTree::NONE
                   ? wxString()
                   : Gateway().GetTree().GetItemText(wxTreeItemId(reinterpret_cast<void*>(item)));
    }
    // The idle updates done: the explorer shows the document in front and the field its stage.
    void Settle(const wxString& field)
    {
        // Pumps until the field has the expected text and prints the actual text if it never does.
        // The extra pump afterwards lets the explorer catch up before its headings are read.
        EXPECT_TRUE(WindowTest::PumpUntil([&] { return StageField() == field; })) << StageField();
        WindowTest::Pump();
    }
    wxDocument* Open(const std::string& name)
    {
        wxDocument* document = App().OpenDocumentFile(PileTest::ExamplesDir() + "/" + name);
        EXPECT_NE(document, nullptr) << name;
        // Opening the file gives only the document here; its default windows are opened by this
        // separate call, and they are what brings the model in front.
        App().OpenDefaultViews();
        return document;
    }
};

TEST_F(StageFollowingTest, TheExplorerAndTheStatusBarShowTheStageOfTheModelInFront)
{
    Start(Parsed({}));
    Settle("");
    EXPECT_EQ(Caption(), "Gateway");

    // Two stages (the second cyclic) of one static load each; stage 1 is given a second.
    wxDocument* staged = Open("staged-cyclic.pls");
    ASSERT_NE(staged, nullptr);
    CPileData& model = PileDocOf(staged)->m_PileData;
    ASSERT_EQ(model.m_Stages.size(), 2u);
    ASSERT_EQ(model.m_Stages[0].m_AppliedLoads.size(), 1u);
    ASSERT_EQ(model.m_Stages[1].m_AppliedLoads.size(), 1u);
    // Writing to the model tells nobody, so the hint on the next line is needed for the explorer
    // to count again. Stages 0 and 1 now hold 1 and 2 loads, so the number in brackets shows which
    // stage is being displayed.
    model.m_Stages[1].m_AppliedLoads.push_back(model.m_Stages[1].m_AppliedLoads[0]);
    UpdateAllViewsAndPanes(PileDocOf(staged), nullptr, HINT_STATIC_LOADS);
    Settle("Stage 0");
    EXPECT_EQ(StageHeading(), "Data for Stage 0");
    EXPECT_EQ(ModuleText(MODULE_STATIC_LOADS), "Static Loads & Displacements (1)");

    auto* tree = dynamic_cast<CStageTreeView*>(Tarko::OpenTarkoView(Davo::WINDOW_STAGE_OPERATIONS, *staged));
    ASSERT_NE(tree, nullptr);
    WindowTest::Pump();
    // The item is found anew for each choice, so the helper keeps working if the previous choice
    // rebuilt the tree.
    const auto choose = [&](int stage) {
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree->GetTree(), tree->FindItem(Ref{stage, -1}));
        tree->GetTree()->GetEventHandler()->ProcessEvent(event);
    };
    choose(1);
    Settle("Stage 1");
    EXPECT_EQ(model.m_iCurrentStage, 1);
    EXPECT_EQ(StageHeading(), "Data for Stage 1");
    EXPECT_EQ(ModuleText(MODULE_STATIC_LOADS), "Static Loads & Displacements (2)");
    // The picture shows the stage group, below the global data.
    Gateway().EnsureVisible(Gateway().GetGateway().GetModuleItem(MODULE_STAGE_TREE));
    WindowTest::SaveScreenshot(Frame(), "gateway-stage-chosen");
    choose(0);
    Settle("Stage 0");
    EXPECT_EQ(StageHeading(), "Data for Stage 0");
    EXPECT_EQ(ModuleText(MODULE_STATIC_LOADS), "Static Loads & Displacements (1)");
    // The staged model is left at stage 1 on purpose: the next model shows stage 0, so a later
    // "Stage 1" can only come from the staged model being in front again.
    choose(1);
    Settle("Stage 1");

    // A one-stage model in front: its own stage, and no stage group in its tree.
    wxDocument* single = Open("bored-pile-working-load.pls");
    ASSERT_NE(single, nullptr);
    ASSERT_EQ(PileDocOf(single)->m_PileData.m_Stages.size(), 1u);
    Settle("Stage 0");
    EXPECT_EQ(Caption(), wxString::FromUTF8(PileDocOf(single)->GetTitle() + " : Gateway"));
    // With a single stage the tree has no stage heading, so the lookup gives NONE and the text is
    // empty, while the static loads are still listed.
    EXPECT_EQ(StageHeading(), "");
    EXPECT_EQ(ModuleText(MODULE_STATIC_LOADS),
              wxString::Format("Static Loads & Displacements (%zu)",
                               PileDocOf(single)->m_PileData.m_Stages[0].m_AppliedLoads.size()));
    WindowTest::SaveScreenshot(Frame(), "gateway-other-model");

    // The staged model in front again, at the stage chosen for it.
    if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(tree->GetFrame()))
        child->Activate();
    Settle("Stage 1");
    EXPECT_EQ(StageHeading(), "Data for Stage 1");
    EXPECT_EQ(ModuleText(MODULE_STATIC_LOADS), "Static Loads & Displacements (2)");

    // No model: no stage.
    for (wxDocument* document : App().GetDocManager()->GetDocumentsVector())
        document->Modify(false);
    // The modified flags were cleared just above, the staged model having been changed, so there
    // are no changes to ask about on closing.
    ASSERT_TRUE(App().GetDocManager()->CloseDocuments(true));
    Settle("");
    EXPECT_TRUE(WindowTest::PumpUntil([&] { return Caption() == "Gateway"; }));
    // Counts only the direct children of the root, which itself stays in the emptied tree.
    EXPECT_EQ(Gateway().GetTree().GetChildrenCount(Gateway().GetTree().GetRootItem(), false), 0u);
    WindowTest::SaveScreenshot(Frame(), "gateway-no-model");
}

// A staged model made from a new one through the windows alone, as a new user makes it: a soil
// layer typed into the soil profiles' grid, "Multiple stages" chosen for Staged Analysis in the
// Analysis Options pane, which puts Stage Tree View in the explorer and enables the ribbon's
// command; a double click on the item opens the stage tree, whose Add stage adds the second
// stage; File Save As writes the model, and File Open reads it back with both stages.
class StagedModelFromNewTest : public PileAppFixture
{
protected:
    // Gives the one path it was set up with.
    class CChooser : public ISaveFileChooser
    {
    public:
        // The result always holds a value, so a save is never taken as cancelled. The test
        // therefore has to set the path before it gives the save command.
        std::optional<std::string> ChooseFileToSave(const std::string&, const std::string&, const std::string&) override
        {
            return m_sPath;
        }
        std::string m_sPath;
    };

    CMainFrame& Frame() { return *App().GetMainFrame(); }
    CGatewayPane& Gateway() { return dynamic_cast<CGatewayPane&>(*Frame().GetExplorerPane()); }
    // Pumps after the command, so that windows it opens and updates left for idle time are done
    // when the test goes on.
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&Frame());
        Frame().ProcessWindowEvent(command);
        WindowTest::Pump();
    }
    // The explorer's item of a module; not ok while the tree holds none.
    wxTreeItemId ExplorerItem(int module)
    {
        const IGatewayTree::Item item = Gateway().GetGateway().GetModuleItem(module);
        return item == IGatewayTree::NONE ? wxTreeItemId() : wxTreeItemId(reinterpret_cast<void*>(item));
    }
    // Whether the ribbon's button of a command is enabled, as the bar's own update asks it.
    bool RibbonEnabled(int id)
    {
        wxRibbonButtonBar* bar = Frame().FindButtonBar(id);
        EXPECT_NE(bar, nullptr) << id;
        if (bar == nullptr)
            return false;
        wxUpdateUIEvent probe(id);
        probe.SetEventObject(bar);
        bar->ProcessWindowEvent(probe);
        // An update that no handler answers counts as disabled, so a command nobody looks after
        // cannot pass for an enabled one.
        return probe.GetSetEnabled() && probe.GetEnabled();
    }
    // Texts typed into cells of a row of a table window through the cells' editors (a text box or a
    // list), then the Down key, which leaves the row and so keeps it.
    static void TypeRow(Tarko::CTableGrid& grid, int row, const std::vector<std::pair<int, wxString>>& cells)
    {
        // The ASSERTs in this loop leave only this function and not the calling test, which is why
        // the caller checks the model afterwards.
        for (const auto& [col, text] : cells) {
            // The editor always opens on the cell under the cursor, so the cursor has to be moved
            // first.
            grid.SetGridCursor(row, col);
            ASSERT_TRUE(grid.CanEnableCellControl());
            grid.EnableCellEditControl();
            ASSERT_TRUE(grid.IsCellEditControlEnabled());
            // GetCellEditor adds a reference to the editor it returns; the smart pointer gives it
            // back at the end of each pass.
            const wxGridCellEditorPtr editor(grid.GetCellEditor(row, col));
            if (auto* entry = dynamic_cast<wxTextCtrl*>(editor->GetControl()))
                entry->SetValue(text);
            else if (auto* list = dynamic_cast<wxComboBox*>(editor->GetControl()))
                list->SetValue(text);
            else
                ADD_FAILURE() << "no editor in column " << col;
            // Closing the editor is what copies its text into the table; a value still in an open
            // editor would not be in the row when the Down key leaves it.
            grid.DisableCellEditControl();
        }
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = WXK_DOWN;
        down.SetEventObject(&grid);
        grid.ProcessWindowEvent(down);
        WindowTest::Pump();
    }

    // The document manager is given a pointer to this, so it is a member of the fixture and
    // outlives the test body.
    CChooser m_Chooser;
};

TEST_F(StagedModelFromNewTest, MultipleStagesOpensTheStageTreeWhoseAddStageMakesASecondStageThatASavedFileKeeps)
{
    Start(Parsed({}));
    App().GetDocManager()->SetSaveFileChooser(&m_Chooser);
    App().OnFileNew();
    ASSERT_EQ(DocumentCount(), 1u);
    wxDocument* document = App().GetDocManager()->GetDocumentsVector()[0];
    CPileData& model = PileDocOf(document)->m_PileData;
    ASSERT_EQ(model.m_Stages.size(), 1u);
    ASSERT_FALSE(model.m_AnalysisOptions.GetMultipleStages());
    EXPECT_FALSE(RibbonEnabled(Davo::FrameCommands::ID_STAGE_TREE_VIEW)) << "one stage, single-stage option";

    // A layer from the ground down, of air or void: a stage is copied from one with soil.
    auto* layers = OpenViewByCommand<Tarko::CTableFrameEx>(Davo::Commands::ID_SOIL_PROFILES);
    ASSERT_NE(layers, nullptr);
    ASSERT_NE(dynamic_cast<CTableLayers*>(layers->GetTableView()), nullptr);
    TypeRow(*layers->GetGrid(), layers->GetTableView()->RecToRow(1), {{1, "0"}, {2, CTableLayers::kAirVoid}});
    // The typed row reaches the model when the cursor leaves it, so these checks also show that
    // the table kept the row.
    ASSERT_EQ(model.m_Stages[0].m_SoilProfiles.size(), 1u);
    ASSERT_EQ(model.m_Stages[0].m_SoilProfiles[0].GetNumLayers(), 1);
    EXPECT_EQ(model.m_Stages[0].m_SoilProfiles[0][0].GetMaterialType(), PileGeoLayer::AIR_VOID);

    // Staged Analysis: Multiple stages, in the Analysis Options pane.
    Command(Davo::Commands::ID_ANALYSIS_OPTIONS);
    auto& pane = dynamic_cast<CPropertyGridPane&>(*Frame().GetPane(3));
    // The pane fills its grid after the command, so the property is waited for before it is
    // changed by name.
    ASSERT_TRUE(WindowTest::PumpUntil([&] { return pane.GetGrid().GetProperty("Staged Analysis") != nullptr; }));
    // ChangePropertyValue acts as if the user had made the choice: it validates the value and
    // sends the change event through which the option reaches the model. SetPropertyValue would
    // send none.
    ASSERT_TRUE(pane.GetGrid().ChangePropertyValue("Staged Analysis", wxString("Multiple stages")));
    EXPECT_TRUE(model.m_AnalysisOptions.GetMultipleStages());
    // Choosing the option only allows more stages; it adds none by itself.
    ASSERT_EQ(model.m_Stages.size(), 1u);
    ASSERT_TRUE(WindowTest::PumpUntil([&] { return ExplorerItem(MODULE_STAGE_TREE).IsOk(); }))
        << "the explorer shows Stage Tree View";
    EXPECT_TRUE(RibbonEnabled(Davo::FrameCommands::ID_STAGE_TREE_VIEW)) << "and the ribbon enables it";

    // A double click on the explorer's item opens the stage tree on the one stage.
    const wxTreeItemId item = ExplorerItem(MODULE_STAGE_TREE);
    Gateway().GetTree().SelectItem(item);
    wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, &Gateway().GetTree(), item);
    Gateway().GetTree().ProcessWindowEvent(activated);
    CStageTreeView* view = nullptr;
    ASSERT_TRUE(WindowTest::PumpUntil([&] {
        // The pointer is set inside the condition, since the window may not exist on the first
        // passes; the checks after the wait go on using it.
        view = dynamic_cast<CStageTreeView*>(Tarko::GetTarkoView(*document, Davo::WINDOW_STAGE_OPERATIONS));
        return view != nullptr && view->GetFrame()->IsShownOnScreen();
    }));
    EXPECT_EQ(view->GetTree()->GetCount(), 6u) << "one stage and its five kinds of data";
    // The ribbon's command brings the same window forward.
    wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, Davo::FrameCommands::ID_STAGE_TREE_VIEW,
                                 Frame().FindButtonBar(Davo::FrameCommands::ID_STAGE_TREE_VIEW));
    click.SetEventObject(Frame().FindButtonBar(Davo::FrameCommands::ID_STAGE_TREE_VIEW));
    Frame().FindButtonBar(Davo::FrameCommands::ID_STAGE_TREE_VIEW)->ProcessWindowEvent(click);
    WindowTest::Pump();
    // The same pointer as before means that the command found the open window and did not make a
    // second one.
    EXPECT_EQ(Tarko::GetTarkoView(*document, Davo::WINDOW_STAGE_OPERATIONS), view);

    // Add stage: the new stage's title, after stage 0.
    view->SetDialogRunner([](wxDialog& dialog) {
        auto& stageView = dynamic_cast<StageView&>(dialog);
        EXPECT_EQ(stageView.GetAfterField()->GetValue(), "0");
        stageView.GetTitleField()->SetValue("Excavation");
        return stageView.TakeValues() ? wxID_OK : wxID_CANCEL;
    });
    wxCommandEvent add(wxEVT_BUTTON, view->GetAddButton()->GetId());
    add.SetEventObject(view->GetAddButton());
    view->GetAddButton()->GetEventHandler()->ProcessEvent(add);
    WindowTest::Pump();
    // The message is evaluated only when the check fails, that is when there is a box, so front()
    // is never called on an empty list.
    EXPECT_TRUE(m_Prompt.Boxes().empty()) << m_Prompt.Boxes().front().m_sText;
    ASSERT_EQ(model.m_Stages.size(), 2u);
    EXPECT_EQ(model.m_Stages[1].Name(), "Excavation");
    // The new stage becomes the current one, which also gives Previous somewhere to go and so
    // enables it on the ribbon below.
    EXPECT_EQ(model.m_iCurrentStage, 1);
    EXPECT_EQ(view->GetTree()->GetCount(), 12u) << "two stages and their data";
    EXPECT_EQ(view->GetTree()->GetItemText(view->FindItem(Ref{1, -1})), "Stage 1: Excavation");
    EXPECT_TRUE(RibbonEnabled(Davo::FrameCommands::ID_PREVIOUS_STAGE));
    if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame()))
        child->Activate();
    WindowTest::Pump();
    WindowTest::SaveScreenshot(Frame(), "stage-tree-two-stages-from-new");

    // Saved, closed and opened again: two stages, the second named, the option kept.
    const std::string path = m_Environment.path("home/staged.pls");
    // Set before the command, because the chooser is asked for the path while Save As is running.
    m_Chooser.m_sPath = path;
    Command(Davo::FrameCommands::ID_FILE_SAVE_AS);
    ASSERT_TRUE(std::filesystem::exists(path));
    // Saving must clear the modified flag; the close that follows then has no changes to ask
    // about.
    ASSERT_FALSE(document->IsModified());
    ASSERT_TRUE(App().GetDocManager()->CloseDocuments(true));
    WindowTest::Pump();
    // No document may be left here, so that the one found after File Open can only have come from
    // the file. The document pointer and the model reference from above are dead from the close
    // on.
    ASSERT_EQ(DocumentCount(), 0u);
    // Queued beforehand, as File Open asks for its file during the call below.
    m_Prompt.ChooseFile(path);
    App().OnFileOpen();
    WindowTest::Pump();
    ASSERT_EQ(DocumentCount(), 1u);
    const CPileData& reopened = PileDocOf(App().GetDocManager()->GetDocumentsVector()[0])->m_PileData;
    ASSERT_EQ(reopened.m_Stages.size(), 2u);
    EXPECT_EQ(reopened.m_Stages[1].Name(), "Excavation");
    // The second stage got its soil profile as a copy of the first stage's, and the file has to
    // keep that copy too.
    EXPECT_EQ(reopened.m_Stages[1].m_SoilProfiles.size(), 1u);
    EXPECT_TRUE(reopened.m_AnalysisOptions.GetMultipleStages());
    // The explorer may show the item already or only after further idle updates, so it is pumped
    // for only if it is not there yet.
    EXPECT_TRUE(ExplorerItem(MODULE_STAGE_TREE).IsOk() ||
                WindowTest::PumpUntil([&] { return ExplorerItem(MODULE_STAGE_TREE).IsOk(); }));
}

} // namespace
