// CSolver: shaft friction of a calculation interval per unit perimeter, its external and internal forces, and
// the friction taken off over an under-ream.
#include "engine/capacity/Solver.h"

#include "engine/capacity/SolverToolkit.h"
#include "engine/design/NumericalKit.h"
#include "engine/model/PileData.h"
#include "engine/model/SkinFrictionCalculation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace {

using Varnek::Capacity::CurrentLayer;
using Varnek::Capacity::MidDepthBelowHead;
using Varnek::Capacity::kHollow;
using Varnek::Capacity::kSolid;
using Varnek::Capacity::Pi;

const CMaterialLayer& Interval(const CSolver& solver, int iLevel)
{
    return solver.m_MatArray.at(static_cast<std::size_t>(iLevel));
}

// Whether an interval lies in soil that gives shaft friction (not outside every layer, not air or void).
bool InFrictionSoil(const CSolver& solver, const CMaterialLayer& interval)
{
    if (interval.m_iLayer == -1)
        return false;
    const int kind = CurrentLayer(solver, interval.m_iLayer).GetMaterialType();
    return kind == PileGeoLayer::UNDRAINED || kind == PileGeoLayer::DRAINED;
}

// Friction per unit perimeter (N/m) of a unit friction going linearly from a to b (Pa) over a length
// (m) where it cannot exceed the peak limit: the trapezoid with the part above the limit cut off.
float PeakLimitedTrapezoid(float a, float b, float limit, float length)
{
    float v = 0.5f * (a + b) * length;
    if (a >= limit && limit > b)
        v -= 0.5f * length * (a - limit) * (a - limit) / (a - b);
    if (b >= limit) {
        if (limit > a)
            v -= 0.5f * length * (b - limit) * (b - limit) / (b - a);
        else
            v = limit * length;
    }
    return v;
}

// The AVERAGE limit: a layer gains at most its limit times the length from its top down to the bottom
// of the interval. What the intervals of the layer above this one gained counts against it.
float AverageLimited(const CSolver& solver, int iLevel, float v, float limit)
{
    const CMaterialLayer& interval = Interval(solver, iLevel);
    const int layer = interval.m_iLayer;
    const double gained = Varnek::Capacity::FrictionGainedInLayerAbove(solver, iLevel);
    const double cap = (static_cast<double>(CurrentLayer(solver, layer).GetTopLevel()) - interval.m_fBottomLevel) *
                       limit * solver.m_iSign;
    if (gained + v > cap)
        return static_cast<float>(std::max(0.0, cap - gained));
    return v;
}

// The kind of an API method 1 warning by psi = cu / sigma'v, classified as the adhesion factor does
// (-1: none). It only keys the warnings given, so that each kind is given once per layer.
int ApiMethod1WarningKind(double cu, double sigmaV)
{
    const double psi = sigmaV < 1e-6 ? (cu < 1e-6 ? 0.0 : 1e10) : cu / sigmaV;
    if (psi > 3.0)
        return 0;
    if (psi < 1e-6)
        return 1;
    return psi < 0.3 ? 2 : -1;
}

// API method 1 adhesion factor at one integration point. The factor shows its message through the
// solver's flags (once per solver); its warning goes into the solver's list once per stage, soil
// profile, layer and kind, at the first level met, since the integration meets the same condition at
// every point of every interval of every base level. The kind is known before the call (it classifies
// psi as the factor does), so the first warning of a kind goes straight into the solver's numbered
// list and a repeat into a list that is dropped.
double ApiMethod1Alpha(CSolver& solver, const CSkinFrictionCalculation& calculator, double cu, double sigmaV,
                       int iLayer, double level)
{
    const int kind = ApiMethod1WarningKind(cu, sigmaV);
    const bool first =
        kind >= 0 && solver.m_ApiMethod1Warnings.insert({solver.m_iStage, solver.m_iSoilProfile, iLayer, kind}).second;
    int droppedCount = 0;
    std::string dropped;
    CAnalCheckResult& kept = solver.m_CheckResult;
    return calculator.GetAlpha_By_API_Method1(
        cu, sigmaV, iLayer, level, solver.m_bSilent, first ? kept.m_nWarnings : droppedCount,
        first ? kept.m_strWarnings : dropped, solver.m_bApiMethod1Msg1, solver.m_bApiMethod1Msg2);
}

} // namespace

