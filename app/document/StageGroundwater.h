// ForgetGroundwater: a stage's soil profiles after one of its groundwater profiles is deleted.
#pragma once

#include "engine/model/StageData.h"

namespace Davo {

// After groundwater profile `deleted` (0-based) left the stage's list: a soil profile that used it
// is left with none (-1), one of a later profile keeps it under its new number rather than silently
// taking the next profile's water.
void ForgetGroundwater(CStageData& stage, int deleted);

} // namespace Davo
