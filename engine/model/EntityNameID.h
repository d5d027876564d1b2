// Varnek::kEntityNameID: the JSON name id of the name of most of the model's named records.
#pragma once

#include "framework/Storage.h"

namespace Varnek {

// The member id under which a soil profile, a stage, a base material, the ground water and a
// pile-soil interface keep their names in the keyed form.
inline constexpr Tarko::JsonNameID kEntityNameID = 773;

} // namespace Varnek
