// CViewPhiAkBkGraph: the graph of one Ak or Bk curve against phi: its data points and the polynomial fitted to them.
#pragma once

#include "app/graphics/core/GrGraphView.h"

#include <memory>
#include <string>

class CAkBkCurve;
class CPileDoc;

// Shows the document's m_AkBkGraphCurve, the curve the Ak/Bk polynomial view chose last. The graph
// is built at the first update and rebuilt only on HINT_AKBK_GRAPH, so an open graph keeps the curve
// it was built with. The view points into the document and must not outlive it.
class CViewPhiAkBkGraph : public Tarko::CGrGraphView
{
public:
    static constexpr const char* kTitle = "Phi - Ak/Bk Curves";
    static constexpr const char* kDataCurveName = "Phi - Ak/Bk Data";
    static constexpr const char* kPolynomialCurveName = "Polynomial";
    static constexpr const char* kSubTitleFormat = "Polynomial order: %i; Coefficient of determination: %s";
    static constexpr const char* kNoCurveFit = "No polynomial curve fit";
    // The fitted curve is drawn through this many points, equally spaced over the data's x.
    static constexpr int kPolynomialPoints = 1001;

    CViewPhiAkBkGraph();
    ~CViewPhiAkBkGraph() override;

    // The document whose graph curve is shown; set by the window before the first update.
    void SetDocument(CPileDoc* document) { m_pDoc = document; }

    // The plot title.
    virtual std::string GetTitle() const;
    // The window text set at the first update: "<document title> : <plot title>"; empty before.
    const std::string& GetCaption() const { return m_sCaption; }

    void OnInitialUpdate() override;
    // Only HINT_AKBK_GRAPH rebuilds the graph (keeping the axes' settings but the ordinate's);
    // every other hint leaves it as it is.
    void OnUpdate(long hint) override;
    // Help is taken and gives nothing: the graph has no topic of its own.
    bool OnCommand(int id) override;

    // Titles, the ordinate's label and the two curves from the curve; with axes, the axes' and the
    // style's set-up too.
    void BuildGraph(bool axes);
    // Curve 0: the data points as symbols.
    void AddDataCurve();
    // Curve 1: the fitted polynomial across the data's x range.
    void AddPolynomialCurve();

    const CAkBkCurve* GetCurve() const { return m_pCurve; }

private:
    std::unique_ptr<Tarko::Data::CGraphData> m_pOwnedData;
    std::unique_ptr<Tarko::Data::CGraphStyle> m_pOwnedStyle;
    CPileDoc* m_pDoc = nullptr;
    const CAkBkCurve* m_pCurve = nullptr;
    std::string m_sCaption;
};
