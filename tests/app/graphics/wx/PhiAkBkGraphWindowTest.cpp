// The Ak/Bk graph's window in the running program: the document's graph curve drawn, the window's text, the one hint it rebuilds on, and help taken for nothing.
#include "app/graphics/wx/PhiAkBkGraphWindow.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/shell/wx/HelpService.h"
#include "app/ui/PileDocHolder.h"
#include "app/ui/core/CommandIds.h"
#include "tests/app/ui/wx/PainterWindowFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace PileWindowTest;

class PhiAkBkGraphWindowTest : public PainterWindowFixture
{
protected:
    void SetUp() override { StartWithViews("Phi Ak Bk Curve", &MakePhiAkBkGraphView); }

    CPileDoc& Document() { return *PileDocOf(m_pDocument); }
};

TEST_F(PhiAkBkGraphWindowTest, TheModelsAkCurveWithItsFitAndOnlyHint70RebuildsIt)
{
    Document().SetTitle("pile1.pls");
    const CAkBkCurve& ak = Document().m_PileData.GetCAkBkCurves(CAkBkCurve::PHI_AK);
    Document().m_AkBkGraphCurve = ak;
    auto& view = OpenView<CPhiAkBkGraphWindow>();
    Activate(view);
    const CViewPhiAkBkGraph& graph = view.GetAkBkGraph();
    EXPECT_EQ(view.GetFrame()->GetLabel(), "pile1.pls : Phi - Ak/Bk Curves");
    EXPECT_EQ(graph.m_pGraphData->GetTitle(), "phi - Ak Curve");
    EXPECT_EQ(graph.m_pGraphData->NumCurve(), 2);
    EXPECT_EQ(graph.m_pGraphStyle->GetOrdinate().GetLabel(), "Ak [y]");
    WindowTest::SaveScreenshot(*view.GetFrame(), "akbk-graph-ak");
    // Nothing to print, copy or export.
    EXPECT_EQ(view.GetOffers(), CPainterView::OFFER_NONE);

    Document().m_AkBkGraphCurve = Document().m_PileData.GetCAkBkCurves(CAkBkCurve::PHI_BK);
    CPileUpdateHint properties(HINT_PILE_PROPERTIES);
    m_pDocument->UpdateAllViews(nullptr, &properties);
    EXPECT_EQ(graph.m_pGraphData->GetTitle(), "phi - Ak Curve");
    CPileUpdateHint graphHint(HINT_AKBK_GRAPH);
    m_pDocument->UpdateAllViews(nullptr, &graphHint);
    EXPECT_EQ(graph.m_pGraphData->GetTitle(), "phi - Bk Curve");
    EXPECT_EQ(graph.m_pGraphStyle->GetOrdinate().GetLabel(), "Bk [y]");

    // Help from the frame stops at the graph, which has no topic.
    CMainFrame& frame = *App().GetMainFrame();
    const int before = frame.GetHelpService().GetLastContext();
    wxCommandEvent help(wxEVT_MENU, Davo::Commands::ID_HELP);
    help.SetEventObject(&frame);
    frame.ProcessWindowEvent(help);
    EXPECT_EQ(frame.GetHelpService().GetLastContext(), before) << "no topic shown";
}

} // namespace
