// Constants of the engine shared by the analyses, set up when the library is loaded.
#pragma once

namespace Varnek {

// Dynamically initialised: not for use by other objects' static initialisation.
extern const double HALF_PI;    // asin(1)
extern const double PI;         // 2 x HALF_PI
extern const double QUARTER_PI; // HALF_PI / 2

} // namespace Varnek
