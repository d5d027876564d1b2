// CSkinFrictionCalculation: soil stresses, undrained strength, adhesion factors and unit resistances at a level of one soil profile.
#include "engine/model/SkinFrictionCalculation.h"

#include "engine/design/MaterialLayer.h"
#include "engine/model/AnalCheckResult.h"
#include "engine/model/DepthInProfile.h"
#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include "framework/Table.h"

#include "support/TextConversion.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

using Varnek::DrainedMaterialOf;
using Varnek::LayerOf;
using Varnek::ProfileOf;
using Varnek::StageOf;
using Varnek::UndrainedMaterialOf;

const CSoilProfile& Profile(const CSkinFrictionCalculation& calculator)
{
    return ProfileOf(*calculator.m_pPileData, calculator.m_iStage, calculator.m_iProfile);
}

const PileGeoLayer& LayerAt(const CSkinFrictionCalculation& calculator, int iLayer)
{
    return LayerOf(Profile(calculator), iLayer);
}

// The material of an undrained or drained layer as its base record; null for any other kind.
const PileBaseMaterial* SoilMaterialOf(const CPileData& model, const PileGeoLayer& layer)
{
    switch (layer.GetMaterialType()) {
    case PileGeoLayer::UNDRAINED: return &UndrainedMaterialOf(model, layer);
    case PileGeoLayer::DRAINED: return &DrainedMaterialOf(model, layer);
    default: return nullptr;
    }
}

// Sets the unit weight of the layer's material; false (unit weight untouched) for a kind without one.
bool UnitWeightOf(const CPileData& model, const PileGeoLayer& layer, double& unitWeight)
{
    const PileBaseMaterial* material = SoilMaterialOf(model, layer);
    if (material == nullptr)
        return false;
    unitWeight = material->GetUnitWeight();
    return true;
}

// Linear variation of a material value through layer l of the calculator's profile, from its top to
// the next layer's top; the last layer (which has no bottom) and a layer of no thickness (its top and
// the next one's one level, as levels compare) keep the top value.
double LayerInterpolation(const CSkinFrictionCalculation& calculator, int l, double top, double base, double level)
{
    const CSoilProfile& profile = Profile(calculator);
    const std::vector<PileGeoLayer>& layers = profile.m_Layers;
    const std::size_t i = static_cast<std::size_t>(l);
    if (i + 1 >= layers.size())
        return top;
    const double levelTop = layers[i].GetTopLevel();
    const double levelNext = layers[i + 1].GetTopLevel();
    if (Varnek::CLevels(*calculator.m_pPileData, profile, calculator.m_iSign).IsSame(levelNext, levelTop))
        return top;
    return top + (base - top) * (level - levelTop) / (levelNext - levelTop);
}

// A profile of stress increments against level, clamped to its end values outside its levels.
class CIncrementProfile
{
public:
    template <class Value>
    CIncrementProfile(const std::vector<CStressIncrement>& increments, Value value)
    {
        for (const CStressIncrement& increment : increments)
            m_Table.AddPoint({static_cast<float>(increment.Getlevel()), static_cast<float>(value(increment))});
    }

    double At(double level) const
    {
        const int count = m_Table.GetNumPoints();
        if (count == 0)
            return 0.0;
        const float x = static_cast<float>(level);
        const Tarko::Data::CTablePoint<float>& first = m_Table.GetPoint(0);
        const Tarko::Data::CTablePoint<float>& last = m_Table.GetPoint(count - 1);
        if (x >= last.x)
            return last.y;
        if (x <= first.x)
            return first.y;
        return m_Table.GetY(x);
    }

private:
    Tarko::Data::CTable m_Table;
};

// The surcharges acting at a level: those at or above it. At the bottom of an interval a surcharge
// at that very level is left out: it loads the soil below it, not the interval above. A surcharge at
// the level is at it however single precision rounded the calculation level made for it, so the
// interval below carries it from its top.
double SurchargeTerm(const CSkinFrictionCalculation& calculator, const CStageData& stage, double level, bool bBottom)
{
    if (stage.m_UDLSurcharges.empty())
        return 0.0;
    const Varnek::CLevels levels(*calculator.m_pPileData, Profile(calculator), calculator.m_iSign);
    double sum = 0.0;
    for (const CUDLSurcharges& load : stage.m_UDLSurcharges) {
        const double f = load.Getlevel();
        if (levels.IsAtOrAbove(f, level) && !(bBottom && Varnek::IsAtSurchargeLevel(f, level)))
            sum += load.GetSurcharge();
    }
    return sum;
}

