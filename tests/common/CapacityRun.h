// The capacity analysis of one soil profile of a model's first stage, run as the analysis run does,
// silently, for tests that read the rows it stores.
#pragma once

#include "engine/capacity/Solver.h"
#include "engine/model/PileData.h"

namespace PileTest {

// Solves profile `profile` of stage 0 and gives the solver's check of the run (no errors where it ran).
inline CAnalCheckResult SolveCapacity(CPileData& model, int profile = 0)
{
    CSolver solver(nullptr, true);
    solver.GetInputData(&model);
    solver.SetSoilProfile(profile);
    solver.SetDepthArray();
    solver.SetMatArray(nullptr);
    return solver.Solve(nullptr);
}

} // namespace PileTest
