#include "app/graphics/core/GraphicsView.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"

#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

using Varnek::FindElement;

// The largest of the running maximum and the absolute values, each as shown in the unit set.
void TakeLargest(float& maximum, const Tarko::Data::CUnit& units, Tarko::Dimension dimension,
                 std::initializer_list<double> values)
{
    for (const double value : values)
        maximum = std::max(maximum, static_cast<float>(std::fabs(units.Shown(value, dimension))));
}

// The extremes of the mobilised shaft friction over the converged results of a set. The elastic
// continuum's last node is the toe, which holds the base pressure: with shaftOnly it is left out.
void ShaftFrictionExtremes(const CPile_Soil_Results_Len_Sec_Inc& set, bool shaftOnly, double& max, double& min)
{
    if (set.GetSize() <= 0 || static_cast<std::size_t>(set.GetSize()) != set.GetResultCount())
        return;
    for (int length = 0; length < set.m_iNumLengths.Get(); ++length)
        for (int section = 0; section < set.m_iNumSections.Get(); ++section)
            for (int increment = 0; increment < set.m_iNumIncrements.Get(); ++increment) {
                const CPile_Soil_Results& result = set.GetPileSoilResultsRef(length, section, increment);
                if (result.GetFailureOption() != CPile_Soil_Results::Converged)
                    continue;
                const auto& nodes = result.m_vecLevelResults;
                const std::size_t count = shaftOnly && !nodes.empty() ? nodes.size() - 1 : nodes.size();
                for (std::size_t i = 0; i < count; ++i) {
                    max = std::max(max, nodes[i].m_dShaftSkinFriction.Get());
                    min = std::min(min, nodes[i].m_dShaftSkinFriction.Get());
                }
            }
}

} // namespace

CGraphicsView::CGraphicsView(CPileDoc& doc) : m_pDoc(&doc), m_pPileData(&doc.m_PileData) {}

void CGraphicsView::ClearSeriesFlags()
{
    for (bool* flag : {&m_bCumulFric,       &m_bCumulFricTension, &m_bEndBear, &m_bWorkLoad,
                       &m_bWorkTens,        &m_bDesLoad,          &m_bDesTens, &m_bCohesion,
                       &m_bWater,           &m_bVertEff,          &m_bHorzEff, &m_bUDLSurcharges,
                       &m_bStressIncrement, &m_bStressIncrement2, &m_bPlugged, &m_bUnplugged,
                       &m_bUnpluggedAuto,   &m_bUnitFriction,     &m_bIntFric, &m_bExtFric,
                       &m_bUltLoadComp,     &m_bUltLoadTens,      &m_bWallEnd, &m_bPlugEB})
        *flag = false;
}

const CSoilProfile* CGraphicsView::ChosenSoilProfile() const
{
    return Varnek::FindProfile(*m_pPileData, m_pPileData->m_iCurrentStage, m_iSoilProfile);
}

Varnek::CLevels CGraphicsView::ChosenLevels() const
{
    const CSoilProfile* profile = ChosenSoilProfile();
    return Varnek::CLevels(*m_pPileData, profile ? *profile : CSoilProfile(), m_iDatumSign);
}

Varnek::CPileEnds CGraphicsView::PileEnds(double length) const { return ChosenLevels().Ends(length); }

const CSoilProfileResult* CGraphicsView::ChosenProfileResult(std::size_t stage) const
{
    const CStageResults* results = FindElement(m_pPileData->m_StageResults, static_cast<long long>(stage));
    return results ? FindElement(results->m_SoilProfileResults, m_iSoilProfile) : nullptr;
}

void CGraphicsView::OnInitialUpdate()
{
    CalcMaxima();
    m_bKUnavailableNote = false;
    m_iIncrement = 0;
    m_bSettlementPlot = !m_pPileData->m_AnalysisOptions.GetCalcCapacity();
    if (m_bSettlementPlot)
        ClearSeriesFlags();
    else
        std::fill(m_pDoc->m_SettlementSeriesVisible.begin(), m_pDoc->m_SettlementSeriesVisible.end(), false);

    ChooseSoilProfile(m_iSoilProfile);
}

