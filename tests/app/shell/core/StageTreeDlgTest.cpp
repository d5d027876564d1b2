// The stage tree without its window: the items and their marks, selection, double click, and the commands on the stages.
#include "app/shell/core/StageTreeDlg.h"

#include "app/document/DocumentUpdateHint.h"
#include "tests/app/shell/core/StageFixture.h"

#include <gtest/gtest.h>

namespace {

using StageTest::StageFixture;
using Strings = std::vector<std::string>;
using Ref = StageTreeDlg::CItemRef;

// These index a stage's children in the order of ChildRows(); a CItemRef with -1 in place of a
// child means the stage item itself.
constexpr int kLoads = 0; // child positions under a stage
constexpr int kThermal = 1;
constexpr int kSoil = 2;
constexpr int kWater = 3;
constexpr int kMap = 4;

// Runs the tree against the fixture's document, with scripted answers in m_Prompt and recorded
// calls in m_Windows. The tree also hears the document's refreshes through m_DlgView, so a
// command's own refresh rebuilds it during a test, without a direct call of OnUpdate.
class StageTreeDlgTest : public StageFixture
{
protected:
    StageTreeDlgTest()
    {
        MakeThreeStages();
        // Without the Mindlin question unless a test asks for it.
        Model().m_AnalysisOptions.SetCalcSettlements(false);
        // The window was made for the empty model: it shows the stages after the refresh. Its
        // view passes on every refresh of the document, as the window does.
        m_Dlg.OnUpdate(HINT_GENERAL);
        m_Document.AddObserver(IDocumentObserver::VIEW, &m_DlgView);
    }
    // The document lives in a base class and outlasts m_DlgView, so the observer has to be taken
    // off here, before the members are destroyed; otherwise the document would keep a dangling
    // pointer.
    ~StageTreeDlgTest() override { m_Document.RemoveObserver(&m_DlgView); }

    // The box texts shown, in order.
    Strings Boxes() const { return m_Prompt.BoxTexts(); }
    // The boxes recorded by m_Prompt are not cleared, so checks on them later in a test count from
    // its start.
    void ClearLogs()
    {
        m_Windows.m_Calls.clear();
        m_View.m_Hints.clear();
        m_Explorer.m_Hints.clear();
        m_Frame.m_Hints.clear();
    }
    // Every kind of window was refreshed with these hints, in order.
    void ExpectHints(const std::vector<long>& hints)
    {
        // An empty list checks that no refresh was sent at all.
        EXPECT_EQ(m_View.m_Hints, hints);
        EXPECT_EQ(m_Explorer.m_Hints, hints);
        EXPECT_EQ(m_Frame.m_Hints, hints);
    }

    // Built before the constructor's body runs, hence before the stages exist. It must stay
    // declared ahead of m_DlgView, which is initialised with a reference to it.
    StageTreeDlg m_Dlg{m_Document, m_Prompt, m_Windows};

private:
    // Passes the document's refreshes to the tree, which is not registered as an observer itself,
    // and drops the result of its OnUpdate.
    class CDlgView : public IDocumentObserver
    {
    public:
        explicit CDlgView(StageTreeDlg& dlg) : m_Dlg(dlg) {}
        void OnUpdate(const IDocumentObserver*, long hint) override { m_Dlg.OnUpdate(hint); }