double VerticalIncrement(const CStageData& stage, double level)
{
    return CIncrementProfile(stage.m_StressIncrements, [](const CStressIncrement& i) { return i.GetVstress(); })
        .At(level);
}

double HorizontalIncrement(const CStageData& stage, double level)
{
    return CIncrementProfile(stage.m_StressIncrements, [](const CStressIncrement& i) { return i.GetHstress(); })
        .At(level);
}

// A user-given unit resistance of a layer's material at a level, linear from the value at the layer's
// top to the value at its base (the top and base getters of the material): 0 for no layer and for
// air or void.
double UserUnitResistance(const CSkinFrictionCalculation& calculator, int iLayer, double level,
                          float (PileBaseMaterial::*top)() const, float (PileBaseMaterial::*base)() const)
{
    if (iLayer == -1)
        return 0.0;
    const PileBaseMaterial* material = SoilMaterialOf(*calculator.m_pPileData, LayerAt(calculator, iLayer));
    if (material == nullptr)
        return 0.0;
    return LayerInterpolation(calculator, iLayer, (material->*top)(), (material->*base)(), level);
}

} // namespace

CSkinFrictionCalculation::CSkinFrictionCalculation(CPileData* pPileData, int iSign)
    : m_pPileData(pPileData), m_iSign(iSign)
{
}

void CSkinFrictionCalculation::SetProfile(int iProfile)
{
    m_iProfile = iProfile;
    m_iGWProfile = Profile(*this).GetGroundWaterProfile();
}

double CSkinFrictionCalculation::FindCu(int iLayer, double dLevel) const
{
    if (iLayer == -1)
        return 0.0;
    const PileGeoLayer& layer = LayerAt(*this, iLayer);
    if (layer.GetMaterialType() != PileGeoLayer::UNDRAINED)
        return 0.0;
    const PileUndrainedMaterial& material = UndrainedMaterialOf(*m_pPileData, layer);
    return LayerInterpolation(*this, iLayer, material.GetCuTop(), material.GetCuBase(), dLevel);
}

double CSkinFrictionCalculation::Find_qs(int iLayer, double dLevel) const
{
    return UserUnitResistance(*this, iLayer, dLevel, &PileBaseMaterial::GetUserSpec_qs_Top,
                              &PileBaseMaterial::GetUserSpec_qs_Base);
}

double CSkinFrictionCalculation::Find_qb(int iLayer, double dLevel) const
{
    return UserUnitResistance(*this, iLayer, dLevel, &PileBaseMaterial::GetUserSpec_qb_Top,
                              &PileBaseMaterial::GetUserSpec_qb_Base);
}