void CGraphicsView::ChooseSoilProfile(int profileIndex)
{
    m_iSoilProfile = profileIndex;
    m_bKUnavailableNote = false;
    // A profile the current stage does not hold has no groundwater.
    const CSoilProfile* profile = ChosenSoilProfile();
    m_iGroundWaterProfile = profile ? profile->GetGroundWaterProfile() : -1;
    if (!profile)
        return;
    // Coefficient K is not given for undrained layers, nor for drained layers whose skin friction
    // comes from the beta method.
    m_bKUnavailableNote =
        std::any_of(profile->GetLayersArray().begin(), profile->GetLayersArray().end(), [&](const PileGeoLayer& layer) {
            if (layer.GetMaterialType() != PileGeoLayer::DRAINED)
                return true;
            const PileDrainedMaterial* material = Varnek::FindMaterial<PileDrainedMaterial>(*m_pPileData, layer);
            return material && material->GetSFCompMethod() == PileDrainedMaterial::BETA;
        });
}

CGraphicsView::UPDATE_ACTION CGraphicsView::OnUpdate(long hint) const
{
    if (Davo::IsResultsHint(hint))
        return UPDATE_RESELECT;
    switch (hint) {
    // The lists name the cross-sections, the lengths (in the document's units) and the soil
    // profiles, and the analyses chosen enable them; the chosen profile's groundwater and note on K
    // come from its layers, their materials and the groundwater map.
    case HINT_ANALYSIS_OPTIONS:
    case HINT_PILE_PROPERTIES:
    case HINT_GENERAL_MATERIALS:
    case HINT_UNDRAINED_MATERIALS:
    case HINT_DRAINED_MATERIALS:
    case HINT_SOIL_PROFILES:
    case HINT_SOIL_LAYERS:
    case HINT_SOIL_PROFILE_GROUNDWATER_MAP:
    case HINT_UNITS:
    case HINT_SETTLEMENT_DATA: return UPDATE_RESELECT;
    // The title names the document, which a save may have renamed.
    case HINT_GENERAL: return UPDATE_RETITLE;
    // What only other windows draw.
    case HINT_CHART_LABELS:
    case HINT_AKBK_GRAPH: return UPDATE_NOTHING;
    // Any other edit may change what the plot draws (the groundwater, the surcharges, the stress
    // increments, the loads, the radii, the capacity data): it is drawn again.
    default: return UPDATE_REPAINT;
    }
}

std::string CGraphicsView::GetPlotTitle() const { return m_pDoc->GetTitle() + " : " + "Graphical Output"; }

void CGraphicsView::OnPrepareDC()
{
    // The depth datums' levels grow downwards, the elevation datums' upwards; a datum outside the
    // enumeration leaves the axis as it is.
    const int sign = Varnek::LevelSign(m_pPileData->m_AnalysisOptions.GetDatum(), 0);
    if (sign != 0)
        InvertAxis(sign < 0);
}

