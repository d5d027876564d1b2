// Which Windows platform and release the program runs on.
#include "support/Versions.h"

namespace Kelm {

bool isWindowsVersion(int /*kind*/) { return false; }

} // namespace Kelm
