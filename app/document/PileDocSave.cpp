// CPileDoc: writing the model through the working copy, the save step and the renaming of imported ".dvk" documents.
#include "app/document/PileDoc.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDataModules.h"
#include "app/document/PileDocOpenSave.h"

#include "engine/model/GroundwaterReferences.h"
#include "engine/model/MaterialReferences.h"
#include "engine/model/UntypedInput.h"

#include "framework/DataFileBound.h"
#include "framework/DataFileSink.h"
#include "framework/ModelFileForms.h"
#include "support/FileUtilities.h"

#include <boost/algorithm/string/predicate.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <charconv>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

using Tarko::FileIO::CDataFile;

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileNotWritable =
    "The file is not writeable, and hence cannot be saved. Please check the file/directory permissions.";
constexpr const char* kFolderNotWritable =
    "The directory is not writeable, and hence this file cannot be saved. Please check the directory permissions.";
constexpr const char* kNotARegularFile =
    "The file is not a regular file (a device, a FIFO or a socket), and hence cannot be saved over.";
constexpr const char* kCannotOpen = "Cannot open file";
constexpr const char* kErrorWritingHeader = "Error writing header";
constexpr const char* kErrorWritingData = "Error writing data";
constexpr const char* kCopyFailed = "error (copying file from temporary folder)  %d: %s";
constexpr const char* kEarlierProductSaveAsk =
    "Tarko Davo saves Dravik files(*.dvk) into Davo format(*.pls). Please specify the appropriate file name.";
constexpr const char* kEarlierProductSaveKeep =
    "Tarko Davo saves Dravik files(*.dvk) into Davo format(*.pls). The original Dravik file will be unchanged.";
// The reason of an imported document's save that would have replaced its ".pls" file, for a caller
// that shows no question (automation).
constexpr const char* kEarlierProductSaveNotReplaced = "%s already exists and has not been replaced.";
// The most values left untyped one refusal names; the rest are counted.
constexpr std::size_t kUntypedNamed = 5;
// Names tried for the temporary file beside a destination before the save is refused.
constexpr int kTemporaryNameAttempts = 16;

// The folder of a path, "." for a bare file name.
std::string FolderOf(const std::string& path)
{
    const std::string folder = KelmFile::GetDriveAndDirectory(path);
    return folder.empty() ? std::string(".") : folder;
}

// Large enough that the calls cost nothing beside the disk, small beside any model file (bytes).
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

