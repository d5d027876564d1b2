// Varnek::kLevelTolerance: how close two levels of the model are to count as one level.
#pragma once

namespace Varnek {

// m: levels (or depths) closer than this are one level; a result or load this close to a pile end
// lies at it.
inline constexpr double kLevelTolerance = 1e-6;

} // namespace Varnek
