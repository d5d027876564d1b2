// The model header and file history in the two forms of a data file.
#include "framework/ModelFileForms.h"

#include "framework/BaseUnits.h"
#include "framework/File.h"
#include "framework/ModelData.h"
#include "framework/RecordIo.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarko {

namespace {

using FileIO::CDataFile;
using FileIO::CFieldReader;
using FileIO::CFieldWriter;

// Reads and writes a model's header (program titles, user titles, units) and its session history,
// in a JSON form and a text form. Each record has one template that walks its fields, and the
// reader or writer passed to it decides the direction, so both directions share the same order and
// name numbers. The functions around the walks copy values out of the model before writing, and
// into it after reading. The header's parts must be read in the order they are written. JSON also
// wraps the header in an array holding one object, which the text form does not have.
constexpr JsonNameID kProgTitlesID = 100006;
constexpr JsonNameID kTitlesProgramNameID = 100007;
constexpr JsonNameID kTitlesProgramVersionID = 100008;
constexpr JsonNameID kFileVersionTextID = 100009;
constexpr JsonNameID kTitlesID = 100010;
constexpr JsonNameID kNotesID = 100011;
constexpr JsonNameID kFilePathID = 100012;
constexpr JsonNameID kFileNameID = 100013;
constexpr JsonNameID kUnitsID = 100014;
constexpr JsonNameID kUnitDimensionID = 100015;
constexpr JsonNameID kUnitSelectionID = 100016;
constexpr JsonNameID kHistoryRecordsID = 100017;
constexpr JsonNameID kHistoryUserID = 100018;
constexpr JsonNameID kSessionStartID = 100019;
constexpr JsonNameID kLastUpdateID = 100020;
constexpr JsonNameID kHistoryActionID = 100021;
constexpr JsonNameID kHistoryTextID = 100022;

// The file forms have one layout each; the version only feeds the field walk.
constexpr int kFormVersion = 1;

// Three texts of a titles record, in an object of their own in the keyed form.
template <class Io, class Text>
void TextTriple(const Io& io, JsonNameID objectID, std::pair<Text*, JsonNameID> a, std::pair<Text*, JsonNameID> b,
                std::pair<Text*, JsonNameID> c)
{
    // The order a, b, c holds for reading and writing alike, so changing it changes the layout of
    // files already written.
    io.Object(objectID, [&] {
        io.Named(*a.first, a.second);
        io.Named(*b.first, b.second);
        io.Named(*c.first, c.second);
    });
}

// The dimension is kept as its name, not its number, so that ReadUnits can look it up and pass
// over a name it does not know.
struct CUnitEntry
{
    std::string m_Dimension;
    int m_Selection = 0;
};

// The dimension must be walked before the selection: when reading, the unit number is interpreted
// for the dimension just read. The selection goes through a local because a writer's entry is
// const, and the copy back is compiled for readers only.
template <class Io, class Entry>
void UnitFields(const Io& io, Entry& entry)
{
    io.Named(entry.m_Dimension, kUnitDimensionID);
    Storage<int> selection(entry.m_Selection, kUnitSelectionID);
    io.UnitNumber(selection, Data::CUnit::DimensionID(entry.m_Dimension));
    if constexpr (Io::IsReading())
        entry.m_Selection = selection;
}

// Seconds since 1970 as a double: whole seconds below 2^53 are exact.
double SecondsOut(std::int64_t seconds) { return static_cast<double>(seconds); }

// Accepts whole numbers from -2^53 to 2^53, so 1700000000 passes and 1700000000.5 is refused. The
// checks come before the cast because converting NaN, an infinity or a value out of range to an
// integer is undefined.
std::int64_t SecondsIn(double seconds)
{
    constexpr double kLimit = 9007199254740992.0; // 2^53
    if (!std::isfinite(seconds) || std::abs(seconds) > kLimit || std::trunc(seconds) != seconds)
        throw std::runtime_error("read error");
    return static_cast<std::int64_t>(seconds);
}

// The two times travel as doubles in locals, in both directions. When reading, they reach the
// record only after all five fields are read, and SecondsIn throws on one that is not a whole
// second.
template <class Io, class Record>
void HistoryFields(const Io& io, Record& record)
{
    double start = SecondsOut(record.m_iSessionStart);
    double update = SecondsOut(record.m_iLastUpdate);
    io.Named(record.m_sUser, kHistoryUserID);
    io.Named(start, kSessionStartID);
    io.Named(update, kLastUpdateID);
    io.Named(record.m_iAction, kHistoryActionID);
    io.Named(record.m_sText, kHistoryTextID);
    if constexpr (Io::IsReading()) {
        record.m_iSessionStart = SecondsIn(start);
        record.m_iLastUpdate = SecondsIn(update);
    }
}

} // namespace