float CSolver::GetFrictionPerUnitPerimeter(int iSection, int iLevel, bool bNegative, bool bFactored, int iFactorSet)
{
    const CMaterialLayer& interval = Interval(*this, iLevel);
    const int layer = interval.m_iLayer;
    if (layer == -1)
        return 0.0f;

    // Factored for a set: the design-resistance method divides the result by the material's factor on
    // soil strength alone; the other methods factor the parameter the method rests on.
    const bool designResistance =
        bFactored && m_pPileData->m_AnalysisOptions.GetDesignOp() == AnalysisOptions::DESIGN_RESISTANCE;
    const bool methodFactor = bFactored && !designResistance;

    const PileGeoLayer& soil = CurrentLayer(*this, layer);
    const float top = interval.m_fTopLevel;
    const float bottom = interval.m_fBottomLevel;
    const float thickness = interval.m_fThickness;
    const CSkinFrictionCalculation calculator = Varnek::Capacity::BoundCalculator(*this);

    const PileBaseMaterial* material = nullptr;
    MATERIAL_PARAMETER parameter = SHAFT_FRICTION;
    float v = 0.0f;

    if (soil.GetMaterialType() == PileGeoLayer::UNDRAINED) {
        const PileUndrainedMaterial& undrained = Varnek::Capacity::UndrainedMaterialOf(*m_pPileData, soil);
        material = &undrained;
        const float limit = undrained.GetLSFTotal();
        const int limitType = undrained.GetLSFTotalType();
        const int method = undrained.GetSFCompMethod();
        switch (method) {
        case PileUndrainedMaterial::DIRECT_QS:
            // User-given friction: no limit applies.
            v = 0.5f * (interval.m_fQsTop + interval.m_fQsBottom) * thickness;
            break;
        case PileUndrainedMaterial::USER_SPEC_ALPHA: {
            const float alpha = undrained.GetAlpha();
            const float tauTop = alpha * interval.m_fCuTop;
            const float tauBottom = alpha * interval.m_fCuBottom;
            v = limitType == PileUndrainedMaterial::PEAK ? PeakLimitedTrapezoid(tauTop, tauBottom, limit, thickness)
                                                         : 0.5f * (tauTop + tauBottom) * thickness;
            parameter = UNDRAINED_SHEAR_STRENGTH;
            break;
        }
        case PileUndrainedMaterial::API1:
        case PileUndrainedMaterial::API2:
        case PileUndrainedMaterial::IS_2911: {
            // The adhesion factor varies non-linearly with the strength: Weddle's rule over the interval,
            // the strength (and for API method 1 the effective stress) going linearly between its ends.
            const double cuTop = interval.m_fCuTop;
            const double cuSlope = thickness > 0.0f ? (interval.m_fCuBottom - cuTop) / thickness : 0.0;
            const double sigmaTop = interval.m_fVertEffStressTop;
            const double sigmaSlope = thickness > 0.0f ? (interval.m_fVertEffStressBottom - sigmaTop) / thickness : 0.0;
            const Varnek::CLevels levels = Varnek::Capacity::Levels(*this);
            auto unitFriction = [&](double z) {
                const double cu = cuTop + z * cuSlope;
                double alpha = 0.0;
                if (method == PileUndrainedMaterial::API1)
                    alpha = ApiMethod1Alpha(*this, calculator, cu, sigmaTop + z * sigmaSlope, layer,
                                            levels.LevelBelow(top, z));
                else if (method == PileUndrainedMaterial::API2)
                    alpha = calculator.GetAlpha_By_API_Method2(cu);
                else
                    alpha = calculator.GetAlpha_By_IS2911(cu);
                const double tau = alpha * cu;
                return limitType == PileUndrainedMaterial::PEAK ? std::min(static_cast<double>(limit), tau) : tau;
            };
            v = static_cast<float>(WeddleIntegral(unitFriction, 0.0, thickness));
            parameter = UNDRAINED_SHEAR_STRENGTH;
            break;
        }
        default: return 0.0f; // a method without shaft friction
        }
        if (method != PileUndrainedMaterial::DIRECT_QS && limitType == PileUndrainedMaterial::AVERAGE)
            v = AverageLimited(*this, iLevel, v, limit);
    } else if (soil.GetMaterialType() == PileGeoLayer::DRAINED) {
        const PileDrainedMaterial& drained = Varnek::Capacity::DrainedMaterialOf(*m_pPileData, soil);
        material = &drained;
        const int method = drained.GetSFCompMethod();
        if (method == PileDrainedMaterial::DIRECT_QS) {
            // User-given friction: no limit applies.
            v = 0.5f * (interval.m_fQsTop + interval.m_fQsBottom) * thickness;
        } else if (method == PileDrainedMaterial::BETA || method == PileDrainedMaterial::EARTH_PRESSURE) {
            // Under IS 2911 the effective stress stops growing below the section's critical depth.
            const bool capped = m_bIS2911Active;
            const double critical = capped ? m_CriticalDepthVertEffStress.at(static_cast<std::size_t>(iSection)) : 0.0;
            float tauTop = 0.0f;
            float tauBottom = 0.0f;
            if (method == PileDrainedMaterial::BETA) {
                const float beta = drained.GetBeta();
                tauTop = beta * static_cast<float>(calculator.FindVertEffStress(layer, top, capped, critical, false));
                tauBottom =
                    beta * static_cast<float>(calculator.FindVertEffStress(layer, bottom, capped, critical, true));
            } else {
                const float tanDelta = std::tan(Pi() / 180.0f * drained.GetDelta());
                tauTop =
                    tanDelta * static_cast<float>(calculator.FindHorzEffStress(layer, top, capped, critical, false));
                tauBottom =
                    tanDelta * static_cast<float>(calculator.FindHorzEffStress(layer, bottom, capped, critical, true));
            }
            const float limit = drained.GetLSFEff();
            const int limitType = drained.GetLSFEffType();
            v = limitType == PileDrainedMaterial::PEAK ? PeakLimitedTrapezoid(tauTop, tauBottom, limit, thickness)
                                                       : 0.5f * (tauTop + tauBottom) * thickness;
            if (limitType == PileDrainedMaterial::AVERAGE)
                v = AverageLimited(*this, iLevel, v, limit);
            parameter = ANGLE_OF_SHEARING_RESISTANCE;
        } else {
            return 0.0f; // a method without shaft friction
        }
    } else {
        return 0.0f; // air or void
    }

    // Negative skin friction loads the pile: a factor makes it larger, while it makes resistance smaller.
    if (methodFactor) {
        const double factor = GetMaterialFactorForParameter(material, iFactorSet, parameter);
        v = static_cast<float>(bNegative ? v * factor : v / factor);
    }
    v = std::max(0.0f, v);
    if (designResistance) {
        const float factor = material->GetMFSoilStrength();
        v = bNegative ? v * factor : v / factor;
    }
    return v;
}