void CGraphicsView::CalcPlotExtents()
{
    // The datum's sign first: the levels below are read under the datum as it is now.
    CalcMaxima();
    // From the ground to the toe of the longest pile.
    const Varnek::CPileEnds ends = PileEnds(m_pPileData->m_PileGeometry.GetDeepestToeDepth());
    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    const double s = m_iDatumSign;
    const double y1 = units.Shown(ends.m_dToe, Tarko::DIMENSION_LENGTH);
    const double y2 = units.Shown(ends.m_dGround, Tarko::DIMENSION_LENGTH);
    m_dYMin = std::min(y1, y2);
    m_dYMax = std::max(y1, y2);

    const CStageData* stage = Varnek::FindStage(*m_pPileData, m_pPileData->m_iCurrentStage);
    const PileGroundWater* water =
        stage && m_iGroundWaterProfile >= 0 ? FindElement(stage->m_GroundWater, m_iGroundWaterProfile) : nullptr;
    if (water && !water->m_WaterPoints.empty()) {
        const double w = static_cast<float>(units.Shown(s * water->m_WaterPoints.front().y, Tarko::DIMENSION_LENGTH));
        m_dYMin = std::min(m_dYMin, w);
        m_dYMax = std::max(m_dYMax, w);
    }
    m_dYMax += 0.075 * (m_dYMax - m_dYMin);
    m_dYMin -= 0.075 * (m_dYMax - m_dYMin);

    m_dXMax = m_pPileData->HasResults() ? *std::min_element(std::begin(m_fAxisMax), std::end(m_fAxisMax))
                                        : 0.7 * (m_dYMax - m_dYMin);
    m_dXMin = -m_dXMax;
    // The margins the layout keeps read which axes show: set before it, not at the first drawing.
    SetupAxes();
    if (m_bSettlementPlot)
        m_bXAxisShown[3] = 0;
}

void CGraphicsView::CalcMaxima()
{
    m_iDatumSign = Varnek::LevelSign(m_pPileData->m_AnalysisOptions.GetDatum(), m_iDatumSign);
    std::fill(std::begin(m_fAxisMax), std::end(m_fAxisMax), 0.0f);

    const CStageResults* current = FindElement(m_pPileData->m_StageResults, m_pPileData->m_iCurrentStage);
    if (m_pPileData->HasResults() && current && !current->m_SoilProfileResults.empty()) {
        if (m_bSettlementPlot)
            CalcSettlementMaxima();
        else
            CalcCapacityMaxima();
    }
    // However the maxima ended, a zero one still spans an x range.
    for (float& maximum : m_fAxisMax)
        if (maximum == 0.0f)
            maximum = 100.0f;
}

void CGraphicsView::CalcSettlementMaxima()
{
    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    const bool elastic = m_pPileData->m_AnalysisOptions.GetSettlementCalcMethod() == AnalysisOptions::ELASTIC_PLASTIC;
    for (std::size_t i = 0; i < m_pPileData->m_StageResults.size(); ++i) {
        const CSoilProfileResult* result = ChosenProfileResult(i);
        if (!result)
            continue;
        if (result->m_LimitingShaftFriction.empty()) {
            std::fill(std::begin(m_fAxisMax), std::end(m_fAxisMax), 100.0f);
            return;
        }
        // The stage's own results and, for a cyclic stage, those of its sub-stages.
        std::vector<const CPile_Soil_Results_Len_Sec_Inc*> sets{&result->m_SettlementResults};
        const CStageData* stage = Varnek::FindStage(*m_pPileData, i);
        const CCyclicStageData* cyclic = FindElement(m_pPileData->m_CyclicStageData, i);
        if (stage && stage->IsCyclic() && cyclic) {
            for (const CStageResults& subStage : cyclic->m_SubStageResults)
                if (const CSoilProfileResult* sub = FindElement(subStage.m_SoilProfileResults, m_iSoilProfile))
                    sets.push_back(&sub->m_SettlementResults);
        }
        const auto take = [&](float& maximum, Tarko::Dimension dimension, auto getMaxMin) {
            double max = 0.0;
            double min = 0.0;
            for (const CPile_Soil_Results_Len_Sec_Inc* set : sets) {
                double setMax = 0.0;
                double setMin = 0.0;
                (set->*getMaxMin)(setMax, setMin);
                max = std::max(max, setMax);
                min = std::min(min, setMin);
            }
            TakeLargest(maximum, units, dimension, {max, min});
        };
        double frictionMax = 0.0;
        double frictionMin = 0.0;
        for (const CPile_Soil_Results_Len_Sec_Inc* set : sets)
            ShaftFrictionExtremes(*set, elastic, frictionMax, frictionMin);
        TakeLargest(m_fAxisMax[0], units, Tarko::DIMENSION_STRESS, {frictionMax, frictionMin});
        for (const CLimitingShaftFriction_Cal& limiting : result->m_LimitingShaftFriction)
            if (m_iCrossSection >= 0 && m_iCrossSection < limiting.GetNumSect())
                TakeLargest(m_fAxisMax[0], units, Tarko::DIMENSION_STRESS,
                            {1.1 * limiting.GetLimitingShaftFriction(m_iCrossSection)});
        take(m_fAxisMax[1], Tarko::DIMENSION_STRESS, &CPile_Soil_Results_Len_Sec_Inc::GetMaxMin_PileStress);
        take(m_fAxisMax[2], Tarko::DIMENSION_DISPLACEMENT, &CPile_Soil_Results_Len_Sec_Inc::GetMaxMin_Displacement);
    }
}

