// The settlement drawing of the graphics view: the pile, the applied loads, the limiting and mobilised friction, the pile stress and the pile and soil displacements of one stored increment, with legend and titles.
#include "app/graphics/core/GraphicsView.h"

#include "app/document/PileAppState.h"
#include "app/document/PileDoc.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/TZBasePressure.h"
#include "framework/NumFormat.h"
#include "support/TextConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Varnek::FindElement;

// Loads and values of no more than this magnitude are not drawn.
constexpr double kNegligible = 1e-10;      // N, or display units
constexpr double kSectionGap = 20.0;       // page units between the head and the cross-section symbol
constexpr double kPileWidthAt1 = 20.0;     // page units of half-width for the thinnest section
constexpr double kLongestArrow = 100.0;    // page units, the largest load
constexpr double kArrowHead = 10.0;        // page units, the head's height and half its width
constexpr double kArrowLabelGap = 20.0;    // page units between the label and the pile axis
constexpr double kLegendSample = 20.0;     // page units from the left end of the x range to the sample
constexpr double kLegendSampleEnd = 120.0; // page units
constexpr double kLegendText = 140.0;      // page units
constexpr double kSeriesWidth = 2.0;       // page units

// A page coordinate: the world coordinate times its factor, truncated.
double Page(double product) { return std::trunc(product); }

// Page x per model unit of a dimension on an x axis. The display unit's factor is folded into the
// axis scale once, before any value, so that a point is the value times this one product.
double PageXPerModelUnit(const CGraphicsView& view, Tarko::Dimension dimension, int axis)
{
    return view.GetDoc().m_Units.Conversion(dimension) * view.m_dXFactor * view.m_fAxisScale[axis];
}

// A stored colour 0x00BBGGRR.
CPaintColour ColourOf(unsigned long colour)
{
    return {static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
            static_cast<std::uint8_t>((colour >> 16) & 0xFF)};
}

double LineHeightOf(const IPainter& painter)
{
    const CFontMetrics metrics = painter.GetFontMetrics();
    return metrics.m_Height + metrics.m_ExternalLeading;
}

// An arrow on the pile axis whose head touches the level at page height y: a load pushing down
// (positive) comes from above, one pulling up from below. The label's anchor lies labelAt from the
// level, along the arrow.
void DrawArrow(IPainter& painter, double y, double length, bool down, const std::string& label, double labelAt)
{
    const double side = down ? 1.0 : -1.0;
    painter.Line({0.0, y}, {0.0, y + side * length});
    const std::array<CPagePoint, 3> head{
        {{0.0, y}, {-kArrowHead, y + side * kArrowHead}, {kArrowHead, y + side * kArrowHead}}};
    painter.Polygon(head);
    painter.SetTextAlign({CTextAlign::RIGHT, down ? CTextAlign::BOTTOM : CTextAlign::TOP});
    painter.Text({-kArrowLabelGap, y + side * labelAt}, label);
}

// The kind word of an increment type, and its lower-case form in the applied-load title.
std::pair<const char*, const char*> IncrementWords(AnalysisOptions::INC_TYPE type)
{
    switch (type) {
    case AnalysisOptions::LOAD_ONLY: return {"Load", "load"};
    case AnalysisOptions::DISP_ONLY: return {"Disp", "disp"};
    case AnalysisOptions::LOAD_AND_DISP: return {"Loads and displacments", "load"};
    }
    return {"", ""};
}

} // namespace

std::string CGraphicsView::FormatValue(double value, Tarko::Dimension dimension) const
{
    return Kelm::StringFrom(m_pDoc->m_Units.Shown(value, dimension), m_pDoc->GetAppState().m_NumFormat);
}

const CStageResults* CGraphicsView::SettlementStageResults() const
{
    const int stage = m_pPileData->m_iCurrentStage;
    const CCyclicStageData* cyclic = FindElement(m_pPileData->m_CyclicStageData, stage);
    if (cyclic && !cyclic->m_SubStageResults.empty())
        return FindElement(cyclic->m_SubStageResults, m_iSubStage);
    return FindElement(m_pPileData->m_StageResults, stage);
}

