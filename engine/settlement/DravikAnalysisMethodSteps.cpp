// CDravikAnalysis: the provisional offset step of unloading and cyclic stages.
#include "engine/settlement/DravikAnalysis.h"

void CDravikAnalysis::Offset_TZ_Tables(int /*iIncrement*/, int /*iSection*/, int /*iLength*/,
                                       const CVector& /*vecLimitingFriction*/)
{
}
