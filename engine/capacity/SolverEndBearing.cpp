// CSolver: the end bearing of a cross-section at an interval's top or bottom level, Vesic's mean stress and N-gamma.
#include "engine/capacity/Solver.h"

#include "engine/capacity/IntervalEnd.h"
#include "engine/capacity/SolverToolkit.h"
#include "engine/design/BearingCapacityFactors.h"
#include "engine/design/CodeSettings.h"
#include "engine/design/IS_2911.h"
#include "engine/model/PileData.h"
#include "engine/model/SkinFrictionCalculation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

using namespace Varnek::Capacity;

// The IS 2911 code object when the model is analysed code based under IS 2911 (as the solver found
// it when bound), else null.
const CIS_2911* ActiveIS2911(const CSolver& solver)
{
    return solver.m_bIS2911Active ? solver.m_CodeSettings.m_pIS2911 : nullptr;
}

// A factor slot of an interval: the scalar, or entry `set` of its per-set list when factored.
void SetSlot(float& scalar, std::vector<double>& perSet, bool bFactored, int set, double value)
{
    if (bFactored)
        perSet.at(static_cast<std::size_t>(set)) = value;
    else
        scalar = static_cast<float>(value);
}

} // namespace

float CSolver::GetEndBearing(bool bTop, int iSection, int iLevel, int iPlugged, int iUnderream, bool bFactored,
                             int iFactorSet)
{
    CPileData& model = *m_pPileData;
    CMaterialLayer& r = m_MatArray.at(static_cast<std::size_t>(iLevel));
    // The base takes the section the pile has just above the base's level, for every quantity of
    // it: a base at a step takes the section above the step, as the pile ending there has it, and
    // a base just below a step the section below it, however near the step and whether or not the
    // step is a calculation level.
    const CIntervalEnd base(r, bTop);
    const CPileCrossSectionDim& section = model.m_PileGeometry.GetPileDimArray().at(static_cast<std::size_t>(iSection));
    const double sectionDepth = Levels(*this).SectionDepth(section, base.Level());
    const float majorDimension = model.GetBaseMajorDimension(iSection, sectionDepth);

    // Under IS 2911 the overburden of Nq sigma'v stops growing at the critical depth.
    const CIS_2911* is2911 = ActiveIS2911(*this);
    float criticalStress = 0.0f;
    if (is2911 != nullptr) {
        const float criticalDepth = static_cast<float>(is2911->GetCriticalDepth() *
                                                       (is2911->GetUseNumDiainCriticalDepth() ? majorDimension : 1.0));
        criticalStress = static_cast<float>(GetVerticalEffectiveStressAtDepth(criticalDepth));
    }

    const bool designResistance =
        bFactored && model.m_AnalysisOptions.GetDesignOp() == AnalysisOptions::DESIGN_RESISTANCE;
    const bool factorMode = bFactored && !designResistance;

    const int layer = r.m_iLayer;
    if (layer == -1)
        return 0.0f;

    const CSoilProfile& soil = CurrentProfile(*this);
    const PileGeoLayer& geoLayer = LayerOf(soil, layer);

    // The soil values at the base.
    const double cu = base.Cu();
    const double userBearing = base.Qb();
    const double sigmaV = base.VertEffStress();
    const double totalStress = base.VertStress();
    const double level = base.Level();
    const double baseDepth = Levels(*this).DepthBelowGround(level);

    double qb = 0.0;
    switch (geoLayer.GetMaterialType()) {
    case PileGeoLayer::AIR_VOID:
        r.m_fNqTop = 0.0f; // the top slot, whatever the base position
        return 0.0f;

    case PileGeoLayer::UNDRAINED: {
        const PileUndrainedMaterial& material = UndrainedMaterialOf(model, geoLayer);
        const int method = material.GetEBCompMethod();
        if (method == PileUndrainedMaterial::DIRECT_QB) {
            qb = userBearing;
        } else if (method == PileUndrainedMaterial::USER_SPEC_NC || method == PileUndrainedMaterial::CALC_NC) {
            double nc = material.GetNc();
            if (method == PileUndrainedMaterial::CALC_NC)
                nc = model.m_PileGeometry.GetSolid() == 1 ? 9.0 : 6.0;
            qb = nc * cu;
            if (material.IsLEBTotal())
                qb = std::min(qb, static_cast<double>(material.GetLEBTotal()));
            if (factorMode)
                qb /= GetMaterialFactorForParameter(&material, iFactorSet, UNDRAINED_SHEAR_STRENGTH) *
                      GetMaterialFactorForParameter(&material, iFactorSet, BEARING_FACTOR_NC);
            else if (designResistance)
                qb /= material.GetMFSoilStrength();
        }
        break;
    }

    case PileGeoLayer::DRAINED: {
        const PileDrainedMaterial& material = DrainedMaterialOf(model, geoLayer);
        const int method = material.GetEBCompMethod();
        if (method == PileDrainedMaterial::DIRECT_QB) {
            qb = userBearing;
            break;
        }

        const double factorNq = factorMode && method == PileDrainedMaterial::USER_SPEC_NQ
                                    ? GetMaterialFactorForParameter(&material, iFactorSet, BEARING_FACTOR_NQ)
                                    : 1.0;
        const double factorPhi =
            factorMode && method != PileDrainedMaterial::USER_SPEC_NQ
                ? GetMaterialFactorForParameter(&material, iFactorSet, ANGLE_OF_SHEARING_RESISTANCE)
                : 1.0;

        // The buoyant unit weight below the water table, for the N-gamma term.
        double gamma = material.GetUnitWeight();
        const CStageData& stage = CurrentStage(*this);
        if (m_iGWProfile >= 0 && static_cast<std::size_t>(m_iGWProfile) < stage.m_GroundWater.size()) {
            const PileGroundWater& water = stage.m_GroundWater[static_cast<std::size_t>(m_iGWProfile)];
            if (!water.m_WaterPoints.empty() && Levels(*this).IsAbove(water.m_WaterPoints.front().y, level))
                gamma -= water.GetUnitWeight();
        }

        float& nqSlot = base.Nq();
        std::vector<double>& nqSlots = base.NqSets();
        double nq = 0.0;
        double nGamma = 0.0;
        bool overburdenTerm = true; // q_b = Nq sigma'v, capped at the critical depth
        switch (method) {
        case PileDrainedMaterial::USER_SPEC_NQ: {
            nq = material.GetNq();
            // The top slot, whatever the base position.
            SetSlot(r.m_fNqTop, r.m_NqTop_F, bFactored, iFactorSet, nq);
            if (is2911 != nullptr) {
                const CAkBkCurve::ECurve curve = is2911->GetPileType() == CIS_2911::BORED_CAST_INSITU ||
                                                         is2911->GetPileType() == CIS_2911::BORED_PRECAST
                                                     ? CAkBkCurve::IS2911_BORED
                                                     : CAkBkCurve::IS2911_DRIVEN;
                nGamma = Varnek::BearingCapacity::IS2911NGammaForNq(model.GetCAkBkCurves(curve).GetDataCoords(), nq);
            }
            break;
        }
        case PileDrainedMaterial::BEREZANTZEV:
            nGamma = Get_IS2911_NGamma(iSection, layer, true, static_cast<float>(factorNq));
            if (material.GetNonLinear() >= 3) {
                nq = model.GetBerezantzevNq(m_iStage, m_iSoilProfile, layer, -1.0, factorMode, factorPhi, m_bSilent);
                SetSlot(nqSlot, nqSlots, bFactored, iFactorSet, nq);
            } else {
                // The built-in Ak/Bk options give the bearing stress itself.
                qb = model.GetBerezantzevAutomatic(m_MatArray, iLevel, iSection, bTop, sigmaV, baseDepth, m_iSign,
                                                   m_iStage, m_iSoilProfile, layer, -1.0, factorMode, factorPhi,
                                                   iFactorSet);
                // No Nq can be read off without overburden; the slot keeps its no-value marker then.
                if (sigmaV != 0.0)
                    SetSlot(nqSlot, nqSlots, bFactored, iFactorSet, qb / sigmaV);
                overburdenTerm = false;
            }
            break;
        case PileDrainedMaterial::BOLTON:
            nGamma = Get_IS2911_NGamma(iSection, layer, true, static_cast<float>(factorNq));
            nq = model.GetBoltonNq(m_CheckResult, m_iSign, m_iStage, m_iSoilProfile, iSection, layer, sigmaV, level,
                                   bFactored, factorPhi, iFactorSet, m_bSilent, m_bBoltonLowStressMsg,
                                   m_bBoltonNoConvergeMsg, m_bBoltonPhiRangeMsg);
            SetSlot(nqSlot, nqSlots, bFactored, iFactorSet, nq);
            break;
        case PileDrainedMaterial::IS_2911:
            nGamma = Get_IS2911_NGamma(iSection, layer, true, static_cast<float>(factorNq));
            nq = model.Get_IS2911_Nq(m_iStage, m_iSoilProfile, iSection, layer, sigmaV, level, bFactored, factorPhi);
            SetSlot(nqSlot, nqSlots, bFactored, iFactorSet, nq);
            break;
        case PileDrainedMaterial::VESIC: {
            const double breadth = model.GetBreadthAtLevel(iSection, Levels(*this), level);
            const double qa = GetVesic_qa(iLevel, bTop, baseDepth, breadth);
            const double nqStar = model.GetVesic_Nq_star(qa, baseDepth, breadth, material.GetPhi(), material.GetNq(),
                                                         material.GetEd(), bFactored, factorPhi);
            nq = material.GetNq();
            SetSlot(nqSlot, nqSlots, bFactored, iFactorSet, nq);
            SetSlot(base.NqStar(), base.NqStarSets(), bFactored, iFactorSet, nqStar);
            SetSlot(r.m_fVesicQaBottom, r.m_VesicQa_F, bFactored, iFactorSet, qa);
            qb = nqStar * (1.0 + 2.0 * material.GetKo()) / 3.0 * sigmaV;
            if (is2911 != nullptr)
                qb = std::min(nq * criticalStress, qb);
            overburdenTerm = false;
            break;
        }
        default: overburdenTerm = false; break;
        }

        if (overburdenTerm) {
            qb = nq * sigmaV;
            if (is2911 != nullptr)
                qb = std::min(nq * criticalStress, qb);
        }
        if (material.IsLEBEff())
            qb = std::min(qb, static_cast<double>(material.GetLEBEff()));
        if (factorMode)
            qb /= factorNq;
        else if (designResistance)
            qb /= material.GetMFSoilStrength();
        if (is2911 != nullptr && is2911->IsNGammaConsideredForEndBearing())
            qb += 0.5 * gamma * nGamma * majorDimension;
        break;
    }

    default: qb = 0.0; break;
    }

    // The pile's own weight beyond the soil it displaces counts against the base.
    if (is2911 != nullptr && is2911->IsExcessPileWeightConsidered()) {
        const double pileUnitWeight = static_cast<float>(is2911->GetPileDensity());
        const double excessWeight = std::max(0.0, pileUnitWeight * baseDepth - totalStress);
        qb = std::max(0.0, qb - excessWeight);
    }

    return static_cast<float>(qb * GetCrossSectionParameter(iSection, AREA, sectionDepth, iPlugged, iUnderream));
}