void CGraphicsView::CalcCapacityMaxima()
{
    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    const auto takeCapacities = [&](std::initializer_list<double> values) {
        TakeLargest(m_fAxisMax[0], units, Tarko::DIMENSION_FORCE, values);
    };
    const bool hollow = m_pPileData->m_PileGeometry.GetSolid() == 0;
    const bool design = m_pPileData->m_AnalysisOptions.GetDesignOp() != AnalysisOptions::WORKING_LOAD;
    for (std::size_t i = 0; i < m_pPileData->m_StageResults.size(); ++i) {
        const CSoilProfileResult* result = ChosenProfileResult(i);
        if (!result)
            continue;
        const std::size_t sections = result->m_SectionResults.size();
        for (const CProfileResults& point : result->m_ProfileResults) {
            TakeLargest(m_fAxisMax[1], units, Tarko::DIMENSION_STRESS,
                        {point.GetWaterPressure(), point.GetVertEffStress(), point.GetHorzEffStress(),
                         point.GetUndrainedCohesion()});
            for (std::size_t j = 0; j < std::min(sections, point.m_UnitFriction.size()); ++j)
                TakeLargest(m_fAxisMax[2], units, Tarko::DIMENSION_FORCE_PER_LENGTH, {point.m_UnitFriction[j]});
        }
        if (sections == 0) {
            m_fAxisMax[0] = m_fAxisMax[2] = 100.0f;
            return;
        }
        const CSectionResult* section =
            m_iCrossSection >= 0 ? FindElement(result->m_SectionResults, m_iCrossSection) : nullptr;
        if (!section || section->GetLoadResultArray().empty())
            return;
        for (const CLoadResult& level : section->GetLoadResultArray()) {
            takeCapacities({level.GetEndBear(), level.GetExtSF()});
            if (hollow)
                takeCapacities({level.GetIntSF(), level.GetPlugCap(), level.GetUnplugCap()});
            takeCapacities({level.GetUltSF()});
            if (design)
                takeCapacities({level.GetDesignCap()});
            takeCapacities({level.GetAllowableCap(), level.GetUltimateCap()});
        }
        const CStageData* stage = Varnek::FindStage(*m_pPileData, i);
        if (m_pPileData->IsIS2911Active() && stage) {
            double sum = 0.0;
            for (const CPileSoilInterfaceData& load : stage->m_AppliedLoads)
                sum += load.GetAppliedLoad();
            m_fAxisMax[0] = std::max(m_fAxisMax[0], static_cast<float>(units.Shown(sum, Tarko::DIMENSION_FORCE)));
        }
    }
}

float CGraphicsView::NiceScale(float value) const
{
    double x = value / m_dXMax;
    const double a = std::pow(10.0, std::trunc(std::log10(x)));
    x /= a;
    const double b = x > 5.0 ? 10.0 : x > 2.5 ? 5.0 : x > 2.0 ? 2.5 : x > 1.25 ? 2.0 : 1.25;
    return static_cast<float>(1.0 / (a * b));
}