double CSkinFrictionCalculation::FindPorePressure(double dLevel, int iLayer, bool bBottom) const
{
    const CStageData& stage = StageOf(*m_pPileData, m_iStage);
    // An index past the stage's list is treated like no profile: nothing to read there.
    if (m_iGWProfile < 0 || static_cast<std::size_t>(m_iGWProfile) >= stage.m_GroundWater.size())
        return 0.0;
    const PileGroundWater& water = stage.m_GroundWater[static_cast<std::size_t>(m_iGWProfile)];
    const std::vector<PileGroundWater::Point>& points = water.m_WaterPoints;
    if (points.empty())
        return 0.0;

    // A level at a point is at it, however single precision rounded the calculation level made for
    // the point: the pressure there is the point's, by the rule that holds at the point itself.
    const double s = m_iSign;
    const Varnek::CLevels levels(*m_pPileData, Varnek::CheckedAt(stage.m_SoilProfiles, m_iProfile, "soil profile"),
                                 m_iSign);
    if (levels.IsAtOrAbove(dLevel, points.front().y))
        return 0.0;

    const PileGroundWater::Point& last = points.back();
    if (levels.IsAtOrBelow(dLevel, last.y)) {
        const double x = levels.OnLevel(dLevel, last.y);
        // Hydrostatic below the last point.
        double u = s * water.GetUnitWeight() * (last.y - x) + last.z;
        if (iLayer >= 0) {
            const PileGeoLayer& layer = LayerAt(*this, iLayer);
            // Undrained loading: the surcharges and the vertical increments raise the pore pressure.
            if (layer.GetMaterialType() == PileGeoLayer::UNDRAINED)
                u += SurchargeTerm(*this, stage, dLevel, bBottom) + VerticalIncrement(stage, dLevel);
        }
        return u;
    }

    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const PileGroundWater::Point& upper = points[i];
        const PileGroundWater::Point& lower = points[i + 1];
        // An undefined point (as a resized list holds them) encloses no level.
        if (!std::isfinite(upper.y) || !std::isfinite(lower.y))
            continue;
        if (levels.IsAtOrBelow(dLevel, upper.y) && levels.IsAtOrAbove(dLevel, lower.y)) {
            // At a point the pressure is the point's own.
            if (levels.IsSame(dLevel, upper.y))
                return upper.z;
            if (levels.IsSame(dLevel, lower.y))
                return lower.z;
            return upper.z + (upper.y - dLevel) * (upper.z - lower.z) / (lower.y - upper.y);
        }
    }
    return DBL_MAX;
}

double CSkinFrictionCalculation::FindVertStress(int iLayer, double dLevel, bool bBottom) const
{
    const std::vector<PileGeoLayer>& layers = Profile(*this).m_Layers;
    if (iLayer == -1 || LayerAt(*this, iLayer).GetMaterialType() == PileGeoLayer::AIR_VOID)
        return FindPorePressure(dLevel, iLayer, bBottom);

    const double s = m_iSign;
    // Water standing above the first layer loads it.
    double sigma = FindPorePressure(layers.front().GetTopLevel(), iLayer, bBottom);
    double gamma = 0.0;
    for (int i = 0; i < iLayer; ++i) {
        const PileGeoLayer& layer = layers[static_cast<std::size_t>(i)];
        const double nextTop = layers[static_cast<std::size_t>(i) + 1].GetTopLevel();
        if (layer.GetMaterialType() == PileGeoLayer::AIR_VOID) {
            // Nothing is carried across a void: below it the soil starts from the water pressure.
            sigma = FindPorePressure(nextTop, iLayer, bBottom);
            continue;
        }
        UnitWeightOf(*m_pPileData, layer, gamma); // another kind keeps the unit weight above
        sigma += s * gamma * (layer.GetTopLevel() - nextTop);
    }
    const PileGeoLayer& layer = LayerAt(*this, iLayer);
    UnitWeightOf(*m_pPileData, layer, gamma);
    sigma += s * gamma * (layer.GetTopLevel() - dLevel);

    const CStageData& stage = StageOf(*m_pPileData, m_iStage);
    return sigma + SurchargeTerm(*this, stage, dLevel, bBottom) + VerticalIncrement(stage, dLevel);
}

double CSkinFrictionCalculation::FindVertEffStress(int iLayer, double dLevel, bool bLimit, double dLimit,
                                                   bool bBottom) const
{
    if (iLayer == -1)
        return 0.0;
    double value = 0.0;
    if (m_pPileData->m_AnalysisOptions.GetEStress() == AnalysisOptions::USER_DEFINED) {
        const EffectiveStressProfiles& user = LayerAt(*this, iLayer).m_EffectiveStressProfile;
        value = LayerInterpolation(*this, iLayer, user.GetVTopStress(), user.GetVBaseStress(), dLevel);
    } else {
        value = FindVertStress(iLayer, dLevel, bBottom) - FindPorePressure(dLevel, iLayer, bBottom);
    }
    return bLimit ? std::min(dLimit, value) : value;
}

