// CDravikAnalysis: the load-transfer curve at each node (current and previous stage) and the initial spring stiffness of the nodes.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/settlement/LoadTransferCurves.h"
#include "engine/settlement/RunLevels.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace {

// Pa: a smaller unit end bearing at the toe gives the base no spring.
constexpr double kLeastEndBearing = 1e-6;

// The first slope dy/dx of a point curve whose abscissa is scaled by xScale: false for fewer than
// two points.
bool FirstSlope(const Tarko::Data::GeoCurve& curve, double xScale, double& slope)
{
    const auto& points = curve.GetPoints();
    if (points.size() < 2)
        return false;
    // A curve that starts slack (no force over its first points) takes up the pile's movement with
    // the slope it rises with once it bears: from the flat start the springs of a pile whose every
    // curve starts slack would hold nothing, and its system none of its nodes.
    std::size_t i = 1;
    while (i + 1 < points.size() && points[i].y == points[i - 1].y)
        ++i;
    slope = (points[i].y - points[i - 1].y) / ((points[i].x - points[i - 1].x) * xScale);
    return true;
}

} // namespace

// ---- The curve at a node ----

int CDravikAnalysis::SoilLayerAtNode(int iNode, int iStage) const
{
    assert(m_pPileData && "the run binds the model first");
    const CSoilProfile& profile = Varnek::ProfileOf(*m_pPileData, iStage, m_iSoilProfile);
    if (profile.m_Layers.empty())
        return -1;
    // A head above the ground: the nodes there have no soil to act on, rather than the last
    // layer's, which the search below would give them.
    const double level = m_vecNodeLevel.GetAt(iNode);
    const Varnek::CLevels levels = StageLevels(iStage);
    if (levels.IsAboveSigned(level, levels.Signed(levels.GroundLevel())))
        return -1;
    const int layer = Varnek::Settlement::LayerHolding(profile.m_Layers, levels, level);
    return Varnek::LayerOf(profile, layer).GetMaterialType() == PileGeoLayer::AIR_VOID ? -1 : layer;
}

int CDravikAnalysis::CurveIndexOfLayer(int iStage, int iLayer, bool bTipLoad) const
{
    const PileGeoLayer& layer = Varnek::LayerOf(Varnek::ProfileOf(*m_pPileData, iStage, m_iSoilProfile), iLayer);
    const PileBaseMaterial& material =
        layer.GetMaterialType() == PileGeoLayer::UNDRAINED
            ? static_cast<const PileBaseMaterial&>(Varnek::UndrainedMaterialOf(*m_pPileData, layer))
            : static_cast<const PileBaseMaterial&>(Varnek::DrainedMaterialOf(*m_pPileData, layer));
    return bTipLoad ? material.GetTipLoadCurve() : material.GetTZCurve();
}

int CDravikAnalysis::GetTZ(int iNode) const
{
    const int layer = SoilLayerAtNode(iNode, m_iStage);
    return layer < 0 ? 0 : CurveIndexOfLayer(m_iStage, layer, false);
}

int CDravikAnalysis::GetTipLoad(int iNode) const
{
    const int layer = SoilLayerAtNode(iNode, m_iStage);
    return layer < 0 ? 0 : CurveIndexOfLayer(m_iStage, layer, true);
}

int CDravikAnalysis::GetPrevTZ(int iNode) const
{
    if (m_iStage <= 0)
        return 0;
    const int layer = SoilLayerAtNode(iNode, m_iStage - 1);
    return layer < 0 ? 0 : CurveIndexOfLayer(m_iStage - 1, layer, false);
}

int CDravikAnalysis::GetPrevTipLoad(int iNode) const
{
    if (m_iStage <= 0)
        return 0;
    const int layer = SoilLayerAtNode(iNode, m_iStage - 1);
    return layer < 0 ? 0 : CurveIndexOfLayer(m_iStage - 1, layer, true);
}

double CDravikAnalysis::ModulusAtNode(int iNode, double dModulusAtTop, double dGradient) const
{
    const double level = m_vecNodeLevel.GetAt(iNode);
    return (LayerTopAsEntered(m_iStage, LayerTheLevelIsPresentIn(level)) - level) * dGradient + dModulusAtTop;
}

