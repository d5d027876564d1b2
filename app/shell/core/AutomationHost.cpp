// The stand-in automation host.
#include "app/shell/core/AutomationHost.h"

#include <fcntl.h>

bool CNoAutomationHost::Attach(int fd)
{
    return fd >= 0 && ::fcntl(fd, F_GETFD) != -1;
}
