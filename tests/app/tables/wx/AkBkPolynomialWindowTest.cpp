// The Ak/Bk polynomial view in the running program: opened by its command on the Ak curve, the curve choice, and "Graph" opening the graph of the chosen curve.
#include "app/tables/wx/AkBkPolynomialWindow.h"

#include "app/graphics/wx/PhiAkBkGraphWindow.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/MainFrame.h"
#include "app/tables/wx/TableGrid.h"
#include "app/ui/core/CommandIds.h"
#include "tests/app/shell/wx/PileAppFixture.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace PileWindowTest;

// Drives the Ak/Bk polynomial view with the events a user's input would cause and compares its
// controls with the document's own curves. SetUp starts a new model, Open sends the menu command
// and returns the resulting view, Find looks up that view's controls by id, and Choose imitates a
// pick from a list. Both tests also follow the chosen curve into the document's m_AkBkGraphCurve,
// which opening the view, changing the choice and pressing Graph are each expected to set. The
// helpers that return references throw when there is nothing to refer to, and the test framework
// reports that as a failure.
class AkBkPolynomialWindowTest : public PileAppFixture
{
protected:
    void SetUp() override
    {
        m_pDocument = StartWithNewModel();
        ASSERT_NE(m_pDocument, nullptr);
    }

    CMainFrame& Frame() { return *App().GetMainFrame(); }
    CPileDoc& Document() { return *PileDocOf(m_pDocument); }
    const CAkBkCurve& ModelCurve(CAkBkCurve::ECurve curve) { return Document().m_PileData.GetCAkBkCurves(curve); }

    // The command sent to the main frame, as the ribbon sends it; the window then active.
    wxView* Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&Frame());
        // The handlers run inside this call; the pump after it lets the events they queued take
        // effect before the current view is read.
        Frame().ProcessWindowEvent(command);
        WindowTest::Pump();
        return App().GetDocManager()->GetCurrentView();
    }

    CAkBkPolynomialWindow& Open()
    {
        // The cast gives null when no view is current and also when the current view is of another
        // type, so either case ends in the exception below.
        auto* view = dynamic_cast<CAkBkPolynomialWindow*>(Command(Davo::Commands::ID_BEREZANTZEV));
        if (view == nullptr)
            throw std::runtime_error("34239 opened no Ak/Bk polynomial view");
        // An ASSERT cannot stand here, because it returns without a value and this method must
        // return a reference.
        EXPECT_TRUE(WindowTest::PumpUntil([&] { return view->GetFrame()->IsShownOnScreen(); }));
        return *view;
    }

    template <class Control>
    static Control& Find(const CAkBkPolynomialWindow& view, int id)
    {
        // A missing id and a control of another type both give null, and the exception names the
        // id for both.
        auto* control = dynamic_cast<Control*>(view.GetFrame()->FindWindow(id));
        if (control == nullptr)
            throw std::runtime_error("no control " + std::to_string(id));
        return *control;
    }

    static void Choose(wxChoice& list, int item)
    {
        // SetSelection changes the list without sending wxEVT_CHOICE, so the event is built by
        // hand. It carries the item as well, so a handler may read it from the event or from the
        // list.
        list.SetSelection(item);
        wxCommandEvent chosen(wxEVT_CHOICE, list.GetId());
        chosen.SetEventObject(&list);
        chosen.SetInt(item);
        list.ProcessWindowEvent(chosen);
    }

    wxDocument* m_pDocument = nullptr;
};

