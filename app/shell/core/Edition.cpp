// The one place that reads the build's edition switch.
#include "app/shell/core/Edition.h"

namespace Davo {

bool IsInHouseBuild()
{
#if defined(PILE_IN_HOUSE) && PILE_IN_HOUSE
    return true;
#else
    return false;
#endif
}

} // namespace Davo