    private:
        StageTreeDlg& m_Dlg;
    };
    CDlgView m_DlgView{m_Dlg};
};

// An image of 1 marks data that differs from the stage before, and 0 marks equal data. Stage 2 has
// one layer top moved by 0.5, which marks its soil profiles but not its groundwater map.
TEST_F(StageTreeDlgTest, TheTreeNamesEachStageAndMarksTheDataThatDiffersFromTheStageBefore)
{
    m_Dlg.OnUpdate(HINT_GENERAL);
    const auto& tree = m_Dlg.GetTree();
    ASSERT_EQ(tree.size(), 3u);
    const Strings texts{"Stage 0: Excavation", "Stage 1: Copy", "Stage 2: Fill"};
    // Stage 0 differs in everything, stage 1 (a copy) in nothing, stage 2 in its soil profiles only.
    const std::vector<std::vector<int>> images{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}};
    const Strings children{"Static Loads and Displacements", "Thermal and Cyclic Loading", "Soil Profiles",
                           "Water Data", "Soil Profile - Groundwater Map"};
    // A child's data value is the same under every stage, so it tells the kind of child and not
    // the stage; a stage item carries its own index instead.
    const std::vector<long> data{1000, 2000, 4000, 5000, 6000};
    for (std::size_t stage = 0; stage < tree.size(); ++stage) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(tree[stage].m_Stage, (StageTreeDlg::CItem{texts[stage], static_cast<long>(stage), 0}));
        ASSERT_EQ(tree[stage].m_Children.size(), 5u);
        for (std::size_t child = 0; child < 5; ++child) {
            SCOPED_TRACE(children[child]);
            EXPECT_EQ(tree[stage].m_Children[child],
                      (StageTreeDlg::CItem{children[child], data[child], images[stage][child]}));
        }
    }
    // These are the numbers under which a stage keeps its edit flags: the tests below pass 11, 19,
    // 6, 7 and 14 to SetChange and IsChanged for loads, thermal, soil, water and map.
    const std::vector<int> kinds{11, 19, 6, 7, 14};
    for (std::size_t child = 0; child < 5; ++child)
        EXPECT_EQ(StageTreeDlg::ChildRows()[child].m_nKind, kinds[child]);
}

TEST_F(StageTreeDlgTest, EveryHintButTheStageChoiceRebuildsAndSelectsTheCurrentStage)
{
    // A child of a stage that is not current is selected, so that both a rebuild and a kept
    // selection can be told apart below.
    m_Dlg.OnSelChanged(Ref{1, kSoil});
    Model().m_Stages[1].SetName("Renamed");
    Model().m_iCurrentStage = 2;
    // The ignored hint returns false and leaves the old text and selection, although the name and
    // the current stage have changed in the model.
    EXPECT_FALSE(m_Dlg.OnUpdate(HINT_STAGE_CHOSEN));
    EXPECT_EQ(m_Dlg.GetTree()[1].m_Stage.m_sText, "Stage 1: Copy");
    EXPECT_EQ(m_Dlg.GetSelection(), (Ref{1, kSoil}));
    for (const long hint : {HINT_GENERAL, HINT_SOIL_PROFILES, HINT_STAGE_ADDED_DELETED, HINT_NEXT_STAGE,
                            HINT_PREVIOUS_STAGE, HINT_RESULTS_DELETED}) {
        SCOPED_TRACE(hint);
        // The selection is moved away before each hint; otherwise the result of the previous round
        // would satisfy the check for stage 2.
        m_Dlg.OnSelChanged(Ref{0, kLoads});
        EXPECT_TRUE(m_Dlg.OnUpdate(hint));
        EXPECT_EQ(m_Dlg.GetTree()[1].m_Stage.m_sText, "Stage 1: Renamed");
        EXPECT_EQ(m_Dlg.GetSelection(), (Ref{2, -1}));
    }
    Model().m_iCurrentStage = 0;
    m_Dlg.OnUpdate(HINT_GENERAL);
    EXPECT_EQ(m_Dlg.GetSelection(), (Ref{0, -1}));
}

// A child counts as selected only if its stage is in the tree: stage 7 does not exist among three,
// so its water item enables nothing, just like a stage item or no selection.
TEST_F(StageTreeDlgTest, OnlyAChildEnablesChangeAndNoChange)
{
    const struct
    {
        std::optional<Ref> item;
        bool enabled;
    } rows[] = {{Ref{1, -1}, false}, {Ref{1, kWater}, true}, {std::nullopt, false}, {Ref{7, kWater}, false}};
    for (const auto& row : rows) {
        m_Dlg.OnSelChanged(row.item);
        EXPECT_EQ(m_Dlg.IsChildSelected(), row.enabled);
    }
}

