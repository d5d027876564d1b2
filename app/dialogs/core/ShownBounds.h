// Davo::Dialogs::ShownBounds: a range the model states for a value, as a page or a pane shows it, in the unit it shows the value in.
#pragma once

#include "engine/model/InputRanges.h"

namespace Tarko::Data {
class CUnit;
}

namespace Davo::Dialogs {

// The significant figures a bound keeps once read in the unit shown: all that a double holds
// surely, so that the conversion's rounding error goes and the bound itself stays.
inline constexpr int kBoundDigits = 15;

// The range read in the unit `units` shows its dimension in (Varnek::InputRanges::ShownRange), each
// bound kept to kBoundDigits figures: 1e-10 m is 1e-07 mm, where the product gives
// 1.0000000000000001e-07, so that a user typing the bound a refusal names, or the bound converted
// by hand, is taken.
Varnek::InputRanges::CValueRange ShownBounds(const Varnek::InputRanges::CValueRange& range,
                                             const Tarko::Data::CUnit& units);

} // namespace Davo::Dialogs
