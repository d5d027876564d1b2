// Text files written or appended a line at a time.
#include "support/FileUtilities.h"

#include "support/private/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace KelmFile {

namespace {

// Writes lists of lines to a file, either replacing its content or adding at its end. The lines
// are joined in memory first, each followed by a newline, and then written through one descriptor.
// An empty list still creates the file, or empties it when replacing. Failures surface as
// filesystem_error with the path and the errno of the failed call.
[[noreturn]] void throwFileError(const char* what, const std::string& path, int error)
{
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

bool writeAll(int descriptor, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same part is tried
            // again.
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

void writeLines(const std::string& path, const std::vector<std::string>& lines, int openFlags)
{
    const int descriptor = Kelm::Private::openRegularFile(path.c_str(), O_WRONLY | O_CREAT | openFlags);
    if (descriptor < 0)
        throwFileError("cannot open text file", path, errno);
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    if (!writeAll(descriptor, text)) {
        // Saved first because close may change errno.
        const int error = errno;
        ::close(descriptor);
        throwFileError("cannot write text file", path, error);
    }
    // Some file systems report a failed write only at close, so its result counts.
    if (::close(descriptor) != 0)
        throwFileError("cannot close text file", path, errno);
}

} // namespace

void WriteUnicodeTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    writeLines(path, lines, O_TRUNC);
}

void AppendUnicodeTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    writeLines(path, lines, O_APPEND);
}

} // namespace KelmFile