float CSolver::Get_IS2911_NGamma(int /*iSection*/, int layer, bool bFactored, float factor)
{
    double phi = DrainedMaterialOf(*m_pPileData, CurrentLayer(*this, layer)).GetPhi();
    if (bFactored)
        phi = Varnek::BearingCapacity::ReducedFrictionAngle(phi, factor);
    return Varnek::BearingCapacity::IS2911NGamma(phi);
}

double CSolver::GetVesic_qa(int iLevel, bool bTop, double /*depth*/, double B)
{
    CSkinFrictionCalculation calculator(m_pPileData, m_iSign);
    calculator.SetStage(m_iStage);
    calculator.SetProfile(m_iSoilProfile);
    const double s = m_iSign;

    // The stress profile below the base, interval by interval, until the distance B is covered.
    double covered = 0.0; // m below the base
    double area = 0.0;    // Pa m
    double stressAtBase = 0.0;
    bool first = true;
    std::size_t j = static_cast<std::size_t>(iLevel) + (bTop ? 0 : 1);
    for (; j < m_MatArray.size() && covered < B; ++j) {
        const CMaterialLayer& r = m_MatArray[j];
        const double top = calculator.FindVertEffStress(r.m_iLayer, r.m_fTopLevel, false, 0.0, false);
        const double bottom = calculator.FindVertEffStress(r.m_iLayer, r.m_fBottomLevel, false, 0.0, true);
        const double thickness = s * (static_cast<double>(r.m_fTopLevel) - static_cast<double>(r.m_fBottomLevel));
        if (first) {
            stressAtBase = top;
            first = false;
        }
        if (thickness <= 0.0)
            continue;
        const double part = std::min(thickness, B - covered);
        const double end = top + (bottom - top) * part / thickness;
        area += 0.5 * (top + end) * part;
        covered += part;
    }

    if (covered < B) {
        // Below the last interval the stress grows by the unit weight of the soil just below it.
        const double bottomLevel = m_MatArray.empty() ? 0.0 : static_cast<double>(m_MatArray.back().m_fBottomLevel);
        const int layerBelow =
            m_pPileData->GetLayerAtLevel(m_iStage, m_iSoilProfile, Levels(*this).LevelBelow(bottomLevel, 0.01));
        double gamma = 0.0;
        if (layerBelow >= 0) {
            const PileGeoLayer& geoLayer = CurrentLayer(*this, layerBelow);
            if (geoLayer.GetMaterialType() == PileGeoLayer::UNDRAINED)
                gamma = UndrainedMaterialOf(*m_pPileData, geoLayer).GetUnitWeight();
            else if (geoLayer.GetMaterialType() == PileGeoLayer::DRAINED)
                gamma = DrainedMaterialOf(*m_pPileData, geoLayer).GetUnitWeight();
        }
        const double start = calculator.FindVertEffStress(layerBelow, bottomLevel, false, 0.0, false);
        if (first)
            stressAtBase = start;
        const double rest = B - covered;
        area += (start + 0.5 * gamma * rest) * rest;
    }

    // A base without breadth sees the stress at the base itself.
    return B > 0.0 ? area / B : stressAtBase;
}
