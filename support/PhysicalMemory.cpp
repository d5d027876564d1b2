// Kelm::PhysicalMemoryBytes: pages of physical memory times the page size.
#include "support/PhysicalMemory.h"

#include <unistd.h>

namespace Kelm {

double PhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0.0;
    return static_cast<double>(pages) * static_cast<double>(pageSize);
}

} // namespace Kelm
