// The list separator that tables put between the coordinates of a point in text.
#pragma once

#include <string>

namespace Tarko {

// Text below the user interface uses the C locale, whose list separator is ",".
inline std::string ListSeparator() { return ","; }

} // namespace Tarko
