// CSolver: the material partial factor of a soil parameter, by calculation method and design code.
#include "engine/capacity/Solver.h"

#include "engine/model/PileData.h"

#include <cassert>

double CSolver::GetMaterialFactorForParameter(const PileBaseMaterial* material, int factorSet,
                                              MATERIAL_PARAMETER parameter) const
{
    assert(material && "a material factor belongs to a material");
    const AnalysisOptions& options = m_pPileData->m_AnalysisOptions;

    // The design-resistance method, and IS 2911 with the materials' own factors, factor the soil
    // strength alone, by the material's one factor.
    if (options.GetDesignOp() == AnalysisOptions::DESIGN_RESISTANCE || m_CodeSettings.m_bIS2911MaterialFactors) {
        const bool strength = parameter == ANGLE_OF_SHEARING_RESISTANCE || parameter == UNDRAINED_SHEAR_STRENGTH ||
                              parameter == DEPTH_FACTOR_ANGLE || parameter == CRITICAL_STATE_ANGLE;
        return strength ? material->GetMFSoilStrength() : 1.0;
    }
    if (m_bIS2911Active)
        return 1.0;

    // Working load and the Eurocode 7 codes: the code's factor of the parameter in the set, or the
    // material's own factor of the set on a bearing factor or a user-given shaft friction.
    const CGeoPileCode& code = *options.m_pDesignCode;
    switch (parameter) {
    case ANGLE_OF_SHEARING_RESISTANCE:
    case DEPTH_FACTOR_ANGLE:
    case CRITICAL_STATE_ANGLE: return code.GetMaterialParameterFactor(factorSet, ANGLE_OF_SHEARING_RESISTANCE);
    case EFFECTIVE_COHESION:
    case UNDRAINED_SHEAR_STRENGTH:
    case UNCONFINED_STRENGTH:
    case WEIGHT_DENSITY: return code.GetMaterialParameterFactor(factorSet, parameter);
    case BEARING_FACTOR_NQ: {
        // A material of the other kind has no such factor: none applies.
        const auto* drained = dynamic_cast<const PileDrainedMaterial*>(material);
        return drained ? drained->GetMaterialFactorNq(factorSet) : 1.0;
    }
    case BEARING_FACTOR_NC: {
        const auto* undrained = dynamic_cast<const PileUndrainedMaterial*>(material);
        return undrained ? undrained->GetNcFactor(factorSet) : 1.0;
    }
    case SHAFT_FRICTION: return material->GetQsFactor(factorSet);
    default: return 1.0;
    }
}
