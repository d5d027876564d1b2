// CSolver: the internal shaft friction that the soil plug of an open section can count on at the toe,
// followed across the toe interval stretch by stretch and carried down the pile interval by interval.
#include "engine/capacity/Solver.h"

#include "engine/capacity/SolverToolkit.h"
#include "engine/design/NumericalKit.h"
#include "engine/model/PileData.h"
#include "engine/model/SkinFrictionCalculation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Varnek::Capacity::CurrentLayer;
using Varnek::Capacity::kSolid;

// m: two breakpoints closer than this are one; a residual is first looked at this far below the top.
constexpr double kBreakpointTolerance = 1e-6;
// m: the forward difference of the adhesion laws' friction gradient at the interval top.
constexpr double kGradientStep = 1e-6;
// Pa: the API method 2 and IS 2911 adhesion laws hold within these mean strengths; outside them the
// friction is taken as linear over the interval.
constexpr double kApi2Lower = 24000.0;
constexpr double kApi2Upper = 72000.0;
constexpr double kApi2Margin = 1.0;
constexpr double kIs2911Lower = 40000.0;
constexpr double kIs2911Upper = 140000.0;

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// The end bearing and unit friction of the toe interval, as a function of the depth z below its top:
// each goes linearly between its top and bottom values, within its limit.
struct IntervalProfile
{
    double m_dThickness = 0.0; // m
    double m_dPlugArea = 0.0;  // m2
    // End-bearing stress (Pa) at the top and bottom and its limit; where the limit is crossed.
    double m_dQTop = 0.0;
    double m_dQBottom = 0.0;
    double m_dQLimit = kNoLimit;
    std::optional<double> m_EndBearingBreak;
    // Unit friction (Pa) at the top and bottom, its gradient at the top, its limit and law.
    double m_dTauTop = 0.0;
    double m_dTauBottom = 0.0;
    double m_dTauGradient = 0.0;
    double m_dTauLimit = kNoLimit;
    CSolver::TAU_SF_VARIATION m_eLaw = CSolver::TAU_LINEAR;
    // Where the friction reaches its limit; the friction is at its limit on the side of this depth
    // away from the top when the law starts below the limit (bLimitedBelow), else on the top's side.
    std::optional<double> m_FrictionBreak;
    bool m_bLimitedBelow = true;
    // The friction is at its limit over the whole interval.
    bool m_bLimitedThroughout = false;
    bool m_bUndrained = true;

    double Along(double top, double bottom, double z) const
    {
        return m_dThickness > 0.0 ? top + (bottom - top) * z / m_dThickness : top;
    }
    double BaseForce(double z) const { return std::min(Along(m_dQTop, m_dQBottom, z), m_dQLimit) * m_dPlugArea; }
    // Whether the stretch [from, to] runs with the friction at its limit.
    bool FrictionLimited(double from, double to) const
    {
        if (m_bLimitedThroughout)
            return true;
        if (!m_FrictionBreak)
            return false;
        return m_bLimitedBelow ? from >= *m_FrictionBreak : to <= *m_FrictionBreak;
    }
};

// Where a value going linearly from top to bottom over a length crosses a limit strictly inside it.
std::optional<double> Crossing(double top, double bottom, double limit, double length)
{
    if (!((top - limit) * (bottom - limit) < 0.0))
        return std::nullopt;
    return (limit - top) / (bottom - top) * length;
}

// The material factor of step results per set: the design-resistance method takes the material's
// factor on soil strength; otherwise the factor of the parameter that the friction method rests on.
double PlugFactor(const CSolver& solver, const PileGeoLayer& soil, int set)
{
    const CPileData& model = *solver.m_pPileData;
    const PileBaseMaterial* material = nullptr;
    CSolver::MATERIAL_PARAMETER parameter = CSolver::SHAFT_FRICTION;
    if (soil.GetMaterialType() == PileGeoLayer::UNDRAINED) {
        const PileUndrainedMaterial& undrained = Varnek::Capacity::UndrainedMaterialOf(model, soil);
        material = &undrained;
        if (undrained.GetSFCompMethod() != PileUndrainedMaterial::DIRECT_QS)
            parameter = CSolver::UNDRAINED_SHEAR_STRENGTH;
    } else if (soil.GetMaterialType() == PileGeoLayer::DRAINED) {
        const PileDrainedMaterial& drained = Varnek::Capacity::DrainedMaterialOf(model, soil);
        material = &drained;
        if (drained.GetSFCompMethod() != PileDrainedMaterial::DIRECT_QS)
            parameter = CSolver::ANGLE_OF_SHEARING_RESISTANCE;
    } else {
        return 1.0;
    }
    if (model.m_AnalysisOptions.GetDesignOp() == AnalysisOptions::DESIGN_RESISTANCE)
        return material->GetMFSoilStrength();
    return solver.GetMaterialFactorForParameter(material, set, parameter);
}

} // namespace

