// CSolver: the step of the run whose computation comes with its own work (the auto-plugging limit of
// open sections); until then it does the least that keeps the run's loops meaningful, and says so.
#include "engine/capacity/Solver.h"

#include "engine/model/PileData.h"

#include <cmath>
#include <cstddef>

void CSolver::EvaluateAutopluggingSkinFriction(int, int, bool)
{
    // The plug-limited friction stays as Solve reset it (none) until the auto-plugging evaluation lands.
}
