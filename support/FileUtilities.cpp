// Path, file and folder helpers.
#include "support/FileUtilities.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace KelmFile {

namespace {

// Opens and closes at once; true when the open succeeded and the entry passed the test.
bool canOpen(const std::string& path, int flags, bool wantDirectory)
{
    if (path.empty())
        return false;
    // O_NONBLOCK: a test must not hang on a pipe or a device.
    const int descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return false;
    struct stat status = {};
    // The test is made on the descriptor, so it concerns the very entry that was opened even if
    // the path is replaced meanwhile. With wantDirectory false, everything but a folder passes.
    const bool ok = ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) == wantDirectory;
    ::close(descriptor);
    return ok;
}

} // namespace

std::string GetDriveAndDirectory(const std::string& fullPath)
{
    const std::size_t slash = fullPath.rfind('/');
    // "/a/b.txt" gives "/a/" and "/a/b/" gives itself; "b.txt", having no slash, gives "".
    return slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
}

std::string GetFileTitle(const std::string& fullPath) { return fs::path(fullPath).stem().string(); }

std::string GetFileName(const std::string& fullPath, const std::string& extensionToDrop)
{
    const fs::path path(fullPath);
    const std::string extension = path.extension().string();
    // The extension includes its dot and is only the last one: "a.tar.gz" with ".gz" to drop gives
    // "a.tar", while "gz" or ".GZ" drops nothing.
    return path.stem().string() + (extension == extensionToDrop ? std::string() : extension);
}

char GetDriveLetter(const std::string&) { return '\0'; }

std::string GetParentDirectory(const std::string& path)
{
    std::string folder = path;
    // Without this step "/a/b/" would yield itself instead of "/a/". The root "/" becomes empty
    // here and so has the parent "".
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return GetDriveAndDirectory(folder);
}

std::string GetFullPath(const std::string& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    // Dots are resolved in the text alone, "/a/b/../c" becoming "/a/c", so symbolic links are not
    // consulted and the path need not exist.
    return error || path.empty() ? path : absolute.lexically_normal().string();
}