double CSkinFrictionCalculation::FindHorzEffStress(int iLayer, double dLevel, bool bLimit, double dLimit,
                                                   bool bBottom) const
{
    if (iLayer == -1)
        return 0.0;
    const PileGeoLayer& layer = LayerAt(*this, iLayer);
    if (layer.GetMaterialType() != PileGeoLayer::DRAINED)
        return 0.0;
    const PileDrainedMaterial& material = DrainedMaterialOf(*m_pPileData, layer);
    if (material.GetSFCompMethod() != PileDrainedMaterial::EARTH_PRESSURE)
        return 0.0;
    if (m_pPileData->m_AnalysisOptions.GetEStress() == AnalysisOptions::USER_DEFINED) {
        const EffectiveStressProfiles& user = layer.m_EffectiveStressProfile;
        return LayerInterpolation(*this, iLayer, user.GetHTopStress(), user.GetHBaseStress(), dLevel);
    }
    // K acts on the effective stress of the soil's own weight; the horizontal increments are
    // given directly.
    const CStageData& stage = StageOf(*m_pPileData, m_iStage);
    return material.GetK() *
               (FindVertEffStress(iLayer, dLevel, bLimit, dLimit, bBottom) - VerticalIncrement(stage, dLevel)) +
           HorizontalIncrement(stage, dLevel);
}

double CSkinFrictionCalculation::GetAlpha_By_API_Method1(double dCu, double dSigmaV, int iLayer, double dLevel,
                                                         bool bSilent, int& nWarnings, std::string& strWarnings,
                                                         bool& bAbove3Shown, bool& bBelowMet) const
{
    double psi = 0.0;
    if (dSigmaV < 1e-6)
        psi = dCu < 1e-6 ? 0.0 : 1e10;
    else
        psi = dCu / dSigmaV;

    // A level of the calculation (a calculation level, or a level of the settlement's pile), named
    // in the figures single precision leaves it within.
    const auto named = [&] {
        const CSoilProfile* profile = Varnek::FindProfile(*m_pPileData, m_iStage, m_iProfile);
        return Varnek::CLevels(*m_pPileData, profile ? *profile : CSoilProfile(), m_iSign).Text(dLevel);
    };
    if (psi > 3.0) {
        if (!bAbove3Shown) {
            if (!bSilent)
                m_pPileData->GetUserPrompt().Message(
                    "API Method 1 calculation - Values of psi fall above 3.Re-examine the results.");
            bAbove3Shown = true;
        }
        Varnek::AppendNumbered(
            nWarnings, strWarnings,
            Kelm::Format("API Method 1 calculation in Layer %d- Values of psi fall above 3 at %s m.\r\n"
                         "Please check the results.\r\n",
                         iLayer + 1, named().c_str()));
    } else if (psi < 1e-6) {
        bBelowMet = true;
        Varnek::AppendNumbered(
            nWarnings, strWarnings,
            Kelm::Format("API Method 1 calculation in Layer %d- Values of psi fall below/near 0.\r\n"
                         "Please check the stress profiles in this layer at %s m.Forcing alpha to zero "
                         "here.\r\n",
                         iLayer + 1, named().c_str()));
        return 0.0;
    } else if (psi < 0.3) {
        bBelowMet = true;
        Varnek::AppendNumbered(
            nWarnings, strWarnings,
            Kelm::Format("API Method 1 calculation in Layer %d- Values of psi fall below 0.3 at %s m.\r\n"
                         "Please check the results.\r\n",
                         iLayer + 1, named().c_str()));
    }

    const double alpha = dSigmaV < dCu ? 0.5 * std::pow(psi, -0.25) : 0.5 * std::pow(psi, -0.5);
    // The method publishes alpha no greater than 1 (the adhesion cannot exceed cu).
    return std::min(1.0, alpha);
}

double CSkinFrictionCalculation::GetAlpha_By_API_Method2(double dCu) const
{
    if (dCu < 24000.0)
        return 1.0;
    if (dCu > 72000.0)
        return 0.5;
    return 1.0 + (24000.0 - dCu) / 96000.0;
}