std::vector<CSolver::PlugSegment> CSolver::GetPlugSegments(int iLevel, int iSection)
{
    const CMaterialLayer& r = m_MatArray.at(static_cast<std::size_t>(iLevel));
    const double thickness = r.m_fThickness;
    const CSkinFrictionCalculation calculator = Varnek::Capacity::BoundCalculator(*this);
    const double depth = Varnek::Capacity::MidDepthBelowHead(*this, r);

    IntervalProfile p;
    p.m_dThickness = thickness;
    // The plug fills the gross area less the wall at the toe.
    p.m_dPlugArea = static_cast<double>(GetCrossSectionParameter(iSection, AREA, depth, 1, 0)) -
                    GetCrossSectionParameter(iSection, AREA, depth, 0, 0);

    // IS 2911: below the critical depth neither the end bearing nor the friction grows further; the
    // reduction applies where the critical level lies above the interval bottom, in either datum.
    std::optional<std::pair<double, double>> critical;
    if (m_bIS2911Active && static_cast<std::size_t>(iSection) < m_CriticalDepthLevels.size()) {
        const double level = m_CriticalDepthLevels[static_cast<std::size_t>(iSection)];
        if (Varnek::Capacity::Levels(*this).IsAbove(level, r.m_fBottomLevel))
            critical =
                std::pair{level, static_cast<double>(m_CriticalDepthVertEffStress[static_cast<std::size_t>(iSection)])};
    }

    const int layer = r.m_iLayer;
    const PileGeoLayer* soil = layer >= 0 ? &CurrentLayer(*this, layer) : nullptr;
    const int kind = soil ? soil->GetMaterialType() : -1;
    int limitType = PileUndrainedMaterial::NONE;
    // The friction of a length x below the interval top, for the AVERAGE limit.
    std::function<double(double)> gained = [&](double x) { return p.m_dTauTop * x + 0.5 * p.m_dTauGradient * x * x; };

    if (kind == PileGeoLayer::UNDRAINED) {
        const PileUndrainedMaterial& material = Varnek::Capacity::UndrainedMaterialOf(*m_pPileData, *soil);
        switch (material.GetEBCompMethod()) {
        case PileUndrainedMaterial::DIRECT_QB:
            p.m_dQTop = r.m_fQbTop;
            p.m_dQBottom = r.m_fQbBottom;
            break;
        case PileUndrainedMaterial::USER_SPEC_NC:
        case PileUndrainedMaterial::CALC_NC: {
            const double nc = material.GetEBCompMethod() == PileUndrainedMaterial::USER_SPEC_NC ? material.GetNc()
                              : m_pPileData->m_PileGeometry.GetSolid() == kSolid                ? 9.0
                                                                                                : 6.0;
            p.m_dQTop = nc * r.m_fCuTop;
            p.m_dQBottom = nc * r.m_fCuBottom;
            if (material.IsLEBTotal() != 0)
                p.m_dQLimit = material.GetLEBTotal();
            break;
        }
        default: break;
        }

        const double cuTop = r.m_fCuTop;
        const double cuBottom = r.m_fCuBottom;
        const double cuGradient = thickness > 0.0 ? (cuBottom - cuTop) / thickness : 0.0;
        const double cuMean = 0.5 * (cuTop + cuBottom);
        const auto forwardGradient = [&](auto&& tau) {
            return (tau(cuTop + kGradientStep * cuGradient) - tau(cuTop)) / kGradientStep;
        };
        limitType = material.GetLSFTotalType();
        switch (material.GetSFCompMethod()) {
        case PileUndrainedMaterial::USER_SPEC_ALPHA: {
            const double alpha = material.GetAlpha();
            p.m_dTauTop = alpha * cuTop;
            p.m_dTauBottom = alpha * cuBottom;
            p.m_dTauGradient = alpha * cuGradient;
            break;
        }
        case PileUndrainedMaterial::API1: {
            // The warnings of the adhesion factor belong to the shaft-friction step; these are dropped.
            int count = 0;
            std::string text;
            bool shown = true;
            bool met = false;
            const double alphaTop = calculator.GetAlpha_By_API_Method1(cuTop, r.m_fVertEffStressTop, layer,
                                                                       r.m_fTopLevel, true, count, text, shown, met);
            const double alphaBottom = calculator.GetAlpha_By_API_Method1(
                cuBottom, r.m_fVertEffStressBottom, layer, r.m_fBottomLevel, true, count, text, shown, met);
            p.m_dTauTop = alphaTop * cuTop;
            p.m_dTauBottom = alphaBottom * cuBottom;
            p.m_dTauGradient = alphaTop * cuGradient;
            const double sigmaMean = 0.5 * (static_cast<double>(r.m_fVertEffStressTop) + r.m_fVertEffStressBottom);
            p.m_eLaw = cuMean > sigmaMean ? TAU_API1_HIGH_PSI : TAU_API1_LOW_PSI;
            gained = [alphaTop, cuTop, cuGradient](double x) {
                return WeddleIntegral([=](double z) { return alphaTop * (cuTop + cuGradient * z); }, 0.0, x);
            };
            break;
        }
        case PileUndrainedMaterial::API2:
        case PileUndrainedMaterial::IS_2911: {
            const bool api2 = material.GetSFCompMethod() == PileUndrainedMaterial::API2;
            const auto tau = [&calculator, api2](double cu) {
                return cu * (api2 ? calculator.GetAlpha_By_API_Method2(cu) : calculator.GetAlpha_By_IS2911(cu));
            };
            p.m_dTauTop = tau(cuTop);
            p.m_dTauBottom = tau(cuBottom);
            p.m_dTauGradient = forwardGradient(tau);
            if (api2)
                p.m_eLaw =
                    cuMean - kApi2Lower >= kApi2Margin && cuMean - kApi2Upper <= -kApi2Margin ? TAU_API2 : TAU_LINEAR;
            else
                p.m_eLaw = cuMean >= kIs2911Lower && cuMean <= kIs2911Upper ? TAU_IS_2911 : TAU_LINEAR;
            gained = [tau, cuTop, cuGradient](double x) {
                return WeddleIntegral([=](double z) { return tau(cuTop + cuGradient * z); }, 0.0, x);
            };
            break;
        }
        case PileUndrainedMaterial::DIRECT_QS:
            p.m_dTauTop = r.m_fQsTop;
            p.m_dTauBottom = r.m_fQsBottom;
            p.m_dTauGradient = thickness > 0.0 ? (p.m_dTauBottom - p.m_dTauTop) / thickness : 0.0;
            limitType = PileUndrainedMaterial::NONE; // user-given friction: no limit applies
            break;
        default: break;
        }
        if (limitType != PileUndrainedMaterial::NONE)
            p.m_dTauLimit = material.GetLSFTotal();
    } else if (kind == PileGeoLayer::DRAINED) {
        const PileDrainedMaterial& material = Varnek::Capacity::DrainedMaterialOf(*m_pPileData, *soil);
        p.m_bUndrained = false;
        if (material.GetEBCompMethod() == PileDrainedMaterial::DIRECT_QB) {
            p.m_dQTop = r.m_fQbTop;
            p.m_dQBottom = r.m_fQbBottom;
        } else {
            p.m_dQTop = calculator.GetEndBearingStress(iSection, layer, r.m_fTopLevel, false, 0.0, true, true);
            p.m_dQBottom = calculator.GetEndBearingStress(iSection, layer, r.m_fBottomLevel, false, 0.0, true, true);
            if (material.GetNonLinear() < 3) {
                if (material.GetEBCompMethod() == PileDrainedMaterial::BEREZANTZEV)
                    p.m_eLaw = TAU_LINEAR_BEREZANTZEV;
                else if (material.GetEBCompMethod() == PileDrainedMaterial::BOLTON)
                    p.m_eLaw = TAU_LINEAR_BOLTON;
            }
            if (material.IsLEBEff() != 0) {
                p.m_dQLimit = material.GetLEBEff();
                if (critical)
                    p.m_dQLimit =
                        std::min(p.m_dQLimit, calculator.GetEndBearingStress(iSection, layer, critical->first, true,
                                                                             critical->second, true, true));
            }
        }
        if (material.GetSFCompMethod() == PileDrainedMaterial::DIRECT_QS) {
            p.m_dTauTop = r.m_fQsTop;
            p.m_dTauBottom = r.m_fQsBottom;
        } else {
            p.m_dTauTop = calculator.GetLimitingShaftSkinFriction(layer, r.m_fTopLevel, false, 0.0, true, true);
            p.m_dTauBottom = calculator.GetLimitingShaftSkinFriction(layer, r.m_fBottomLevel, false, 0.0, true, true);
            limitType = material.GetLSFEffType();
            if (limitType != PileDrainedMaterial::NONE)
                p.m_dTauLimit = material.GetLSFEff();
            if (limitType == PileDrainedMaterial::PEAK && critical)
                p.m_dTauLimit =
                    std::min(p.m_dTauLimit, calculator.GetLimitingShaftSkinFriction(layer, critical->first, true,
                                                                                    critical->second, true, true));
        }
        p.m_dTauGradient = thickness > 0.0 ? (p.m_dTauBottom - p.m_dTauTop) / thickness : 0.0;
    }
    // Any other kind of soil: no end bearing and no friction, the plug passes through unchanged.

    p.m_EndBearingBreak = Crossing(p.m_dQTop, p.m_dQBottom, p.m_dQLimit, thickness);

    if (limitType == PileUndrainedMaterial::PEAK) {
        p.m_FrictionBreak = Crossing(p.m_dTauTop, p.m_dTauBottom, p.m_dTauLimit, thickness);
        p.m_bLimitedBelow = p.m_dTauTop < p.m_dTauLimit;
        if (!p.m_FrictionBreak) {
            // Not crossed inside: the friction is one straight line within the limit.
            p.m_dTauTop = std::min(p.m_dTauTop, p.m_dTauLimit);
            p.m_dTauBottom = std::min(p.m_dTauBottom, p.m_dTauLimit);
            p.m_dTauGradient = thickness > 0.0 ? (p.m_dTauBottom - p.m_dTauTop) / thickness : 0.0;
            p.m_bLimitedThroughout = p.m_dTauTop >= p.m_dTauLimit && p.m_dTauBottom >= p.m_dTauLimit;
        } else if (p.m_EndBearingBreak) {
            // A drained limit reached within the tolerance of the bottom, or the two limits reached
            // together, cut the interval once, at the end-bearing breakpoint.
            const double reference = p.m_bUndrained ? *p.m_FrictionBreak : thickness;
            if (std::abs(*p.m_EndBearingBreak - reference) <= kBreakpointTolerance)
                p.m_FrictionBreak = p.m_EndBearingBreak;
        }
    } else if (limitType == PileUndrainedMaterial::AVERAGE && thickness > 0.0) {
        // The layer gains at most its limit times the length from its top: the friction is at its limit
        // below where the friction gained from the layer top reaches that.
        const double gainedAbove = Varnek::Capacity::FrictionGainedInLayerAbove(*this, iLevel);
        const double fromLayerTop = Varnek::Capacity::Levels(*this).DepthBelow(r.m_fTopLevel, soil->GetTopLevel());
        const auto residual = [&](double x) { return gainedAbove + gained(x) - p.m_dTauLimit * (fromLayerTop + x); };
        if (residual(kBreakpointTolerance) >= 0.0) {
            p.m_bLimitedThroughout = true; // the layer reached its cap above this interval
        } else if (thickness > kBreakpointTolerance && residual(thickness) >= 0.0) {
            const double z = BisectOnArgument(residual, kBreakpointTolerance, thickness);
            const double reference = p.m_EndBearingBreak.value_or(thickness);
            if (std::abs(z - reference) <= kBreakpointTolerance)
                p.m_FrictionBreak = p.m_EndBearingBreak; // at the bottom: none; at the end bearing's: one
            else
                p.m_FrictionBreak = z;
        }
    }

    // The breakpoints in order of depth, those of both limits at one depth counted once.
    std::vector<double> cuts{0.0};
    for (const std::optional<double>& z : {p.m_EndBearingBreak, p.m_FrictionBreak}) {
        if (z && *z > 0.0 && *z < thickness)
            cuts.push_back(*z);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    cuts.push_back(thickness);

    std::vector<PlugSegment> segments;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double from = cuts[k];
        const double to = cuts[k + 1];
        PlugSegment segment;
        segment.m_dStart = from;
        segment.m_dLength = to - from;
        const bool limited = p.FrictionLimited(from, to);
        segment.m_dTau = limited ? p.m_dTauLimit : p.Along(p.m_dTauTop, p.m_dTauBottom, from);
        segment.m_dTauGradient = limited ? 0.0 : p.m_dTauGradient;
        segment.m_dQb = p.BaseForce(from);
        segment.m_dQbGradient = to > from ? (p.BaseForce(to) - segment.m_dQb) / (to - from) : 0.0;
        // The friction at its limit is constant; in a drained layer the end bearing at its limit is
        // constant, so the friction there no longer follows the soil's end bearing.
        const double middle = 0.5 * (from + to);
        const bool bearingLimited = p.Along(p.m_dQTop, p.m_dQBottom, middle) >= p.m_dQLimit;
        segment.m_eLaw = (p.m_bUndrained ? limited : bearingLimited) ? TAU_LINEAR : p.m_eLaw;
        segments.push_back(segment);
    }
    return segments;
}