const CPile_Soil_Results* CGraphicsView::StoredIncrement(const CStageResults* results, int length, int section) const
{
    const CSoilProfileResult* profile = results ? FindElement(results->m_SoilProfileResults, m_iSoilProfile) : nullptr;
    if (!profile)
        return nullptr;
    const CPile_Soil_Results_Len_Sec_Inc& set = profile->m_SettlementResults;
    const bool within = length >= 0 && length < set.m_iNumLengths.Get() && section >= 0 &&
                        section < set.m_iNumSections.Get() && m_iIncrement >= 0 &&
                        m_iIncrement < set.m_iNumIncrements.Get();
    // Indexes within the numbers address the list only when it holds exactly their product.
    if (!within || static_cast<std::size_t>(set.GetSize()) != set.GetResultCount())
        return nullptr;
    return &set.GetPileSoilResultsRef(length, section, m_iIncrement);
}

const CStageData* CGraphicsView::LoadedStage() const
{
    const int current = m_pPileData->m_iCurrentStage;
    const CCyclicStageData* cyclic = FindElement(m_pPileData->m_CyclicStageData, current);
    // The analysis expands a cyclic stage into sub-stages that carry their own loads: the transient
    // one the stage's loads alone, each half cycle the cyclic load in its own sense besides them.
    if (cyclic && !cyclic->m_SubStages.empty())
        return FindElement(cyclic->m_SubStages, m_iSubStage);
    return Varnek::FindStage(*m_pPileData, current);
}

bool CGraphicsView::SeriesShown(std::size_t bit) const
{
    const std::vector<bool>& visible = m_pDoc->m_SettlementSeriesVisible;
    return bit < visible.size() && visible[bit];
}

void CGraphicsView::DrawSettlementPlot(IPainter& painter)
{
    SetupAxes();
    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    std::vector<double> lengths;
    m_pPileData->GetLengthsArray(lengths);
    if (const double* chosen = FindElement(lengths, m_iLength))
        m_dPileLength = *chosen;
    const Varnek::CPileEnds ends = PileEnds(m_dPileLength);
    const double head = units.Shown(ends.m_dHead, Tarko::DIMENSION_LENGTH);
    const double toe = units.Shown(ends.m_dToe, Tarko::DIMENSION_LENGTH);

    painter.SetBrush({});
    painter.SetClip(m_rectPlot);
    DrawSoilColumn(painter);
    DrawSettlementPile(painter, head, toe);

    m_bXAxisShown.fill(0);
    if (SeriesShown(1)) {
        m_bXAxisShown[0] = 1;
        DrawLimitingFriction(painter, ends);
    }
    DrawLoadArrows(painter, ends);

    const CPile_Soil_Results* increment =
        m_pPileData->HasResults() ? StoredIncrement(SettlementStageResults(), m_iLength, m_iCrossSection) : nullptr;
    if (increment) {
        const bool elastic =
            m_pPileData->m_AnalysisOptions.GetSettlementCalcMethod() == AnalysisOptions::ELASTIC_PLASTIC;
        // The elastic continuum's toe node holds the base pressure, not a shaft value.
        const bool allNodes = !elastic;
        const Tarko::Dimension stress = Tarko::DIMENSION_STRESS;
        const Tarko::Dimension displacement = Tarko::DIMENSION_DISPLACEMENT;
        using Node = CPile_Soil_Results_Level;
        const auto member = [](CNodeValue Node::*value) {
            return [value](const Node& node) { return std::optional<double>((node.*value).Get()); };
        };
        if (SeriesShown(2)) {
            m_bXAxisShown[0] = 1;
            DrawResultSeries(painter, *increment, 2, 0, stress, allNodes, member(&Node::m_dShaftSkinFriction));
        }
        if (SeriesShown(3)) {
            m_bXAxisShown[1] = 1;
            DrawResultSeries(painter, *increment, 3, 1, stress, allNodes, member(&Node::m_dPileStress));
        }
        if (SeriesShown(4)) {
            m_bXAxisShown[2] = 1;
            DrawResultSeries(painter, *increment, 4, 2, displacement, allNodes, member(&Node::m_dPileDisplacement));
        }
        for (std::size_t i = 0; i < m_pPileData->m_DisplacementRadii.size(); ++i) {
            const std::size_t bit = CPileDoc::kFixedSeries + i;
            if (!SeriesShown(bit))
                continue;
            NameRadiusSeries(i);
            m_bXAxisShown[2] = 1;
            DrawResultSeries(painter, *increment, bit, 2, displacement, true, [i](const Node& node) {
                return i < node.m_vecSoilDisplacements.size() ? std::optional<double>(node.m_vecSoilDisplacements[i])
                                                              : std::nullopt;
            });
        }
    }
    DrawSettlementLegend(painter);
    painter.ResetClip();

    DrawSettlementTitles(painter, increment);

    const CPile_Soil_Results* own =
        increment ? StoredIncrement(FindElement(m_pPileData->m_StageResults, m_pPileData->m_iCurrentStage), m_iLength,
                                    m_iCrossSection)
                  : nullptr;
    if (own) {
        painter.SetPen(SelectPen(1, 1, 6));
        for (const CPile_Soil_Results_Level& node : own->m_vecLevelResults) {
            const double y = Page(units.Shown(node.m_dLevel, Tarko::DIMENSION_LENGTH) * m_dYFactor);
            painter.Line({-1.0, y}, {1.0, y});
        }
    }

    if (m_bKUnavailableNote) {
        painter.SetFont(PlotFont());
        painter.SetTextColour({});
        painter.SetTextAlign({CTextAlign::LEFT, CTextAlign::BOTTOM});
        const double line = LineHeightOf(painter);
        painter.Text({Page(m_dXMin * m_dXFactor) + line, Page(m_dYMin * m_dYFactor) + line},
                     "*-Horz. eff. stress not calculated as K is unavailable.");
    }
}