double CSkinFrictionCalculation::GetAlpha_By_IS2911(double dCu) const
{
    // The code's curve, an ellipse arc in cu (kPa) reaching its lowest point 0.27 at 180 kPa; the
    // code keeps 0.27 for stiffer clays, so the arc is not followed back up beyond that point.
    const double c = std::max(dCu, 40000.0) * 0.001;
    constexpr double kLowest = 0.27;
    if (c >= 180.0)
        return kLowest;
    const double ratio = (c - 180.0) / 140.0;
    const double r = std::max(0.0, 1.0 - ratio * ratio);
    const double alpha = 1.2 - (1.2 - kLowest) * std::sqrt(r);
    return std::max(kLowest, std::min(1.0, alpha));
}

double CSkinFrictionCalculation::GetLimitingShaftSkinFriction(int iLayer, double dLevel, bool bLimit, double dLimit,
                                                              bool bSilent, bool bNoLimit) const
{
    if (iLayer == -1)
        return 0.0;
    const PileGeoLayer& layer = LayerAt(*this, iLayer);
    switch (layer.GetMaterialType()) {
    case PileGeoLayer::UNDRAINED: {
        const PileUndrainedMaterial& material = UndrainedMaterialOf(*m_pPileData, layer);
        if (material.GetSFCompMethod() == PileUndrainedMaterial::DIRECT_QS)
            return Find_qs(iLayer, dLevel);
        const double cu = FindCu(iLayer, dLevel);
        double alpha = DBL_MAX;
        switch (material.GetSFCompMethod()) {
        case PileUndrainedMaterial::USER_SPEC_ALPHA: alpha = material.GetAlpha(); break;
        case PileUndrainedMaterial::API1: {
            // A point value of its own: its warnings are not reported and the message about psi
            // above 3 belongs to the integration, so this call counts it as already shown.
            int nWarnings = 0;
            std::string strWarnings;
            bool bAbove3Shown = true;
            bool bBelowMet = true;
            const double sigma = FindVertEffStress(iLayer, dLevel, false, 0.0, false);
            alpha = GetAlpha_By_API_Method1(cu, sigma, iLayer, dLevel, bSilent, nWarnings, strWarnings, bAbove3Shown,
                                            bBelowMet);
            break;
        }
        case PileUndrainedMaterial::API2: alpha = GetAlpha_By_API_Method2(cu); break;
        case PileUndrainedMaterial::IS_2911: alpha = GetAlpha_By_IS2911(cu); break;
        default: break;
        }
        double q = alpha * cu;
        if (material.GetLSFTotalType() == PileUndrainedMaterial::PEAK && !bNoLimit)
            q = std::min(static_cast<double>(material.GetLSFTotal()), q);
        return q;
    }
    case PileGeoLayer::DRAINED: {
        const PileDrainedMaterial& material = DrainedMaterialOf(*m_pPileData, layer);
        double q = DBL_MAX;
        switch (material.GetSFCompMethod()) {
        case PileDrainedMaterial::DIRECT_QS: return Find_qs(iLayer, dLevel);
        case PileDrainedMaterial::BETA:
            q = material.GetBeta() * FindVertEffStress(iLayer, dLevel, bLimit, dLimit, false);
            break;
        case PileDrainedMaterial::EARTH_PRESSURE: {
            const double pi = 4.0 * std::atan(1.0);
            q = std::tan(material.GetDelta() * pi / 180.0) * FindHorzEffStress(iLayer, dLevel, bLimit, dLimit, false);
            break;
        }
        default: break;
        }
        if (material.GetLSFEffType() == PileDrainedMaterial::PEAK && !bNoLimit)
            q = std::min(static_cast<double>(material.GetLSFEff()), q);
        return q;
    }
    case PileGeoLayer::AIR_VOID: return 0.0;
    default: return DBL_MAX;
    }
}

double CSkinFrictionCalculation::GetVerticalEffectiveStressAtDepth(double dDepth) const
{
    const std::vector<PileGeoLayer>& layers = Profile(*this).m_Layers;
    if (layers.empty())
        return 0.0;
    // Above the ground the first layer is extended upwards, so the stress falls below zero there.
    const Varnek::CDepthInProfile at =
        Varnek::LocateDepth(layers, Varnek::CLevels(*m_pPileData, Profile(*this), m_iSign), dDepth, 0);
    return FindVertEffStress(at.m_iLayer, at.m_dLevel, false, 0.0, false);
}

