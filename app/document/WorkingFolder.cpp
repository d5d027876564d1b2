// CWorkingFolder: working folders named after the document's file, locked with flock while in use.
#include "app/document/WorkingFolder.h"

#include "app/document/Sha256.h"

#include "support/FileUtilities.h"
#include "support/Locator.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace Davo {

namespace {

constexpr const char* kLockFileName = ".lock";
// The lock file's text in the folder of an automation server.
constexpr char kServerMark[] = "automation server\n";
constexpr int kKeyDigits = 16;
// Siblings tried after the folder itself: <key>-<pid>, then -2 up to this number.
constexpr int kMaxSiblings = CWorkingFolder::kPlaces - 1;
// A holder that closes its folder unlinks the lock file; a taker that locked the unlinked file
// tries again, a few times at most.
constexpr int kLockAttempts = 4;

std::string WorkingName(const std::string& text, const char* suffix)
{
    const std::filesystem::path path(text);
    const std::string extension = path.extension().string();
    return path.stem().string() + suffix + (extension.size() > 1 ? extension.substr(1) : std::string("pls"));
}

// Opens a real folder (not a link) owned by this user, made private when it is not; -1 otherwise,
// with errno ENOENT when there is no such folder.
int OpenOwnPrivateFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status = {};
    if (::fstat(descriptor, &status) == 0 && status.st_uid == ::geteuid() &&
        ((status.st_mode & 077) == 0 || ::fchmod(descriptor, 0700) == 0))
        return descriptor;
    ::close(descriptor);
    errno = EPERM;
    return -1;
}