namespace Data {

// The texts are copied to locals because the walk takes plain string pointers, which the reader
// needs for storing.
void WriteProgTitles(CDataFile& file, const CProgTitles& titles)
{
    std::string name = titles.ProgramName(), version = titles.ProgramVersion(), fileVersion = titles.FileVersion();
    TextTriple(CFieldWriter(file, kFormVersion), kProgTitlesID, std::pair{&name, kTitlesProgramNameID},
               std::pair{&version, kTitlesProgramVersionID}, std::pair{&fileVersion, kFileVersionTextID});
}

// The locals start from the present titles, so a text the walk leaves alone keeps its value. The
// setters run after the whole triple, so an exception from the walk changes none of the titles.
void ReadProgTitles(const CDataFile& file, CProgTitles& titles)
{
    std::string name = titles.ProgramName(), version = titles.ProgramVersion(), fileVersion = titles.FileVersion();
    TextTriple(CFieldReader(file, kFormVersion), kProgTitlesID, std::pair{&name, kTitlesProgramNameID},
               std::pair{&version, kTitlesProgramVersionID}, std::pair{&fileVersion, kFileVersionTextID});
    titles.SetProgramName(name);
    titles.SetProgramVersion(version);
    titles.SetFileVersion(fileVersion);
}

void WriteTitles(CDataFile& file, const CTitles& titles)
{
    std::string notes = titles.Notes(), path = titles.FilePath(), name = titles.FileName();
    TextTriple(CFieldWriter(file, kFormVersion), kTitlesID, std::pair{&notes, kNotesID}, std::pair{&path, kFilePathID},
               std::pair{&name, kFileNameID});
}

void ReadTitles(const CDataFile& file, CTitles& titles)
{
    std::string notes = titles.Notes(), path = titles.FilePath(), name = titles.FileName();
    TextTriple(CFieldReader(file, kFormVersion), kTitlesID, std::pair{&notes, kNotesID}, std::pair{&path, kFilePathID},
               std::pair{&name, kFileNameID});
    titles.SetNotes(notes);
    titles.SetFilePath(path);
    titles.SetFileName(name);
}

// Writes an entry for every dimension in CBaseUnits::Dimensions(), whatever unit is selected. The
// reader goes by name, so it does not depend on this order.
void WriteUnits(CDataFile& file, const CUnit& units)
{
    std::vector<CUnitEntry> entries;
    for (Dimension dimension : CBaseUnits::Dimensions())
        entries.push_back(CUnitEntry{CUnit::DimensionString(dimension), units.GetCurSel(dimension)});
    CFieldWriter(file, kFormVersion).ObjectList(entries, kUnitsID, [](const auto& io, const auto& entry) {
        UnitFields(io, entry);
    });
}

// The whole list is read before the first unit is set, so a list that fails leaves the model's
// units as they were. Where a dimension occurs twice, the later entry is applied last.
void ReadUnits(const CDataFile& file, CUnit& units)
{
    std::vector<CUnitEntry> entries;
    CFieldReader(file, kFormVersion).ObjectList(entries, kUnitsID, [](const auto& io, auto& entry) {
        UnitFields(io, entry);
    });
    // A unit number that names no unit was refused as it was read; a dimension this program does not
    // know (SetCurSel refuses it) keeps the model's unit.
    for (const CUnitEntry& entry : entries)
        units.SetCurSel(CUnit::DimensionID(entry.m_Dimension), entry.m_Selection);
}

void WriteHistoryRecords(CDataFile& file, const CHistory& history)
{
    CFieldWriter(file, kFormVersion)
        .ObjectList(history.GetRecords(), kHistoryRecordsID,
                    [](const auto& io, const auto& record) { HistoryFields(io, record); });
}

void ReadHistoryRecords(const CDataFile& file, CHistory& history)
{
    std::vector<CHistoryRecord> records = history.GetRecords();
    CFieldReader(file, kFormVersion).ObjectList(records, kHistoryRecordsID, [](const auto& io, auto& record) {
        HistoryFields(io, record);
    });
    // Cleared only now that the list has been read: an exception above leaves the old history
    // whole. Each record is then put at the index just past the last one.
    history.Clear();
    for (const CHistoryRecord& record : records)
        history.SetRecord(history.NumRecord(), record);
}

void WriteHistory(CDataFile& file, const CHistory& history)
{
    // The header's count stays at the 1 that KeyInfo gives, however long the history is: the
    // module holds one object, and the list of sessions lies inside it.
    CKeyParam header = KeyInfo(kHistoryModuleKey);
    header.m_Description = kHistoryModuleDescription;
    header.m_Version = CVersion(kHistoryModuleVersion, 2);
    file.WriteHeader(header, false);
    file.WriteObjectStart();
    WriteHistoryRecords(file, history);
    file.WriteObjectEnd();
    file.WriteEnd(false);
    file.WriteArrayEnd();
    file.WriteEnd(false);
}

// Does not read the module's header, so the caller must have done that and stand at the module's
// content. JSON steps into the one object and out of it again; the text form reads the fields
// directly and then the end mark.
void ReadHistory(const CDataFile& file, CHistory& history)
{
    if (file.IsJson()) {
        if (!file.SetBaseArrayRJItem())
            throw std::runtime_error("read error");
        ReadHistoryRecords(file, history);
        file.FinishCurrentObject(true);
        return;
    }
    ReadHistoryRecords(file, history);
    file.ReadEnd(false, false);
}

} // namespace Data

