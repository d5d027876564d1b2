// The loads that act on a pile: which rows and cyclic loads carry a load at all (where a pile's ends lie, and whether a level lies between them, is Varnek::CLevels').
#pragma once

#include "engine/model/Levels.h"

class CPileSoilInterfaceData;
class CStageData;

namespace Varnek {

// N: a smaller load is none; the settlement run applies no such load, wherever it lies.
inline constexpr double kLeastLoad = 0.001;

// Whether a row of a stage's loads carries a load the settlement run applies.
bool CarriesLoad(const CPileSoilInterfaceData& row);

// Whether the stage's cycles put a load on the pile at the stage's cyclic load location: a cyclic
// stage of mechanical loading with a cycle or more, whose amplitude as its sub-stages keep it
// (single precision) is a load. A thermal cycle, no cycle or no amplitude loads no level, and the
// location is then never read.
bool AppliesCyclicLoad(const CStageData& stage);

} // namespace Varnek
