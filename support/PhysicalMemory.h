// Kelm::PhysicalMemoryBytes: the machine's physical memory, read when asked.
#pragma once

namespace Kelm {

// The bytes of physical memory the system reports now; 0 when it reports none.
double PhysicalMemoryBytes();

} // namespace Kelm