TEST_F(StageTreeDlgTest, DoubleClickAndChangeThisStageMakeTheStageCurrentAndOpenTheChildsWindow)
{
    // A double click on the stage item makes the stage current, shows it and sends the hint, but
    // opens no data window.
    m_Dlg.OnDblClk(Ref{2, -1});
    EXPECT_EQ(Model().m_iCurrentStage, 2);
    EXPECT_EQ(m_Windows.m_Calls, Strings{"Stage 2"});
    ExpectHints({HINT_STAGE_CHOSEN});

    // Each child opens its own window, after the hint.
    const Strings windows{"open template 28", "open command 34417", "open template 4", "open template 8",
                          "open command 34298"};
    for (int child = 0; child < 5; ++child) {
        SCOPED_TRACE(child);
        ClearLogs();
        // With child % 3 the five children fall on stages 0, 1, 2, 0 and 1, so the stage changes
        // in each round as well as the window.
        m_Dlg.OnDblClk(Ref{child % 3, child});
        EXPECT_EQ(Model().m_iCurrentStage, child % 3);
        EXPECT_EQ(m_Windows.m_Calls, (Strings{"Stage " + std::to_string(child % 3), windows[child]}));
        ExpectHints({HINT_STAGE_CHOSEN});
    }

    ClearLogs();
    // Stage 1 is already current, as the loop ended with child 4 and 4 % 3 = 1. The command still
    // shows the stage and sends the hint.
    m_Dlg.OnSelChanged(Ref{1, kMap});
    m_Dlg.OnChangeThisStage();
    EXPECT_EQ(Model().m_iCurrentStage, 1);
    EXPECT_EQ(m_Windows.m_Calls, (Strings{"Stage 1", "open command 34298"}));
    ExpectHints({HINT_STAGE_CHOSEN});

    ClearLogs();
    // Unlike a double click, this command does nothing on a stage item: stage 1 stays current
    // although stage 2 is selected.
    m_Dlg.OnSelChanged(Ref{2, -1});
    m_Dlg.OnChangeThisStage();
    EXPECT_EQ(Model().m_iCurrentStage, 1);
    EXPECT_TRUE(m_Windows.m_Calls.empty());
    ExpectHints({});
    EXPECT_FALSE(m_Document.IsModified());
}

// ---- No change ----

TEST_F(StageTreeDlgTest, NoChangeCopiesThePreviousStagesDataUpToTheNextStageEditedInThatKind)
{
    // Four stages, each with its own groundwater; the user edited the water of stages 1 and 3.
    Model().m_Stages.push_back(Model().m_Stages[2]);
    // Distinct weights from 9000 to 9003 show afterwards from which stage each value came.
    for (std::size_t i = 0; i < 4; ++i)
        Model().m_Stages[i].m_GroundWater[0].SetUnitWeight(9000.0f + static_cast<float>(i));
    // The flag of stage 3 is what stops the copying; the one of stage 1 allows the command to run
    // and is cleared by it. Stage 2 has no flag for water and is overwritten.
    Model().m_Stages[1].SetChange(true, 7);
    Model().m_Stages[3].SetChange(true, 7);
    // A flag of another kind on the same stage, to show that just the selected kind is cleared.
    Model().m_Stages[1].SetChange(true, 6);
    m_Dlg.OnUpdate(HINT_GENERAL);
    m_Dlg.OnSelChanged(Ref{1, kWater});
    // The box has OK and Cancel buttons, and ANSWER_YES is the answer the command takes as
    // consent.
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);

    m_Dlg.OnNoChange();

    ASSERT_EQ(m_Prompt.Boxes().size(), 1u);
    EXPECT_EQ(m_Prompt.Boxes()[0].m_sText, "Set item data to same as\nprevious stage?");
    EXPECT_EQ(m_Prompt.Boxes()[0].m_Buttons, IShellPrompt::BUTTONS_OK_CANCEL);
    // Stage 0's 9000 goes to stage 1 and on to stage 2, and stage 3 keeps its 9003.
    const std::vector<float> weights{9000.0f, 9000.0f, 9000.0f, 9003.0f};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Model().m_Stages[i].m_GroundWater[0].GetUnitWeight(), weights[i]) << "stage " << i;
    EXPECT_FALSE(Model().m_Stages[1].IsChanged(7));
    EXPECT_TRUE(Model().m_Stages[1].IsChanged(6)) << "another kind's flag stays";
    EXPECT_TRUE(Model().m_Stages[3].IsChanged(7));
    ExpectHints({HINT_GROUNDWATER});
    EXPECT_TRUE(m_Document.IsModified());
    // The window rebuilt: stage 1's water now equals stage 0's.
    EXPECT_EQ(m_Dlg.GetTree()[1].m_Children[kWater].m_nImage, 0);

    // The flag is clear now: nothing is asked or changed.
    m_Document.SetModifiedFlag(false);
    // The refresh after the copy put the selection back on the current stage, so the water item
    // has to be selected again.
    m_Dlg.OnSelChanged(Ref{1, kWater});
    m_Dlg.OnNoChange();
    // The count is still the one box from the first run.
    EXPECT_EQ(m_Prompt.Boxes().size(), 1u);
    EXPECT_FALSE(m_Document.IsModified());
}

