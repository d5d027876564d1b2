// The user t-z and tip-load curve editors and the API tip-load curve viewer in the program (settlement by t-z curves): their commands open them, a click in the plot adds points to the grid, the explorer selects a curve's tab.
#include "app/tables/wx/CurveEditorWindows.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/ModuleID.h"
#include "app/shell/wx/GatewayPane.h"
#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/tables/core/TZCurvesFrame.h"
#include "app/tables/core/TipLoadCurves.h"
#include "app/tables/core/TipLoadEmpiricalAPI1993.h"
#include "app/tables/wx/CurveEditorFrameEx.h"
#include "app/tables/wx/CurveEditorPlotView.h"
#include "app/tables/wx/CurveTabStrip.h"
#include "app/tables/wx/TableGrid.h"
#include "app/ui/TreeControlEx.h"
#include "app/ui/core/CommandIds.h"
#include "tests/app/tables/wx/CurveEditorWindowFixture.h"

#include <wx/radiobut.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;
using Tarko::CCurveEditorPlotView;

// Opens the curve editors by command or from the explorer and checks that tabs, grid and the
// pile's curve lists agree. SetUp first switches the model to settlement by t-z curves. Refresh
// stands between a direct change of the model and any use of the explorer, because the tree is
// rebuilt some time after the update. After closing a window or the model, the tests pump events
// before they read the final state.
class TZCurvesWindowTest : public CurveEditorWindowFixture
{
protected:
    void SetUp() override
    {
        CurveEditorWindowFixture::SetUp();
        AnalysisOptions& options = Pile().m_PileData.m_AnalysisOptions;
        options.SetCalcSettlements(true);
        options.SetSettlementCalcMethod(AnalysisOptions::T_Z);
        Pile().m_PileData.m_StageResults.clear();
        // One refresh after all the changes, so that the windows and panes see the new options and
        // the emptied results together.
        Refresh(HINT_ANALYSIS_OPTIONS);
    }

    // A cast to a reference throws std::bad_cast if the pane has another type, so callers need no
    // null check on the result.
    CGatewayPane& Pane() { return dynamic_cast<CGatewayPane&>(*App().GetMainFrame()->GetExplorerPane()); }
    void Refresh(long hint)
    {
        UpdateAllViewsAndPanes(&Pile(), nullptr, hint);
        // The update can leave the tree rebuild pending. Items looked up before it has run could
        // belong to the old tree, so the wait comes first and one more pump handles what the
        // rebuild itself has queued.
        WindowTest::PumpUntil([this] { return !Pane().GetGateway().IsRebuildPending(); });
        WindowTest::Pump();
    }

    // "Curve 1" and "Curve 2" with points in a user list, then the explorer's double-click on the
    // second one's item.
    void DoubleClickSecondCurve(std::list<GeoPileCurve>& curves, CurveIdRange& ids, int moduleId, long hint)
    {
        for (int id : {1, 2}) {
            GeoPileCurve curve;
            curve.m_bAbsolute = true;
            // The references 1 and 2 must differ and must match the id range set below, since the
            // curves are put into the list directly.
            curve.m_Curve.SetRef(id);
            curve.m_Curve.SetName("Curve " + std::to_string(id));
            // Curve 1 ends at 0.005 and curve 2 at 0.010, each starting at the origin. The two
            // points are the two grid records the calling tests expect.
            curve.m_Curve.GetPoints() = {{0, 0, 0, 0}, {0.005 * id, 1.0, 0, 0}};
            curves.push_back(curve);
        }
        ids = {1, 2, -1};
        // The list and the ids were changed behind the windows' backs, so the tree has no items
        // for them until this refresh.
        Refresh(hint);

        CTreeControlEx& tree = Pane().GetTree();
        // The gateway gives the item as a plain handle, which is turned back into a wxTreeItemId.
        // A null handle makes an id that fails IsOk.
        const wxTreeItemId module(reinterpret_cast<void*>(Pane().GetGateway().GetModuleItem(moduleId)));
        // A fatal assertion leaves this helper but not the calling test, which goes on and stops
        // at its own null check of the view.
        ASSERT_TRUE(module.IsOk());
        wxTreeItemIdValue cookie;
        // GetNextChild continues from the cookie that GetFirstChild fills, so the first child must
        // be fetched even though the second is the one wanted.
        ASSERT_TRUE(tree.GetFirstChild(module, cookie).IsOk());
        const wxTreeItemId second = tree.GetNextChild(module, cookie);
        ASSERT_TRUE(second.IsOk());
        tree.SelectItem(second);
        // Selecting an item does not activate it. The activation that a double-click would cause
        // is sent as an event of its own.
        wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, &tree, second);
        tree.ProcessWindowEvent(activated);
        WindowTest::Pump();
    }
};

