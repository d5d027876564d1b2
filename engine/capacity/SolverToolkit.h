// The capacity solver's look-ups of its current stage, soil profile, layer and results, bounds checked (private to the capacity sources).
#pragma once

#include "engine/capacity/Solver.h"
#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/model/SkinFrictionCalculation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace Varnek::Capacity {

// Section types of PileGeometry::GetSolid.
inline constexpr int kHollow = 0;
inline constexpr int kSolid = 1;
inline constexpr int kHSection = 2;

// π as the section and friction formulas take it: 2·asin(1) in double, rounded to float.
inline float Pi() { return static_cast<float>(2.0 * std::asin(1.0)); }

// The model's checked look-ups, under the toolkit's name.
using Varnek::CheckedAt;
using Varnek::DrainedMaterialOf;
using Varnek::LayerOf;
using Varnek::ProfileOf;
using Varnek::ProfileResultOf;
using Varnek::StageOf;
using Varnek::UndrainedMaterialOf;

// The solver's current stage (m_iStage), soil profile (m_iSoilProfile) of it, a layer of that
// profile and that profile's results; an index outside its list throws std::runtime_error naming it.
inline const CStageData& CurrentStage(const CSolver& solver) { return StageOf(*solver.m_pPileData, solver.m_iStage); }

inline const CSoilProfile& CurrentProfile(const CSolver& solver)
{
    return ProfileOf(*solver.m_pPileData, solver.m_iStage, solver.m_iSoilProfile);
}

inline const PileGeoLayer& CurrentLayer(const CSolver& solver, int layer)
{
    return LayerOf(CurrentProfile(solver), layer);
}

inline CSoilProfileResult& CurrentProfileResult(CSolver& solver)
{
    return ProfileResultOf(*solver.m_pPileData, solver.m_iStage, solver.m_iSoilProfile);
}

// A point calculator bound to the solver's model, level sign, stage, soil profile and that profile's
// groundwater profile.
inline CSkinFrictionCalculation BoundCalculator(const CSolver& solver)
{
    CSkinFrictionCalculation calc(solver.m_pPileData, solver.m_iSign);
    calc.m_iStage = solver.m_iStage;
    calc.m_iProfile = solver.m_iSoilProfile;
    calc.m_iGWProfile = solver.m_iGWProfile;
    return calc;
}

// The levels of the solver's current soil profile under the solver's level sign: the pile head,
// the toes, and the comparison of two levels.
inline Varnek::CLevels Levels(const CSolver& solver)
{
    return Varnek::CLevels(*solver.m_pPileData, CurrentProfile(solver), solver.m_iSign);
}

// Depth (m) of a level below the pile head. A stepped section's steps are given from the pile head
// down, so every dimension of the section is read at this depth, wherever the head lies against
// the ground.
inline double DepthBelowHead(const CSolver& solver, double level) { return Levels(solver).DepthBelowHead(level); }

// The depth below the pile head of an interval's mid-level: where the interval's shaft, and a base at
// either of its ends, take the section's dimension.
inline double MidDepthBelowHead(const CSolver& solver, const CMaterialLayer& interval)
{
    return DepthBelowHead(solver, 0.5 * (static_cast<double>(interval.m_fTopLevel) + interval.m_fBottomLevel));
}

// The friction per unit perimeter (N/m) that interval iLevel's soil layer has gained above it: the
// running total of the interval above when it lies in the same layer, less what had been gained down
// to the bottom of the layer above that one; 0 for the layer's first interval.
inline double FrictionGainedInLayerAbove(const CSolver& solver, int iLevel)
{
    const auto interval = [&](int k) -> const CMaterialLayer& {
        return solver.m_MatArray.at(static_cast<std::size_t>(k));
    };
    const int layer = interval(iLevel).m_iLayer;
    if (iLevel == 0 || interval(iLevel - 1).m_iLayer != layer)
        return 0.0;
    double gained = interval(iLevel - 1).m_fFrictionPerPerimeter;
    // The running total counts from the pile head: take off what had been gained down to the bottom
    // of the layer above.
    if (layer > 0) {
        for (int k = iLevel - 2; k >= 0; --k) {
            if (interval(k).m_iLayer == layer - 1)
                return gained - interval(k).m_fFrictionPerPerimeter;
        }
    }
    return gained;
}

} // namespace Varnek::Capacity
