// Kelm::ProcessorsToRunOn: how many processors the process may run on.
#pragma once

namespace Kelm {

// The processors this process may run on: those it is bound to, else the machine's; at least 1.
unsigned ProcessorsToRunOn();

} // namespace Kelm
