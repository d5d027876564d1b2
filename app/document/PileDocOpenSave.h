// Helpers shared by opening, saving and closing the document: the extension that selects a file's form, message texts with one value, the history's record of an opening and the removal of a file.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CPileData;
class IUserPrompt;

namespace Tarko::FileIO {
class CDataFile;
}

namespace Davo {

// The history's action of a session that made or opened the file, and the text of its record when
// the document is new.
inline constexpr int kHistoryActionOpened = 1;
inline constexpr const char* kNewRecordText = "New";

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
// The extension (without its dot) of entry `index` of such a filter ("pls" of "*.pls"); "" for an
// index outside it or an entry without one.
std::string FilterExtension(const std::string& filter, int index);
// The path with ".<extension>" appended when its file name has no extension.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);
// The name chosen in a dialog with the extension added when it has none. The dialog asked before
// replacing the file it showed, not the one the extension names: when that one exists, the
// prompt asks (default No) and No gives nothing.
std::optional<std::string> CompleteChosenName(const std::string& chosen, const std::string& extension,
                                              IUserPrompt& prompt);
// Removes the file at the path when there is one; an empty path or a failure changes nothing.
void RemoveIfPresent(const std::string& path);
// Replaces the file at the destination by the bytes without ever leaving it half written: they go to
// a new file in the destination's folder (".<name>.<process>-<n>.tmp"), which then takes the
// destination's name. A link keeps pointing at the file, which gets the new data; the file keeps its
// permission bits (a new file gets those of the user's mask). When no file can be made in the folder
// (no free inode, a writable file in a read-only folder), nothing is written and the old file stays
// whole: a file is never written in place, where a failure or a kill half-way would leave neither
// file. 0, or the error number.
int ReplaceFileWith(std::string_view bytes, const std::string& destination);
// What writing a data file came to. HEADER and DATA: the writer failed (the header, a module);
// TOO_LARGE: the file would pass Tarko::FileIO::MaxDataFileBytes(); WRITE: the system refused a
// write, the new file or its renaming (m_Error, the error number); OPEN: no new file could be made
// beside the destination (m_Error), nothing was written.
struct CDataFileWritten
{
    enum class FAULT { NONE, HEADER, DATA, TOO_LARGE, WRITE, OPEN };
    FAULT m_Fault = FAULT::NONE;
    int m_Error = 0;
};
// Writes a data file: the header, then the modules; the fault of the part that failed, else NONE.
using DataFileWriter = std::function<CDataFileWritten::FAULT(Tarko::FileIO::CDataFile&)>;
// Replaces the file at the destination, as ReplaceFileWith does, by the data file (keyed when json)
// the writer writes. Its bytes go to the new file as they are written, a buffer at a time, never the
// whole file in memory; a file that would pass Tarko::FileIO::MaxDataFileBytes() is refused when
// its bytes reach that bound, and then, as after any fault, the new file is removed and the
// destination stays as it was. newFileMode: the permission bits of a destination that does not
// exist yet (less the user's mask). durable: the new file is flushed to the disk before it takes the
// destination's name; a working copy, which is copied at once to the file that matters and made
// anew from it on every opening, need not wait for its disk.
// expectedBytes: what the file is known beforehand to take (StoredResultsBytes); more than the bound
// refuses it as TOO_LARGE before a file is made or a byte written.
CDataFileWritten ReplaceFileWithDataFile(const std::string& destination, bool json, const DataFileWriter& writer,
                                         mode_t newFileMode = 0666, bool durable = true,
                                         std::uintmax_t expectedBytes = 0);
// About what the model's stored settlement increments take in a data file of the form (keyed when
// json), known before a byte of it is written: the number of increments of each set of results
// times the mean size of a few of them, spread over the set, written in memory. They are nearly the
// whole file of a large model; the rest is not counted.
std::uintmax_t StoredResultsBytes(const CPileData& model, bool json);
// The refusal of a file larger than Tarko::FileIO::MaxDataFileBytes(), which names that bound.
std::string TooLargeToOpenMessage();
// The refusal of a save whose file would pass the largest file opened: about the size the file
// would have (when expectedBytes, StoredResultsBytes, passes that bound already), the bound, and
// what makes the file smaller.
std::string TooLargeToSaveMessage(std::uintmax_t expectedBytes = 0);
// The refusal of a save of a model that holds input values a grid made to be typed in and that were
// left without a number (Varnek::UntypedInputValues): the first few, each naming the value and what
// to do, one a line. Empty when there are none.
std::string UntypedInputMessage(const CPileData& model);
// The refusal of a save, and of the run's backup, of a model that a file could not hold and open
// again as it was: UntypedInputMessage, then each soil profile whose groundwater reference names no
// groundwater profile of its stage (Varnek::UnknownGroundwaterReferences), each layer whose material
// reference names none (Varnek::UndefinedMaterialReferences), one a line, and the materials holding
// IS 2911 methods where those do not apply (Varnek::MisplacedIS2911MethodsMessage). Empty when there
// is none of these.
std::string UnsavableInputMessage(const CPileData& model);
// Removes the temporary files that saves of the path left beside it (".<name>.<process>-<n>.tmp")
// when killed: those whose process no longer runs. A running process's file stays.
void RemoveStaleTemporaryFiles(const std::string& path);

} // namespace Davo
