// The user tip-load curve editor and the API tip-load curve viewer in the program (settlement by t-z curves): their commands open them, the explorer selects a user curve's tab.
#include "app/tables/wx/CurveEditorWindows.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/ModuleID.h"
#include "app/shell/wx/GatewayPane.h"
#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/tables/core/TipLoadCurves.h"
#include "app/tables/core/TipLoadEmpiricalAPI1993.h"
#include "app/tables/wx/CurveEditorFrameEx.h"
#include "app/tables/wx/CurveEditorPlotView.h"
#include "app/tables/wx/CurveTabStrip.h"
#include "app/ui/TreeControlEx.h"
#include "app/ui/core/CommandIds.h"
#include "tests/app/shell/wx/PileAppFixture.h"

#include <wx/radiobut.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;
using Tarko::CCurveEditorFrame;
using Tarko::CCurveEditorPlotView;

// Drives the curve windows by the events a user's action raises, a menu command sent to the main
// frame or an item activated in the explorer's tree, then checks the view, tabs and table that
// result. SetUp gives each test one new document with settlement by t-z curves chosen and no stage
// results. A test that changes the model directly has to call Refresh before it reads the tree,
// because the explorer rebuilds its items later, from the event loop.
class TipLoadCurvesWindowTest : public PileAppFixture
{
protected:
    void SetUp() override
    {
        Start(Parsed({}));
        App().OnFileNew();
        // Guards the index below. A fatal failure in SetUp makes GoogleTest skip the test body, so
        // no test runs with a null document.
        ASSERT_EQ(DocumentCount(), 1u);
        m_pDocument = App().GetDocManager()->GetDocumentsVector()[0];
        AnalysisOptions& options = Pile().m_PileData.m_AnalysisOptions;
        options.SetCalcSettlements(true);
        options.SetSettlementCalcMethod(AnalysisOptions::T_Z);
        Pile().m_PileData.m_StageResults.clear();
        // The options were written straight into the model, so the views and the explorer learn of
        // them only through this hint.
        Refresh(HINT_ANALYSIS_OPTIONS);
    }

    CPileDoc& Pile() { return *PileDocOf(m_pDocument); }
    // A cast to a reference throws std::bad_cast on a pane of another type, so callers have no
    // null to check.
    CGatewayPane& Pane() { return dynamic_cast<CGatewayPane&>(*App().GetMainFrame()->GetExplorerPane()); }
    void Refresh(long hint)
    {
        UpdateAllViewsAndPanes(&Pile(), nullptr, hint);
        // Items fetched while a rebuild is pending could belong to the tree about to be replaced.
        WindowTest::PumpUntil([this] { return !Pane().GetGateway().IsRebuildPending(); });
        WindowTest::Pump();
    }
    // Returns null when the view current after the command is not a curve editor, so callers
    // assert on the result first.
    CCurveEditorPlotView* OpenByCommand(int command)
    {
        wxCommandEvent event(wxEVT_MENU, command);
        event.SetEventObject(App().GetMainFrame());
        App().GetMainFrame()->ProcessWindowEvent(event);
        WindowTest::Pump();
        auto* view = dynamic_cast<CCurveEditorPlotView*>(App().GetDocManager()->GetCurrentView());
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        if (view)
            EXPECT_TRUE(WindowTest::PumpUntil([&] { return view->GetFrame()->IsShownOnScreen(); }));
        return view;
    }

    wxDocument* m_pDocument = nullptr;
};

TEST_F(TipLoadCurvesWindowTest, TheCommandOpensTheUserEditor)
{
    CCurveEditorPlotView* view = OpenByCommand(Davo::Commands::ID_TIP_USER);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<CTipLoadCurvesFrame*>(view->GetEditorFrame()), nullptr);
    EXPECT_EQ(view->GetEditorWindow()->GetTitle(),
              wxString::FromUTF8(Pile().GetTitle()) + " : User Spec Tip Load Curves");
    EXPECT_EQ(view->GetEditorWindow()->GetTabStrip()->GetTexts(),
              (std::vector<std::string>{"User Spec Tip Load 1", "Add Curve"}));
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "tip-load-curve-editor");
}

