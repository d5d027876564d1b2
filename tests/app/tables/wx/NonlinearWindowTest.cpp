// The Nq-phi curve editor in the program: its command opens it on the first curve, "Log" greys the x limit, a click in the plot adds a grid row.
#include "app/tables/wx/CurveEditorWindows.h"

#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/MainFrame.h"
#include "app/tables/core/NonlinearFrame.h"
#include "app/tables/core/NonlinearView.h"
#include "app/tables/wx/CurveEditorFrameEx.h"
#include "app/tables/wx/CurveEditorPlotView.h"
#include "app/tables/wx/CurveTabStrip.h"
#include "app/tables/wx/TableGrid.h"
#include "app/ui/core/CommandIds.h"
#include "tests/app/tables/wx/CurveEditorWindowFixture.h"

#include <wx/radiobut.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;
using Tarko::CCurveEditorFrame;
using Tarko::CCurveEditorPlotView;

using NonlinearWindowTest = CurveEditorWindowFixture;

// Both tests start from the menu command and reach everything through the plot view it opens: the
// editor frame for the curve data, and the window for tabs, axis bar and grid. Each result is read
// back from the window, the frame, the pile data or the help service, so a change must get through
// to all of them.
TEST_F(NonlinearWindowTest, TheCommandOpensTheEditorOnTheFirstCurveAndAClickAddsARow)
{
    CCurveEditorPlotView* view = OpenByCommand(Davo::Commands::ID_NQ_PHI_CURVES);
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<CNonlinearFrame*>(view->GetEditorFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(view->GetEditorWindow()->GetTabStrip()->GetTexts(),
              (std::vector<std::string>{"Nq-Phi Curve 1", "Add Curve"}));

    auto* log =
        dynamic_cast<wxRadioButton*>(view->GetEditorWindow()->GetAxisBarControl(CCurveEditorFrame::RADIO_SECOND));
    ASSERT_NE(log, nullptr);
    // SetValue changes a wxRadioButton without sending an event, so the click event is built and
    // sent by hand to make the editor react.
    log->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, CCurveEditorFrame::RADIO_SECOND);
    click.SetEventObject(log);
    log->ProcessWindowEvent(click);
    WindowTest::Pump();
    EXPECT_FALSE(view->GetEditorWindow()->GetAxisBarControl(CCurveEditorFrame::X_LIMIT)->IsEnabled());
    EXPECT_FALSE(frame->m_bLinearScale);

    // One click must show up twice, as a grid record and as a point in the pile's first curve. The
    // count is 1 because no origin is added here, unlike in the t-z editor, where one click gives
    // 2.
    ClickInPlot(*view, 0.75);
    EXPECT_EQ(view->GetTableView()->GetRecordCount(), 1);
    EXPECT_EQ(Pile().m_PileData.m_NqPhiCurves.front().NumPoints(), 1);
    SaveScreenshot("nq-phi-curve-editor");
}

TEST_F(NonlinearWindowTest, F1OverThePlotOrTheGridShowsTheEditorsHelp)
{
    CCurveEditorPlotView* view = OpenByCommand(Davo::Commands::ID_NQ_PHI_CURVES);
    ASSERT_NE(view, nullptr);
    CHelpService& help = App().GetMainFrame()->GetHelpService();
    for (wxWindow* over :
         {static_cast<wxWindow*>(view->GetCanvas()), static_cast<wxWindow*>(view->GetEditorWindow()->GetGrid())}) {
        // Replaces the context left by the previous turn. Without it the help shown for the canvas
        // would let the grid's turn pass with nothing shown.
        help.ShowContext(0);
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_F1;
        key.SetEventObject(over);
        over->ProcessWindowEvent(key);
        EXPECT_EQ(help.GetLastContext(), CNonlinearView::kHelpContext) << over->GetClassInfo()->GetClassName();
    }
}

} // namespace
