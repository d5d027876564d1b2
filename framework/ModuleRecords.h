// Tarko::FileIO::ReadModuleRecords: the records of one module read through its element, up to the module's end.
#pragma once

#include "framework/DataItemHelper.h"

#include <string>

namespace Tarko::FileIO {

// What became of a module's records.
enum class EModuleRecords { READ, FAILED, LEFT_OVER };

// Reads the records of the module whose header was just read through the element's
// ReadDataElements, then (positional) the module's end, which must follow the last record at once,
// where the header's body length puts it (or a record's tolerant end took it already). READ when
// it does; LEFT_OVER when the records the element expected were read but more stands before the
// end (a header counting fewer records than the module holds), nothing of it consumed; FAILED when
// a record cannot be read, throws (a count beyond the file, a record read into the module's end)
// or the end is missing. An element whose module holds more than it reads skips to the end itself
// (CDataFile::ReadToEnd). Keyed: a failed read returns to the module's list of records, whatever
// records and members it had entered. fault, when given, takes the message of what a read threw.
EModuleRecords ReadModuleRecords(DataItemHelper& element, const CDataFile& file, int count, int version,
                                 std::string* fault = nullptr);

} // namespace Tarko::FileIO
