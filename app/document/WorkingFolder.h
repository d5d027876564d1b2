// CWorkingFolder: the private folder that holds one document's working copy and backup, and their names.
#pragma once

#include <functional>
#include <string>

namespace Davo {

// The folder under which every document's working folder lies: the user's local Tarko data folder
// followed by "Davo/", or the temporary folder when the user has no home; "" when neither exists.
std::string DefaultWorkingFolder();
// The name of a text's working folder: the first 16 hexadecimal digits of the SHA-256 of the text
// made absolute against the current folder and normalised (symbolic links are not resolved), so
// the same file gives the same folder in every run, and a backup left by a crash is found again.
std::string WorkingFolderKey(const std::string& text);
// "<stem>_M.<extension>" and "<stem>_bak.<extension>" of a path or a document title: the file name
// without folder and extension, then the extension without its dot, or "pls" when there is none.
std::string WorkingCopyName(const std::string& text);
std::string BackupName(const std::string& text);

// One document's folder <default>/<key>/ (0700). While a document uses it, it holds an advisory
// lock on the file ".lock" inside it; a document that finds the lock held (another process, or
// another document of this one working on the same file) works in the sibling <key>-<pid>/ instead,
// then <key>-<pid>-2/ and so on. A folder that is not a real folder owned by this user is passed
// over the same way, so nobody else can plant one in a shared temporary folder.
// Removes the working folders of automation servers that were killed, with the working copies and
// backups in them: those marked as a server's whose lock nobody holds. Nobody recovers a server's
// backup, unlike the backup of a window's session that ended, which is found again when its file
// is opened. Called when a server starts.
void RemoveStaleServerFolders();

// Tests make the race the lock file's checks guard against happen: the hook runs once, at the next
// moment a lock file is opened and not yet locked (by RemoveStaleServerFolders or by a taker), with
// the folder's path (no '/' at its end), and may let the folder go and have another take it meanwhile.
// An empty hook (the default) runs nothing.
void SetLockFileOpenedHookForTests(std::function<void(const std::string& folder)> hook);

class CWorkingFolder
{
public:
    CWorkingFolder() = default;
    ~CWorkingFolder();
    CWorkingFolder(const CWorkingFolder&) = delete;
    CWorkingFolder& operator=(const CWorkingFolder&) = delete;
    // The folder and its lock pass to the new object; the one it held before is released first.
    CWorkingFolder(CWorkingFolder&& other) noexcept;
    CWorkingFolder& operator=(CWorkingFolder&& other) noexcept;

    // The folder (ending in '/') for a path or title, taken and locked at the first call for that
    // text; a call for another text first releases the folder held. "" when no folder can be made
    // or locked, with the reason in GetFault. An automation server's folder is marked as such in its
    // lock file (RemoveStaleServerFolders).
    const std::string& Take(const std::string& text, bool server = false);
    // The working copy's and the backup's path for the text in the folder Take gives; "" when no
    // folder can be taken.
    std::string WorkingCopyPath(const std::string& text, bool server);
    std::string BackupPath(const std::string& text, bool server);
    // Removes the lock file and then the folder when it is empty, and drops the lock. Files left in
    // the folder stay (so does the folder), unguarded: the next taker of the folder may overwrite or
    // remove them, so a document removes its working copy and backup before it lets go.
    // Nothing happens when no folder is held.
    void Release();

    const std::string& GetFolder() const { return m_sFolder; }
    // The text the folder was taken for ("" when none is held).
    const std::string& GetText() const { return m_sText; }
    // Why the last Take gave no folder, in words for the user: every place of the text in use by
    // other open copies of the file (kPlaces of them), or the folder and the system's error that
    // stopped it. "" after a Take that gave one.
    const std::string& GetFault() const { return m_sFault; }

    // The places a text's folder may be in: the folder itself and its siblings.
    static constexpr int kPlaces = 17;

private:
    // 0 when the folder is taken; EWOULDBLOCK when another document holds it; otherwise the error
    // that kept it from being taken.
    int TryFolder(const std::string& folder, bool server);

    std::string m_sText;
    std::string m_sFolder;
    std::string m_sFault;
    int m_iLockDescriptor = -1;
};

} // namespace Davo
