// The Ak/Bk graph: titles and axes from the curve, its data points and its fitted polynomial.
#include "app/graphics/core/ViewPhiAkBkGraph.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/graphics/core/Spectrum.h"
#include "app/ui/core/CommandIds.h"
#include "engine/model/AkBkCurve.h"
#include "support/TextConversion.h"

namespace {

using Tarko::Data::CAxisData;
using Tarko::Data::CCurveData;
using Tarko::Data::CSpectrum;
using Tarko::Data::CStyleData;

// The names the model gives its Ak and Bk curves: the ordinate is labelled by them.
constexpr const char* kAkCurveName = "phi - Ak Curve";
constexpr const char* kBkCurveName = "phi - Bk Curve";
constexpr int kFurtherStyle = 3;
constexpr int kSymbolSize = 20;            // tenths of a millimetre
constexpr double kPhiAkBkLegendWidth = 50; // mm
constexpr double kTitlesHeight = 10;       // mm

CAxisData GridAxis(const std::string& label)
{
    CAxisData axis;
    axis.SetZero(true);
    axis.SetMajor(true);
    axis.SetMinor(true);
    axis.SetLabel(label);
    return axis;
}

} // namespace

CViewPhiAkBkGraph::CViewPhiAkBkGraph()
    : m_pOwnedData(std::make_unique<Tarko::Data::CGraphData>()),
      m_pOwnedStyle(std::make_unique<Tarko::Data::CGraphStyle>())
{
    // The base works through plain pointers, while the unique_ptr members keep ownership.
    m_pGraphData = m_pOwnedData.get();
    m_pGraphStyle = m_pOwnedStyle.get();
}

CViewPhiAkBkGraph::~CViewPhiAkBkGraph() = default;

std::string CViewPhiAkBkGraph::GetTitle() const { return kTitle; }

void CViewPhiAkBkGraph::OnInitialUpdate()
{
    // The curve belongs to the document, which must therefore outlive its use here. Later updates
    // read the same object again without fetching the pointer anew.
    m_pCurve = m_pDoc ? &m_pDoc->m_AkBkGraphCurve : nullptr;
    BuildGraph(true);
    OnGraphicsRescale();
    m_sCaption = (m_pDoc ? m_pDoc->GetTitle() : std::string()) + " : " + GetTitle();
}

void CViewPhiAkBkGraph::OnUpdate(long hint)
{
    // Any other hint leaves the graph as it is, without reaching the base class.
    if (hint != HINT_AKBK_GRAPH)
        return;
    // The curves are replaced before the base handles the hint and the graph is rescaled, so both
    // work from the new data.
    BuildGraph(false);
    CGrGraphView::OnUpdate(hint);
    OnGraphicsRescale();
}

// Help counts as handled here and the base is not asked.
bool CViewPhiAkBkGraph::OnCommand(int id) { return id == Davo::Commands::ID_HELP || CGrGraphView::OnCommand(id); }

void CViewPhiAkBkGraph::BuildGraph(bool axes)
{
    // One test decides both the subtitle and whether a fitted curve is drawn, so the two agree.
    const bool fitted = m_pCurve && m_pCurve->IsPolynomialValid();
    m_pGraphData->SetTitle(m_pCurve ? m_pCurve->GetName() : std::string());
    m_pGraphData->SetSubTitle(
        fitted ? Kelm::Format(kSubTitleFormat, m_pCurve->GetOrder(), m_pCurve->StringifyRSquared().c_str())
               : std::string(kNoCurveFit));

    CAxisData ordinate;
    // The abscissa, border, legend and titles height are set on the first build alone; later
    // builds leave them standing.
    if (axes) {
        m_pGraphStyle->SetAbscissa(GridAxis(m_pCurve ? CAkBkCurve::GetXTitle() : std::string("x")));
        ordinate = GridAxis(std::string());
        m_pGraphStyle->SetBorder(false);
        m_pGraphStyle->SetLegend(true);
        m_pGraphStyle->SetLegendWidth(kPhiAkBkLegendWidth);
        m_pGraphStyle->SetTitlesHeight(kTitlesHeight);
    }
    // The ordinate's label hangs on an exact match with the model's curve name. A renamed curve
    // matches neither constant and gets no label here.
    const std::string name = m_pCurve ? m_pCurve->GetName() : std::string();
    if (name == kAkCurveName)
        ordinate.SetLabel(CAkBkCurve::GetYTitle());
    else if (name == kBkCurveName)
        ordinate.SetLabel(CAkBkCurve::GetZTitle());
    m_pGraphStyle->SetOrdinate(ordinate);

    // The points take curve 0 and the fit curve 1. Both places are fixed, because the removal
    // below relies on them.
    AddDataCurve();
    if (fitted)
        AddPolynomialCurve();
    else
        // A curve whose fit failed shows its points alone, not a fit of an earlier build.
        m_pGraphData->DeleteCurve(1, 1);
}

void CViewPhiAkBkGraph::AddDataCurve()
{
    CCurveData curve;
    curve.SetName(kDataCurveName);
    // Without a curve the count is 0, so the loop never runs and never follows the null pointer.
    const int count = m_pCurve ? m_pCurve->NumDataCoords() : 0;
    curve.SetNumPoint(count);
    for (int i = 1; i <= count; ++i) {
        // Data coordinates count from 1 and graph points from 0: coordinate 1 fills point 0.
        const auto& point = m_pCurve->GetDataCoord(i);
        curve.SetPoint(i - 1, {point.x, point.y});
    }
    const auto colour = CSpectrum::CurveColor(0);
    // The line has no stipple and the symbol is a dot, so the measured points stand unconnected.
    curve.SetLineStyle({CStyleData::KIND_LINE, 1, colour, CStyleData::STIPPLE_NONE, kFurtherStyle});
    curve.SetSymbolStyle({CStyleData::KIND_SYMBOL, 1, colour, CStyleData::STIPPLE_SOLID, kFurtherStyle,
                          CStyleData::SYMBOL_DOT, kSymbolSize});
    m_pGraphData->SetCurve(0, curve);
}

void CViewPhiAkBkGraph::AddPolynomialCurve()
{
    if (m_pCurve == nullptr || !m_pCurve->IsPolynomialValid())
        return;
    CCurveData curve;
    curve.SetName(kPolynomialCurveName);
    curve.SetNumPoint(kPolynomialPoints);
    const double low = m_pCurve->GetMinDataX();
    // The points enclose one interval fewer than their number, so the last one lands on the
    // largest x. Five points from 20 to 40, for example, would lie 5 apart: 20, 25, 30, 35, 40. If
    // all data share one x, the step is 0 and the points coincide.
    const double step = (m_pCurve->GetMaxDataX() - low) / (kPolynomialPoints - 1);
    for (int i = 0; i < kPolynomialPoints; ++i) {
        const double x = low + i * step;
        curve.SetPoint(i, {x, m_pCurve->GetPolynomialY(x)});
    }
    // Index 1 gives blue, apart from the red of the data points.
    const auto colour = CSpectrum::CurveColor(1);
    curve.SetLineStyle({CStyleData::KIND_LINE, 2, colour, CStyleData::STIPPLE_SOLID, kFurtherStyle});
    // No symbols here, since the sampled positions are not measurements.
    curve.SetSymbolStyle({CStyleData::KIND_SYMBOL, 2, colour, CStyleData::STIPPLE_SOLID, kFurtherStyle,
                          CStyleData::SYMBOL_NONE, kSymbolSize});
    m_pGraphData->SetCurve(1, curve);
}
