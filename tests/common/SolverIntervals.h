// Test helper: a capacity solver bound to a model, with calculation intervals made by hand.
#pragma once

#include "engine/capacity/Solver.h"
#include "engine/model/PileData.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace PileTest {

// The resistances (N) of one interval, the same in every material factor set.
struct CIntervalResistances
{
    double m_dExternal = 0.0;     // shaft friction accumulated down to the interval's bottom
    double m_dInternal = 0.0;     // internal, internal soil at ground level
    double m_dInternalPlug = 0.0; // internal as limited by the plug
    double m_dBaseTop = 0.0;      // the section's own base at the interval's top and bottom level
    double m_dBaseBottom = 0.0;
    double m_dPlugTop = 0.0; // the plugged base
    double m_dPlugBottom = 0.0;
};

// Fills the per-set lists of an interval (the scalars are left alone).
inline void SetResistances(CMaterialLayer& r, const CIntervalResistances& v)
{
    const auto fill = [](std::vector<double>& list, double value) { std::fill(list.begin(), list.end(), value); };
    fill(r.m_ExtSF_F, v.m_dExternal);
    fill(r.m_IntSF_F, v.m_dInternal);
    fill(r.m_IntSFPlug_F, v.m_dInternalPlug);
    fill(r.m_EndBearingTop_F, v.m_dBaseTop);
    fill(r.m_EndBearingBottom_F, v.m_dBaseBottom);
    fill(r.m_PlugEndBearingTop_F, v.m_dPlugTop);
    fill(r.m_PlugEndBearingBottom_F, v.m_dPlugBottom);
}

// A silent solver bound to the model, on stage 0 and soil profile 0.
inline std::unique_ptr<CSolver> BindSolver(CPileData& model)
{
    auto solver = std::make_unique<CSolver>(nullptr, true);
    solver->GetInputData(&model);
    solver->SetSoilProfile(0);
    return solver;
}

// Replaces the solver's levels and intervals: intervals between consecutive levels (datum, from the
// top), interval k in soil layer layers[k], everything else as a new interval holds it.
inline void SetIntervals(CSolver& solver, const std::vector<float>& levels, const std::vector<int>& layers)
{
    const int sets = solver.m_pPileData->m_AnalysisOptions.GetNumMaterialDesignFactorSets();
    solver.m_DepthArray = levels;
    solver.m_MatArray.assign(levels.size() - 1, CMaterialLayer(sets));
    for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
        CMaterialLayer& r = solver.m_MatArray[k];
        r.m_fTopLevel = levels[k];
        r.m_fBottomLevel = levels[k + 1];
        r.m_iLayer = layers.at(k);
        r.m_iNumFactorSets = sets;
    }
}

} // namespace PileTest
