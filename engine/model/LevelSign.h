// Varnek::LevelSign: the sign that turns a level of the model's datum into a level growing upwards, for both analyses.
#pragma once

#include "engine/model/AnalysisOptions.h"

namespace Varnek {

// -1 for the depth datums (DEPTH, DEPTH_MUDLINE), +1 for the elevation datums (ELEVATION,
// USER_DEF); sign x level then grows upwards. A datum outside the enumeration gives `unknown`, so
// an analysis keeps the sign it had.
inline int LevelSign(AnalysisOptions::DATUM datum, int unknown)
{
    switch (datum) {
    case AnalysisOptions::DEPTH:
    case AnalysisOptions::DEPTH_MUDLINE: return -1;
    case AnalysisOptions::ELEVATION:
    case AnalysisOptions::USER_DEF: return 1;
    default: return unknown;
    }
}

} // namespace Varnek