TEST_F(TZCurvesWindowTest, TheCommandOpensTheEditorAndAClickInThePlotGivesTwoGridRows)
{
    CCurveEditorPlotView* opened = OpenByCommand(Davo::Commands::ID_TZ_USER);
    ASSERT_NE(opened, nullptr);
    CCurveEditorPlotView& view = *opened;
    EXPECT_NE(dynamic_cast<CTZCurvesFrame*>(view.GetEditorFrame()), nullptr);
    EXPECT_EQ(view.GetEditorWindow()->GetTitle(), wxString::FromUTF8(Pile().GetTitle()) + " : User Spec t-z Curves");
    EXPECT_EQ(view.GetEditorWindow()->GetTabStrip()->GetTexts(),
              (std::vector<std::string>{"User Spec t-z 1", "Add Curve"}));

    const auto* absolute =
        dynamic_cast<wxRadioButton*>(view.GetEditorWindow()->GetAxisBarControl(Tarko::CCurveEditorFrame::RADIO_FIRST));
    const auto* normalised =
        dynamic_cast<wxRadioButton*>(view.GetEditorWindow()->GetAxisBarControl(Tarko::CCurveEditorFrame::RADIO_SECOND));
    // Each cast gives null when the control is missing or of another kind, so both are checked
    // before their values are read.
    ASSERT_TRUE(absolute && normalised);
    EXPECT_TRUE(absolute->GetValue()) << "a new curve is absolute";
    EXPECT_FALSE(normalised->GetValue());

    // The curve starts empty, and the first click puts the origin in before its own point: 0
    // points become 2, in the grid and in the model alike.
    ClickInPlot(view, 0.25);
    EXPECT_EQ(view.GetTableView()->GetRecordCount(), 2) << "the origin and the point clicked";
    EXPECT_EQ(Pile().m_PileData.m_UserTZCurves.front().m_Curve.NumPoints(), 2);
    SaveScreenshot("tz-curve-editor");
}

TEST_F(TZCurvesWindowTest, TheExplorersDoubleClickOnTheSecondCurveSelectsItsTab)
{
    DoubleClickSecondCurve(Pile().m_PileData.m_UserTZCurves, Pile().m_PileData.m_UserTZCurveIds, MODULE_USER_TZ,
                           HINT_TZ_CURVES);
    // The test opens no editor itself, so the view is looked up in the document by window id. Null
    // here means that the double-click opened nothing.
    auto* view = dynamic_cast<CCurveEditorPlotView*>(Tarko::GetTarkoView(*m_pDocument, Davo::WINDOW_TZ_USER));
    ASSERT_NE(view, nullptr);
    // Tabs count from 0, so index 1 is the second curve. The working curve's name is checked too,
    // since a selected tab alone would not prove that its data was loaded.
    EXPECT_EQ(view->GetEditorWindow()->GetTabStrip()->GetSelection(), 1);
    EXPECT_EQ(view->GetEditorFrame()->m_WorkingCurve.m_Curve.GetName(), "Curve 2");
    EXPECT_EQ(view->GetTableView()->GetRecordCount(), 2);
    EXPECT_TRUE(Pile().IsModified());
    SaveScreenshot("tz-curve-editor-second-curve");
}

TEST_F(TZCurvesWindowTest, TheTipLoadCommandOpensTheUserTipLoadEditor)
{
    CCurveEditorPlotView* view = OpenByCommand(Davo::Commands::ID_TIP_USER);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<CTipLoadCurvesFrame*>(view->GetEditorFrame()), nullptr);
    EXPECT_EQ(view->GetEditorWindow()->GetTitle(),
              wxString::FromUTF8(Pile().GetTitle()) + " : User Spec Tip Load Curves");
    EXPECT_EQ(view->GetEditorWindow()->GetTabStrip()->GetTexts(),
              (std::vector<std::string>{"User Spec Tip Load 1", "Add Curve"}));
    SaveScreenshot("tip-load-curve-editor");
    // Closing the editor removes the curve left without points; the grid goes with the view that
    // owns its table, before the window itself.
    const wxWeakRef<Tarko::CTableGrid> grid(view->GetEditorWindow()->GetGrid());
    view->GetFrame()->Close(true);
    // Checked before the events are pumped: the weak reference turns null when the grid is
    // destroyed, so this shows that the grid went during Close and not in the later destruction of
    // the frame.
    EXPECT_FALSE(grid);
    WindowTest::Pump();
    EXPECT_TRUE(Pile().m_PileData.m_UserTipLoadCurves.empty());
}

