// Varnek::kReading: which way a field walk written once for both directions goes.
#pragma once

#include <type_traits>

namespace Varnek {

// True for the walk that reads (its reader's IsReading()): only it applies the defaults of older
// versions and refusals.
template <class Io>
inline constexpr bool kReading = std::decay_t<Io>::IsReading();

} // namespace Varnek
