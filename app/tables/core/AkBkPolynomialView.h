// CDefaultView: the Ak/Bk polynomial view without a display: copies of the model's Ak and Bk curves, the fit of the chosen one and its points in a coordinates grid.
#pragma once

#include "app/tables/core/TableDlgCoords.h"
#include "engine/model/AkBkCurve.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CPileDoc;
class IShellPrompt;

// The view shows copies taken when it is first updated: it never writes a curve into the model,
// deletes results or tells other windows. Its only write is the document's m_AkBkGraphCurve, the
// curve the Ak/Bk graph is to show. Edits in the grid stay in the grid's own pairs, so the fit shown
// is always the copied curve's.
class CDefaultView
{
public:
    static constexpr const char* kViewName = "Standard";
    static constexpr const char* kFailedToInvert = "Failed to invert matrix";
    static constexpr const char* kInsufficientCoordinates =
        "Insufficient coordinates for specified order of polynomial";

    // An entry of the order or significant-figure list: its text and its value.
    struct CListItem
    {
        std::string m_sText;
        int m_nData = 0;
        bool operator==(const CListItem&) const = default;
    };

    CDefaultView(CPileDoc& document, IShellPrompt& prompt);

    // What "Graph" does after choosing the curve: the window opens the graph window.
    void SetGraphOpener(std::function<void()> open) { m_OpenGraph = std::move(open); }

    // The curves copied from the model (Ak chosen), the lists filled, the grid and the fit shown.
    void PopulateCurves();
    // The curve list's choice (0 Ak, 1 Bk): the lists' positions, the grid and the fit follow it.
    void SelectCurve(int curve);
    // "Graph": the chosen curve to the document, then the graph window opened.
    void OnGraph();

    int GetSelectedCurve() const { return m_nCurve; }
    const CAkBkCurve& GetCurve(int curve) const { return m_Curves.at(static_cast<std::size_t>(curve)); }
    const std::vector<std::string>& GetCurveNames() const { return m_CurveNames; }
    const std::vector<CListItem>& GetOrderList() const { return m_OrderList; }
    const std::vector<CListItem>& GetSigFigList() const { return m_SigFigList; }
    int GetOrderPosition() const { return m_nOrderPosition; }
    int GetSigFigPosition() const { return m_nSigFigPosition; }
    // The equation box's text: "y = " and the fitted equation, or why the fit failed.
    const std::string& GetEquationText() const { return m_sEquation; }
    const std::string& GetRSquaredText() const { return m_sRSquared; }
    CTableDlgCoords& GetGrid() { return *m_pGrid; }
    // The grid for the window that shows it, which then owns it; the view keeps using it, so the
    // window must outlive the view.
    std::unique_ptr<CTableDlgCoords> TakeGrid() { return std::move(m_pOwnedGrid); }

    // The equation text cut into runs of plain text and exponents (the digits after '^', the
    // mark dropped), for a box that shows exponents as superscripts: (text, is exponent).
    static std::vector<std::pair<std::string, bool>> ExponentRuns(const std::string& equation);
    CPileDoc& GetDocument() const { return *m_pDoc; }

private:
    void FillCoordinates();
    void ShowFit();
    // The list positions from the chosen curve, the grid, the fit, and the curve to the document.
    void ShowSelectedCurve();
    const CAkBkCurve& Selected() const { return GetCurve(m_nCurve); }

    CPileDoc* m_pDoc;
    std::array<CAkBkCurve, 2> m_Curves;
    int m_nCurve = 0;
    int m_nOrderPosition = 0;
    int m_nSigFigPosition = 0;
    int m_nLowestOrder = 1;
    int m_nHighestOrder = 6;
    int m_nLowestSigFigs = 1;
    int m_nHighestSigFigs = 6;
    std::vector<std::string> m_CurveNames;
    std::vector<CListItem> m_OrderList;
    std::vector<CListItem> m_SigFigList;
    std::string m_sEquation;
    std::string m_sRSquared;
    std::unique_ptr<CTableDlgCoords> m_pOwnedGrid; // until a window takes it
    CTableDlgCoords* m_pGrid;
    std::function<void()> m_OpenGraph;
};