TEST_F(TipLoadCurvesWindowTest, TheCommandOpensTheAPIViewerWithAbsoluteDisabled)
{
    // A copy, not a reference: the comparison at the end needs the curves as they were before the
    // viewer opened.
    const auto curves = Pile().m_PileData.m_APITipLoadCurves;
    CCurveEditorPlotView* view = OpenByCommand(Davo::Commands::ID_TIP_API);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<CTipLoadEmpiricalAPI1993Frame*>(view->GetEditorFrame()), nullptr);
    EXPECT_EQ(view->GetEditorWindow()->GetTitle(), wxString::FromUTF8(Pile().GetTitle()) + " : API Tip load Curves");
    EXPECT_EQ(view->GetEditorWindow()->GetTabStrip()->GetTexts(), (std::vector<std::string>{"API"}));
    const auto* absolute =
        dynamic_cast<wxRadioButton*>(view->GetEditorWindow()->GetAxisBarControl(CCurveEditorFrame::RADIO_FIRST));
    const auto* normalised =
        dynamic_cast<wxRadioButton*>(view->GetEditorWindow()->GetAxisBarControl(CCurveEditorFrame::RADIO_SECOND));
    ASSERT_TRUE(absolute && normalised);
    EXPECT_FALSE(absolute->IsEnabled());
    EXPECT_TRUE(normalised->GetValue());
    EXPECT_EQ(view->GetTableView()->GetRecordCount(), 7);
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "tip-load-api-viewer");
    // Forced, so a close handler cannot veto it. The curves are compared only afterwards, which
    // also covers anything written back on closing.
    view->GetFrame()->Close(true);
    WindowTest::Pump();
    EXPECT_EQ(Pile().m_PileData.m_APITipLoadCurves, curves);
}

TEST_F(TipLoadCurvesWindowTest, TheExplorersDoubleClickOnTheSecondUserCurveSelectsItsTab)
{
    // The last points differ, 0.005 for the first curve and 0.01 for the second, as do the names,
    // so the two can be told apart.
    for (int id : {1, 2}) {
        GeoPileCurve curve;
        curve.m_bAbsolute = true;
        curve.m_Curve.SetRef(id);
        curve.m_Curve.SetName("Tip " + std::to_string(id));
        curve.m_Curve.GetPoints() = {{0, 0, 0, 0}, {0.005 * id, 1.0, 0, 0}};
        Pile().m_PileData.m_UserTipLoadCurves.push_back(curve);
    }
    // The first two ids match the refs given to the curves above.
    Pile().m_PileData.m_UserTipLoadCurveIds = {1, 2, -1};
    Refresh(HINT_TIP_LOAD_CURVES);

    CTreeControlEx& tree = Pane().GetTree();
    const wxTreeItemId module(reinterpret_cast<void*>(Pane().GetGateway().GetModuleItem(MODULE_USER_TIP_LOAD)));
    ASSERT_TRUE(module.IsOk());
    // The cookie holds the place in the enumeration, so GetNextChild must get the one
    // GetFirstChild filled.
    wxTreeItemIdValue cookie;
    ASSERT_TRUE(tree.GetFirstChild(module, cookie).IsOk());
    const wxTreeItemId second = tree.GetNextChild(module, cookie);
    ASSERT_TRUE(second.IsOk());
    tree.SelectItem(second);
    // Selecting an item does not activate it; a double click also sends this event, built here by
    // hand.
    wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, &tree, second);
    tree.ProcessWindowEvent(activated);
    WindowTest::Pump();

    auto* view = dynamic_cast<CCurveEditorPlotView*>(Tarko::GetTarkoView(*m_pDocument, Davo::WINDOW_TIP_USER));
    ASSERT_NE(view, nullptr);
    // Tabs count from zero, so 1 is the second curve's.
    EXPECT_EQ(view->GetEditorWindow()->GetTabStrip()->GetSelection(), 1);
    EXPECT_EQ(view->GetEditorFrame()->m_WorkingCurve.m_Curve.GetName(), "Tip 2");
    // One record for each of the curve's two points.
    EXPECT_EQ(view->GetTableView()->GetRecordCount(), 2);
}

} // namespace