void CGraphicsView::SetupAxes()
{
    const Tarko::Data::CUnit& units = m_pDoc->m_Units;
    // Set afresh at every layout, with or without results, so that a window kept open through a
    // change of units or of the results shows the axes a window opened now would show.
    const auto title = [&](const char* format, Tarko::Dimension dimension) {
        return Kelm::Format(format, units.Label(dimension, true, false).c_str());
    };
    const float sign = m_bSettlementPlot ? 1.0f : -1.0f;
    if (m_bSettlementPlot) {
        m_sXAxisTitle[0] = title("Skin friction %s", Tarko::DIMENSION_STRESS);
        m_sXAxisTitle[1] = title("Davo stress %s", Tarko::DIMENSION_STRESS);
        m_sXAxisTitle[2] = title("Davo settlement %s", Tarko::DIMENSION_DISPLACEMENT);
    } else {
        m_sXAxisTitle[0] = title("Capacity %s", Tarko::DIMENSION_FORCE);
        m_sXAxisTitle[1] = title("Stress %s", Tarko::DIMENSION_STRESS);
        m_sXAxisTitle[2] = title("Force per unit length %s", Tarko::DIMENSION_FORCE_PER_LENGTH);
    }
    // Capacities grow to the right of the pile, stresses and forces per length to the left;
    // every settlement series grows to the right.
    m_fAxisScale[0] = NiceScale(m_fAxisMax[0]);
    m_fAxisScale[1] = sign * NiceScale(m_fAxisMax[1]);
    m_fAxisScale[2] = sign * NiceScale(m_fAxisMax[2]);
    for (int axis = 0; axis < 3; ++axis) {
        m_bXAxisShown[axis] = 1;
        m_dXAxisValuePerUnit[axis] = 1.0 / m_fAxisScale[axis];
    }
    // The soil-profile axis carries no series: its title alone.
    const CSoilProfile* profile = ChosenSoilProfile();
    m_bXAxisShown[3] = profile ? 1 : 0;
    m_sXAxisTitle[3] =
        profile ? Kelm::Format("Soil Profile %d: %s", m_iSoilProfile + 1, profile->Name().c_str()) : std::string();

    switch (m_pPileData->m_AnalysisOptions.GetDatum()) {
    case AnalysisOptions::DEPTH:
        m_sYAxisTitle =
            std::string("Depth below ground level ") + " " + units.Label(Tarko::DIMENSION_LENGTH, true, false);
        break;
    case AnalysisOptions::ELEVATION:
        m_sYAxisTitle = std::string("Level") + " " +
                        Kelm::Format("[%sOD]", units.Label(Tarko::DIMENSION_LENGTH, false, false).c_str());
        break;
    default: m_sYAxisTitle = std::string("Depth") + " "; break;
    }
}

void CGraphicsView::DrawPlot(IPainter& painter)
{
    if (m_bSettlementPlot)
        DrawSettlementPlot(painter);
    else
        DrawCapacityPlot(painter);
}

// The series, sketches and legend are drawn on the axes set up here.
void CGraphicsView::DrawCapacityPlot(IPainter& painter)
{
    SetupAxes();
    painter.SetBrush({});
    painter.SetClip(m_rectPlot);
    DrawSoilColumn(painter);
    if (m_bWater)
        DrawWaterLevel(painter);
    const CPaintBrush brush = painter.GetBrush();
    painter.SetBrush(SelectBrush(-1, 1, false));
    painter.SetPen(SelectPen(1, 1, 1.0));
    DrawSectionSketch(painter);
    DrawPileElevation(painter);
    DrawCapacitySeries(painter);
    DrawLegend(painter);
    painter.ResetClip();
    DrawCapacityTitles(painter);
    painter.SetBrush(brush);
}