double CDravikAnalysis::ToeEndBearingStress(int iSection) const
{
    // Read at the toe as the capacity analysis keeps it (LayerFriction).
    const double storedToe = Varnek::CalculationLevel(m_iLevelSign * m_dToeLevel);
    const int layer = LayerTheLevelIsPresentIn(m_dToeLevel);
    const bool is2911 = IsIS2911CodeBased();
    const double cap =
        is2911 ? m_SkinFriction.FindVertEffStress(layer, storedToe, true, CriticalDepthCap(iSection), true) : 0.0;
    return m_SkinFriction.GetEndBearingStress(iSection, layer, storedToe, is2911, cap, false, false);
}

const GeoPileCurve* CDravikAnalysis::GetFirstAPITipLoadCurve() const
{
    assert(m_pPileData && "the run binds the model first");
    return m_pPileData->m_APITipLoadCurves.empty() ? nullptr : &m_pPileData->m_APITipLoadCurves.front();
}

// ---- Elastic stiffness of the parametric curves ----

double CDravikAnalysis::ShaftStiffnessAtNode(int iNode) const
{
    const int index = GetTZ(iNode);
    if (index == 0)
        return 0.0;
    const CPileData& model = *m_pPileData;
    const Varnek::CurveKind kind = Varnek::TZCurveKind(model, index);
    const CElasPlasTZTipLoadCurve* curve = nullptr;
    double boundary = 0.0; // m, r_m
    double factor = 2.0;   // Chin & Poulos and logarithmic: twice the elastic-plastic spring
    switch (kind) {
    case Varnek::CurveKind::ELASTIC_PLASTIC: {
        const CElasPlasTZCurve& c = Varnek::ElasticPlasticTZCurve(model, index);
        curve = &c;
        boundary = c.m_ShaftBoundaryRadius;
        factor = 1.0;
        break;
    }
    case Varnek::CurveKind::CHIN_POULOS: {
        const CChinPoulosTZCurve& c = Varnek::ChinPoulosTZCurve(model, index);
        curve = &c;
        boundary = c.m_ShaftBoundaryRadius;
        break;
    }
    case Varnek::CurveKind::LOGARITHMIC: {
        const CLogTZCurve& c = Varnek::LogTZCurve(model, index);
        curve = &c;
        boundary = c.m_ShaftBoundaryRadius;
        break;
    }
    default: return 0.0;
    }
    // Randolph and Wroth's shaft spring: the shear modulus G = E/(2(1 + nu)) over the logarithm of
    // the radius beyond which the soil does not move, scaled to the shaft (elastic-plastic: half).
    const double r0 = m_vecDiameter.GetAt(iNode) / 2.0;
    const double E = ModulusAtNode(iNode, curve->m_YoungsModulus, curve->m_YoungsModulusGradient);
    return factor * std::numbers::pi * m_vecShaftLength.GetAt(iNode) * E /
           (std::log(boundary / r0) * (1.0 + curve->m_PoissonsRatio));
}

double CDravikAnalysis::ShaftStiffnessAtLastNode() const
{
    const int toe = m_iNumElements + 1;
    return IsNodeTZElasticPlastic(toe) ? ShaftStiffnessAtNode(toe) : 0.0;
}

double CDravikAnalysis::BaseStiffnessAtLastNode() const
{
    const int toe = m_iNumElements + 1;
    const int index = GetTipLoad(toe);
    if (index == 0 || Varnek::TipLoadCurveKind(*m_pPileData, index) != Varnek::CurveKind::ELASTIC_PLASTIC)
        return 0.0;
    const CElasPlasTipLoadCurve& curve = Varnek::ElasticPlasticTipLoadCurve(*m_pPileData, index);
    const double nu = curve.m_PoissonsRatio;
    const double E = ModulusAtNode(toe, curve.m_YoungsModulus, curve.m_YoungsModulusGradient);
    return m_vecDiameter.GetAt(toe) * E / ((1.0 - nu * nu) * curve.m_BaseCurveCoefficient);
}

