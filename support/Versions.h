// Which Windows platform and release the program runs on.
#pragma once

namespace Kelm {

// Kinds 0 to 11 each name a Windows platform or release. The program never runs on Windows here,
// so every kind gives false.
bool isWindowsVersion(int kind);

} // namespace Kelm