double CSkinFrictionCalculation::GetEndBearingStress(int iSection, int iLayer, double dLevel, bool bLimit,
                                                     double dLimit, bool bSilent, bool bNoLimit) const
{
    if (iLayer == -1)
        return 0.0;
    const PileGeoLayer& layer = LayerAt(*this, iLayer);
    switch (layer.GetMaterialType()) {
    case PileGeoLayer::UNDRAINED: {
        const PileUndrainedMaterial& material = UndrainedMaterialOf(*m_pPileData, layer);
        if (material.GetEBCompMethod() == PileUndrainedMaterial::DIRECT_QB)
            return Find_qb(iLayer, dLevel);
        double nc = material.GetNc();
        if (material.GetEBCompMethod() != PileUndrainedMaterial::USER_SPEC_NC)
            nc = m_pPileData->m_PileGeometry.GetSolid() == 1 ? 9.0 : 6.0; // solid base 9, annulus or H 6
        double q = FindCu(iLayer, dLevel) * nc;
        if (material.IsLEBTotal() && q > material.GetLEBTotal() && !bNoLimit)
            q = material.GetLEBTotal();
        return q;
    }
    case PileGeoLayer::DRAINED: {
        const PileDrainedMaterial& material = DrainedMaterialOf(*m_pPileData, layer);
        if (material.GetEBCompMethod() == PileDrainedMaterial::DIRECT_QB)
            return Find_qb(iLayer, dLevel);
        const double sigmaTop = FindVertEffStress(iLayer, dLevel, bLimit, dLimit, false);
        double nq = DBL_MAX;
        double q = 0.0;
        bool bUnitEndBearing = false;
        switch (material.GetEBCompMethod()) {
        case PileDrainedMaterial::USER_SPEC_NQ: nq = material.GetNq(); break;
        case PileDrainedMaterial::BEREZANTZEV:
            if (material.GetNonLinear() < 3) {
                // The built-in Ak/Bk options give the unit end bearing itself; no record to write to.
                std::vector<CMaterialLayer> noRecords;
                const double depth = Varnek::CLevels(*m_pPileData, Profile(*this), m_iSign).DepthBelowGround(dLevel);
                q = m_pPileData->GetBerezantzevAutomatic(noRecords, -1, iSection, false,
                                                         FindVertEffStress(iLayer, dLevel, false, 0.0, false), depth,
                                                         m_iSign, m_iStage, m_iProfile, iLayer, -1.0, false, 0.0, 0);
                bUnitEndBearing = true;
            } else {
                nq = m_pPileData->GetBerezantzevNq(m_iStage, m_iProfile, iLayer, -1.0, false, 0.0, bSilent);
            }
            break;
        case PileDrainedMaterial::BOLTON: {
            // A point value of its own: the iteration's warnings are not reported here.
            CAnalCheckResult discarded;
            bool bLowStressShown = false;
            bool bNoConvergeShown = false;
            bool bPhiRangeShown = false;
            nq = m_pPileData->GetBoltonNq(discarded, m_iSign, m_iStage, m_iProfile, iSection, iLayer, sigmaTop, dLevel,
                                          false, 0.0, 0, bSilent, bLowStressShown, bNoConvergeShown, bPhiRangeShown);
            break;
        }
        case PileDrainedMaterial::IS_2911:
            nq = m_pPileData->Get_IS2911_Nq(m_iStage, m_iProfile, iSection, iLayer, sigmaTop, dLevel, false, 0.0);
            break;
        default:
            // Vesic's method needs the calculation intervals below the base: the solver computes it.
            break;
        }
        if (!bUnitEndBearing)
            q = FindVertEffStress(iLayer, dLevel, bLimit, dLimit, true) * nq;
        if (material.IsLEBEff() && q > material.GetLEBEff() && !bNoLimit)
            q = material.GetLEBEff();
        return q;
    }
    case PileGeoLayer::AIR_VOID: return 0.0;
    default: return DBL_MAX;
    }
}
