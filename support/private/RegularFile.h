// Opening a log or report file for writing only when it is a regular file.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Kelm::Private {

// Opens path with flags (O_WRONLY with O_APPEND, O_CREAT, O_TRUNC, ... as the caller needs) and
// mode, never following a link in its place (O_NOFOLLOW: ELOOP), never blocking on a FIFO or a
// device (O_NONBLOCK), and keeps the descriptor only when fstat says it is a regular file (else
// ENXIO). -1 with errno on failure. Uses only async-signal-safe calls, for the crash handler.
inline int openRegularFile(const char* path, int flags, mode_t mode = 0600) noexcept
{
    const int descriptor = ::open(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (descriptor < 0)
        return -1;
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        errno = ENXIO;
        return -1;
    }
    return descriptor;
}

// The open failed because something other than a regular file lies at the path (a link, a FIFO,
// a device, a folder): waiting cannot help.
inline bool isNotRegularFileError(int error) noexcept
{
    return error == ELOOP || error == ENXIO || error == EISDIR || error == EWOULDBLOCK || error == ENODEV;
}

} // namespace Kelm::Private
