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

namespace Davo {

namespace {

constexpr const char* kLockFileName = ".lock";
constexpr int kKeyDigits = 16;
// Siblings tried after the folder itself: <key>-<pid>, then -2 up to this number.
constexpr int kMaxSiblings = 16;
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

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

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

const std::string& CWorkingFolder::Take(const std::string& text)
{
    if (m_iLockDescriptor >= 0 && text == m_sText)
        return m_sFolder;
    Release();
    const std::string base = DefaultWorkingFolder();
    if (base.empty() || !KelmFile::RecursiveCreateDirectory(base, 0700))
        return m_sFolder;
    const std::string key = base + WorkingFolderKey(text);
    const std::string sibling = key + "-" + std::to_string(::getpid());
    if (TryFolder(key + "/") || TryFolder(sibling + "/")) {
        m_sText = text;
        return m_sFolder;
    }
    for (int number = 2; number <= kMaxSiblings; ++number) {
        if (TryFolder(sibling + "-" + std::to_string(number) + "/")) {
            m_sText = text;
            return m_sFolder;
        }
    }
    return m_sFolder;
}

bool CWorkingFolder::TryFolder(const std::string& folder)
{
    const std::string path = folder.substr(0, folder.size() - 1); // without the '/', so a link is not followed
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        const int directory = OpenOwnPrivateFolder(path);
        if (directory < 0) {
            if (errno == ENOENT)
                continue; // the holder removed the folder as we came: make it again
            return false;
        }
        const int descriptor = ::openat(directory, kLockFileName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0) {
            ::close(directory);
            return false;
        }
        struct stat held = {};
        struct stat named = {};
        const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        const bool current = locked && ::fstat(descriptor, &held) == 0 &&
                             ::fstatat(directory, kLockFileName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                             SameFile(held, named);
        ::close(directory);
        if (current) {
            m_iLockDescriptor = descriptor;
            m_sFolder = folder;
            return true;
        }
        ::close(descriptor);
        if (!locked)
            return false;
    }
    return false;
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
