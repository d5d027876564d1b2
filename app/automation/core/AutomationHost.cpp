// The stand-in automation host.
#include "app/automation/core/AutomationHost.h"

#include <fcntl.h>

// Accepts a descriptor that fcntl finds open, and otherwise records the fault text for
// GetAttachFault.
bool CNoAutomationHost::Attach(int fd)
{
    if (fd >= 0 && ::fcntl(fd, F_GETFD) != -1)
        return true;
    m_sFault = "the automation client's descriptor " + std::to_string(fd) + " is not open";
    return false;
}