void CGraphicsView::DrawSettlementPile(IPainter& painter, double head, double toe) const
{
    const PileGeometry& geometry = m_pPileData->m_PileGeometry;
    const std::optional<double> dimension = Varnek::BaseDiameterOf(*m_pPileData, m_iCrossSection);
    if (!dimension)
        return;
    const double minimum = geometry.GetMinDia();
    const double w = kPileWidthAt1 * *dimension / (minimum > 0.0 ? minimum : 1.0);
    const double yHead = Page(head * m_dYFactor);
    const double yToe = Page(toe * m_dYFactor);
    painter.SetBrush(SelectBrush(-1, 1, false));
    // Black, so that no result series (drawn in the item colours) is taken for the outline.
    painter.SetPen(SelectPen(0, 1, 1));
    painter.Rectangle({-w, yToe, w, yHead});

    // The cross-section above the head, as a user sees it from above.
    const double nearEdge = yHead + kSectionGap;
    const double farEdge = nearEdge + 2.0 * w;
    painter.SetFont(PlotFont());
    painter.SetTextColour({});
    painter.SetTextAlign({CTextAlign::LEFT, CTextAlign::BOTTOM});
    const double line = LineHeightOf(painter);
    const int solid = geometry.GetSolid();
    const bool hollow = solid == 0;
    if (hollow || solid == 1) {
        const CPageRect square{-w, nearEdge, w, farEdge};
        if (geometry.GetCircular()) {
            painter.Ellipse(square);
            painter.Text({w + 10.0, farEdge}, hollow ? "Hollow circular pile" : "Solid circular pile");
            painter.Text({w + 10.0, farEdge - line}, Kelm::Format("Diameter = %.2f m", *dimension));
            if (hollow) {
                painter.Ellipse({-w + 1.0, nearEdge + 1.0, w - 1.0, farEdge - 1.0});
                painter.Text(
                    {w + 10.0, farEdge + line},
                    Kelm::Format("Thickness = %.2f m", geometry.GetPileDim(m_iCrossSection).GetShaftWallThickness()));
            }
        } else {
            painter.Rectangle(square);
        }
    }
    if (geometry.IsHeadFixed()) {
        // Beyond the thickness line when there is one, so that the two do not overlap.
        const double lines = hollow && geometry.GetCircular() ? 2.0 : 1.0;
        painter.Text({w + 10.0, farEdge + lines * line}, "Fixed head condtion");
    }
    if (w > 0.001) {
        painter.SetPen(SelectPen(0, 1, 6));
        painter.Line({-w, yToe}, {w, yToe});
    }
}

void CGraphicsView::DrawLimitingFriction(IPainter& painter, const Varnek::CPileEnds& ends) const
{
    const int stage = m_pPileData->m_iCurrentStage;
    const CSoilProfileResult* result = stage >= 0 ? ChosenProfileResult(static_cast<std::size_t>(stage)) : nullptr;
    if (!result)
        return;
    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    const double x = PageXPerModelUnit(*this, Tarko::DIMENSION_STRESS, 0);
    std::vector<CPagePoint> right;
    std::vector<CPagePoint> left;
    for (const CLimitingShaftFriction_Cal& limiting : result->m_LimitingShaftFriction) {
        // The table's rows at the toe are at it, however the analysis rounded their levels.
        const double signedLevel = limiting.GetLevel() * m_iDatumSign;
        if (ends.IsBelowToe(signedLevel) || m_iCrossSection < 0 || m_iCrossSection >= limiting.GetNumSect())
            break;
        const double level = units.Shown(signedLevel, Tarko::DIMENSION_LENGTH);
        const double friction = limiting.GetLimitingShaftFriction(m_iCrossSection) * x;
        const double y = Page(level * m_dYFactor);
        right.push_back({Page(friction), y});
        left.push_back({Page(-friction), y});
    }
    painter.SetPen({ColourOf(m_pPileData->m_ItemColours.GetColour(1)), kSeriesWidth, CPaintPen::STYLE_SOLID});
    painter.Polyline(right);
    painter.Polyline(left);
}

