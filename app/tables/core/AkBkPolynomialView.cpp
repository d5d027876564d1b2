// The Ak/Bk polynomial view without a display: the curve copies, the order and significant-figure lists, the grid's points and the fit's texts.
#include "app/tables/core/AkBkPolynomialView.h"

#include "app/document/PileDoc.h"

#include <algorithm>
#include <cctype>

namespace {

// Copies the model's Ak and Bk curves and turns the chosen one into display values: list
// positions, grid points, equation text and R squared. PopulateCurves fills the copies and both
// number lists; until it has run, the lists and names are empty. It and SelectCurve end in
// ShowSelectedCurve, which refreshes the grid and the fit and hands the curve to the document.
// ExponentRuns stands apart and only cuts a finished equation into runs.
constexpr int kGridFieldWidth = 11;

// "%i" for every value from lowest to highest, the value as item data.
std::vector<CDefaultView::CListItem> NumberList(int lowest, int highest)
{
    // The values are consecutive, so an entry's position is its value minus lowest: in a list from
    // 1 to 6, value 3 sits at position 2. The list is empty when lowest exceeds highest.
    std::vector<CDefaultView::CListItem> items;
    for (int value = lowest; value <= highest; ++value)
        items.push_back({std::to_string(value), value});
    return items;
}

} // namespace

// m_pGrid is set from m_pOwnedGrid, so the owner must stay declared before it in the class. The
// raw pointer keeps working after TakeGrid has moved the ownership out.
CDefaultView::CDefaultView(CPileDoc& document, IShellPrompt& prompt)
    : m_pDoc(&document),
      m_pOwnedGrid(std::make_unique<CTableDlgCoords>(document, prompt, nullptr, kGridFieldWidth, kViewName, "x", "y")),
      m_pGrid(m_pOwnedGrid.get())
{
}

void CDefaultView::PopulateCurves()
{
    const CPileData& model = m_pDoc->m_PileData;
    m_Curves = {model.GetCAkBkCurves(CAkBkCurve::PHI_AK), model.GetCAkBkCurves(CAkBkCurve::PHI_BK)};
    m_nCurve = 0;
    for (const CAkBkCurve& curve : m_Curves) {
        // The bounds start at 1 to 6 and only widen: a curve of order 8 makes the order list run
        // from 1 to 8. Both curves are covered, so neither gets a position outside the lists.
        m_nLowestOrder = std::min(m_nLowestOrder, curve.GetOrder());
        m_nHighestOrder = std::max(m_nHighestOrder, curve.GetOrder());
        m_nLowestSigFigs = std::min(m_nLowestSigFigs, curve.GetSigFigs());
        m_nHighestSigFigs = std::max(m_nHighestSigFigs, curve.GetSigFigs());
    }
    m_OrderList = NumberList(m_nLowestOrder, m_nHighestOrder);
    m_SigFigList = NumberList(m_nLowestSigFigs, m_nHighestSigFigs);
    m_CurveNames = {m_Curves[0].GetName(), m_Curves[1].GetName()};
    ShowSelectedCurve();
}

void CDefaultView::SelectCurve(int curve)
{
    // An index outside the two curves leaves the present choice and everything shown as they were.
    if (curve < 0 || curve >= static_cast<int>(m_Curves.size()))
        return;
    m_nCurve = curve;
    ShowSelectedCurve();
}

void CDefaultView::ShowSelectedCurve()
{
    m_nOrderPosition = Selected().GetOrder() - m_nLowestOrder;
    m_nSigFigPosition = Selected().GetSigFigs() - m_nLowestSigFigs;
    FillCoordinates();
    ShowFit();
    m_pDoc->m_AkBkGraphCurve = Selected();
}

void CDefaultView::OnGraph()
{
    // Set again before the opener runs, so the graph finds this view's choice even if the
    // document's curve was changed after the selection.
    m_pDoc->m_AkBkGraphCurve = Selected();
    if (m_OpenGraph)
        m_OpenGraph();
}

void CDefaultView::FillCoordinates()
{
    CTableDlgCoords::Coordinates pairs;
    for (const auto& point : Selected().GetDataCoords())
        pairs.emplace_back(point.x, point.y);
    // This compares a list position with a curve constant, so PHI_AK must equal the position at
    // which PopulateCurves puts the Ak curve.
    const std::string yTitle = m_nCurve == CAkBkCurve::PHI_AK ? CAkBkCurve::GetYTitle() : CAkBkCurve::GetZTitle();
    m_pGrid->SetCoordinates(pairs, Selected().IsEditable(), CAkBkCurve::GetXTitle(), yTitle);
}

void CDefaultView::ShowFit()
{
    // The coefficients are worked out on a local copy, which leaves the curve in m_Curves alone.
    CAkBkCurve fit = Selected();
    std::string equation = "y = ";
    std::string rSquared = "-";
    if (fit.CalculateCoeffs() != 0) {
        equation += fit.StringifyEquation(true);
        rSquared = fit.StringifyRSquared();
    } else {
        // A polynomial of order n has n + 1 coefficients and needs as many points. For order 3,
        // three points are reported as insufficient, while four or more mean the matrix could not
        // be inverted. R squared stays "-" either way.
        equation += fit.NumDataCoords() > fit.GetOrder() ? kFailedToInvert : kInsufficientCoordinates;
        equation += '\n';
    }
    m_sEquation = std::move(equation);
    m_sRSquared = std::move(rSquared);
}

// Splits at each '^' that digits follow: "2x^2 + 1" gives "2x" as text, "2" as exponent and " + 1"
// as text.
std::vector<std::pair<std::string, bool>> CDefaultView::ExponentRuns(const std::string& equation)
{
    std::vector<std::pair<std::string, bool>> runs;
    const auto add = [&runs](std::string text, bool exponent) {
        if (text.empty())
            return;
        // Neighbouring runs of the same kind are joined, so "a^b" comes back as one text run
        // although it is added in three pieces.
        if (!runs.empty() && runs.back().second == exponent)
            runs.back().first += text;
        else
            runs.emplace_back(std::move(text), exponent);
    };
    // The cast matters: isdigit is undefined for negative char values other than EOF.
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    for (auto at = equation.begin(); at != equation.end();) {
        const auto mark = std::find(at, equation.end(), '^');
        add(std::string(at, mark), false);
        if (mark == equation.end())
            break;
        // Only digits count, so a sign ends the exponent at once and "x^-2" stays plain text.
        const auto digits = std::find_if_not(mark + 1, equation.end(), isDigit);
        // A mark without digits after it is no exponent: it stays as text.
        if (digits == mark + 1)
            add("^", false);
        else
            add(std::string(mark + 1, digits), true);
        // This lies at least one character past the mark, so each pass moves forward and the loop
        // ends.
        at = digits;
    }
    return runs;
}