void CSolver::EvaluateAutopluggingSkinFriction(int iLevel, int iSection, bool bNegSF)
{
    CMaterialLayer& r = m_MatArray.at(static_cast<std::size_t>(iLevel));
    const AnalysisOptions::NEG_SF_HANDLER handler = m_pPileData->m_AnalysisOptions.m_eNegSFHandler;
    const bool incrementFree = handler == AnalysisOptions::LEGACY_INCREMENT_FREE;

    // Solve carried the plug state at the bottom of the interval above into the record.
    double b = r.m_fIntSFPlug;
    double a = r.m_fIntNegSFPlug;
    for (const PlugSegment& segment : GetPlugSegments(iLevel, iSection)) {
        const bool unplugged = segment.m_dQb >= (incrementFree ? b - a : a + b);
        double bOut = b;
        double aOut = a;
        if (unplugged)
            EvaluateUnpluggedPhase(iSection, iLevel, bNegSF, segment.m_eLaw, segment.m_dStart, segment.m_dLength, b, a,
                                   segment.m_dTau, segment.m_dTauGradient, segment.m_dQb, segment.m_dQbGradient, bOut,
                                   aOut);
        else
            EvaluatePluggedPhase(iSection, iLevel, bNegSF, segment.m_eLaw, segment.m_dStart, segment.m_dLength, b, a,
                                 segment.m_dTau, segment.m_dTauGradient, segment.m_dQb, segment.m_dQbGradient, bOut,
                                 aOut);
        b = bOut;
        a = aOut;
    }
    r.m_fIntSFPlug = static_cast<float>(b);
    r.m_fIntNegSFPlug = static_cast<float>(a);

    // Per factor set: negative skin friction on the plug loads the pile, so a factor makes it larger;
    // the friction the plug resists with is made smaller. The other vector keeps the carried entry.
    const bool negativeOnPlug = bNegSF && (handler == AnalysisOptions::CONSIDER_INTERNAL_NSF || incrementFree);
    const std::size_t sets = static_cast<std::size_t>(std::max(r.m_iNumFactorSets, 0));
    for (std::vector<double>* list : {&r.m_IntSFPlug_F, &r.m_IntNegSFPlug_F}) {
        if (list->size() < sets)
            list->resize(sets, 0.0);
    }
    const PileGeoLayer& soil = CurrentLayer(*this, r.m_iLayer);
    for (std::size_t set = 0; set < sets; ++set) {
        const double factor = static_cast<float>(PlugFactor(*this, soil, static_cast<int>(set)));
        if (negativeOnPlug)
            r.m_IntNegSFPlug_F[set] = factor * a;
        else
            r.m_IntSFPlug_F[set] = b / factor;
    }
}