bool IsDirectory(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool DirectoryExists(const std::string& path) { return canOpen(path, O_RDONLY | O_DIRECTORY, true); }

bool FileExists(const std::string& path) { return canOpen(path, O_RDONLY, false); }

bool IsExistingFile(const std::string& path)
{
    std::error_code error;
    // The entry is looked up but not opened, so a file the process may not read still counts,
    // unlike in FileExists. Links are followed, so a dangling one counts as missing.
    const fs::file_status status = fs::status(path, error);
    return !error && fs::exists(status) && !fs::is_directory(status);
}

// There is no O_CREAT or O_TRUNC among the flags, so the test neither makes a file nor changes the
// contents of one.
bool IsFileWritable(const std::string& path) { return canOpen(path, O_WRONLY, false); }

bool IsDirectoryWritable(const std::string& path)
{
    // Asks the system rather than making a probe file, which could collide with or be planted by others.
    return IsDirectory(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool RecursiveCreateDirectory(const std::string& path, mode_t mode)
{
    if (path.empty())
        return false;
    std::string folder = path;
    if (folder.back() == '/')
        folder.pop_back();
    // The root "/" has lost its slash and is empty by now, so it is tested under its own name.
    if (folder.empty() || DirectoryExists(folder))
        return DirectoryExists(folder.empty() ? "/" : folder);
    const std::string parent = GetDriveAndDirectory(folder);
    if (parent == folder)
        return false;
    // Parents are made first, from the top down: for "/x/y/z" with only "/x" present, the nested
    // call makes "/x/y" before "z" is made below. They get the same mode, and the umask applies to
    // each.
    if (!DirectoryExists(parent) && !RecursiveCreateDirectory(parent, mode))
        return false;
    // Another process may make the folder between the test above and this call, so EEXIST counts
    // as success, but only when the entry really is a folder.
    return ::mkdir(folder.c_str(), mode) == 0 || (errno == EEXIST && DirectoryExists(folder));
}

} // namespace KelmFile

int KelmFile::WriteAndClose(int descriptor, std::string_view bytes)
{
    int error = 0;
    while (error == 0 && !bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        // An interrupted write is repeated with the same bytes. After a partial one, say 4 of 10
        // bytes, the loop goes on with the remaining 6.
        if (written < 0 && errno != EINTR)
            error = errno;
        else if (written > 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (error == 0 && ::fsync(descriptor) != 0)
        error = errno;
    // The descriptor is closed on every path, since the caller hands it over. An error from
    // closing is reported only when nothing failed earlier, so the first cause is kept.
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    return error;
}

void KelmFile::RemoveStaleReplacements(const std::string& path)
{
    const fs::path target = path;
    const std::string prefix = target.filename().string() + ".";
    std::error_code error;
    fs::directory_iterator entries(target.parent_path().empty() ? fs::path(".") : target.parent_path(), error);
    // The error code forms of the iterator do not throw on a file system error; a folder that
    // cannot be read just ends the loop.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        // Exactly "<name>.<process>.XXXXXX": mkstemp's six letters or digits after the process.
        const std::string name = entries->path().filename().string();
        // The shortest possible rest has 8 characters: one digit, the dot and six letters. This
        // also keeps the subtraction of 7 below from wrapping.
        if (!name.starts_with(prefix) || name.size() < prefix.size() + 8)
            continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        // For the rest "1234.Ab3xYz", 11 characters long, the dot is at 4, the process is "1234"
        // and the letters are "Ab3xYz".
        const std::size_t dot = rest.size() - 7;
        const std::string_view process = rest.substr(0, dot);
        const std::string_view letters = rest.substr(dot + 1);
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        const auto isLetterOrDigit = [&](char c) {
            return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        };
        // At most nine digits keep the number within pid_t. Refusing a leading zero also excludes
        // 0, which kill takes as the whole process group.
        if (rest[dot] != '.' || process.empty() || process.size() > 9 || process.front() == '0' ||
            !std::ranges::all_of(process, isDigit) || !std::ranges::all_of(letters, isLetterOrDigit))
            continue;
        const auto owner = static_cast<pid_t>(std::stol(std::string(process)));
        std::error_code ignored;
        // Signal 0 delivers nothing and only tests for the process. Only ESRCH proves it gone;
        // EPERM means it runs under another user, so its file stays. The link itself is examined,
        // not its target, so symbolic links are left alone.
        if (::kill(owner, 0) != 0 && errno == ESRCH &&
            fs::is_regular_file(fs::symlink_status(entries->path(), ignored)))
            fs::remove(entries->path(), ignored);
    }
}

bool KelmFile::ReplaceFileWhole(const std::string& path, const std::string& text, mode_t mode)
{
    RemoveStaleReplacements(path);
    // The process in the name tells a later write whether the file's writer may still be at work.
    std::string temporary = path + "." + std::to_string(::getpid()) + ".XXXXXX";
    // mkstemp overwrites the six X in place, so from here on the string names the file actually
    // made.
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    const bool permitted = ::fchmod(descriptor, mode) == 0;
    // The order matters: the bytes are on the disk before the rename makes them visible. When the
    // mode could not be set, WriteAndClose still runs, with no bytes, because it is what closes
    // the descriptor.
    const bool ok = WriteAndClose(descriptor, permitted ? std::string_view(text) : std::string_view()) == 0 &&
                    permitted && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

std::string KelmFile::ErrorText(int error)
{
    std::string text = std::generic_category().message(error);
    rlimit limit{};
    // EFBIG can also come from the file system's own maximum, so the limit is mentioned only when
    // one is set for the process.
    if (error == EFBIG && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        text += " (past the file-size limit of " + std::to_string(limit.rlim_cur) +
                " bytes set for this process, ulimit -f)";
    return text;
}

bool KelmFile::IsPastFileSizeLimit(std::uintmax_t bytes)
{
    rlimit limit{};
    // A file of exactly the limit still fits: with a limit of 1000, 1000 bytes gives false and
    // 1001 gives true. No limit, or one that cannot be read, gives false.
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && bytes > limit.rlim_cur;
}