void CGraphicsView::DrawLoadArrows(IPainter& painter, const Varnek::CPileEnds& ends) const
{
    const CStageData* stage = LoadedStage();
    if (!stage || stage->m_AppliedLoads.empty())
        return;
    double largest = 0.0;
    for (const CPileSoilInterfaceData& load : stage->m_AppliedLoads)
        largest = std::max(largest, std::fabs(load.GetAppliedLoad()));
    if (largest <= kNegligible)
        return;

    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    const double scale = kLongestArrow / units.Shown(largest, Tarko::DIMENSION_FORCE);
    // The part of the loads applied at the stored increment; the last stored increment may lie
    // beyond the last multiple of the output frequency, and carries the whole load.
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
    const double frequency = std::max(1, options.GetOutputFreq());
    const double increments = std::max(1, options.GetNum_Load_Inc());
    const double applied = std::min(1.0, (m_iIncrement + 1) * frequency / increments);
    // Appended rather than prefixed: g++ 12 warns falsely (-Wrestrict) about a literal put in front
    // of a temporary text.
    const std::string unit = std::string(" ").append(units.Label(Tarko::DIMENSION_FORCE, false, false));

    // Black shafts and red heads, over the section symbol and the soil bands.
    painter.SetPen(SelectPen(0, 1, 3));
    painter.SetBrush(SelectBrush(2, 1, false));
    painter.SetFont(PlotFont());
    painter.SetTextColour({});
    // Loads at one level in one sense share the arrow's place: each label beside its arrow's middle,
    // but at least a line along from the label before it.
    struct CLabelled
    {
        double m_Y;
        bool m_bDown;
        double m_NextFree; // page units from the level
    };
    std::vector<CLabelled> labelled;
    const double line = LineHeightOf(painter);
    const auto arrow = [&](double load, double level) {
        // On the pile as the analysis takes it: a load entered at an end lies at that end, though
        // the head is made from the ground kept in single precision.
        const double signedLevel = level * m_iDatumSign;
        if (!ends.IsOnThePile(signedLevel) || std::fabs(load) <= kNegligible)
            return;
        const double z = units.Shown(ends.OnThePile(signedLevel), Tarko::DIMENSION_LENGTH);
        const double y = Page(z * m_dYFactor);
        const bool down = load > 0.0;
        const double length = std::fabs(scale * load);
        double at = kArrowHead + length / 2.0;
        const auto same = std::find_if(labelled.begin(), labelled.end(),
                                       [&](const CLabelled& l) { return l.m_Y == y && l.m_bDown == down; });
        if (same != labelled.end()) {
            at = std::max(at, same->m_NextFree);
            same->m_NextFree = at + line;
        } else {
            labelled.push_back({y, down, at + line});
        }
        DrawArrow(painter, y, length, down, FormatValue(load, Tarko::DIMENSION_NONE) + unit, at);
    };
    for (const CPileSoilInterfaceData& load : stage->m_AppliedLoads)
        arrow(units.Shown(load.GetAppliedLoad(), Tarko::DIMENSION_FORCE) * applied, load.GetLevel());
}

template <class ValueOf>
void CGraphicsView::DrawResultSeries(IPainter& painter, const CPile_Soil_Results& increment, std::size_t bit, int axis,
                                     Tarko::Dimension dimension, bool allNodes, ValueOf valueOf) const
{
    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    const double x = PageXPerModelUnit(*this, dimension, axis);
    const auto& nodes = increment.m_vecLevelResults;
    const std::size_t count = allNodes || nodes.empty() ? nodes.size() : nodes.size() - 1;
    std::vector<CPagePoint> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<double> value = valueOf(nodes[i]);
        if (!value)
            return;
        points.push_back(
            {Page(*value * x), Page(units.Shown(nodes[i].m_dLevel, Tarko::DIMENSION_LENGTH) * m_dYFactor)});
    }
    painter.SetPen(
        {ColourOf(m_pPileData->m_ItemColours.GetColour(static_cast<int>(bit))), kSeriesWidth, CPaintPen::STYLE_SOLID});
    painter.Polyline(points);
}

