// The Nq-phi curve editor in the program: its command opens it on the first curve, "Log" greys the x limit, a click in the plot adds a grid row.
#include "app/tables/wx/CurveEditorWindows.h"

#include "app/shell/wx/MainFrame.h"
#include "app/tables/core/NonlinearFrame.h"
#include "app/tables/wx/CurveEditorFrameEx.h"
#include "app/tables/wx/CurveEditorPlotView.h"
#include "app/tables/wx/CurveTabStrip.h"
#include "app/ui/core/CommandIds.h"
#include "tests/app/shell/wx/PileAppFixture.h"

#include <wx/radiobut.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;
using Tarko::CCurveEditorFrame;
using Tarko::CCurveEditorPlotView;

class NonlinearWindowTest : public PileAppFixture
{
protected:
    void SetUp() override
    {
        Start(Parsed({}));
        App().OnFileNew();
        ASSERT_EQ(DocumentCount(), 1u);
        m_pDocument = App().GetDocManager()->GetDocumentsVector()[0];
    }

    CPileDoc& Pile() { return *PileDocOf(m_pDocument); }

    wxDocument* m_pDocument = nullptr;
};

TEST_F(NonlinearWindowTest, TheCommandOpensTheEditorOnTheFirstCurveAndAClickAddsARow)
{
    wxCommandEvent command(wxEVT_MENU, Davo::Commands::ID_NQ_PHI_CURVES);
    command.SetEventObject(App().GetMainFrame());
    App().GetMainFrame()->ProcessWindowEvent(command);
    WindowTest::Pump();
    auto* view = dynamic_cast<CCurveEditorPlotView*>(App().GetDocManager()->GetCurrentView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WindowTest::PumpUntil([&] { return view->GetFrame()->IsShownOnScreen(); }));
    auto* frame = dynamic_cast<CNonlinearFrame*>(view->GetEditorFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(view->GetEditorWindow()->GetTabStrip()->GetTexts(),
              (std::vector<std::string>{"Nq-Phi Curve 1", "Add Curve"}));

    auto* log =
        dynamic_cast<wxRadioButton*>(view->GetEditorWindow()->GetAxisBarControl(CCurveEditorFrame::RADIO_SECOND));
    ASSERT_NE(log, nullptr);
    log->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, CCurveEditorFrame::RADIO_SECOND);
    click.SetEventObject(log);
    log->ProcessWindowEvent(click);
    WindowTest::Pump();
    EXPECT_FALSE(view->GetEditorWindow()->GetAxisBarControl(CCurveEditorFrame::X_LIMIT)->IsEnabled());
    EXPECT_FALSE(frame->m_bLinearScale);

    view->Activate(true);
    CPainterCanvas& canvas = *view->GetCanvas();
    const auto plot = view->GetEditorView()->m_rectPlot;
    const wxPoint inside((plot.m_nLeft + plot.m_nRight * 3) / 4, (plot.m_nTop + plot.m_nBottom) / 2);
    for (const wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN}) {
        wxMouseEvent event(type);
        event.SetPosition(inside);
        event.SetEventObject(&canvas);
        canvas.ProcessWindowEvent(event);
    }
    EXPECT_EQ(view->GetTableView()->GetRecordCount(), 1);
    EXPECT_EQ(Pile().m_PileData.m_NqPhiCurves.front().NumPoints(), 1);
    WindowTest::SaveScreenshot(*App().GetMainFrame(), "nq-phi-curve-editor");
}

} // namespace
