// The Ak/Bk polynomial view without a display: the lists, the fit's texts, the curve choice, and a model left untouched.
#include "app/tables/core/AkBkPolynomialView.h"

#include "app/document/PileDoc.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Coord = Tarko::Data::CPolynomial::Coord;

// Tests set up the model's curves first and then call Open, which fills the grid and the lists
// from them. SelectCurve refills that same grid, the equation and R-squared texts, and the
// document's graph curve. Grid edits stay in the grid, so the model can be compared with a copy
// taken beforehand. The last test needs no document and checks only how an equation is split into
// plain and exponent runs.
class AkBkPolynomialViewTest : public ::testing::Test, protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    CAkBkCurve& ModelCurve(CAkBkCurve::ECurve curve) { return Model().m_AkBkCurves.at(curve); }
    void Open()
    {
        m_View.GetGrid().InitialUpdate();
        m_View.PopulateCurves();
    }
    // Both ends are included and each item pairs a number with its own text. For a list starting
    // at 1, number n sits at position n - 1.
    static std::vector<CDefaultView::CListItem> Numbers(int lowest, int highest)
    {
        std::vector<CDefaultView::CListItem> items;
        for (int n = lowest; n <= highest; ++n)
            items.push_back({std::to_string(n), n});
        return items;
    }

    CDefaultView m_View{m_Document, m_Prompt};
};

TEST_F(AkBkPolynomialViewTest, OpensOnTheAkCurveWithItsFit)
{
    Open();
    EXPECT_EQ(m_View.GetSelectedCurve(), 0);
    EXPECT_EQ(m_View.GetCurveNames(), (std::vector<std::string>{"phi - Ak Curve", "phi - Bk Curve"}));
    EXPECT_EQ(m_View.GetOrderList(), Numbers(1, 6));
    EXPECT_EQ(m_View.GetSigFigList(), Numbers(1, 6));
    EXPECT_EQ(m_View.GetOrderPosition(), 3); // order 4
    // Position 5 in a list starting at 1 means 6 significant figures.
    EXPECT_EQ(m_View.GetSigFigPosition(), 5);
    const CAkBkCurve& ak = ModelCurve(CAkBkCurve::PHI_AK);
    EXPECT_EQ(m_View.GetEquationText(), "y = " + ak.StringifyEquation(true));
    EXPECT_EQ(m_View.GetRSquaredText(), ak.StringifyRSquared());
    EXPECT_NE(m_View.GetRSquaredText(), "-");
    EXPECT_EQ(m_View.GetGrid().GetCoordinates().size(), 17u);
    EXPECT_EQ(m_View.GetGrid().GetCellValue(1, 2), "Ak [y]");
    EXPECT_EQ(m_Document.m_AkBkGraphCurve, ak);
}

TEST_F(AkBkPolynomialViewTest, FailedFitsSayWhy)
{
    // Each case fails for its own reason. Order 3 has four coefficients, which three points cannot
    // fix. Order 2 needs three and gets four points, but with every x at 30 the matrix is
    // singular.
    const struct
    {
        const char* what;
        std::vector<Coord> points;
        int order;
        std::string text;
    } cases[] = {
        {"three points, order 3", {{24, 1}, {25, 2}, {26, 3}}, 3, CDefaultView::kInsufficientCoordinates},
        {"four points at one x, order 2", {{30, 1}, {30, 2}, {30, 3}, {30, 4}}, 2, CDefaultView::kFailedToInvert},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelCurve(CAkBkCurve::PHI_AK).SetDataCoords(c.points);
        ModelCurve(CAkBkCurve::PHI_AK).SetOrder(c.order);
        // Runs once per case on the same view, so a second Open must replace the earlier rows: the
        // grid holds 3 points, then 4.
        Open();
        EXPECT_EQ(m_View.GetEquationText(), "y = " + c.text + "\n");
        EXPECT_EQ(m_View.GetRSquaredText(), "-");
        EXPECT_EQ(m_View.GetGrid().GetCoordinates().size(), c.points.size());
    }
}

TEST_F(AkBkPolynomialViewTest, CopiesWidenTheRangesToBothCurves)
{
    // The larger order is on Bk and the larger figure count on Ak, so whichever curve is selected,
    // the lists must take both into account.
    ModelCurve(CAkBkCurve::PHI_BK).SetOrder(8);
    ModelCurve(CAkBkCurve::PHI_AK).SetSigFigs(9);
    Open();
    EXPECT_EQ(m_View.GetOrderList(), Numbers(1, 8));
    EXPECT_EQ(m_View.GetSigFigList(), Numbers(1, 9));
    m_View.SelectCurve(1);
    // Bk's order 8 is at position 7, which exists only because the list was widened past 6.
    EXPECT_EQ(m_View.GetOrderPosition(), 7);
}