float CSolver::GetSkinFriction_Ext(int iSection, int iLevel, bool bNegative, bool bFactored, int iFactorSet)
{
    const CMaterialLayer& interval = Interval(*this, iLevel);
    if (!InFrictionSoil(*this, interval))
        return 0.0f;
    const float perimeter = GetCrossSectionParameter(iSection, PERIMETER, MidDepthBelowHead(*this, interval), 0, 0);
    return GetFrictionPerUnitPerimeter(iSection, iLevel, bNegative, bFactored, iFactorSet) * perimeter;
}

float CSolver::GetSkinFriction_Int(int iSection, int iLevel, bool bNegative, bool bFactored, int iFactorSet)
{
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    if (pile.GetSolid() != kHollow || !InFrictionSoil(*this, Interval(*this, iLevel)))
        return 0.0f;
    const float perimeter = GetCrossSectionParameter(iSection, INTERNAL_PERIMETER, 0.0, 0, 0);
    return GetFrictionPerUnitPerimeter(iSection, iLevel, bNegative, bFactored, iFactorSet) * pile.GetIntSF() *
           perimeter;
}

float CSolver::GetSkinFriction(int iSection, int iLevel, bool bNegative, bool bFactored, int iFactorSet)
{
    return GetSkinFriction_Int(iSection, iLevel, bNegative, bFactored, iFactorSet) +
           GetSkinFriction_Ext(iSection, iLevel, bNegative, bFactored, iFactorSet);
}

float CSolver::RemoveUnderreamFriction(int iSection, int iLevel)
{
    const PileGeometry& pile = m_pPileData->m_PileGeometry;
    const bool is2911 = m_bIS2911Active;
    const float height = pile.GetUnderHeight();
    const float noFriction = pile.GetUnderNoSF();
    if (is2911 && noFriction < 0.01f)
        return 0.0f;
    if (pile.GetSolid() != kSolid || pile.GetUnderream() == 0)
        return 0.0f;

    // The under-ream's top and the top of the zone without friction above it lie at calculation
    // levels made from the toe in single precision; the intervals are compared with them as levels,
    // so that an interval whose top is the zone's top counts as inside it, and under IS 2911 the
    // interval whose top is the under-ream's top as over the under-ream.
    const Varnek::CLevels levels = Varnek::Capacity::Levels(*this);
    const double toe = Interval(*this, iLevel).m_fBottomLevel;
    const double underreamTop = levels.LevelAbove(toe, height);
    const double zoneTop = levels.LevelAbove(toe, static_cast<double>(height) + noFriction);
    if (levels.IsBelow(zoneTop, Interval(*this, iLevel).m_fTopLevel))
        return 0.0f;

    float removed = 0.0f;
    for (int i = iLevel;; --i) {
        const CMaterialLayer& interval = Interval(*this, i);
        const bool positive = interval.m_iLayer != -1 && CurrentLayer(*this, interval.m_iLayer).IsSFPositive() != 0;
        // Under IS 2911 the friction over the under-ream itself stays; only the zone above it goes.
        if (positive && (!is2911 || levels.IsAbove(interval.m_fTopLevel, underreamTop)))
            removed += GetSkinFriction_Ext(iSection, i, false, false, -1);
        if (i == 0 || levels.IsBelow(zoneTop, Interval(*this, i - 1).m_fTopLevel))
            break;
    }
    return removed;
}

float CSolver::GetIntegral(float a, float b, float c, float d) const
{
    return (2.0f * (a * c + b * d) + a * d + b * c) / 6.0f;
}