bool CDravikAnalysis::IsNodeTZElasticPlastic(int iNode) const
{
    int index = 0;
    return IsNodeTZElasticPlastic(iNode, index);
}

bool CDravikAnalysis::IsNodeTZElasticPlastic(int iNode, int& iTZIndex) const
{
    if (SoilLayerAtNode(iNode, m_iStage) < 0) {
        iTZIndex = -1;
        return false;
    }
    iTZIndex = GetTZ(iNode);
    return m_pPileData->IsElasticPlasticTZCurve(iTZIndex);
}

bool CDravikAnalysis::HasMaterialChangedFromPreviousStage(int iNode) const
{
    if (m_iStage <= 0)
        return false;
    const double level = m_vecNodeLevel.GetAt(iNode);
    const PileGeoLayer& previous = Varnek::LayerOf(Varnek::ProfileOf(*m_pPileData, m_iStage - 1, m_iSoilProfile),
                                                   LayerTheLevelIsPresentIn(level, m_iStage - 1));
    const PileGeoLayer& current =
        Varnek::LayerOf(Varnek::ProfileOf(*m_pPileData, m_iStage, m_iSoilProfile), LayerTheLevelIsPresentIn(level));
    if (previous.GetMaterial() != current.GetMaterial())
        return true;
    if (previous.GetMaterialType() != PileGeoLayer::DRAINED)
        return false;
    // A drained soil is stiffer or weaker under another effective stress.
    const bool tz = m_pPileData->m_AnalysisOptions.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
    const double depth = tz ? m_vecNodeDistance.GetAt(iNode) : m_vecDepthBelowHead.GetAt(iNode);
    CSkinFrictionCalculation before = m_SkinFriction;
    before.SetStage(m_iStage - 1);
    before.SetProfile(m_iSoilProfile);
    return std::fabs(before.GetVerticalEffectiveStressAtDepth(depth) -
                     m_SkinFriction.GetVerticalEffectiveStressAtDepth(depth)) >= 1e-4;
}

// ---- Initial springs ----

bool CDravikAnalysis::TZSoilStiffnessValueAtNode(int iNode, const CVector& vecLimitingFriction, int iSection,
                                                 double& dStiffness) const
{
    dStiffness = 0.0;
    const int toe = m_iNumElements + 1;
    if (SoilLayerAtNode(iNode, m_iStage) < 0)
        return true;
    const int index = GetTZ(iNode);
    const double tau = vecLimitingFriction.GetAt(iNode); // Pa
    if (tau == 0.0 && iNode < toe)
        return true;

    const CPileData& model = *m_pPileData;
    const double D = m_vecDiameter.GetAt(iNode);
    const double shaftForce =
        tau * std::numbers::pi * D * m_vecShaftLength.GetAt(iNode); // N, limiting force on the shaft
    double k = 0.0;
    switch (Varnek::TZCurveKind(model, index)) {
    case Varnek::CurveKind::ELASTIC_PLASTIC:
    case Varnek::CurveKind::CHIN_POULOS:
    case Varnek::CurveKind::LOGARITHMIC: k = ShaftStiffnessAtNode(iNode); break;
    case Varnek::CurveKind::API_1993: {
        // The first segment of the API curves: sand reaches tmax at z, clay 0.3 tmax at 0.0016 D.
        const CEmpiricalCurveAPI1993& curve = Varnek::API1993TZCurve(model, index);
        k = curve.IsSand() ? shaftForce / curve.GetZ()
                           : shaftForce * Varnek::kApiClayForceRatios[1] / (D * Varnek::kApiClayDisplacements[1]);
        break;
    }
    case Varnek::CurveKind::VIJAYVERGIYA:
        // The chord to the first table point, as for the base: the secant to the peak is several
        // times softer than the table's first segment, and passes on a spring that soft diverge.
        k = Varnek::VijayvergiyaShaftRatio(Varnek::kVijayvergiyaFirstRatio) * shaftForce /
            (Varnek::kVijayvergiyaFirstRatio * Varnek::VijayvergiyaTZCurve(model, index).GetZ());
        break;
    case Varnek::CurveKind::USER: {
        const GeoPileCurve& curve = Varnek::UserTZCurve(model, index);
        double slope = 0.0;
        if (!FirstSlope(curve.m_Curve, curve.m_bAbsolute ? 1.0 : D, slope))
            return false;
        k = slope * shaftForce;
        break;
    }
    default: return false;
    }
    if (iNode == toe) {
        double tip = 0.0;
        if (!TZStiffnessValueAtLastNode_FromTipLoadCurveAlone(GetTipLoad(iNode), iSection, tip))
            return false;
        k += tip;
    }
    // A spring that is not finite (a shaft boundary at the pile surface, a zero displacement of an
    // empirical curve) would carry NaN through every matrix of the run.
    if (!std::isfinite(k))
        return false;
    dStiffness = k;
    return true;
}