TEST_F(AkBkPolynomialViewTest, ChoosingBkRefillsEverythingAndRetargetsTheGraph)
{
    // Ak must be editable for the grid edit below; this comes before the copy so that the final
    // comparison sees the same flag on both sides.
    ModelCurve(CAkBkCurve::PHI_AK).SetEditable(true);
    const std::vector<CAkBkCurve> before = Model().m_AkBkCurves;
    int opened = 0;
    m_View.SetGraphOpener([&] { ++opened; });
    Open();

    // An edit in the grid stays in the grid.
    CTableDlgCoords& grid = m_View.GetGrid();
    ASSERT_TRUE(grid.StartEditing(grid.RecToRow(1), 2));
    ASSERT_TRUE(grid.CommitEdit("999"));
    ASSERT_TRUE(grid.ForceSaveRec());
    EXPECT_EQ(grid.GetCoordinates().front().second, 999.0);
    // The equation still matches the fit from before the edit: 999 in the grid triggers no new
    // fit.
    EXPECT_EQ(m_View.GetEquationText(), "y = " + before[0].StringifyEquation(true));

    m_View.SelectCurve(1);
    const CAkBkCurve& bk = before[CAkBkCurve::PHI_BK];
    EXPECT_EQ(grid.GetCellValue(1, 2), "Bk [y]");
    EXPECT_FALSE(grid.HasAppendRow()); // the Bk curve is not editable
    EXPECT_EQ(grid.GetCoordinates().back(), (std::pair{bk.GetDataCoords().back().x, bk.GetDataCoords().back().y}));
    EXPECT_EQ(m_View.GetEquationText(), "y = " + bk.StringifyEquation(true));
    EXPECT_EQ(m_View.GetRSquaredText(), bk.StringifyRSquared());
    EXPECT_EQ(m_Document.m_AkBkGraphCurve, bk);

    // Clears what SelectCurve stored, so the check after OnGraph passes only if OnGraph sets the
    // curve itself.
    m_Document.m_AkBkGraphCurve = CAkBkCurve();
    m_View.OnGraph();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(m_Document.m_AkBkGraphCurve, bk);
    EXPECT_EQ(Model().m_AkBkCurves, before);
    EXPECT_FALSE(m_Document.IsModified());
}

TEST_F(AkBkPolynomialViewTest, TheWindowTakesTheGridAndTheViewKeepsFillingIt)
{
    std::unique_ptr<CTableDlgCoords> taken = m_View.TakeGrid();
    ASSERT_NE(taken, nullptr);
    // Ownership moves to the caller but the view goes on using the same grid, so the grid must
    // stay alive while the view fills it. A second take yields null.
    EXPECT_EQ(&m_View.GetGrid(), taken.get());
    EXPECT_EQ(m_View.TakeGrid(), nullptr);
    Open();
    m_View.SelectCurve(1);
    EXPECT_EQ(taken->GetCellValue(1, 2), "Bk [y]");
}

TEST(AkBkEquationRunsTest, ExponentsAreTheDigitsAfterTheMark)
{
    using Runs = std::vector<std::pair<std::string, bool>>;
    // True marks an exponent run. The mark itself is dropped, so "3x^2 + " gives "3x", then "2" as
    // exponent, then " + ". The digits in "e-07" follow no mark and stay plain, and an empty
    // equation gives no runs.
    const struct
    {
        const char* equation;
        Runs runs;
    } cases[] = {
        {"y = 1 + 2x", {{"y = 1 + 2x", false}}},
        {"y = 1 - 2x + 3x^2 + 4.5e-07x^12",
         {{"y = 1 - 2x + 3x", false}, {"2", true}, {" + 4.5e-07x", false}, {"12", true}}},
        {"x^2", {{"x", false}, {"2", true}}},
        {"a ^ b^", {{"a ^ b^", false}}}, // a mark without digits stays
        {"", {}},
        {"y = Failed to invert matrix\n", {{"y = Failed to invert matrix\n", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.equation);
        EXPECT_EQ(CDefaultView::ExponentRuns(c.equation), c.runs);
    }
}

} // namespace
