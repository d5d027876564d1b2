// The file forms of what every model carries beside its own data: the model header (file header,
// program titles, titles, unit set) written before the modules, and the file history module's records.
#pragma once

#include "framework/DataFile.h"
#include "framework/History.h"
#include "framework/ProgTitles.h"
#include "framework/Titles.h"
#include "framework/Unit.h"

#include <stdexcept>

namespace Tarko {

class CModelData;

// The root member of the keyed form that holds the model header: an array of one object.
inline constexpr JsonNameID kModelHeaderID = 1287;

// Positional form (after the data file's own "#F" header, before the first module):
//   program titles  program name, program version, file version (three strings)
//   titles          notes, file folder, file name (three strings)
//   unit set        count, then per dimension: its stored text (string) and the selected unit (int)
// Keyed form: root member "ModelHeader", an array holding one object with the members
//   "FileHeader"     the data file's header object
//   "ProgramTitles"  {"TitlesProgramName", "TitlesProgramVersion", "FileVersionText"}
//   "Titles"         {"Notes", "FilePath", "FileName"}
//   "Units"          [{"UnitDimension": text, "UnitSelection": int}, ...]
// The file header's program name and version are those of the program titles; VersionFile 2 and
// binary in the positional form. Reading checks the keyed header's array and throws
// std::runtime_error "read error (header)" when it is missing.
void WriteTarkoHeader(FileIO::CDataFile& file, const CModelData& model);
// Sets the model's program titles (the writer's name, version and file version), titles and unit
// set. A unit of a dimension the running program does not know keeps the model's unit; a unit set
// that cannot be read, one of its unit numbers naming no unit among them, throws CHeaderUnitsError.
void ReadTarkoHeader(const FileIO::CDataFile& file, CModelData& model);

// The model header's unit set could not be read: what() names where, as the refusal of a module
// does: "the model header's units cannot be read at line 12" (positional), "... cannot be read
// (read error (member): module "ModelHeader", record 1, "Units", element 2: the member ...)" (keyed).
class CHeaderUnitsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace Data {

// The parts of the header, in the encodings above (keyed: each as a member of the current object).
void WriteProgTitles(FileIO::CDataFile& file, const CProgTitles& titles);
void ReadProgTitles(const FileIO::CDataFile& file, CProgTitles& titles);
void WriteTitles(FileIO::CDataFile& file, const CTitles& titles);
void ReadTitles(const FileIO::CDataFile& file, CTitles& titles);
void WriteUnits(FileIO::CDataFile& file, const CUnit& units);
// Reading refuses (CDataFile::RefuseMember) a unit number that names no unit of its dimension.
void ReadUnits(const FileIO::CDataFile& file, CUnit& units);

// The records of a file history.
// Positional: count, then per record: user (string), session start and last update (seconds since
// 1970 as doubles, exact for whole seconds), action (int), text (string).
// Keyed: member "HistoryRecords" of the current object (the module's record object), an array of
// {"HistoryUser", "SessionStart", "LastUpdate", "HistoryAction", "HistoryText"}.
// Reading replaces the records (keyed: when the array is present); the open session is kept. A time
// that is not a whole number of seconds within +-2^53 throws "read error".
void WriteHistoryRecords(FileIO::CDataFile& file, const CHistory& history);
void ReadHistoryRecords(const FileIO::CDataFile& file, CHistory& history);

// The file history module: key 10, "File history", record version (9, 2), one record holding the
// history's records. WriteHistory writes the whole module, header and ends included; ReadHistory
// reads the record of a module whose header was read (keyed: the module's array is current) and
// leaves a positional file after the record's end.
inline constexpr int kHistoryModuleKey = 10;
inline constexpr const char* kHistoryModuleDescription = "File history";
inline constexpr int kHistoryModuleVersion = 9;
void WriteHistory(FileIO::CDataFile& file, const CHistory& history);
void ReadHistory(const FileIO::CDataFile& file, CHistory& history);

} // namespace Data

} // namespace Tarko
