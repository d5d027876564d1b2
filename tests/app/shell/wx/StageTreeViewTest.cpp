// The stage operations window on a display: its tree and marks, double click, the buttons, label editing, help, the new stage's dialog, Previous and Next on the frame, and the explorer and status bar following the stage of the model in front.
#include "app/shell/wx/StageTreeView.h"

#include "app/document/ActivePileDoc.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/shell/core/FrameCommands.h"
#include "app/shell/wx/GatewayPane.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/shell/wx/StageView.h"
#include "app/ui/TreeControlEx.h"
#include "tests/app/shell/wx/PileAppFixture.h"
#include "tests/common/FullModel.h"
#include "tests/common/TestPaths.h"

#include <wx/button.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/aui/framemanager.h>
#include <wx/treectrl.h>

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

class StageTreeViewTest : public PileAppFixture
{
protected:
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
        second.SetName("Copy");
        CStageData third = second;
        third.SetName("Fill");
        third.m_SoilProfiles[0].m_Layers[1].SetTopLevel(third.m_SoilProfiles[0].m_Layers[1].GetTopLevel() + 0.5f);
        Model().m_Stages = {first, second, third};
        Model().m_CyclicStageData.assign(3, CCyclicStageData());
        Model().m_AnalysisOptions.SetCalcSettlements(false);
        m_pPile->AddObserver(IDocumentObserver::EXPLORER, &m_Explorer);

        m_pView = dynamic_cast<CStageTreeView*>(Tarko::OpenTarkoView(Davo::WINDOW_STAGE_OPERATIONS, *m_pDocument));
        ASSERT_NE(m_pView, nullptr);
        ASSERT_TRUE(WindowTest::PumpUntil([&] { return m_pView->GetFrame()->IsShownOnScreen(); }));
    }

    void TearDown() override
    {
        if (m_pPile)
            m_pPile->RemoveObserver(&m_Explorer);
        PileAppFixture::TearDown();
    }

    CPileData& Model() { return m_pPile->m_PileData; }
    CMainFrame& Frame() { return *App().GetMainFrame(); }
    wxString StageField() { return Frame().GetStatusBar()->GetStatusText(CMainFrame::StatusField(397)); }
    wxTreeCtrl& Tree() { return *m_pView->GetTree(); }

    void Activate(const Ref& ref)
    {
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, &Tree(), m_pView->FindItem(ref));
        Tree().GetEventHandler()->ProcessEvent(event);
    }
    void Select(const Ref& ref) { Tree().SelectItem(m_pView->FindItem(ref)); }
    void Click(wxButton* button)
    {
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
    EXPECT_EQ(Tree().GetCount(), 18u);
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
    EXPECT_EQ(Tree().GetSelection(), m_pView->FindItem(Ref{0, -1}));
    auto* panel = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(m_pView->GetTree()));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetDefaultItem(), m_pView->GetNoChangeButton());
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
    m_Explorer.m_Hints.clear();
    Activate(Ref{2, -1});
    EXPECT_EQ(Model().m_iCurrentStage, 2);
    EXPECT_EQ(StageField(), "Stage 2");
    EXPECT_EQ(m_Explorer.m_Hints, std::vector<long>{HINT_STAGE_CHOSEN});
    EXPECT_EQ(Tree().GetCount(), 18u);

    // A child opens its window: the groundwater table's.
    Activate(Ref{1, 3});
    EXPECT_EQ(StageField(), "Stage 1");
    EXPECT_TRUE(Tarko::IsTarkoViewOpen(*m_pDocument, Davo::WINDOW_GROUNDWATER));
}

TEST_F(StageTreeViewTest, TheButtonsAddAndDeleteStagesAndTheTreeFollows)
{
    Model().m_iCurrentStage = 1;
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

    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    Click(m_pView->GetDeleteButton());
    ASSERT_EQ(m_Prompt.Boxes().size(), 1u);
    EXPECT_EQ(m_Prompt.Boxes()[0].m_sText, "Delete stage 2?");
    EXPECT_EQ(Model().m_Stages.size(), 3u);
    EXPECT_EQ(StageField(), "Stage 1");
    EXPECT_EQ(Tree().GetCount(), 18u);
    EXPECT_EQ(Tree().GetSelection(), m_pView->FindItem(Ref{1, -1}));
}

TEST_F(StageTreeViewTest, AnEditedStageLabelTakesItsPrefixAndAChildKeepsItsText)
{
    const auto edit = [&](const Ref& ref, const wxString& text) {
        wxTreeEvent event(wxEVT_TREE_END_LABEL_EDIT, &Tree(), m_pView->FindItem(ref));
        event.SetLabel(text);
        Tree().GetEventHandler()->ProcessEvent(event);
    };
    edit(Ref{2, -1}, "Excavation");
    EXPECT_EQ(Tree().GetItemText(m_pView->FindItem(Ref{2, -1})), "Stage 2:Excavation");
    EXPECT_EQ(Model().m_Stages[2].Name(), "Excavation");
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

    Frame().GetHelpService().ShowContext(0);
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F1;
    key.SetEventObject(m_pView->GetTree());
    panel.GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(Frame().GetHelpService().GetLastContext(), 3450);
}

