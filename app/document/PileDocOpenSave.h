// Helpers shared by opening and saving the document: the extension that selects a file's form, and message texts with one value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class IUserPrompt;

namespace Davo {

// Asked before a save replaces a file the user did not name as it is.
inline constexpr const char* kReplaceQuestion = "%s already exists. Do you want to replace it?";

// The extension of a path's file name without its dot, in lower case ("" when it has none): opening
// and saving compare it without letter case.
std::string LowerExtension(const std::string& path);
// The message text with its first "%s" replaced by the value (which may hold any text).
std::string WithValue(std::string text, const std::string& value);
// The entries of the Save As dialog's filter ("Name (*.x)|*.x|" each), the form of the name's
// extension first.
std::string SaveFilter(const std::string& name);
// The path with ".<extension>" appended when its file name has no extension.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);
// The name chosen in a dialog with the extension added when it has none. The dialog asked before
// replacing the file it showed, not the one the extension names: when that one exists, the
// prompt asks (default No) and No gives nothing.
std::optional<std::string> CompleteChosenName(const std::string& chosen, const std::string& extension,
                                              IUserPrompt& prompt);
// Replaces the file at the destination by the bytes without ever leaving it half written: they go to
// a new file in the destination's folder (".<name>.<process>-<n>.tmp"), which then takes the
// destination's name. A link keeps pointing at the file, which gets the new data; the file keeps its
// permission bits (a new file gets those of the user's mask). When no file can be made in the folder
// (no free inode, a writable file in a read-only folder), nothing is written and the old file stays
// whole: a file is never written in place, where a failure or a kill half-way would leave neither
// file. 0, or the error number.
int ReplaceFileWith(std::string_view bytes, const std::string& destination);
// The refusal of a file larger than Tarko::FileIO::MaxDataFileBytes(), which names that bound.
std::string TooLargeToOpenMessage();
// The refusal of a save whose file would take the given bytes, more than the largest file opened:
// both sizes, and what makes the file smaller.
std::string TooLargeToSaveMessage(std::uintmax_t bytes);
// Removes the temporary files that saves of the path left beside it (".<name>.<process>-<n>.tmp")
// when killed: those whose process no longer runs. A running process's file stays.
void RemoveStaleTemporaryFiles(const std::string& path);

} // namespace Davo
