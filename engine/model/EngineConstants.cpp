// Constants of the engine shared by the analyses, set up when the library is loaded.
#include "engine/model/EngineConstants.h"

#include <cmath>

namespace Varnek {

const double HALF_PI = std::asin(1.0);
const double PI = 2.0 * HALF_PI;
const double QUARTER_PI = HALF_PI / 2.0;

} // namespace Varnek