TEST_F(AkBkPolynomialWindowTest, ItsCommandOpensStandardOnTheAkCurveWithItsEquation)
{
    CAkBkPolynomialWindow& view = Open();
    EXPECT_EQ(view.GetViewName(), "Standard");
    EXPECT_EQ(view.GetFrame()->GetLabel(), m_pDocument->GetUserReadableName() + " : Standard");
    WindowTest::SaveScreenshot(*view.GetFrame(), "akbk-polynomial-view");

    auto& curves = Find<wxChoice>(view, CAkBkPolynomialWindow::ID_CURVE);
    // Fatal, because the lines below read item 0.
    ASSERT_EQ(curves.GetCount(), 2u);
    EXPECT_EQ(curves.GetString(0), "phi - Ak Curve");
    EXPECT_EQ(curves.GetSelection(), 0);
    EXPECT_TRUE(curves.IsEnabled());

    // The order and significant-figure lists show the curve's values and cannot be changed.
    const CAkBkCurve& ak = ModelCurve(CAkBkCurve::PHI_AK);
    auto& orders = Find<wxChoice>(view, CAkBkPolynomialWindow::ID_ORDER);
    auto& sigFigs = Find<wxChoice>(view, CAkBkPolynomialWindow::ID_SIG_FIGS);
    EXPECT_FALSE(orders.IsEnabled());
    EXPECT_FALSE(sigFigs.IsEnabled());
    ASSERT_EQ(orders.GetCount(), 6u);
    EXPECT_EQ(orders.GetStringSelection(), std::to_string(ak.GetOrder()));
    // Each item keeps its order as an integer in the client data pointer, so the order does not
    // have to be worked out from the item's position.
    EXPECT_EQ(wxPtrToUInt(orders.GetClientData(static_cast<unsigned>(orders.GetSelection()))),
              static_cast<unsigned>(ak.GetOrder()));
    EXPECT_EQ(sigFigs.GetStringSelection(), std::to_string(ak.GetSigFigs()));

    // The equation with its exponents raised (the box's text runs them on), r squared beside it.
    auto& equation = Find<wxHtmlWindow>(view, CAkBkPolynomialWindow::ID_EQUATION);
    // The presenter marks exponents with a caret and the box raises them instead: "x^2" there
    // reads "x2" in the box's text, hence the carets are removed before comparing.
    std::string plain = view.GetPresenter().GetEquationText();
    std::erase(plain, '^');
    EXPECT_EQ(equation.ToText().utf8_string(), plain);
    EXPECT_EQ(equation.ToText().Left(4), "y = ");
    auto& rSquared = Find<wxHtmlWindow>(view, CAkBkPolynomialWindow::ID_R_SQUARED);
    EXPECT_EQ(rSquared.ToText().utf8_string(), ak.StringifyRSquared());
    EXPECT_FALSE(rSquared.IsEnabled());

    // The grid shows the curve's 17 points under "phi [x] degrees" and "Ak [y]".
    Tarko::CTableDlg& grid = Find<Tarko::CTableDlg>(view, CAkBkPolynomialWindow::ID_GRID);
    const Tarko::CTableView& table = grid.GetTableView();
    EXPECT_EQ(table.GetRecordCount(), 17);
    EXPECT_EQ(table.GetCellValue(1, 1), "phi [x] degrees");
    EXPECT_EQ(table.GetCellValue(1, 2), "Ak [y]");
    // Row 1 of the table holds the headings, so record 1 lies further down and RecToRow has to
    // translate the record number into a grid row.
    EXPECT_EQ(grid.GetGrid().GetCellValue(table.RecToRow(1), 1), "24.000");
    EXPECT_TRUE(Find<wxButton>(view, CAkBkPolynomialWindow::ID_GRAPH).IsEnabled());
    // Opening the view has already stored the Ak curve, before Graph is pressed.
    EXPECT_EQ(Document().m_AkBkGraphCurve, ak);

    // A second command brings the same window forward.
    EXPECT_EQ(&Open(), &view);
}

TEST_F(AkBkPolynomialWindowTest, GraphOpensTheGraphOfTheChosenCurve)
{
    // A copy, not a reference: a reference would compare the curves with themselves at the end of
    // the test.
    const std::vector<CAkBkCurve> before = Document().m_PileData.m_AkBkCurves;
    CAkBkPolynomialWindow& view = Open();
    Choose(Find<wxChoice>(view, CAkBkPolynomialWindow::ID_CURVE), 1);
    const CAkBkCurve& bk = ModelCurve(CAkBkCurve::PHI_BK);
    Tarko::CTableDlg& grid = Find<Tarko::CTableDlg>(view, CAkBkPolynomialWindow::ID_GRID);
    EXPECT_EQ(grid.GetTableView().GetCellValue(1, 2), "Bk [y]");
    EXPECT_EQ(Find<wxHtmlWindow>(view, CAkBkPolynomialWindow::ID_R_SQUARED).ToText().utf8_string(),
              bk.StringifyRSquared());
    EXPECT_EQ(Document().m_AkBkGraphCurve, bk);

    // The choice has already stored Bk, so the member is emptied here. Finding Bk in it again
    // after the press shows that the button stores the curve itself.
    Document().m_AkBkGraphCurve = CAkBkCurve();
    auto& graphButton = Find<wxButton>(view, CAkBkPolynomialWindow::ID_GRAPH);
    wxCommandEvent press(wxEVT_BUTTON, graphButton.GetId());
    press.SetEventObject(&graphButton);
    graphButton.ProcessWindowEvent(press);
    WindowTest::Pump();
    EXPECT_EQ(Document().m_AkBkGraphCurve, bk);

    // Graph's view is expected to have become the current one in place of the polynomial view.
    auto* graph = dynamic_cast<CPhiAkBkGraphWindow*>(App().GetDocManager()->GetCurrentView());
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(WindowTest::PumpUntil([&] { return graph->GetFrame()->IsShownOnScreen(); }));
    EXPECT_EQ(graph->GetViewName(), "Phi Ak Bk Curve");
    EXPECT_EQ(graph->GetFrame()->GetLabel(), Document().GetTitle() + " : Phi - Ak/Bk Curves");
    EXPECT_EQ(graph->GetAkBkGraph().m_pGraphData->GetTitle(), "phi - Bk Curve");
    EXPECT_EQ(graph->GetAkBkGraph().m_pGraphData->NumCurve(), 2);
    WindowTest::SaveScreenshot(*graph->GetFrame(), "akbk-graph");

    // The graph has no help topic: the help command stops at it.
    const int help = Frame().GetHelpService().GetLastContext();
    // Command returns the view current afterwards, so this also checks that asking for help leaves
    // the graph in front.
    EXPECT_EQ(Command(Davo::Commands::ID_HELP), graph);
    EXPECT_EQ(Frame().GetHelpService().GetLastContext(), help) << "no topic shown";

    // The model's curves are the ones the model made, and the document has no change to save.
    EXPECT_EQ(Document().m_PileData.m_AkBkCurves, before);
    EXPECT_FALSE(Document().IsModified());
}

} // namespace