TEST_F(StageTreeViewTest, TheNewStageDialogTakesWholeStageNumbersOnly)
{
    StageView dialog(&Frame(), CNewStage{"", 2});
    EXPECT_EQ(dialog.GetAfterField()->GetValue(), "2");
    dialog.GetTitleField()->SetValue("Cut <b>%d</b>");
    EXPECT_EQ(dialog.GetValues().m_sTitle, "Cut <b>%d</b>") << "the title follows every change";
    dialog.Show();
    ASSERT_TRUE(WindowTest::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
    WindowTest::SaveScreenshot(dialog, "new-stage-title");
    dialog.Hide();
    const struct
    {
        const char* text;
        bool taken;
        int after;
    } rows[] = {{"1", true, 1},   {" 4 ", true, 4}, {"-1", true, -1},          {"1.5", false, -1},
                {"x", false, -1}, {"", false, -1},  {"99999999999", false, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        dialog.GetAfterField()->ChangeValue(row.text);
        EXPECT_EQ(dialog.TakeValues(), row.taken);
        EXPECT_EQ(dialog.GetValues().m_nAfter, row.after);
    }
}

TEST_F(StageTreeViewTest, NextAndPreviousStepTheCurrentStageAndNextClosesTheGraphicsPastTheResults)
{
    ASSERT_TRUE(Tarko::IsTarkoViewOpen(*m_pDocument, Davo::WINDOW_GRAPHICAL_OUTPUT));
    Model().m_StageResults.assign(1, PileTest::FullStageResults());
    m_Explorer.m_Hints.clear();

    Command(Davo::FrameCommands::ID_NEXT_STAGE);
    EXPECT_EQ(Model().m_iCurrentStage, 1);
    EXPECT_EQ(StageField(), "Stage 1");
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusWidth(CMainFrame::StatusField(397)), 80);
    EXPECT_TRUE(
        WindowTest::PumpUntil([&] { return !Tarko::IsTarkoViewOpen(*m_pDocument, Davo::WINDOW_GRAPHICAL_OUTPUT); }));
    EXPECT_EQ(DocumentCount(), 1u) << "the model stays open in its other window";

    Command(Davo::FrameCommands::ID_NEXT_STAGE);
    Command(Davo::FrameCommands::ID_NEXT_STAGE);
    EXPECT_EQ(Model().m_iCurrentStage, 2);
    EXPECT_EQ(StageField(), "Stage 2");
    Command(Davo::FrameCommands::ID_PREVIOUS_STAGE);
    EXPECT_EQ(StageField(), "Stage 1");
    EXPECT_EQ(m_Explorer.m_Hints,
              (std::vector<long>{HINT_NEXT_STAGE, HINT_NEXT_STAGE, HINT_NEXT_STAGE, HINT_PREVIOUS_STAGE}));
}

// The explorer and the status bar show the stage of the model in front: the stage chosen in the
// stage tree, another model's own when it comes in front, and none without a model.
class StageFollowingTest : public PileAppFixture
{
protected:
    CMainFrame& Frame() { return *App().GetMainFrame(); }
    CGatewayPane& Gateway() { return dynamic_cast<CGatewayPane&>(*Frame().GetExplorerPane()); }
    wxString StageField() { return Frame().GetStatusBar()->GetStatusText(CMainFrame::StatusField(397)); }
    wxString Caption() { return Frame().GetAuiManager().GetPane(&Gateway()).caption; }
    // The explorer's text of a module or a heading; empty when the tree holds no such item.
    wxString ModuleText(int module) { return ItemText(Gateway().GetGateway().GetModuleItem(module)); }
    wxString StageHeading() { return ItemText(Gateway().GetGateway().GetHeadingItem(CGateway::HEADING_STAGE)); }
    wxString ItemText(IGatewayTree::Item item)
    {
        return item == IGatewayTree::NONE
                   ? wxString()
                   : Gateway().GetTree().GetItemText(wxTreeItemId(reinterpret_cast<void*>(item)));
    }
    // The idle updates done: the explorer shows the document in front and the field its stage.
    void Settle(const wxString& field)
    {
        EXPECT_TRUE(WindowTest::PumpUntil([&] { return StageField() == field; })) << StageField();
        WindowTest::Pump();
    }
    wxDocument* Open(const std::string& name)
    {
        wxDocument* document = App().OpenDocumentFile(PileTest::ExamplesDir() + "/" + name);
        EXPECT_NE(document, nullptr) << name;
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
    model.m_Stages[1].m_AppliedLoads.push_back(model.m_Stages[1].m_AppliedLoads[0]);
    UpdateAllViewsAndPanes(PileDocOf(staged), nullptr, HINT_STATIC_LOADS);
    Settle("Stage 0");
    EXPECT_EQ(StageHeading(), "Data for Stage 0");
    EXPECT_EQ(ModuleText(MODULE_STATIC_LOADS), "Static Loads & Displacements (1)");

    auto* tree = dynamic_cast<CStageTreeView*>(Tarko::OpenTarkoView(Davo::WINDOW_STAGE_OPERATIONS, *staged));
    ASSERT_NE(tree, nullptr);
    WindowTest::Pump();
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
    choose(1);
    Settle("Stage 1");

    // A one-stage model in front: its own stage, and no stage group in its tree.
    wxDocument* single = Open("bored-pile-working-load.pls");
    ASSERT_NE(single, nullptr);
    ASSERT_EQ(PileDocOf(single)->m_PileData.m_Stages.size(), 1u);
    Settle("Stage 0");
    EXPECT_EQ(Caption(), wxString::FromUTF8(PileDocOf(single)->GetTitle() + " : Gateway"));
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
    ASSERT_TRUE(App().GetDocManager()->CloseDocuments(true));
    Settle("");
    EXPECT_TRUE(WindowTest::PumpUntil([&] { return Caption() == "Gateway"; }));
    EXPECT_EQ(Gateway().GetTree().GetChildrenCount(Gateway().GetTree().GetRootItem(), false), 0u);
    WindowTest::SaveScreenshot(Frame(), "gateway-no-model");
}

} // namespace
