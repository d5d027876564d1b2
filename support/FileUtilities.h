// Path, file and folder helpers, and text files written a line at a time.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include <string>
#include <string_view>
#include <vector>

namespace KelmFile {

// Path parts. Folders are separated by '/'.
std::string GetDriveAndDirectory(const std::string& fullPath); // folder part, ending in '/' when there is one
std::string GetFileTitle(const std::string& fullPath);         // file name without folder and extension
// File name with its extension, unless the extension equals extensionToDrop exactly.
std::string GetFileName(const std::string& fullPath, const std::string& extensionToDrop);
char GetDriveLetter(const std::string& path);            // there are no drive letters: always '\0'
std::string GetParentDirectory(const std::string& path); // one trailing '/' removed, then the folder part
std::string GetFullPath(const std::string& path);        // absolute and normalised; the path itself on failure

// Tests; each opens and closes what it opens at once and leaves nothing behind.
bool IsDirectory(const std::string& path);
bool DirectoryExists(const std::string& path);     // a folder that can be opened
bool FileExists(const std::string& path);          // a file (not a folder) that can be opened for reading
bool IsExistingFile(const std::string& path);      // an entry that is not a folder
bool IsFileWritable(const std::string& path);      // an existing file that can be opened for writing
bool IsDirectoryWritable(const std::string& path); // a folder in which files can be made

// Creates the folder and any missing parents with the given permissions. True when the folder exists
// afterwards; false for an empty path or when a part cannot be made.
bool RecursiveCreateDirectory(const std::string& path, mode_t mode = 0777);

// Writes all bytes to the descriptor (going on after partial writes and interruptions), flushes
// them to the disk and closes it; 0, or the first error number.
int WriteAndClose(int descriptor, std::string_view bytes);

// The reason of a file operation's error number as a user reads it: the system's text, and for a
// write past this process's file-size limit (ulimit -f) that limit, which the system's text for the
// error ("File too large") does not name.
std::string ErrorText(int error);
// Whether a file of this many bytes is larger than this process may write (ulimit -f).
bool IsPastFileSizeLimit(std::uintmax_t bytes);

// Writes the text to a new file beside the path ("<path>.<process>.XXXXXX", mode applied before
// anything is written) and renames it into the path's place, so a reader sees the old file or the
// whole new one, never half of it. False on any failure, leaving the old file and no new one. The
// new files of earlier writes of the path whose process is gone go first.
bool ReplaceFileWhole(const std::string& path, const std::string& text, mode_t mode = 0600);
// Removes the new files ReplaceFileWhole left beside the path when its process was killed (the
// process named in the file's name no longer runs); a running process's file stays.
void RemoveStaleReplacements(const std::string& path);

// Write (create or truncate) or append text lines, each followed by a line feed, in UTF-8. A new
// file is private to the user (0600); a symbolic link in place of the file is not followed, and
// anything else but a regular file there (a FIFO, a device) is refused at once, never waited on.
// Throw std::filesystem::filesystem_error with the path and the system's error number when the
// file cannot be opened, written or closed.
void WriteUnicodeTextLines(const std::string& path, const std::vector<std::string>& lines);
void AppendUnicodeTextLines(const std::string& path, const std::vector<std::string>& lines);

} // namespace KelmFile
