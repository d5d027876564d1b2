// ForgetGroundwater: a stage's soil profiles after one of its groundwater profiles is deleted.
#include "app/document/StageGroundwater.h"

namespace Davo {

void ForgetGroundwater(CStageData& stage, int deleted)
{
    for (CSoilProfile& profile : stage.m_SoilProfiles) {
        const int reference = profile.GetGroundWaterProfile();
        if (reference == deleted)
            profile.SetGroundWaterProfile(-1);
        else if (reference > deleted)
            profile.SetGroundWaterProfile(reference - 1);
    }
}

} // namespace Davo