bool CDravikAnalysis::TZStiffnessValueAtLastNode_FromTipLoadCurveAlone(int iTipLoadIndex, int iSection,
                                                                       double& dStiffness) const
{
    dStiffness = 0.0;
    const double qb = ToeEndBearingStress(iSection);
    if (qb < kLeastEndBearing)
        return true;
    const CPileData& model = *m_pPileData;
    const int toe = m_iNumElements + 1;
    const double Db = m_vecDiameter.GetAt(toe);
    const double baseForce = qb * m_vecArea.GetAt(toe); // N, limiting force on the base
    double k = 0.0;
    switch (Varnek::TipLoadCurveKind(model, iTipLoadIndex)) {
    case Varnek::CurveKind::ELASTIC_PLASTIC: k = BaseStiffnessAtLastNode(); break;
    case Varnek::CurveKind::CHIN_POULOS:
    case Varnek::CurveKind::LOGARITHMIC: {
        // The rigid circular base on an elastic half-space: D E / (1 - nu^2).
        const CElasPlasTZTipLoadCurve& curve = Varnek::ParametricTipLoadCurve(model, iTipLoadIndex);
        const double nu = curve.m_PoissonsRatio;
        k = Db * ModulusAtNode(toe, curve.m_YoungsModulus, curve.m_YoungsModulusGradient) / (1.0 - nu * nu);
        break;
    }
    case Varnek::CurveKind::API_1993: {
        const GeoPileCurve* curve = GetFirstAPITipLoadCurve();
        double slope = 0.0;
        if (curve == nullptr || !FirstSlope(curve->m_Curve, Db, slope))
            return false;
        k = slope * baseForce;
        break;
    }
    case Varnek::CurveKind::VIJAYVERGIYA:
        // The chord to the first table point: Q (0.1)^(1/3) at 0.1 z_c.
        k = Varnek::VijayvergiyaBaseRatio(Varnek::kVijayvergiyaFirstRatio) * baseForce /
            (Varnek::kVijayvergiyaFirstRatio * Varnek::VijayvergiyaTipLoadCurve(model, iTipLoadIndex).GetZ());
        break;
    case Varnek::CurveKind::USER: {
        const GeoPileCurve& curve = Varnek::UserTipLoadCurve(model, iTipLoadIndex);
        double slope = 0.0;
        if (!FirstSlope(curve.m_Curve, curve.m_bAbsolute ? 1.0 : Db, slope))
            return false;
        k = slope * baseForce;
        break;
    }
    default: return false;
    }
    if (!std::isfinite(k))
        return false;
    dStiffness = k;
    return true;
}

bool CDravikAnalysis::CalculateTZSoilStiffnessMatrix(int iSection, const CVector& vecLimitingFriction)
{
    const int nodes = m_iNumElements + 1;
    m_matSoilStiffness.Resize(0, 0);
    m_vecTZSpring.Resize(nodes);
    m_vecTZSpring.Fill(0.0);
    for (int k = 1; k <= nodes; ++k) {
        double spring = 0.0;
        if (!TZSoilStiffnessValueAtNode(k, vecLimitingFriction, iSection, spring))
            return false;
        m_vecTZSpring(k) = spring;
    }
    return true;
}