TEST_F(TZCurvesWindowTest, TheCommandOpensTheAPIViewerWithAbsoluteDisabled)
{
    // A copy of the list, not a reference to it. It is compared with the model after closing, to
    // show that viewing the API curves leaves them unchanged.
    const auto curves = Pile().m_PileData.m_APITipLoadCurves;
    CCurveEditorPlotView* view = OpenByCommand(Davo::Commands::ID_TIP_API);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<CTipLoadEmpiricalAPI1993Frame*>(view->GetEditorFrame()), nullptr);
    EXPECT_EQ(view->GetEditorWindow()->GetTitle(), wxString::FromUTF8(Pile().GetTitle()) + " : API Tip load Curves");
    // The strip has no "Add Curve" tab here, unlike the two user editors.
    EXPECT_EQ(view->GetEditorWindow()->GetTabStrip()->GetTexts(), (std::vector<std::string>{"API"}));
    const auto* absolute =
        dynamic_cast<wxRadioButton*>(view->GetEditorWindow()->GetAxisBarControl(Tarko::CCurveEditorFrame::RADIO_FIRST));
    const auto* normalised = dynamic_cast<wxRadioButton*>(
        view->GetEditorWindow()->GetAxisBarControl(Tarko::CCurveEditorFrame::RADIO_SECOND));
    ASSERT_TRUE(absolute && normalised);
    EXPECT_FALSE(absolute->IsEnabled());
    EXPECT_TRUE(normalised->GetValue());
    EXPECT_EQ(view->GetTableView()->GetRecordCount(), 7);
    SaveScreenshot("tip-load-api-viewer");
    view->GetFrame()->Close(true);
    WindowTest::Pump();
    EXPECT_EQ(Pile().m_PileData.m_APITipLoadCurves, curves);
}

TEST_F(TZCurvesWindowTest, TheExplorersDoubleClickOnTheSecondUserTipLoadCurveSelectsItsTab)
{
    // List, ids, module and hint belong together. A t-z value among them would refresh or search
    // another branch of the explorer.
    DoubleClickSecondCurve(Pile().m_PileData.m_UserTipLoadCurves, Pile().m_PileData.m_UserTipLoadCurveIds,
                           MODULE_USER_TIP_LOAD, HINT_TIP_LOAD_CURVES);
    auto* view = dynamic_cast<CCurveEditorPlotView*>(Tarko::GetTarkoView(*m_pDocument, Davo::WINDOW_TIP_USER));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetEditorWindow()->GetTabStrip()->GetSelection(), 1);
    EXPECT_EQ(view->GetEditorFrame()->m_WorkingCurve.m_Curve.GetName(), "Curve 2");
    EXPECT_EQ(view->GetTableView()->GetRecordCount(), 2);
}

TEST_F(TZCurvesWindowTest, ClosingTheModelWithAnEmptyCurveInTheEditorAsksOnceAndCloses)
{
    ASSERT_NE(OpenByCommand(Davo::Commands::ID_TIP_USER), nullptr);
    // The case under test needs a curve without points, which the editor removes when it closes.
    // That removal must not bring up a second question.
    ASSERT_EQ(Pile().m_PileData.m_UserTipLoadCurves.front().m_Curve.NumPoints(), 0);
    Pile().SetModifiedFlag(true);
    // Counted after the editor is open, so that boxes shown earlier do not disturb the comparison
    // at the end.
    const std::size_t boxes = m_Prompt.Boxes().size();
    // The answer has to be set beforehand, because the question is asked and answered inside
    // CloseDocument.
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_NO);
    EXPECT_TRUE(App().GetDocManager()->CloseDocument(m_pDocument));
    // Closing has deleted the document, so the pointer is cleared before later code can use it.
    m_pDocument = nullptr;
    WindowTest::Pump();
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_EQ(m_Prompt.Boxes().size(), boxes + 1) << "the save question once, before the windows close";
}

TEST_F(TZCurvesWindowTest, ACancelledCloseOfTheModelsLastWindowLeavesTheEditorOnTheCurvesKept)
{
    CCurveEditorPlotView* view = OpenByCommand(Davo::Commands::ID_TIP_USER);
    ASSERT_NE(view, nullptr);
    // The editor is the model's last window: closing it closes the model, after the save question.
    for (wxView* other : m_pDocument->GetViewsVector())
        if (other != view)
            other->GetFrame()->Close(true);
    // GetViewsVector returns a copy, so views could drop out of the document while the loop ran.
    // After this pump the editor must be the one view left, or closing it would not close the
    // model.
    WindowTest::Pump();
    ASSERT_EQ(m_pDocument->GetViewsVector().size(), 1u);
    Pile().SetModifiedFlag(true);
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_CANCEL);
    // Close is called without force, which lets the cancelled question veto it. Close(true), as
    // used for the other windows, could not be refused.
    view->GetFrame()->Close();
    WindowTest::Pump();

    ASSERT_EQ(DocumentCount(), 1u);
    ASSERT_EQ(m_pDocument->GetViewsVector().size(), 1u) << "the editor stays";
    // The empty curve went with the clean-up; the editor shows a first curve the model holds.
    const auto& curves = Pile().m_PileData.m_UserTipLoadCurves;
    // The curve present at opening may have been removed and another put in its place, so the
    // editor is compared with the list as it now stands and not with fixed names.
    ASSERT_EQ(view->GetEditorFrame()->GetCurveCount(), static_cast<int>(curves.size()));
    EXPECT_EQ(view->GetEditorWindow()->GetTabStrip()->GetTexts().front(), curves.front().m_Curve.GetName());
    // m_iCurrent holds a curve's reference, not its position in the list.
    EXPECT_EQ(Pile().m_PileData.m_UserTipLoadCurveIds.m_iCurrent, curves.front().m_Curve.GetRef());
}

} // namespace