// The program's name and version are written twice, in the file header and again among the program
// titles. Any part added here must be added to ReadTarkoHeader at the same place.
void WriteTarkoHeader(CDataFile& file, const CModelData& model)
{
    const Data::CProgTitles& titles = model.GetProgTitles();
    FileIO::CFileHeader header;
    header.m_ProgramName = titles.ProgramName();
    header.m_ProgramVersion = titles.ProgramVersion();
    if (file.IsJson()) {
        file.WriteArrayStart(kModelHeaderID);
        file.WriteObjectStart();
    }
    file.WriteFileHeader(header);
    Data::WriteProgTitles(file, titles);
    Data::WriteTitles(file, model.GetTitles());
    Data::WriteUnits(file, model.GetUnits());
    if (file.IsJson()) {
        file.WriteObjectEnd();
        file.WriteArrayEnd();
    }
}

void ReadTarkoHeader(const CDataFile& file, CModelData& model)
{
    if (file.IsJson()) {
        if (!file.SelectCurrentArray(kModelHeaderID))
            throw std::runtime_error("read error (header)");
        // The array is already selected at this point, so it is finished before the error is
        // thrown.
        if (!file.SetBaseArrayRJItem()) {
            file.FinishCurrentArray(true);
            throw std::runtime_error("read error (header)");
        }
    }
    FileIO::CFileHeader header;
    file.ReadFileHeader(header);
    Data::CProgTitles& titles = model.GetProgTitles();
    // These values serve as a start for ReadProgTitles, which begins from the titles as they stand
    // and replaces them with the texts it reads.
    titles.SetProgramName(header.m_ProgramName);
    titles.SetProgramVersion(header.m_ProgramVersion);
    Data::ReadProgTitles(file, titles);
    Data::ReadTitles(file, model.GetTitles());
    // A failure in the units gets an exception type of its own, so a caller can tell it from other
    // read errors. By then the titles have been stored in the model, while its units are unchanged
    // if the list itself could not be read.
    try {
        Data::ReadUnits(file, model.GetUnits());
    } catch (const std::exception& error) {
        const std::string what = "the model header's units cannot be read";
        if (file.IsJson())
            throw CHeaderUnitsError(what + " (" + error.what() + ")");
        // The line of the field that was being read.
        const std::string_view read = file.Bytes().substr(0, file.File()->GetPosition());
        // Counts the line breaks up to the read position, plus one when the last line was read
        // only in part. After "a\nb\n" the result is 2, the line just finished; after "a\nb" it is
        // 1 + 1 = 2 as well.
        const auto line = std::ranges::count(read, '\n') + (read.ends_with('\n') ? 0 : 1);
        throw CHeaderUnitsError(what + " at line " + std::to_string(line));
    }
    if (file.IsJson()) {
        // The object is left before the array that holds it, the reverse of the order in which
        // they were entered.
        file.FinishCurrentObject(true);
        file.FinishCurrentArray(true);
    }
}

} // namespace Tarko
