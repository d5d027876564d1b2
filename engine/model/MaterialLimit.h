// Varnek::MaterialLimitOf: whether a model's compression capacity is limited by the pile material, by grade or by a user stress.
#pragma once

#include "engine/design/CodeSettings.h"
#include "engine/model/AnalysisOptions.h"

namespace Varnek {

// Whether compression capacity is also limited by the pile material strength, and how that strength
// is obtained: the working-load and design-resistance methods take the options' own settings; the
// code-based method (and any other method value, which runs as code based) those of its design code.
// A code without the limit sets none.
inline CMaterialLimit MaterialLimitOf(const AnalysisOptions& options)
{
    const AnalysisOptions::CALC_METH method = options.GetDesignOp();
    if (method == AnalysisOptions::WORKING_LOAD || method == AnalysisOptions::DESIGN_RESISTANCE)
        return {options.IsCompressiveCapacityLimitedByPileMaterialStrength(), options.GetCompressiveCalculationType(),
                options.GetUserDefinedCompressiveStrength()};
    return Varnek::ReadCodeSettings(options.m_pDesignCode.get()).m_MaterialLimit;
}

} // namespace Varnek