// Copies what is left of the source descriptor to the destination inside the kernel, which passes
// no byte through the process (and shares the blocks where the file system can). 0, the first error
// number, or ENOSYS when the kernel cannot copy between these two files and nothing was copied.
int CopyInKernel(int source, int destination)
{
    bool copied = false;
    while (true) {
        const ssize_t count = ::copy_file_range(source, nullptr, destination, nullptr, kPieceBytes * 64, 0);
        if (count > 0) {
            copied = true;
            continue;
        }
        if (count == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (!copied && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            return ENOSYS;
        return errno;
    }
}

// Copies what is left of the source descriptor to the destination (never the whole file in memory),
// flushes the destination to the disk and closes it; the source stays open. 0, or the first error
// number.
int CopyAndClose(int source, int destination)
{
    int error = CopyInKernel(source, destination);
    if (error != ENOSYS) {
        if (error != 0) {
            ::close(destination);
            return error;
        }
        return KelmFile::WriteAndClose(destination, {});
    }
    // A piece at a time through the process.
    error = 0;
    std::vector<char> piece(kPieceBytes);
    while (error == 0) {
        const ssize_t read = ::read(source, piece.data(), piece.size());
        if (read < 0) {
            if (errno != EINTR)
                error = errno;
            continue;
        }
        if (read == 0)
            break;
        std::string_view bytes(piece.data(), static_cast<std::size_t>(read));
        while (error == 0 && !bytes.empty()) {
            const ssize_t written = ::write(destination, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR)
                error = errno;
            else if (written > 0)
                bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    if (error != 0) {
        ::close(destination);
        return error;
    }
    return KelmFile::WriteAndClose(destination, {});
}

// The name of a save's temporary file beside the file it replaces: ".<name>.<process>-<attempt>.tmp".
fs::path TemporaryPath(const fs::path& target, long process, int attempt)
{
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    name += std::to_string(process);
    name += '-';
    name += std::to_string(attempt);
    name += ".tmp";
    return folder / name;
}

// Removes the file's name at once and leaves the freeing of its blocks to a thread of its own: the
// file goes when the thread closes it. The freeing of a large model file's blocks took a tenth of a
// second, which the save then spent twice (its old working copy and the file it replaced).
void RemoveFreeingLater(const fs::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    ::unlink(path.c_str());
    if (descriptor < 0)
        return;
    try {
        std::thread([descriptor] { ::close(descriptor); }).detach();
    } catch (const std::system_error&) {
        ::close(descriptor);
    }
}

// Gives the temporary file the target's name. An existing target is exchanged with it, and the old
// file, under the temporary name then, removed: a rename over an existing file makes ext4 start
// writing the new file to the disk at once, in the renaming call. For the working copy, which is
// never flushed, that took as long as the disk took to take the whole file in, and then kept the
// disk busy while the copy at the user's path was flushed. Where the file system exchanges no names
// (or there is no target) it is renamed. 0, or the error number.
int MoveIntoPlace(const fs::path& temporary, const fs::path& target)
{
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        RemoveFreeingLater(temporary); // one left behind goes at a save after this process has ended
        return 0;
    }
    return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
}

// Replaces the file at the destination by what the writer writes to (and closes) a descriptor,
// without ever leaving it half written: the writer gets a new file in the destination's folder
// (".<name>.<process>-<n>.tmp"), which then takes the destination's name. A link keeps pointing at
// the file, which gets the new data; the file keeps its permission bits (a new file gets those of
// the user's mask). When no file can be made in the folder (no free inode, a writable file in a
// read-only folder), nothing is written and the old file stays whole. 0, or the error number.
int ReplaceThrough(const std::string& destination, const std::function<int(int)>& writeAndClose,
                   mode_t newFileMode = 0666)
{
    struct stat status = {};
    fs::path target = destination;
    if (::lstat(destination.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        std::error_code error;
        target = fs::weakly_canonical(destination, error);
        if (error)
            return error.value();
    }
    const bool exists = ::stat(target.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode))
        return EISDIR;
    const mode_t mode = exists ? (status.st_mode & 07777) : newFileMode;

    Davo::RemoveStaleTemporaryFiles(target.string());
    int refusal = EEXIST;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const fs::path temporary = TemporaryPath(target, ::getpid(), attempt);
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (descriptor < 0) {
            refusal = errno;
            if (refusal == EEXIST)
                continue;
            break; // no file can be made here
        }
        // The mask took bits from an existing file's mode; it keeps all of them.
        int failure = exists && ::fchmod(descriptor, mode) != 0 ? errno : 0;
        const int written = writeAndClose(descriptor);
        if (failure == 0)
            failure = written;
        if (failure == 0)
            failure = MoveIntoPlace(temporary, target);
        if (failure != 0)
            ::unlink(temporary.c_str());
        return failure;
    }
    return refusal;
}

// Replaces the file at the destination by a copy of the source, as ReplaceThrough does.
int ReplaceWithCopy(const std::string& source, const std::string& destination)
{
    // Streamed from the source a piece at a time: a model file is never held whole for the copy.
    const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    const std::unique_ptr<const int, void (*)(const int*)> closed(&from, [](const int* open) { ::close(*open); });
    return ReplaceThrough(destination, [from](int descriptor) { return CopyAndClose(from, descriptor); });
}

// The stored increments of a set of results weighed from at most this many of them.
constexpr std::size_t kWeighedIncrements = 8;

// What one stored increment takes in a data file of the form: written in memory (keyed, as an
// object of its own; positional, with its record end).
std::uintmax_t IncrementBytes(const CPile_Soil_Results& increment, bool json)
{
    CDataFile file = json ? CDataFile::CreateJson() : CDataFile::CreatePositional();
    file.WriteObjectStart();
    increment.Write(file);
    file.WriteObjectEnd();
    if (json)
        return file.Text().size();
    file.WriteEnd(true);
    return file.Bytes().size();
}

// What a set's stored increments take: their number times the mean of some of them, spread over
// the set. A set whose increments differ in number from its numbers is left to the byte count.
std::uintmax_t SetBytes(const CPile_Soil_Results_Len_Sec_Inc& set, bool json)
{
    const std::size_t count = set.GetResultCount();
    const int increments = set.m_iNumIncrements;
    const int sections = set.m_iNumSections;
    if (count == 0 || static_cast<long long>(count) != static_cast<long long>(set.GetSize()))
        return 0;
    const std::size_t weighed = std::min(count, kWeighedIncrements);
    std::uintmax_t bytes = 0;
    for (std::size_t i = 0; i < weighed; ++i) {
        // Element k of the set is increment k % increments of section (k / increments) % sections
        // of length k / (increments x sections).
        const auto k = static_cast<int>(i * count / weighed);
        bytes += IncrementBytes(
            set.GetPileSoilResultsRef(k / increments / sections, k / increments % sections, k % increments), json);
    }
    return bytes * count / weighed;
}

std::uintmax_t StageResultsBytes(const CStageResults& results, bool json)
{
    std::uintmax_t bytes = 0;
    for (const CSoilProfileResult& profile : results.m_SoilProfileResults)
        bytes += SetBytes(profile.m_SettlementResults, json);
    return bytes;
}

// The copy's failure with the error number and the system's text for it.
std::string CopyFailedMessage(int error)
{
    std::string text = kCopyFailed;
    text.replace(text.find("%d"), 2, std::to_string(error));
    return Davo::WithValue(text, KelmFile::ErrorText(error));
}

// The prompt of one save: the messages go on to the prompt they are meant for and are kept, so that
// a caller that shows none of them (automation) can give the reason of a failed save.
class CSaveMessages : public IUserPrompt
{
public:
    CSaveMessages(IUserPrompt& prompt, std::string& kept) : m_Prompt(prompt), m_Kept(kept) { m_Kept.clear(); }
    void Message(const std::string& text) override
    {
        m_Prompt.Message(text);
        m_Kept += m_Kept.empty() ? text : "\n" + text;
    }
    bool Question(const std::string& text, bool defaultAnswer) override
    {
        return m_Prompt.Question(text, defaultAnswer);
    }

private:
    IUserPrompt& m_Prompt;
    std::string& m_Kept;
};

} // namespace

std::string Davo::UntypedInputMessage(const CPileData& model)
{
    const std::vector<std::string> untyped = Varnek::UntypedInputValues(model);
    std::string text;
    for (std::size_t i = 0; i < std::min(untyped.size(), kUntypedNamed); ++i)
        text += (text.empty() ? "" : "\n") + untyped[i];
    if (untyped.size() > kUntypedNamed)
        text += "\n(and " + std::to_string(untyped.size() - kUntypedNamed) + " more values with no number)";
    return text;
}

std::string Davo::UnsavableInputMessage(const CPileData& model)
{
    std::string text = UntypedInputMessage(model);
    const auto add = [&text](const std::string& line) { text += (text.empty() ? "" : "\n") + line; };
    for (const Varnek::CUnknownGroundwater& unknown : Varnek::UnknownGroundwaterReferences(model))
        add(Varnek::UnknownGroundwaterMessage(model, unknown));
    for (const Varnek::CUndefinedMaterial& undefined : Varnek::UndefinedMaterialReferences(model))
        add(Varnek::UndefinedMaterialMessage(model, undefined));
    if (const std::string misplaced = Varnek::MisplacedIS2911MethodsMessage(model); !misplaced.empty())
        add(misplaced);
    return text;
}

std::uintmax_t Davo::StoredResultsBytes(const CPileData& model, bool json)
{
    std::uintmax_t bytes = 0;
    for (const CStageResults& stage : model.m_StageResults)
        bytes += StageResultsBytes(stage, json);
    // The file holds the cyclic records of the stages with results only.
    const std::size_t cyclic = std::min(model.m_CyclicStageData.size(), model.m_StageResults.size());
    for (std::size_t i = 0; i < cyclic; ++i) {
        for (const CStageResults& stage : model.m_CyclicStageData[i].m_SubStageResults)
            bytes += StageResultsBytes(stage, json);
        for (const CStageResults& stage : model.m_CyclicStageData[i].m_SecondStageResults)
            bytes += StageResultsBytes(stage, json);
    }
    return bytes;
}

void Davo::RemoveIfPresent(const std::string& path)
{
    std::error_code ignored;
    if (!path.empty())
        fs::remove(path, ignored);
}

int Davo::ReplaceFileWith(std::string_view bytes, const std::string& destination)
{
    return ReplaceThrough(destination, [bytes](int descriptor) { return KelmFile::WriteAndClose(descriptor, bytes); });
}

Davo::CDataFileWritten Davo::ReplaceFileWithDataFile(const std::string& destination, bool json,
                                                     const DataFileWriter& writer, mode_t newFileMode, bool durable,
                                                     std::uintmax_t expectedBytes)
{
    using FAULT = CDataFileWritten::FAULT;
    if (expectedBytes > Tarko::FileIO::MaxDataFileBytes())
        return {FAULT::TOO_LARGE, 0};
    CDataFileWritten written;
    bool opened = false;
    const auto writeAndClose = [&](int descriptor) {
        opened = true;
        {
            Tarko::FileIO::CDataFileSink sink(descriptor, Tarko::FileIO::MaxDataFileBytes());
            try {
                CDataFile file = json ? CDataFile::CreateJson(sink) : CDataFile::CreatePositional(sink);
                written.m_Fault = writer(file);
                // A writer that failed may have failed at the sink (the records catch what they
                // throw): the sink's own fault, when it has one, is the one to give.
                if (written.m_Fault == FAULT::NONE)
                    file.Finish();
                else
                    sink.Flush();
            } catch (const Tarko::FileIO::CDataFileTooLarge&) {
                written.m_Fault = FAULT::TOO_LARGE;
            } catch (const Tarko::FileIO::CDataFileWriteError& error) {
                written = {FAULT::WRITE, error.m_Error};
            } catch (const std::exception&) {
                written.m_Fault = FAULT::DATA;
            }
        }
        const int closed = durable ? KelmFile::WriteAndClose(descriptor, {}) : (::close(descriptor) != 0 ? errno : 0);
        if (written.m_Fault == FAULT::NONE && closed != 0)
            written = {FAULT::WRITE, closed};
        return written.m_Fault == FAULT::NONE ? 0 : (written.m_Error != 0 ? written.m_Error : ECANCELED);
    };
    const int error = ReplaceThrough(destination, writeAndClose, newFileMode);
    if (!opened && error != 0)
        return {FAULT::OPEN, error};
    if (written.m_Fault == FAULT::NONE && error != 0)
        return {FAULT::WRITE, error}; // the renaming
    return written;
}

void Davo::RemoveStaleTemporaryFiles(const std::string& path)
{
    const fs::path target = path;
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += '.';
    std::error_code error;
    fs::directory_iterator entries(target.parent_path().empty() ? fs::path(".") : target.parent_path(), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        // Exactly ".<name>.<process>-<attempt>.tmp", and nothing else of the user's that looks like it.
        const char* end = name.data() + name.size();
        long process = 0;
        int attempt = 0;
        const std::from_chars_result parsedProcess = std::from_chars(name.data() + prefix.size(), end, process);
        if (parsedProcess.ec != std::errc() || parsedProcess.ptr == end || *parsedProcess.ptr != '-' ||
            std::from_chars(parsedProcess.ptr + 1, end, attempt).ec != std::errc() || process <= 0 ||
            TemporaryPath(target, process, attempt).filename() != name)
            continue;
        // A process that still runs may be writing it; one that is gone never will again.
        if (::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(entries->path(), ignored);
        }
    }
}

bool CPileDoc::IsWritableFile(const std::string& path) const { return KelmFile::IsFileWritable(path); }

bool CPileDoc::IsWritableFolder(const std::string& folder) const { return KelmFile::IsDirectoryWritable(folder); }

void CPileDoc::SetSaveFileChooser(ISaveFileChooser* chooser) { m_pSaveFileChooser = chooser; }

bool CPileDoc::OnSaveDocument(const std::string& path)
{
    CSaveMessages prompt(FilePrompt(), m_sSaveRefusal);
    // The earlier product's form is never written: a model saved under its name would be read back
    // as that form and refused, and a file of that product there would be replaced. (The backup in
    // the working folder keeps the document's own name and is this program's alone.)
    if (Davo::LowerExtension(path) == "dvk" && path != m_sBackupPath) {
        prompt.Message(kEarlierProductSaveAsk);
        return false;
    }
    // The files hold finite input numbers only, groundwater references that name a profile, layers
    // that name a material and IS 2911 methods only under IS 2911: a value a grid made to be typed in
    // and left as it was, or a reference past its stage's list, would make a file that is refused on
    // opening, and the others a file that the opening repairs, so that it reopens different.
    if (const std::string unsavable = Davo::UnsavableInputMessage(m_PileData); !unsavable.empty()) {
        prompt.Message(unsavable);
        return false;
    }
    if (KelmFile::IsExistingFile(path)) {
        // A save replaces the file by a new one: a device or a FIFO would become a plain file (as root
        // even the system's own).
        if (std::error_code error; !fs::is_regular_file(path, error)) {
            prompt.Message(kNotARegularFile);
            return false;
        }
        if (!IsWritableFile(path)) {
            prompt.Message(kFileNotWritable);
            return false;
        }
    } else if (!IsWritableFolder(FolderOf(path))) {
        prompt.Message(kFolderNotWritable);
        return false;
    }

    const bool json = Davo::LowerExtension(path) == "json";
    // The backup is replaced where it stands; anything else goes through the working copy of its path.
    const bool direct = path == m_sBackupPath;
    // Under a new name the document takes that name's folder beside the one it holds, and lets the
    // old one go only once its working copy and backup are gone: a folder let go is another
    // program's to take, whose working copy of the same file has the same name.
    Davo::CWorkingFolder renamed;
    Davo::CWorkingFolder& folder = m_WorkingFolder.GetText() == path ? m_WorkingFolder : renamed;
    const std::string target = direct ? path : folder.WorkingCopyPath(path, m_App.m_bAutomationServer);
    const bool newWorkingCopy = !direct && target != m_sWorkingCopyPath;
    // A save that fails leaves the document in the working folder it had (the new one goes with
    // `renamed`).
    const auto fail = [&] {
        if (newWorkingCopy)
            Davo::RemoveIfPresent(target);
        return false;
    };

    if (target.empty()) {
        // No working folder could be taken for the path: the folder's reason.
        prompt.Message(std::string(kCannotOpen) + "\n\n" + path + ": " + folder.GetFault());
        return fail();
    }

    // The file carries this program's version; files of another version lose their results on opening.
    m_PileData.GetProgTitles().SetProgramVersion(ProgramVersionText());
    m_PileData.GetProgTitles().SetFileVersion(ProgramVersionText());
    using FAULT = Davo::CDataFileWritten::FAULT;
    const auto write = [&](CDataFile& file) {
        // The file names itself: its header carries the name it is saved under (the backup's, the
        // name of the document's file). The document takes the name only once the save has succeeded.
        Tarko::Data::CTitles& titles = m_PileData.GetTitles();
        const Tarko::Data::CTitles documentTitles = titles;
        if (!direct) {
            const std::string full = KelmFile::GetFullPath(path);
            titles.SetFilePath(m_bSaveStoresFolder ? KelmFile::GetDriveAndDirectory(full) : std::string());
            titles.SetFileName(fs::path(full).filename().string());
        }
        bool headerWritten = true;
        try {
            Tarko::WriteTarkoHeader(file, m_PileData);
        } catch (const std::exception&) {
            headerWritten = false;
        }
        titles = documentTitles;
        m_PileData.m_PileGeometry.SetSectionUnits(m_PileData.GetUnits());
        if (!headerWritten)
            return FAULT::HEADER;
        return WriteModules(file) ? FAULT::NONE : FAULT::DATA;
    };
    // The file goes to a new file beside the working copy (or the backup) as it is built, and takes
    // its name once it is whole: a save that fails, or is refused as larger than the program opens,
    // leaves the working copy and the file it would replace as they were. The working copy is the
    // document's own (a new one is readable by the user alone); the copy of it at the path is the
    // one flushed to the disk.
    // A model whose stored results alone would pass the bound is refused before a byte is written;
    // the bound on the bytes written holds the rest.
    const std::uintmax_t expected = Davo::StoredResultsBytes(m_PileData, json);
    const Davo::CDataFileWritten written =
        Davo::ReplaceFileWithDataFile(target, json, write, direct ? 0666 : 0600, /*durable=*/direct, expected);
    switch (written.m_Fault) {
    case FAULT::NONE: break;
    case FAULT::HEADER:
        prompt.Message(kErrorWritingHeader);
        prompt.Message(kErrorWritingData);
        return fail();
    case FAULT::DATA: prompt.Message(kErrorWritingData); return fail();
    case FAULT::TOO_LARGE: prompt.Message(Davo::TooLargeToSaveMessage(expected)); return fail();
    case FAULT::OPEN:
        if (!direct) {
            prompt.Message(kCannotOpen);
            return fail();
        }
        [[fallthrough]];
    case FAULT::WRITE:
        prompt.Message(std::string(kErrorWritingData) + " (" + target + ": " + KelmFile::ErrorText(written.m_Error) +
                       ")");
        return fail();
    }

    if (!direct) {
        if (const int error = ReplaceWithCopy(target, path); error != 0) {
            prompt.Message(CopyFailedMessage(error));
            return fail();
        }
    }

    if (m_bSaveUpdatesTitles)
        SetModifiedFlag(false);
    if (newWorkingCopy) {
        Davo::RemoveIfPresent(m_sWorkingCopyPath);
        Davo::RemoveIfPresent(m_sBackupPath);
        // Releases the old folder, empty now, which goes with its lock file.
        if (&folder == &renamed)
            m_WorkingFolder = std::move(renamed);
        m_sWorkingCopyPath = target;
        m_sBackupPath = BackupPath(path);
        TakeFileName(path);
    }
    return true;
}

bool CPileDoc::SaveUnderName(const std::optional<std::string>& path, bool replace)
{
    std::string name;
    if (path) {
        name = *path;
    } else {
        static CCancelledSaveFileChooser cancelled;
        ISaveFileChooser& chooser = m_pSaveFileChooser != nullptr ? *m_pSaveFileChooser : cancelled;
        // The name prompt offers no filter and no default extension; a name given without one is
        // a model file.
        const std::string proposed = GetPathName().empty() ? GetTitle() : GetPathName();
        const std::optional<std::string> chosen = chooser.ChooseFileToSave(proposed, "", "");
        const std::optional<std::string> completed =
            chosen ? Davo::CompleteChosenName(*chosen, "pls", FilePrompt()) : std::nullopt;
        if (!completed)
            return false;
        name = *completed;
    }
    if (!OnSaveDocument(name))
        return false;
    if (replace)
        TakeFileName(name);
    return true;
}

bool CPileDoc::IsEarlierProductFile() const { return boost::algorithm::iends_with(GetPathName(), "dvk"); }

bool CPileDoc::DoSave(const std::optional<std::string>& path, bool replace)
{
    m_sSaveRefusal.clear();
    const std::string current = GetPathName();
    if (!IsEarlierProductFile()) {
        if (!SaveUnderName(path, replace))
            return false;
        UpdateAllViewsAndPanes(this, nullptr, HINT_GENERAL);
        return true;
    }

    // An imported file is never written back in the earlier product's form: it becomes the ".pls"
    // file of the same folder and title, and keeps its own path while that save does not happen.
    IUserPrompt& prompt = FilePrompt();
    const std::string title = KelmFile::GetFileTitle(current) + ".pls";
    const std::string converted = KelmFile::GetDriveAndDirectory(current) + title;
    prompt.Message(path ? kEarlierProductSaveKeep : kEarlierProductSaveAsk);
    SetPathName(converted);
    // Nobody at the screen: an existing file is kept.
    if (path && KelmFile::IsExistingFile(converted) &&
        !prompt.Question(Davo::WithValue(Davo::kReplaceQuestion, title), false)) {
        SetPathName(current);
        m_sSaveRefusal = Davo::WithValue(kEarlierProductSaveNotReplaced, converted);
        return false;
    }
    if (!SaveUnderName(path ? std::optional<std::string>(converted) : std::nullopt, replace)) {
        SetPathName(current);
        return false;
    }
    UpdateAllViewsAndPanes(this, nullptr, HINT_GENERAL);
    return true;
}