void CGraphicsView::NameRadiusSeries(std::size_t radius)
{
    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    m_sLengthUnit = units.Label(Tarko::DIMENSION_LENGTH, false, false);
    const std::optional<double> dimension = Varnek::BaseDiameterOf(*m_pPileData, m_iCrossSection);
    // A radius within the pile is taken at the pile's face.
    const double metres =
        std::max(static_cast<double>(m_pPileData->m_DisplacementRadii[radius]), dimension.value_or(0.0) / 2.0);
    std::vector<std::string>& names = m_pDoc->m_SettlementSeriesNames;
    const std::size_t entry = CPileDoc::kFixedSeries + radius;
    if (entry < names.size())
        names[entry] = "Soil disp @ radius " + FormatValue(metres, Tarko::DIMENSION_LENGTH) + " " + m_sLengthUnit;
}

void CGraphicsView::DrawSettlementLegend(IPainter& painter) const
{
    painter.SetFont(PlotFont());
    painter.SetTextColour({});
    painter.SetTextAlign({CTextAlign::LEFT, CTextAlign::BASELINE});
    const double height = painter.GetFontMetrics().m_Height;
    const double x0 = Page(m_dXMin * m_dXFactor);
    double y = Page(m_dYMax * m_dYFactor) - height;
    const std::vector<std::string>& names = m_pDoc->m_SettlementSeriesNames;
    // Bit 0, the applied load, is drawn as arrows and never listed.
    for (std::size_t bit = 1; bit < names.size(); ++bit) {
        if (!SeriesShown(bit))
            continue;
        painter.SetPen({ColourOf(m_pPileData->m_ItemColours.GetColour(static_cast<int>(bit))), kSeriesWidth,
                        CPaintPen::STYLE_SOLID});
        painter.Line({x0 + kLegendSample, y + 0.3 * height}, {x0 + kLegendSampleEnd, y + 0.3 * height});
        painter.Text({x0 + kLegendText, y}, names[bit]);
        y -= height;
    }
}

void CGraphicsView::DrawSettlementTitles(IPainter& painter, const CPile_Soil_Results* increment) const
{
    painter.SetFont({CPaintFont::kArialBold, m_nFontSize});
    painter.SetTextColour({});
    painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::TOP});
    const double x = Page((m_dXMin + m_dXMax) / 2.0 * m_dXFactor);
    const double line = LineHeight();
    // Below the plot and the three x axes' six lines, a line each.
    const double y0 = Page(m_dYMin * m_dYFactor) - kTitleLine * line;

    const int current = m_pPileData->m_iCurrentStage;
    if (const CStageData* stage = Varnek::FindStage(*m_pPileData, current))
        painter.Text({x, y0}, Kelm::Format("Stage %d: %s", current, stage->Name().c_str()));
    const CCyclicStageData* cyclic = FindElement(m_pPileData->m_CyclicStageData, current);
    if (cyclic && cyclic->m_SubStageResults.size() > 1) {
        const CStageData* subStage = FindElement(cyclic->m_SubStages, m_iSubStage);
        painter.Text({x, y0 - line},
                     Kelm::Format("Substage %d : %s", m_iSubStage + 1, subStage ? subStage->Name().c_str() : ""));
    }

    std::string text = m_pDoc->GetTitle();
    const CPile_Soil_Results* numbered = increment ? StoredIncrement(SettlementStageResults(), 0, 0) : nullptr;
    if (numbered) {
        const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;
        const auto type = options.GetIncType();
        const auto [kind, word] = IncrementWords(type);
        const std::string load = FormatValue(increment->GetAppliedLoad_Total(), Tarko::DIMENSION_FORCE) + " " +
                                 m_pDoc->m_Units.Label(Tarko::DIMENSION_FORCE, false, false);
        const int number = numbered->GetIncrementNumber();
        if (options.GetNum_Load_Inc() > 1 && type != AnalysisOptions::DISP_ONLY)
            text +=
                Kelm::Format(" : %s Increment - %d  : Applied Load %s = %s %s", kind, number, word, load.c_str(), "");
        else if (options.GetNum_Load_Inc() > 1)
            text += Kelm::Format(" : %s Increment - %d", kind, number);
        else
            text += Kelm::Format(" : Applied Load = %s %s", load.c_str(), "");
    }
    painter.Text({x, y0 - 2.0 * line}, text);

    if (increment && increment->GetFailureOption() != CPile_Soil_Results::Converged)
        painter.Text({x, Page(m_dYMax * m_dYFactor) - line},
                     "Settlement results are not printed as the current increment has not converged.");
}