// Whether the lock file the descriptor holds is still the one named ".lock" in the folder. Whoever
// unlinks the lock file holds its lock, so once this is true the name stays the holder's; a lock taken
// on a file unlinked meanwhile guards nothing.
bool IsNamedLockFile(int directory, int descriptor)
{
    struct stat held = {};
    struct stat named = {};
    return ::fstat(descriptor, &held) == 0 && ::fstatat(directory, kLockFileName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::function<void(const std::string&)>& LockFileOpenedHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

// Where a holder may let the lock file go and another take the folder before it is locked: a test's
// hook runs here, once (taken out first, so that what it does may open lock files again).
void LockFileOpened(const std::string& folder)
{
    if (LockFileOpenedHook())
        std::exchange(LockFileOpenedHook(), nullptr)(folder);
}

} // namespace

std::string DefaultWorkingFolder()
{
    const std::string data = Kelm::getLocation(Kelm::LOCATION_DIR_USERLOCALTARKODATA);
    return data.empty() ? Kelm::findTempFolder() : data + "Davo/";
}

std::string WorkingFolderKey(const std::string& text)
{
    return Sha256Hex(KelmFile::GetFullPath(text)).substr(0, kKeyDigits);
}

std::string WorkingCopyName(const std::string& text) { return WorkingName(text, "_M."); }

std::string BackupName(const std::string& text) { return WorkingName(text, "_bak."); }

CWorkingFolder::~CWorkingFolder() { Release(); }

CWorkingFolder::CWorkingFolder(CWorkingFolder&& other) noexcept
    : m_sText(std::move(other.m_sText)),
      m_sFolder(std::move(other.m_sFolder)),
      m_sFault(std::move(other.m_sFault)),
      m_iLockDescriptor(std::exchange(other.m_iLockDescriptor, -1))
{
    other.m_sText.clear();
    other.m_sFolder.clear();
}

CWorkingFolder& CWorkingFolder::operator=(CWorkingFolder&& other) noexcept
{
    if (this != &other) {
        Release();
        m_sText = std::move(other.m_sText);
        m_sFolder = std::move(other.m_sFolder);
        m_sFault = std::move(other.m_sFault);
        m_iLockDescriptor = std::exchange(other.m_iLockDescriptor, -1);
        other.m_sText.clear();
        other.m_sFolder.clear();
    }
    return *this;
}

void SetLockFileOpenedHookForTests(std::function<void(const std::string& folder)> hook)
{
    LockFileOpenedHook() = std::move(hook);
}

void RemoveStaleServerFolders()
{
    const std::string base = DefaultWorkingFolder();
    std::error_code error;
    std::filesystem::directory_iterator entries(base.empty() ? std::filesystem::path() : std::filesystem::path(base),
                                                error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string path = entries->path().string();
        const int directory = OpenOwnPrivateFolder(path);
        if (directory < 0)
            continue;
        const int descriptor = ::openat(directory, kLockFileName, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (descriptor >= 0)
            LockFileOpened(path);
        // Locked as a taker locks it: while this holds the lock nobody takes the folder. A lock file
        // its holder unlinked as this opened it may have been replaced by a new holder's, whose
        // folder it is then: that one is left alone.
        if (descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && IsNamedLockFile(directory, descriptor)) {
            char mark[sizeof kServerMark] = {};
            const bool server = ::pread(descriptor, mark, sizeof mark - 1, 0) == sizeof mark - 1 &&
                                std::string_view(mark) == kServerMark;
            if (server) {
                // The working copy, the backup and the temporary files of saves: the folder's own files.
                for (std::filesystem::directory_iterator files(path, error);
                     !error && files != std::filesystem::directory_iterator(); files.increment(error)) {
                    std::error_code ignored;
                    if (files->path().filename() != kLockFileName && files->is_regular_file(ignored) &&
                        !files->is_symlink(ignored))
                        std::filesystem::remove(files->path(), ignored);
                }
                error.clear();
                // Unlinked while still locked, as Release does.
                ::unlinkat(directory, kLockFileName, 0);
                ::rmdir(path.c_str());
            }
        }
        if (descriptor >= 0)
            ::close(descriptor);
        ::close(directory);
    }
}

const std::string& CWorkingFolder::Take(const std::string& text, bool server)
{
    if (m_iLockDescriptor >= 0 && text == m_sText)
        return m_sFolder;
    Release();
    m_sFault.clear();
    const std::string base = DefaultWorkingFolder();
    if (base.empty()) {
        m_sFault = "there is no folder for working copies (neither a home folder nor a temporary folder)";
        return m_sFolder;
    }
    errno = 0;
    if (!KelmFile::RecursiveCreateDirectory(base, 0700)) {
        m_sFault = base + ": " + KelmFile::ErrorText(errno != 0 ? errno : ENOTDIR);
        return m_sFolder;
    }
    const std::string key = base + WorkingFolderKey(text);
    const std::string sibling = key + "-" + std::to_string(::getpid());
    std::vector<std::string> places{key + "/", sibling + "/"};
    for (int number = 2; number <= kMaxSiblings; ++number)
        places.push_back(sibling + "-" + std::to_string(number) + "/");
    // The first place that stopped for a reason of its own, which is told when no place is free.
    std::string firstFault;
    for (const std::string& place : places) {
        const int error = TryFolder(place, server);
        if (error == 0) {
            m_sText = text;
            return m_sFolder;
        }
        if (error != EWOULDBLOCK && firstFault.empty())
            firstFault = place.substr(0, place.size() - 1) + ": " + KelmFile::ErrorText(error);
    }
    m_sFault = !firstFault.empty()
                   ? firstFault
                   : "every one of its " + std::to_string(kPlaces) +
                         " working folders is in use by a copy of it open in this program or another; close one";
    return m_sFolder;
}

std::string CWorkingFolder::WorkingCopyPath(const std::string& text, bool server)
{
    const std::string& folder = Take(text, server);
    return folder.empty() ? std::string() : folder + WorkingCopyName(text);
}

std::string CWorkingFolder::BackupPath(const std::string& text, bool server)
{
    const std::string& folder = Take(text, server);
    return folder.empty() ? std::string() : folder + BackupName(text);
}

int CWorkingFolder::TryFolder(const std::string& folder, bool server)
{
    const std::string path = folder.substr(0, folder.size() - 1); // without the '/', so a link is not followed
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        const int directory = OpenOwnPrivateFolder(path);
        if (directory < 0) {
            if (errno == ENOENT)
                continue; // the holder removed the folder as we came: make it again
            return errno;
        }
        const int descriptor = ::openat(directory, kLockFileName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0) {
            const int error = errno;
            ::close(directory);
            return error;
        }
        LockFileOpened(path);
        const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        const int lockError = locked ? 0 : errno;
        const bool current = locked && IsNamedLockFile(directory, descriptor);
        ::close(directory);
        if (current) {
            // The mark says whose the folder is to RemoveStaleServerFolders; a window's session clears it.
            if (::ftruncate(descriptor, 0) != 0 ||
                (server && ::pwrite(descriptor, kServerMark, sizeof kServerMark - 1, 0) != sizeof kServerMark - 1)) {
                const int error = errno != 0 ? errno : EIO;
                ::close(descriptor);
                return error;
            }
            m_iLockDescriptor = descriptor;
            m_sFolder = folder;
            return 0;
        }
        ::close(descriptor);
        if (!locked)
            return lockError;
    }
    // The lock file went each time it was locked: its holders come and go, so it is in use.
    return EWOULDBLOCK;
}

void CWorkingFolder::Release()
{
    if (m_iLockDescriptor < 0)
        return;
    // Unlinked while still locked, so that nobody takes the folder between the two steps.
    ::unlink((m_sFolder + kLockFileName).c_str());
    ::rmdir(m_sFolder.c_str());
    ::close(m_iLockDescriptor);
    m_iLockDescriptor = -1;
    m_sFolder.clear();
    m_sText.clear();
}

} // namespace Davo