// Stage 0 has no stage before it, so its own data is the source: its load of 2.0 reaches stages 1
// and 2, neither of which is flagged as edited in this kind.
TEST_F(StageTreeDlgTest, NoChangeOnStageZeroCopiesItsOwnDataOnAndCancelOrAStageItemChangeNothing)
{
    // Stage 2 gets a load of its own without an edit flag, so the value 1.0 is open to being
    // overwritten once the box is accepted.
    Model().m_Stages[2].m_AppliedLoads[0].SetAppliedLoad(1.0);
    Model().m_Stages[0].m_AppliedLoads[0].SetAppliedLoad(2.0);
    Model().m_Stages[0].SetChange(true, 11);

    m_Dlg.OnSelChanged(Ref{0, kLoads});
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_CANCEL);
    m_Dlg.OnNoChange();
    // After Cancel both the flag and stage 2's 1.0 are untouched, so the same command can be run
    // again.
    EXPECT_TRUE(Model().m_Stages[0].IsChanged(11));
    EXPECT_EQ(Model().m_Stages[2].m_AppliedLoads[0].GetAppliedLoad(), 1.0);

    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    m_Dlg.OnNoChange();
    EXPECT_FALSE(Model().m_Stages[0].IsChanged(11));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Model().m_Stages[i].m_AppliedLoads[0].GetAppliedLoad(), 2.0) << "stage " << i;
    // One hint for two runs: the cancelled one refreshed nothing.
    ExpectHints({HINT_STATIC_LOADS});

    m_Dlg.OnSelChanged(Ref{1, -1});
    // On a stage item the command explains itself with a box, where Change this stage stays
    // silent.
    m_Dlg.OnNoChange();
    EXPECT_EQ(Boxes(), (Strings{"Set item data to same as\nprevious stage?",
                                "Set item data to same as\nprevious stage?", "Not available for this item!"}));
}

TEST_F(StageTreeDlgTest, NoChangeOnTheMapAsksNothingAsTheMapKeepsNoFlag)
{
    // Setting kind 14 has no effect on the command, which finds no flag and returns before its
    // question.
    Model().m_Stages[2].SetChange(true, 14);
    m_Dlg.OnSelChanged(Ref{2, kMap});
    m_Dlg.OnNoChange();
    EXPECT_TRUE(m_Prompt.Boxes().empty());
    EXPECT_FALSE(m_Document.IsModified());
}

TEST_F(StageTreeDlgTest, NoChangeOnAnAnalysedModelDeletesTheResultsFirstOrChangesNothing)
{
    GiveResults(3);
    Model().m_Stages[1].SetChange(true, 19);
    // Stage 0 gets a cycle count that stages 1 and 2 do not have, so a 7 in them can come only
    // from the copy.
    Model().m_Stages[0].SetNumCycles(7);
    m_Dlg.OnSelChanged(Ref{1, kThermal});
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    // Two questions are scripted separately: the box about the item's data is accepted, while the
    // recorder answers the document's question about deleting results. Refusing the second must
    // leave the results, the flag and the data as they were.
    m_Prompt.Recorder().Answer(false);
    m_Dlg.OnNoChange();
    EXPECT_EQ(Model().m_StageResults.size(), 3u);
    EXPECT_TRUE(Model().m_Stages[1].IsChanged(19));
    EXPECT_NE(Model().m_Stages[1].GetNumCycles(), 7);

    m_Dlg.OnSelChanged(Ref{1, kThermal});
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    m_Prompt.Recorder().Answer(true);
    m_Dlg.OnNoChange();
    EXPECT_TRUE(Model().m_StageResults.empty());
    EXPECT_EQ(Model().m_Stages[1].GetNumCycles(), 7);
    // Stage 2 is not flagged for this kind, so the copy runs on through it.
    EXPECT_EQ(Model().m_Stages[2].GetNumCycles(), 7);
}

// ---- Add stage ----

TEST_F(StageTreeDlgTest, AddAfterAStageInsertsANamedCopyAndMakesItCurrent)
{
    // The current stage, not the tree's selection, gives the dialog its preset: the recorded call
    // reads "after 1".
    Model().m_iCurrentStage = 1;
    m_Windows.m_NewStages.push_back(CNewStage{"Fill", 1});

    m_Dlg.OnAddStage();

    EXPECT_TRUE(m_Prompt.Boxes().empty());
    // The new stage takes index 2 and the old "Fill" moves from 2 to 3.
    EXPECT_EQ(StageNames(), (Strings{"Excavation", "Copy", "Fill", "Fill"}));
    // The name is set on the expected copy first, as it is the one difference from stage 1 that
    // the comparison is to allow.
    CStageData expected = Model().m_Stages[1];
    expected.SetName("Fill");
    EXPECT_TRUE(Model().m_Stages[2] == expected) << "a copy of stage 1";
    EXPECT_EQ(Model().m_iCurrentStage, 2);
    // The cyclic records run parallel to the stages and must grow with them.
    EXPECT_EQ(Model().m_CyclicStageData.size(), 4u);
    EXPECT_EQ(m_Windows.m_Calls, (Strings{"ask new stage '' after 1", "Stage 2"}));
    ExpectHints({HINT_STAGE_ADDED_DELETED});
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_Dlg.GetTree().size(), 4u);
    EXPECT_EQ(m_Dlg.GetTree()[2].m_Stage.m_sText, "Stage 2: Fill");
    // The selection follows from the refresh, which selects the stage that has just become
    // current.
    EXPECT_EQ(m_Dlg.GetSelection(), (Ref{2, -1}));
}

// The checks come before the dialog except the one on the stage number, which needs its answer.
// The Mindlin question depends on both method and count: it appears with two stages, but not with
// one, and not with t-z even with three. The preceding stage must be an existing index, so among
// three stages 2 is accepted while 5 and -1 are refused.
TEST_F(StageTreeDlgTest, AddIsRefusedOrEndedByEachOfItsChecks)
{
    // settlements: Mindlin settlements calculated; stages: how many; answers: the boxes' answers;
    // entered: what the dialog gives; boxes: the texts shown; added: whether a stage was added.
    const std::string mindlin = StageTreeDlg::kMindlinQuestion;
    const struct
    {
        const char* note;
        bool settlements;
        std::size_t stages;
        // Whether the soil profiles of stage 0 keep their layers.
        bool layers;
        std::vector<IShellPrompt::ANSWER> answers;
        std::optional<CNewStage> entered;
        Strings boxes;
        bool added;
    } rows[] = {
        {"stage 0 without layers",
         false,
         1,
         false,
         {},
         CNewStage{"A", 0},
         {"Enter soil zones for Stage 0 first"},
         false},
        {"Mindlin with one stage asks nothing", true, 1, true, {}, CNewStage{"A", 0}, {}, true},
        {"Mindlin with two stages, No", true, 2, true, {IShellPrompt::ANSWER_NO}, CNewStage{"A", 0}, {mindlin}, false},
        {"Mindlin with two stages, Yes", true, 2, true, {IShellPrompt::ANSWER_YES}, CNewStage{"A", 0}, {mindlin}, true},
        {"t-z with three stages asks nothing", false, 3, true, {}, CNewStage{"A", 2}, {}, true},
        {"after stage 5 of three",
         false,
         3,
         true,
         {},
         CNewStage{"A", 5},
         {"Stage not added as invalid stage number has been specified for the preceeding stage."},
         false},
        {"after stage -1",
         false,
         3,
         true,
         {},
         CNewStage{"A", -1},
         {"Stage not added as invalid stage number has been specified for the preceeding stage."},
         false},
        {"dialog cancelled", false, 3, true, {}, std::nullopt, {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        // Each row starts again from three fresh stages, as the row before may have added one or
        // cleared the layers. Stages and cyclic records are then cut to the same length.
        MakeThreeStages();
        Model().m_Stages.resize(row.stages);
        Model().m_CyclicStageData.resize(row.stages);
        if (!row.layers)
            for (CSoilProfile& profile : Model().m_Stages[0].m_SoilProfiles)
                profile.m_Layers.clear();
        // Settlements are switched on in all rows, so the method set next is what decides about
        // the Mindlin question.
        Model().m_AnalysisOptions.SetCalcSettlements(true);
        Model().m_AnalysisOptions.SetSettlementCalcMethod(row.settlements ? AnalysisOptions::ELASTIC_PLASTIC
                                                                          : AnalysisOptions::T_Z);
        // A prompt and windows of its own keep a row's unused answers from reaching the next row.
        PileTest::CScriptedShellPrompt prompt;
        for (const auto answer : row.answers)
            prompt.AnswerBox(answer);
        StageTest::CRecordingStageWindows windows;
        windows.m_NewStages.push_back(row.entered);
        m_Document.SetModifiedFlag(false);
        // Created after the model is set up; it is not registered with the document, whose
        // refreshes go to the fixture's own tree.
        StageTreeDlg dlg(m_Document, prompt, windows);

        dlg.OnAddStage();

        Strings boxes;
        for (const auto& box : prompt.Boxes())
            boxes.push_back(box.m_sText);
        EXPECT_EQ(boxes, row.boxes);
        // The test for an empty list must come first, as boxes[0] does not exist in the rows that
        // show nothing.
        if (!prompt.Boxes().empty() && boxes[0] == mindlin) {
            EXPECT_EQ(prompt.Boxes()[0].m_Buttons, IShellPrompt::BUTTONS_YES_NO);
        }
        EXPECT_EQ(Model().m_Stages.size(), row.stages + (row.added ? 1 : 0));
        EXPECT_EQ(Model().m_CyclicStageData.size(), Model().m_Stages.size());
        EXPECT_EQ(m_Document.IsModified(), row.added);
    }
}

TEST_F(StageTreeDlgTest, AddOnAnAnalysedModelDeletesTheResultsAndACancelledDialogKeepsThemDeleted)
{
    GiveResults(3);
    // Refusing to delete the results ends the command before the dialog is opened.
    m_Prompt.Recorder().Answer(false);
    m_Dlg.OnAddStage();
    EXPECT_EQ(Model().m_StageResults.size(), 3u);
    EXPECT_TRUE(m_Windows.m_Calls.empty()) << "no dialog after the refusal";

    // The results are deleted before the dialog opens. No answer is queued in m_NewStages, so the
    // dialog returns Cancel, and the three stages stay while the results are gone.
    m_Prompt.Recorder().Answer(true);
    m_Dlg.OnAddStage();
    EXPECT_TRUE(Model().m_StageResults.empty());
    EXPECT_EQ(Model().m_Stages.size(), 3u);
    // The question is asked again on the second run, since the refusal kept the results.
    EXPECT_EQ(m_Prompt.Recorder().Questions().size(), 2u);
    EXPECT_EQ(m_Prompt.Recorder().Questions()[1].m_sText, CPileDoc::kDeleteResultsQuestion);
}

// ---- Delete stage ----

TEST_F(StageTreeDlgTest, DeleteAsksThenRemovesTheStageAndMakesThePrecedingOneCurrent)
{
    // stage: the one selected; answer: to "Delete stage %d?"; names and current: afterwards.
    const struct
    {
        int stage;
        IShellPrompt::ANSWER answer;
        Strings names;
        int current;
    } rows[] = {
        {0, IShellPrompt::ANSWER_YES, {"Copy", "Fill"}, 0},
        {2, IShellPrompt::ANSWER_YES, {"Excavation", "Copy"}, 1},
        {1, IShellPrompt::ANSWER_YES, {"Excavation", "Fill"}, 0},
        {1, IShellPrompt::ANSWER_CANCEL, {"Excavation", "Copy", "Fill"}, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stage);
        MakeThreeStages();
        // Starting on the last stage makes the change visible in every accepted row, and shows
        // that Cancel leaves it at 2.
        Model().m_iCurrentStage = 2;
        m_Document.SetModifiedFlag(false);
        ClearLogs();
        PileTest::CScriptedShellPrompt prompt;
        prompt.AnswerBox(row.answer);
        // Made after the stages are restored, with a prompt for this row alone; the windows are
        // the fixture's, so ClearLogs() has to come before.
        StageTreeDlg dlg(m_Document, prompt, m_Windows);
        dlg.OnSelChanged(Ref{row.stage, -1});

        dlg.OnDeleteStage();

        ASSERT_EQ(prompt.Boxes().size(), 1u);
        EXPECT_EQ(prompt.Boxes()[0].m_sText, "Delete stage " + std::to_string(row.stage) + "?");
        EXPECT_EQ(prompt.Boxes()[0].m_Buttons, IShellPrompt::BUTTONS_OK_CANCEL);
        EXPECT_EQ(StageNames(), row.names);
        EXPECT_EQ(Model().m_iCurrentStage, row.current);
        // The cyclic record has to go together with its stage.
        EXPECT_EQ(Model().m_CyclicStageData.size(), Model().m_Stages.size());
        const bool deleted = row.answer == IShellPrompt::ANSWER_YES;
        EXPECT_EQ(m_Document.IsModified(), deleted);
        ExpectHints(deleted ? std::vector<long>{HINT_STAGE_ADDED_DELETED} : std::vector<long>{});
        EXPECT_EQ(m_Windows.m_Calls, deleted ? Strings{"Stage " + std::to_string(row.current)} : Strings{});
    }
}

TEST_F(StageTreeDlgTest, DeleteRefusesTheOnlyStageAChildAndAKeptResult)
{
    // With a child selected the command returns without a box.
    m_Dlg.OnSelChanged(Ref{1, kSoil});
    m_Dlg.OnDeleteStage();
    EXPECT_TRUE(m_Prompt.Boxes().empty());
    EXPECT_EQ(Model().m_Stages.size(), 3u);

    // Here the box is accepted but deleting the results is refused, and that alone must keep the
    // stage and both results.
    GiveResults(2);
    m_Dlg.OnSelChanged(Ref{1, -1});
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    m_Prompt.Recorder().Answer(false);
    m_Dlg.OnDeleteStage();
    EXPECT_EQ(Model().m_Stages.size(), 3u);
    EXPECT_EQ(Model().m_StageResults.size(), 2u);
    EXPECT_FALSE(m_Document.IsModified());

    // Another window removed the selected stage and has not refreshed this one yet.
    m_Dlg.OnSelChanged(Ref{2, -1});
    // The model is shortened behind the tree's back, so the selected index 2 is now past its end.
    // The command has to check it against the model, not against the tree, which still shows three
    // stages.
    Model().m_Stages.resize(2);
    m_Dlg.OnDeleteStage();
    EXPECT_EQ(Model().m_Stages.size(), 2u);

    Model().m_Stages.resize(1);
    // The tree must be rebuilt for the single stage before its item is selected.
    m_Dlg.OnUpdate(HINT_GENERAL);
    m_Dlg.OnSelChanged(Ref{0, -1});
    m_Dlg.OnDeleteStage();
    // The full list of boxes also proves that the child and the vanished stage were turned down
    // without one.
    EXPECT_EQ(Boxes(), (Strings{"Delete stage 1?", "Can't delete the only stage!"}));
    EXPECT_EQ(Model().m_Stages.size(), 1u);
}

// ---- Label editing ----

TEST_F(StageTreeDlgTest, AStageTakesAnEditedLabelWithItsPrefixAndAChildRefusesIt)
{
    const struct
    {
        const char* typed;
        const char* text;
        const char* name;
    } rows[] = {
        {"Excavation", "Stage 2:Excavation", "Excavation"},
        {"Stage 2: Fill", "Stage 2: Fill", " Fill"},
        {"Stage 2:", "Stage 2:", ""},
        {"Stage 1: Fill", "Stage 2:Stage 1: Fill", "Stage 1: Fill"},
        {"Top Stage 2:Cut", "Top Stage 2:Cut", "Cut"},
        {"%s %d <b>", "Stage 2:%s %d <b>", "%s %d <b>"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        m_Document.SetModifiedFlag(false);
        // The returned text is the label to show; std::nullopt means that the edit is not taken.
        EXPECT_EQ(m_Dlg.OnEndLabelEdit(Ref{2, -1}, std::string(row.typed)), std::optional<std::string>(row.text));
        EXPECT_EQ(Model().m_Stages[2].Name(), row.name);
        EXPECT_EQ(m_Dlg.GetTree()[2].m_Stage.m_sText, row.text);
        EXPECT_TRUE(m_Document.IsModified());
    }
    m_Document.SetModifiedFlag(false);
    EXPECT_EQ(m_Dlg.OnEndLabelEdit(Ref{2, kSoil}, std::string("Rock")), std::nullopt);
    EXPECT_EQ(m_Dlg.OnEndLabelEdit(Ref{1, -1}, std::nullopt), std::nullopt) << "cancelled";
    EXPECT_EQ(m_Dlg.GetTree()[2].m_Children[kSoil].m_sText, "Soil Profiles");
    // Stage 2 still has the name from the last row, so neither the refused nor the cancelled edit
    // reached the model.
    EXPECT_EQ(StageNames(), (Strings{"Excavation", "Copy", "%s %d <b>"}));
    EXPECT_FALSE(m_Document.IsModified());
}

} // namespace
